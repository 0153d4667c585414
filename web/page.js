// The page around the game: checks for WebGL 2, shows a loading bar while the game and its assets come
// in, starts the game with the arguments of the address (`?arg=--scene&arg=Level1`), keeps its log
// (window.brawl.log, for people and tests alike) and says so when the game has closed. Sound starts on
// the first touch (audio_resume.js).
"use strict";

const brawl = (window.brawl = {log: [], ended: null});

function showMessage(text) {
  const box = document.getElementById("message");
  box.textContent = text;
  box.style.display = "flex";
  document.getElementById("loading").style.display = "none";
}

function hasWebGL2() {
  try {
    return !!document.createElement("canvas").getContext("webgl2");
  } catch (e) {
    return false;
  }
}

function gameArguments() {
  const args = ["--assets", "/assets"];
  for (const value of new URLSearchParams(location.search).getAll("arg")) args.push(value);
  return args;
}

function logLine(text) {
  brawl.log.push(text);
  console.log(text);
}

// Loading: the game's script and WebAssembly, then the packed assets (their loader reports progress as
// "Downloading data... (done/total)").
const loading = {
  fill: document.querySelector("#loading .fill"),
  label: document.querySelector("#loading .label"),
  set(fraction, text) {
    this.fill.style.width = Math.round(Math.min(1, Math.max(0, fraction)) * 100) + "%";
    if (text) this.label.textContent = text;
  },
};

function onStatus(text) {
  const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
  if (m) loading.set(Number(m[1]) / Math.max(1, Number(m[2])), "Loading…");
}

// A tool's changes to the settings are stored before its end is announced, as a frame's would be.
function finishTool(status) {
  const storage = Module.brawlStorage;
  if (storage) storage.store();
  const wait = () => {
    if (storage && storage.writing) return setTimeout(wait, 10);
    Module.onRunEnded(status);
  };
  wait();
}

function start() {
  if (!hasWebGL2()) {
    showMessage("This game needs WebGL 2, which this browser does not offer or has turned off. " +
                "Please open the page in a current browser with hardware acceleration on.");
    logLine("page: no WebGL 2; the game is not started");
    return;
  }
  const canvas = document.getElementById("canvas");
  canvas.addEventListener("webglcontextlost", (e) => {
    e.preventDefault();
    showMessage("The browser took the game's graphics away. Reload the page to play on.");
  });
  window.Module = {
    canvas,
    arguments: gameArguments(),
    print: logLine,
    printErr: logLine,
    setStatus: onStatus,
    onRunEnded(status) {
      brawl.ended = status;
      logLine("page: the run ended with status " + status);
      // A page cannot close itself: when the game quits (the host's quit, or a run of a set length),
      // it says so instead of leaving its last picture standing.
      if (Module.brawlFramesRan) showMessage("The game has closed. Reload the page to play again.");
    },
    onAbort(what) {
      showMessage("The game stopped: " + what);
    },
    onRuntimeInitialized() {
      loading.set(1);
      document.getElementById("loading").style.display = "none";
      // A page that embeds the game (a test, say) may prepare its files before it starts.
      if (typeof window.brawlBeforeStart === "function") window.brawlBeforeStart(Module);
      const status = Module.callMain(Module.arguments);
      // The tools (`prefs ...`) and failed starts return at once; the game goes on in its frames.
      if (!Module.brawlFramesRunning && brawl.ended === null) finishTool(status);
    },
  };
  loading.set(0.02, "Loading…");
  const scripts = ["brawl.data.js", "brawl.js"];
  const next = () => {
    const src = scripts.shift();
    if (!src) return;
    const s = document.createElement("script");
    s.src = src;
    s.onload = next;
    s.onerror = () => showMessage("Cannot load " + src + ". Check the connection and reload the page.");
    document.body.appendChild(s);
  };
  next();
}

start();
