// Starts the game in the page: shows the pack's download as a progress bar, mounts the
// data folder on the browser's storage (IndexedDB) before the game reads its saves,
// keeps each finished save there, and passes the game its command line.
//
// A test harness may set window.bbRun before this script runs:
//   { args: [...], files: { "/path": "text", ... } }
// the files are written into the page's file system first, and window.bbDone is set
// to { status, output } when the game ends.
"use strict";
(function () {
  // The data folder the game uses when none is named: $HOME/.local/share/brave-bear.
  const dataFolder = "/home/web_user/.local/share/brave-bear";
  const run = window.bbRun || { args: [], files: {} };
  const output = [];
  const fill = document.querySelector("#loading .fill");
  const note = document.getElementById("note");

  let told = false;
  function cannotKeep(why) {
    if (told) return;
    told = true;  // said once; the game goes on
    console.warn("saves: progress cannot be kept in this browser: " + why);
    note.textContent = "这个浏览器不能保存进度，可以继续玩，但下次要从头开始。";
    note.style.display = "block";
    setTimeout(() => { note.style.display = "none"; }, 8000);
  }

  // One write to the storage at a time; a save made meanwhile goes in the next one.
  // FS.syncfs writes every changed file in a single IndexedDB transaction, so the
  // storage holds either the save before or the save after, never half of one.
  let storageOpen = false, writing = false, again = false;
  function keepWrites() {
    if (!storageOpen) return;
    if (writing) { again = true; return; }
    writing = true;
    Module.FS.syncfs(false, (error) => {
      writing = false;
      if (error) cannotKeep(error.message || String(error));
      if (again) { again = false; keepWrites(); }
    });
  }

  // IDBFS lets the other files of a write go in when one of them fails; the whole
  // transaction is called off instead, so a write is all or nothing.
  function wholeWritesOnly(idbfs) {
    for (const name of ["storeRemoteEntry", "removeRemoteEntry"]) {
      const original = idbfs[name];
      idbfs[name] = (store, ...rest) => {
        const callback = rest.pop();
        original(store, ...rest, (error, ...results) => {
          if (error) { try { store.transaction.abort(); } catch (e) { /* over already */ } }
          callback(error, ...results);
        });
      };
    }
  }

  function mountSaves() {
    const FS = Module.FS;
    wholeWritesOnly(Module.IDBFS);
    makeFolder(dataFolder);
    let usable = false;
    try { usable = typeof indexedDB !== "undefined" && indexedDB !== null; } catch (e) { }
    if (!usable) { cannotKeep("no IndexedDB"); return; }
    FS.mount(Module.IDBFS, {}, dataFolder);
    Module.addRunDependency("saves");
    FS.syncfs(true, (error) => {
      if (error) cannotKeep(error.message || String(error));
      else storageOpen = true;
      Module.removeRunDependency("saves");
    });
  }

  function makeFolder(folder) {
    let at = "";
    for (const part of folder.split("/").filter(Boolean)) {
      at += "/" + part;
      try { Module.FS.mkdir(at); } catch (e) { /* there already */ }
    }
  }

  function writeFiles() {
    for (const folder of run.folders || []) makeFolder(folder);
    for (const [path, text] of Object.entries(run.files || {})) {
      makeFolder(path.substring(0, path.lastIndexOf("/")));
      Module.FS.writeFile(path, text);
    }
  }
  // True once no write to the storage is under way (the test harness waits for it).
  window.bbStorageIdle = () => !writing && !again;

  window.Module = {
    canvas: document.getElementById("canvas"),
    noInitialRun: true,
    print: (line) => {
      // With --report-first-frame: when, since the page was asked for, the frame was shown.
      if (line.startsWith("first frame") && !window.bbFirstFrame) window.bbFirstFrame = performance.now();
      output.push(line);
      console.log(line);
    },
    printErr: (line) => { output.push(line); console.log(line); },
    // ICU finds its (cut-down) data file in /icu, preloaded with the pack.
    preRun: [() => { Module.ENV.ICU_DATA = "/icu"; }, mountSaves, writeFiles],
    bbKeepWrites: keepWrites,
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) fill.style.width = (100 * Number(m[1]) / Number(m[2])) + "%";
    },
    onRuntimeInitialized: () => {
      window.bbStarted = performance.now();  // the files are in; the game starts
      document.getElementById("loading").style.display = "none";
      document.body.classList.add("started");
      // Asyncify returns from callMain at the first frame; the end comes through onExit.
      Module.callMain(run.args || []);
    },
    onExit: (status) => { window.bbDone = { status, output }; },
    onAbort: (what) => { window.bbDone = { status: -1, output: output.concat(["abort: " + what]) }; },
  };
})();
