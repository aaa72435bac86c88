#!/usr/bin/env node
// Plays the web build (build/web/) in headless Chromium with the game's own command
// line, so a test that runs the desktop program can run the page instead:
//
//   play-in-browser.mjs [--headless] [--seed N] [--log FILE] [--data-dir DIR]
//                       [--draw-only-screenshots] [--replay FILE] [--screenshot FILE] ...
//
// The page is the one a child gets (index.html, page.js), served from a fixed origin by
// the browser's request interception. The replay file goes into the page's file system;
// the screenshots it names, the --screenshot file and the --log file come back to the same
// paths on the disk. Saves stay in the browser's IndexedDB: each --data-dir has a browser
// profile of its own (DIR.browser), so a second launch on the same DIR is a reload of the
// page with what the first one kept; after each run the page's data folder is copied
// into DIR, where the saves can be read. --content is taken from the build's own package.
//
// --probe only starts Chromium and stops it again (status 0, or 77).
// With BB_WEB_TIMING set (and --report-first-frame) it prints how long the page took from
// its request to the game's first frame ("web: first frame after MS ms").
//
// Exit status: the game's; 77 when Chromium cannot start (the caller skips).
import fs from "node:fs";
import path from "node:path";
import { chromium, dataFolder, origin, serveSite } from "./page-site.mjs";



const args = process.argv.slice(2);
const pass = [];
let dataDir = null, logFile = null, replayFile = null, screenshotFile = null;
for (let i = 0; i < args.length; ++i) {
  const a = args[i];
  if (a === "--data-dir") dataDir = args[++i];
  else if (a === "--content") ++i;
  else if (a === "--log") logFile = args[++i];
  else if (a === "--replay") replayFile = args[++i];
  else if (a === "--screenshot") screenshotFile = args[++i];
  else pass.push(a);
}

const files = {};
const pictures = [];  // paths the page writes and we bring back
if (replayFile) {
  const text = fs.readFileSync(replayFile, "utf8");
  files["/run/game.replay"] = text;
  for (const m of text.matchAll(/(\/\S+\.png)\b/g)) pictures.push(m[1]);
  pass.push("--replay", "/run/game.replay");
}
if (screenshotFile) {
  pictures.push(path.resolve(screenshotFile));
  pass.push("--screenshot", path.resolve(screenshotFile));
}
if (logFile) pass.push("--log", "/run/log.txt");
const folders = [...new Set(pictures.map((p) => path.dirname(p)))];

const profile = dataDir ? path.resolve(dataDir) + ".browser"
                        : fs.mkdtempSync("/tmp/brave-bear-browser-");
const probe = args.includes("--probe");
let context;
try {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.BB_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    viewport: { width: 1280, height: 720 },
    args: ["--no-sandbox", "--mute-audio", "--autoplay-policy=no-user-gesture-required"],
  });
} catch (e) {
  console.error("web: Chromium cannot start: " + String(e.message || e).split("\n")[0]);
  process.exit(77);
}
if (probe) {
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
  process.exit(0);
}

let status = 1;
try {
  const page = context.pages()[0] || await context.newPage();
  await serveSite(page);
  await page.addInitScript(({ args, files, folders }) => {
    window.bbRun = { args, files, folders };
  }, { args: pass, files, folders });
  // The program's end unwinds its stack with an ExitStatus: not an error.
  page.on("pageerror", (e) => {
    if (!/ExitStatus/.test(e.message + e.name)) console.error("web: page error: " + e.message);
  });
  if (process.env.BB_WEB_VERBOSE) page.on("console", (m) => console.error("page: " + m.text()));
  await page.goto(origin + "/index.html");
  // A page that never finishes (it did not load, or the game hangs) fails the run rather
  // than holding up the test for ever: BB_WEB_TIMEOUT seconds, 900 unless told.
  const limit = Number(process.env.BB_WEB_TIMEOUT || 900);
  try {
    await page.waitForFunction(() => window.bbDone, null, { timeout: limit * 1000, polling: 200 });
  } catch (e) {
    console.error("web: the page did not finish within " + limit + " s");
    throw e;
  }
  // What the last write to the storage started is finished before the page goes.
  await page.waitForFunction(() => window.bbStorageIdle && window.bbStorageIdle(), null,
                             { timeout: 10000, polling: 100 }).catch(() => {});
  const done = await page.evaluate(() => window.bbDone);
  if (process.env.BB_WEB_TIMING) {
    const [started, ms] = await page.evaluate(() => [window.bbStarted, window.bbFirstFrame]);
    console.error("web: first frame after " + (ms ? Math.round(ms) : "?") + " ms (the files in and " +
                  "the program compiled after " + Math.round(started) + " ms)");
  }
  for (const line of done.output) process.stdout.write(line + "\n");
  status = done.status;

  const pull = async (file) => page.evaluate((f) => {
    try { return Array.from(window.Module.FS.readFile(f)); } catch (e) { return null; }
  }, file);
  for (const picture of pictures) {
    const bytes = await pull(picture);
    if (bytes) {
      fs.mkdirSync(path.dirname(picture), { recursive: true });
      fs.writeFileSync(picture, Buffer.from(bytes));
    }
  }
  if (logFile) {
    const bytes = await pull("/run/log.txt");
    fs.writeFileSync(logFile, bytes ? Buffer.from(bytes) : "");
  }
  if (dataDir) {
    // The page's data folder, file by file, in place of what DIR held.
    const tree = await page.evaluate((top) => {
      const FS = window.Module.FS, out = {};
      const walk = (dir, rel) => {
        for (const name of FS.readdir(dir)) {
          if (name === "." || name === "..") continue;
          const full = dir + "/" + name, st = FS.stat(full);
          if (FS.isDir(st.mode)) walk(full, rel + name + "/");
          else out[rel + name] = Array.from(FS.readFile(full));
        }
      };
      try { walk(top, ""); } catch (e) { }
      return out;
    }, dataFolder);
    fs.rmSync(dataDir, { recursive: true, force: true });
    fs.mkdirSync(dataDir, { recursive: true });
    for (const [rel, bytes] of Object.entries(tree)) {
      fs.mkdirSync(path.dirname(path.join(dataDir, rel)), { recursive: true });
      fs.writeFileSync(path.join(dataDir, rel), Buffer.from(bytes));
    }
  }
} finally {
  await context.close();
  if (!dataDir) fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(status);
