// The browser build in Debian's headless Chromium, as a phone: 412 x 915 CSS pixels at a pixel ratio of
// 2.625, with touch. Plays through the game by touch and judges from the page's log, the game's trace
// (read from the page's file system) and the saved settings; writes screenshots to --out.
//
//   node browser_test.js --url http://127.0.0.1:PORT/ --out DIR [--chromium /usr/bin/chromium]
//
// Prints one line per case and then "browser: N passed, M failed"; exits 1 when any case failed.
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const PHONE = {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true};
const PHONE_AGENT = "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) " +
                    "Chrome/120.0 Mobile Safari/537.36";
const SETTINGS_DIR = "/home/web_user/.local/share/brawl";
// A first visit, from the consent screen on; the seed makes two of them start their match alike.
const FIRST_VISIT = ["--seed", "3", "--trace", "/trace.csv"];
const MATCH = ["--scene", "Level1", "--seed", "3", "--trace", "/trace.csv"];

function option(name, fallback) {
  const i = process.argv.indexOf("--" + name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

const baseUrl = option("url", "http://127.0.0.1:8080/");
const outDir = option("out", path.join(os.tmpdir(), "brawl-browser-test"));
const chromium = option("chromium", "/usr/bin/chromium");
fs.mkdirSync(outDir, {recursive: true});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function pageUrl(args) {
  const query = args.map((a) => "arg=" + encodeURIComponent(a)).join("&");
  return baseUrl + (query ? "?" + query : "");
}

// --- the browser -----------------------------------------------------------------------------

async function launch() {
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--disable-backgrounding-occluded-windows"];
  if (typeof process.getuid === "function" && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({executablePath: chromium, headless: true, args,
                           userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "brawl-chromium-"))});
}

// A phone-sized tab in `context`, optionally with `setup` run in the page before any of its scripts.
async function phoneTab(context, setup) {
  const page = await context.newPage();
  await page.emulate({viewport: PHONE, userAgent: PHONE_AGENT});
  if (setup) await page.evaluateOnNewDocument(setup);
  // A wasm abort arrives as a bare value, not an Error: keep whatever it says.
  page.pageErrors = [];
  page.on("pageerror", (e) => {
    const text = e instanceof Error ? (e.message || e.stack || e.name) : String(e);
    page.pageErrors.push(text);
    console.log("  page error: " + text);
  });
  return page;
}

async function log(page) {
  return page.evaluate(() => (window.brawl ? window.brawl.log.slice() : []));
}

async function waitFor(page, what, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) {
      const tail = (await log(page)).slice(-12).join("\n    ");
      throw new Error("timed out waiting for " + what + "; the log ends:\n    " + tail);
    }
    await sleep(150);
  }
}

async function waitForLog(page, pattern, timeoutMs = 60000) {
  return waitFor(page, "a log line " + pattern, async () => (await log(page)).find((l) => pattern.test(l)),
                 timeoutMs);
}

async function waitForEnd(page, timeoutMs = 60000) {
  return waitFor(page, "the run to end", () => page.evaluate(() => window.brawl && window.brawl.ended !== null),
                 timeoutMs);
}

// The CSS position of a shown interface element, once the game shows it.
async function elementCentre(page, name, timeoutMs = 60000) {
  const text = await waitFor(page, "the element " + name, () => page.evaluate((n) => {
    if (!window.Module || !Module.ccall || !Module.calledRun) return "";
    try {
      return Module.ccall("brawl_element_centre", "string", ["string"], [n]);
    } catch (e) {
      return "";
    }
  }, name), timeoutMs);
  const [x, y] = text.split(",").map(Number);
  return {x, y};
}

async function touchTap(page, point) {
  await page.touchscreen.touchStart(point.x, point.y);
  await sleep(60);
  await page.touchscreen.touchEnd();
}

// One finger pressed at `from`, moved to `to` in steps, held there for `holdMs`, then lifted.
async function touchDrag(page, from, to, holdMs) {
  await page.touchscreen.touchStart(from.x, from.y);
  const steps = 8;
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    await sleep(30);
  }
  await sleep(holdMs);
  await page.touchscreen.touchEnd();
}

async function readFile(page, file) {
  return page.evaluate((f) => {
    try {
      return new TextDecoder().decode(Module.FS.readFile(f));
    } catch (e) {
      return "";
    }
  }, file);
}

// The rows of the player's fighter (number 0) in the game's trace so far.
async function playerRows(page) {
  return (await traceRows(page)).filter((row) => row.number === "0");
}

// Every complete row of the game's trace so far (the last line may be half written).
async function traceRows(page) {
  const lines = (await readFile(page, "/trace.csv")).split("\n");
  const header = lines[0].split(",");
  const col = (name) => header.indexOf(name);
  const rows = [];
  for (const line of lines.slice(1)) {
    const cells = line.split(",");
    if (cells.length < header.length) continue;
    rows.push({number: cells[col("number")], frame: Number(cells[col("frame")]), time: Number(cells[col("time")]),
               heading: Number(cells[col("heading")]), fallen: cells[col("dustu")] === "1"});
  }
  return rows;
}

// Signed smallest turn from heading a to heading b, degrees.
function turn(a, b) {
  let d = (b - a) % 360;
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

async function screenshot(page, name) {
  const file = path.join(outDir, name + ".png");
  await page.screenshot({path: file});
  return file;
}

// --- the cases ---------------------------------------------------------------------------------

const results = [];
async function check(name, body) {
  try {
    const detail = await body();
    results.push({name, ok: true});
    console.log("ok - " + name + (detail ? " (" + detail + ")" : ""));
  } catch (e) {
    results.push({name, ok: false});
    console.log("FAILED - " + name + ": " + (e && e.message ? e.message : e));
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// Phones hold sound back until the first touch; this headless Chromium lets it start at once whatever
// its autoplay policy says, so the page is given an audio context that starts suspended, as a phone's.
function soundHeldBack() {
  const Real = window.AudioContext;
  window.AudioContext = function(...args) {
    const ctx = new Real(...args);
    ctx.suspend();
    return ctx;
  };
  window.AudioContext.prototype = Real.prototype;
}

async function firstVisit(browser) {
  const page = await phoneTab(browser.defaultBrowserContext(), soundHeldBack);
  await check("the page fills a phone screen at its pixel ratio, without scrolling or zooming", async () => {
    await page.goto(pageUrl(FIRST_VISIT));
    await elementCentre(page, "AgreeButton");
    const shape = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return {w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight,
              scroll: document.scrollingElement.scrollHeight - innerHeight,
              viewport: document.querySelector("meta[name=viewport]").content,
              loading: getComputedStyle(document.getElementById("loading")).display};
    });
    expect(shape.cssW === PHONE.width && shape.cssH === PHONE.height, "canvas is " + shape.cssW + "x" + shape.cssH + " CSS px");
    const w = Math.floor(PHONE.width * PHONE.deviceScaleFactor), h = Math.floor(PHONE.height * PHONE.deviceScaleFactor);
    expect(Math.abs(shape.w - w) <= 1 && Math.abs(shape.h - h) <= 1, "back buffer is " + shape.w + "x" + shape.h);
    expect(shape.scroll <= 0, "the page scrolls by " + shape.scroll + " px");
    expect(/user-scalable=no/.test(shape.viewport), "the page can be zoomed");
    expect(shape.loading === "none", "the loading bar is still shown");
    return shape.w + "x" + shape.h + " device pixels";
  });
  await screenshot(page, "consent");

  await check("a touch on the consent screen's agree button leads on to the match's start panel", async () => {
    await touchTap(page, await elementCentre(page, "AgreeButton"));
    await elementCentre(page, "StartButton", 90000);
    const consent = await waitFor(page, "the consent to be stored", () => page.evaluate(() => {
      try {
        const db = new TextDecoder("latin1").decode(Module.FS.readFile(Module.brawlStorage.dir + "/settings.db"));
        return Module.brawlStorage.writing ? "" : db;
      } catch (e) {
        return "";
      }
    }), 10000);
    expect(consent.length > 0, "no settings file after agreeing");
    return "the start panel is shown";
  });
  await screenshot(page, "start-panel");

  // Steering: the finger goes down during the countdown, moves right (or left) of where it pressed and
  // stays there; once the match clock runs, the fighter must turn that way, by the trace. Judged over
  // the first 0.3 s of play, before anything else can turn the fighter, in two Level1 matches that
  // start alike (the same seed, each in a fresh browser profile): there the camera looks over the
  // fighter's back, so screen right is its right.
  const centre = {x: PHONE.width / 2, y: PHONE.height * 0.6};
  const audioState = () => page.evaluate(() => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    return ctx ? ctx.state : "none";
  });
  const soundBefore = await audioState();
  const steer = async (page, dx, shotName) => {
    const tapped = ((await playerRows(page)).pop() || {frame: 0}).frame;
    await touchTap(page, await elementCentre(page, "StartButton"));
    await sleep(800);
    await page.touchscreen.touchStart(centre.x, centre.y);
    for (let i = 1; i <= 8; ++i) {
      await page.touchscreen.touchMove(centre.x + dx * i / 8, centre.y);
      await sleep(25);
    }
    // The clock stands still during the countdown and runs again when the match begins.
    const rows = await waitFor(page, "the match clock to run 0.3 s", async () => {
      const r = (await playerRows(page)).filter((row) => row.frame >= tapped);
      const held = r.findIndex((row, i) => i > 0 && row.time === r[i - 1].time);
      const moving = r.findIndex((row, i) => held > 0 && i > held && row.time > r[i - 1].time + 1e-6);
      if (moving < 0) return null;
      const played = r.slice(moving - 1);
      return played.length >= 3 && played[played.length - 1].time >= played[0].time + 0.3 ? played : null;
    }, 120000);
    if (shotName) await screenshot(page, shotName);
    await page.touchscreen.touchEnd();
    const t0 = rows[0].time;
    let sum = 0;
    // At least two frames, however long a slow machine's frames are.
    for (let i = 1; i < rows.length && (rows[i].time <= t0 + 0.3 + 1e-6 || i <= 2); ++i)
      sum += turn(rows[i - 1].heading, rows[i].heading);
    return {turned: sum, from: t0};
  };

  let started = null;
  await check("a touch on the start button starts the match", async () => {
    started = await steer(page, 110, "match");
    return "the clock runs from " + started.from.toFixed(2) + " s";
  });
  await check("a touch drag steers the fighter the way the finger goes", async () => {
    const turns = [];
    for (const dx of [110, -110]) {
      const context = await browser.createBrowserContext();
      const other = await phoneTab(context);
      await other.goto(pageUrl(MATCH));
      turns.push(await steer(other, dx, null));
      await context.close();
    }
    const [right, left] = turns;
    expect(right.turned > 10, "with the finger right of the press the fighter turned " + right.turned.toFixed(1) + " degrees");
    expect(left.turned < -10, "with the finger left of the press the fighter turned " + left.turned.toFixed(1) + " degrees");
    return "right " + right.turned.toFixed(1) + ", left " + left.turned.toFixed(1) + " degrees in the first 0.3 s of play";
  });
  await screenshot(page, "match-later");

  await check("sound starts with the first touch, not before", async () => {
    expect(soundBefore === "suspended", "before any touch the sound was " + soundBefore);
    const after = await audioState();
    expect(after === "running", "after the touches the sound is " + after);
    await waitForLog(page, /audio: sound started by the first touch/, 5000);
    return "suspended, then running";
  });

  await check("a hidden page stops the game and it resumes where it stopped", async () => {
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", {value: h, configurable: true});
      Object.defineProperty(document, "visibilityState", {value: h ? "hidden" : "visible", configurable: true});
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    await waitForLog(page, /page hidden: paused/, 5000);
    await sleep(300);
    const paused = (await traceRows(page)).pop();
    await sleep(3000);
    const stillPaused = (await traceRows(page)).pop();
    expect(stillPaused.frame === paused.frame, "frames ran on while hidden: " + paused.frame + " to " + stillPaused.frame);
    await setHidden(false);
    // The first frame after showing reports the real-time clock; the 3 s hidden must not be in it.
    const line = await waitForLog(page, /page shown: paused at/, 30000);
    const m = /paused at ([0-9.]+) s, resumed at ([0-9.]+) s/.exec(line);
    expect(m, "the line reads: " + line);
    const gap = Number(m[2]) - Number(m[1]);
    expect(gap < 1.0, "the real-time clock moved " + gap.toFixed(2) + " s over the pause");
    return "no frame for 3 s; the clock moved " + gap.toFixed(2) + " s over it";
  });

  await check("the page log holds no error from the run", async () => {
    const lines = await log(page);
    const bad = lines.filter((l) => /cannot|failed|error:|Aborted|exception/i.test(l))
      .concat(page.pageErrors.map((e) => "page error: " + e));
    expect(bad.length === 0, "log lines: " + bad.slice(0, 3).join(" | "));
    return lines.length + " lines";
  });

  await check("the settings survive a reload: the consent is kept and the match's settings are there", async () => {
    await page.goto(pageUrl(["prefs", "dump"]));
    await waitForEnd(page);
    const lines = await log(page);
    const consent = lines.find((l) => l === "YinSi\tint\t1");
    const score = lines.find((l) => l.startsWith("Level_score\tint\t"));
    expect(consent && score, "the stored settings are: " + lines.filter((l) => l.includes("\t")).join(" | "));
    // The game itself: the consent dialog is not asked again, the start panel comes by itself.
    await page.goto(pageUrl([]));
    await elementCentre(page, "StartButton", 90000);
    const asked = await page.evaluate(() => Module.ccall("brawl_element_centre", "string", ["string"], ["AgreeButton"]));
    expect(!asked, "the consent dialog is shown again");
    return consent.replace(/\t/g, " ") + ", " + score.replace(/\t/g, " ");
  });
  await page.close();
}

async function refusedStore(browser) {
  const context = await browser.createBrowserContext();
  // As in a private window that offers no storage: opening IndexedDB throws.
  const page = await phoneTab(context, () => {
    const refuse = () => { throw new DOMException("The user denied permission to access the database.", "SecurityError"); };
    Object.defineProperty(IDBFactory.prototype, "open", {value: refuse});
  });
  await check("a browser that refuses the store leaves the game playable and says so once", async () => {
    await page.goto(pageUrl(["--scene", "Level1"]));
    await touchTap(page, await elementCentre(page, "StartButton"));
    await sleep(1500);
    const lines = await log(page);
    const said = lines.filter((l) => l.includes("the browser refuses to store them"));
    expect(said.length === 1, "said " + said.length + " times");
    const held = await page.evaluate(() => Module.brawlStorage.refused);
    expect(held, "the page does not know the store was refused");
    return said[0];
  });
  await context.close();
}

async function damagedStore(browser) {
  const context = await browser.createBrowserContext();
  const page = await phoneTab(context);
  await check("a damaged store is set aside and replaced", async () => {
    await page.goto(pageUrl(["prefs", "set", "Level_score", "250"]));
    await waitForEnd(page);
    // Overwrite the stored database with bytes that are not a database, as a broken disk would.
    await page.evaluate((dir) => new Promise((resolve, reject) => {
      Module.FS.writeFile(dir + "/settings.db", "this is not a database, just some damaged bytes".repeat(40));
      Module.brawlStorage.changed.add(dir + "/settings.db");
      Module.brawlStorage.store();
      const wait = () => (Module.brawlStorage.writing ? setTimeout(wait, 20) : resolve());
      wait();
    }), SETTINGS_DIR);
    await page.goto(pageUrl(["--scene", "Level1"]));
    const line = await waitForLog(page, /is damaged .* moved aside as .*settings\.db\.broken-/);
    await elementCentre(page, "StartButton");
    await page.goto(pageUrl(["prefs", "dump"]));
    await waitForEnd(page);
    const kept = await page.evaluate((dir) => Module.FS.readdir(dir).filter((n) => n.includes(".broken-")), SETTINGS_DIR);
    expect(kept.length >= 1, "no broken copy is kept beside the store");
    return line.replace(/^.*moved aside as /, "moved aside as ");
  });
  await context.close();
}

// The IP lookup goes out through the browser's fetch; the browser's network is answered here.
async function ipLookup(browser) {
  for (const [name, status, body, expected] of [
    ["an IP lookup answered goes through the browser's fetch to the game", 200,
     JSON.stringify({code: "0", data: {country: "中国", province: "广东", city: "深圳", ip: "1.2.3.4"}}), /当前城市深圳/],
    ["an IP lookup the server fails is an error line and the shield stays on", 503, "busy",
     /IP lookup http:\/\/127\.0\.0\.1:\d+\/ip-lookup: HTTP 503; the shield is on/],
  ]) {
    const context = await browser.createBrowserContext();  // a first visit each: the consent is asked
    const page = await phoneTab(context, () => {
      window.brawlBeforeStart = (Module) => {
        const file = "/assets/config/publisher.json";
        const config = JSON.parse(new TextDecoder().decode(Module.FS.readFile(file)));
        config.ipLookupUrl = location.origin + "/ip-lookup";
        Module.FS.writeFile(file, JSON.stringify(config));
      };
    });
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      if (request.url().endsWith("/ip-lookup"))
        request.respond({status, contentType: "application/json; charset=utf-8", body});
      else
        request.continue();
    });
    await check(name, async () => {
      await page.goto(pageUrl(["--seed", "3"]));
      await touchTap(page, await elementCentre(page, "AgreeButton"));
      const line = await waitForLog(page, expected, 90000);
      return line;
    });
    await context.close();
  }
}

async function noWebGL2(browser) {
  const context = await browser.createBrowserContext();
  const page = await phoneTab(context, () => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
      return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
    };
  });
  await check("without WebGL 2 the page says so in plain words", async () => {
    await page.goto(pageUrl([]));
    const text = await waitFor(page, "the message", () => page.evaluate(() => {
      const m = document.getElementById("message");
      return getComputedStyle(m).display !== "none" ? m.textContent : "";
    }), 20000);
    expect(/WebGL 2/.test(text), "the message reads: " + text);
    const started = await page.evaluate(() => !!(window.Module && Module.calledRun));
    expect(!started, "the game started anyway");
    await screenshot(page, "no-webgl2");
    return text.slice(0, 40) + "…";
  });
  await context.close();
}

(async () => {
  const browser = await launch();
  try {
    await firstVisit(browser);
    await refusedStore(browser);
    await damagedStore(browser);
    await ipLookup(browser);
    await noWebGL2(browser);
  } finally {
    await browser.close();
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log("screenshots in " + outDir);
  console.log("browser: " + (results.length - failed) + " passed, " + failed + " failed");
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.log("browser test: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
