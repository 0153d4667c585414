// Sound in the browser (put before the game's script by the build). SDL's browser back end hands its
// audio context here: browsers keep it suspended until the player has touched the page, so each touch,
// click or key tries to start it until it runs. While the page is hidden it is suspended again.

// SDL's audio callback reaches the mixer through dynCall, which this emscripten leaves out unless asked.
var dynCall = typeof dynCall === "function" ? dynCall : function(signature, pointer, args) {
  return getWasmTableEntry(pointer).apply(null, args || []);
};

function autoResumeAudioContext(ctx) {
  const gestures = ["touchend", "pointerup", "click", "keydown"];
  let started = false;
  const tryResume = () => {
    if (started || document.hidden || ctx.state === "running") return;
    ctx.resume().then(() => {
      if (started || ctx.state !== "running") return;
      started = true;
      err("audio: sound started by the first touch");
      gestures.forEach((type) => document.removeEventListener(type, tryResume, true));
    });
  };
  gestures.forEach((type) => document.addEventListener(type, tryResume, true));
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) ctx.suspend();
    else if (started) ctx.resume();
  });
}
