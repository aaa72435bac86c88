#!/usr/bin/env node
// The page in a browser that keeps nothing: for each case below, a first start keeps a
// game (the first chapter's replay), then a second start on the same profile, where the
// storage fails, plays the case's replay. Checked: the game ends well both times,
// the page says once that progress cannot be kept (and only when it cannot), and a
// third start with the storage working again finds the first start's saves, every file
// as it was.
// Exit 0 when so, 1 when not, 77 without a browser.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium, dataFolder, origin, root, serveSite } from "./page-site.mjs";


// The replays, their screenshots kept in the page.
const replayOf = (name) => fs.readFileSync(path.join(root, "tests/replays", name + ".replay"), "utf8")
  .replaceAll("@OUT@", "/run");

// How the storage fails, set up in the page before its scripts run, and what the child
// plays then: with nothing to read, the chapter from a new game; with the saves readable
// but no room after the first file of a save, the check-ups continued (继续), whose saves
// write several files at once: none of a save may go in without the rest.
const cases = [
  { name: "storage turned off", play: "chapter1", breakIt: () => {
      Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true });
    } },
  { name: "storage full", play: "checkups_continue", breakIt: () => {
      // Room for one file of each write: its second file does not fit.
      const put = IDBObjectStore.prototype.put;
      const filesIn = new WeakMap();
      IDBObjectStore.prototype.put = function (entry, ...rest) {
        if (entry && entry.contents) {
          const n = (filesIn.get(this.transaction) || 0) + 1;
          filesIn.set(this.transaction, n);
          if (n > 1) throw new DOMException("the disk is full", "QuotaExceededError");
        }
        return put.call(this, entry, ...rest);
      };
    } },
];

async function start(profile, replay, breakIt) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.BB_CHROMIUM || "/usr/bin/chromium", headless: true,
    viewport: { width: 1280, height: 720 }, args: ["--no-sandbox", "--mute-audio"] });
  try {
    const page = context.pages()[0] || await context.newPage();
    await serveSite(page);
    await page.addInitScript((replay) => {
      window.bbRun = { args: ["--headless", "--seed", "1", "--draw-only-screenshots",
                               "--replay", "/run/r.replay"],
                       files: { "/run/r.replay": replay } };
    }, replay);
    if (breakIt) await page.addInitScript(breakIt);
    const warnings = [];
    page.on("console", (m) => {
      if (/cannot be kept/.test(m.text())) warnings.push(m.text());
      if (process.env.BB_WEB_VERBOSE) console.error("page: " + m.text());
    });
    await page.goto(origin + "/index.html");
    await page.waitForFunction(() => window.bbDone, null, { timeout: 120000 });
    await page.waitForFunction(() => window.bbStorageIdle(), null, { timeout: 10000 }).catch(() => {});
    return await page.evaluate((top) => {
      // Every file of the data folder, by its path in it, with what it holds.
      const FS = window.Module.FS, files = {};
      const walk = (dir, rel) => {
        for (const name of FS.readdir(dir)) {
          if (name === "." || name === "..") continue;
          const full = dir + "/" + name;
          if (FS.isDir(FS.stat(full).mode)) walk(full, rel + name + "/");
          else files[rel + name] = FS.readFile(full, { encoding: "utf8" });
        }
      };
      try { walk(top, ""); } catch (e) { }
      const note = document.getElementById("note");
      return { status: window.bbDone.status, files, task: files["Task.json"] || null,
               noteText: note.textContent };
    }, dataFolder).then((r) => ({ ...r, warnings }));
  } finally {
    await context.close();
  }
}

let failed = false;
const fail = (what) => { console.error("storage: " + what); failed = true; };
for (const c of cases) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "brave-bear-storage-"));
  try {
    let first;
    try { first = await start(profile, replayOf("chapter1"), null); } catch (e) {
      console.error("web: Chromium cannot start: " + String(e.message || e).split("\n")[0]);
      process.exit(77);
    }
    if (first.status !== 0 || !first.task) fail(`${c.name}: the first start kept no game`);
    if (first.warnings.length !== 0) fail(`${c.name}: a working storage was said to fail`);
    const broken = await start(profile, replayOf(c.play), c.breakIt);
    if (broken.status !== 0) fail(`${c.name}: the game did not play to its end (${broken.status})`);
    if (broken.warnings.length !== 1) fail(`${c.name}: said ${broken.warnings.length} times that progress cannot be kept`);
    if (!broken.noteText.includes("不能保存进度")) fail(`${c.name}: the page did not tell the child`);
    const again = await start(profile, "wait 5\n", null);
    const changed = [...new Set([...Object.keys(first.files), ...Object.keys(again.files)])]
      .filter((f) => first.files[f] !== again.files[f]);
    if (changed.length)
      fail(`${c.name}: what was kept before is not what the storage holds now: ${changed}`);
    if (!failed) console.log(`storage: ${c.name}: plays, says so once, keeps the save made before`);
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
process.exit(failed ? 1 : 0);
