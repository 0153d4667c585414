// The browser build's figures, for scripts/bench, in Debian's headless Chromium on SwiftShader:
//   web frames per second       a Level1 match the test bot plays, at 412 x 915 CSS pixels and a pixel
//                               ratio of 2.625, frames counted over 10 s of the running match
//   web physics step ratio      the physics probe's step in the browser against the native probe's,
//                               run alternately in this one run (median of each)
//   web physics same as native  1 when both builds ended the probe with bit-identical poses
//
//   node bench.js --url http://127.0.0.1:PORT/ --native build/release/web/bench/physics_probe --assets DIR
"use strict";

const {execFileSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

function option(name, fallback) {
  const i = process.argv.indexOf("--" + name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const baseUrl = option("url", "http://127.0.0.1:8080/");
const nativeProbe = option("native", "build/release/web/bench/physics_probe");
const assets = option("assets", path.resolve("assets"));
const chromium = option("chromium", "/usr/bin/chromium");
const PHONE = {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function report(name, value, unit) {
  console.log(name + ": " + value + (unit ? " " + unit : ""));
}

function median(values) {
  const v = values.slice().sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}

function parseProbe(text) {
  const step = /physics step us: ([0-9.]+)/.exec(text);
  const poses = /poses: ([0-9a-f]+)/.exec(text);
  if (!step || !poses) throw new Error("the probe printed: " + text);
  return {step: Number(step[1]), poses: poses[1]};
}

async function waitFor(what, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await sleep(100);
  }
}

async function lastTraceRow(page) {
  return page.evaluate(() => {
    let text = "";
    try {
      text = new TextDecoder().decode(Module.FS.readFile("/trace.csv"));
    } catch (e) {
      return null;
    }
    const lines = text.trim().split("\n");
    if (lines.length < 2) return null;
    const cells = lines[lines.length - 1].split(",");
    return {frame: Number(cells[0]), time: Number(cells[1])};
  });
}

async function framesPerSecond(browser) {
  const page = await browser.newPage();
  await page.emulate({viewport: PHONE, userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile"});
  const args = ["--scene", "Level1", "--bot", "--seed", "1", "--trace", "/trace.csv"];
  await page.goto(baseUrl + "?" + args.map((a) => "arg=" + encodeURIComponent(a)).join("&"));
  const start = await waitFor("the start button", () => page.evaluate(() => {
    if (!window.Module || !Module.calledRun) return "";
    return Module.ccall("brawl_element_centre", "string", ["string"], ["StartButton"]);
  }), 120000);
  const [x, y] = start.split(",").map(Number);
  const atTap = await waitFor("the trace", () => lastTraceRow(page), 60000);
  await page.touchscreen.tap(x, y);
  // Counted once the match clock runs: it stands still from the tap through the countdown.
  await waitFor("the match clock", async () => {
    const row = await lastTraceRow(page);
    return row && row.time > atTap.time + 0.5;
  }, 120000);
  const first = await lastTraceRow(page);
  const t0 = Date.now();
  await sleep(10000);
  const last = await lastTraceRow(page);
  const seconds = (Date.now() - t0) / 1000;
  await page.close();
  return (last.frame - first.frame) / seconds;
}

async function browserProbe(browser) {
  const page = await browser.newPage();
  await page.goto(baseUrl + "probe.html");
  await page.waitForFunction(() => window.probe && window.probe.status !== null, {timeout: 300000, polling: 100});
  const text = (await page.evaluate(() => window.probe.lines)).join("\n");
  await page.close();
  return parseProbe(text);
}

function native() {
  const out = execFileSync(nativeProbe, [assets], {env: {...process.env, SDL_AUDIODRIVER: "dummy"},
                                                   stdio: ["ignore", "pipe", "ignore"]});
  return parseProbe(out.toString());
}

(async () => {
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  if (typeof process.getuid === "function" && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args,
                                          userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "brawl-bench-"))});
  try {
    report("web frames per second", (await framesPerSecond(browser)).toFixed(1));
    const web = [], nat = [];
    for (let i = 0; i < 3; ++i) {
      nat.push(native());
      web.push(await browserProbe(browser));
    }
    const ratio = median(web.map((r) => r.step)) / median(nat.map((r) => r.step));
    report("web physics step ratio", ratio.toFixed(2));
    report("web physics step", median(web.map((r) => r.step)).toFixed(1), "us");
    report("web physics same as native", web[0].poses === nat[0].poses ? 1 : 0);
  } finally {
    await browser.close();
  }
})().catch((e) => {
  console.error("web bench: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
