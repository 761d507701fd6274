// Runs in the page before the program starts: turns the page's address into the program's
// arguments (headless=1 is the native --headless: frames of a fixed 1/60 s as fast as they run,
// nothing drawn), and loads the data folder (/save) from IndexedDB. Where the browser refuses
// storage (some private modes) the folder stays in memory: the game is told why
// (Module.bladerowNotKept) and shows that progress cannot be saved. One tab at a time keeps the
// folder, as one program at a time has the desktop's: each tab writes its whole copy, so two would
// undo each other's progress. A second tab plays from the saved game in memory, and says so too.
(function () {
  var params = new URLSearchParams(window.location.search);
  var args = ['--data-dir', '/save'];
  if (params.get('headless') === '1') args.push('--headless');
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('script')) args.push('--script', '/script.txt');
  Module['arguments'] = args;

  var kept = false;      // whether /save is backed by IndexedDB
  var saves = null;      // the mount of /save on IndexedDB
  var flushing = false;  // a copy to IndexedDB is under way
  var again = false;     // another was asked for meanwhile
  var waiting = [];      // callbacks for when what was asked is saved

  function inMemory(why) {
    kept = false;
    Module['bladerowNotKept'] = why;
    console.warn('bladerow: progress is kept in memory only for this visit (' + why + ')');
  }

  // Calls back with whether this tab is the one that keeps the folder: it holds the lock for as
  // long as it lives. A page loaded again may find its own last visit still letting go of it, so
  // a tab waits a moment before it gives up. A browser without Web Locks (a page on plain http from
  // another machine) cannot tell, and keeps the folder.
  function takeFolder(then) {
    if (!navigator.locks || typeof AbortController === 'undefined') { then(true); return; }
    var patience = new AbortController();
    var timer = setTimeout(function () { patience.abort(); }, 1000);
    navigator.locks.request('bladerow-save', { signal: patience.signal }, function () {
      clearTimeout(timer);
      then(true);
      return new Promise(function () {});
    }).catch(function (e) {
      clearTimeout(timer);
      then(!(e && e.name === 'AbortError'));
    });
  }

  // Copies /save to IndexedDB as it is at one moment. IDBFS.syncfs lists the folder first and reads
  // its files only once IndexedDB has answered, while the program runs on: a file removed meanwhile
  // (SQLite's -wal and -shm, when the store closes) failed the whole copy, and the next copy began
  // while the failed one was still writing. Here IndexedDB answers first, then the folder is listed
  // and read in one go, with no frame in between.
  function copyFolder(done) {
    IDBFS.getRemoteSet(saves, function (err, remote) {
      if (err) { done(err); return; }
      IDBFS.getLocalSet(saves, function (err, local) {
        if (err) { done(err); return; }
        IDBFS.reconcile(local, remote, done);
      });
    });
  }

  // Copies /save to IndexedDB, one copy at a time: writes made during one are taken by the next.
  // `done`, if given, is called once everything written before the call is saved.
  function flush(done) {
    if (done) waiting.push(done);
    if (!kept) { waiting.splice(0).forEach(function (f) { f(); }); return; }
    if (flushing) { again = true; return; }
    flushing = true;
    var callbacks = waiting.splice(0);
    copyFolder(function (err) {
      flushing = false;
      if (err) console.warn('bladerow: saving to IndexedDB failed: ' + err);
      callbacks.forEach(function (f) { f(); });
      if (again || waiting.length) { again = false; flush(); }
    });
  }
  Module['bladerowFlush'] = function () { flush(); };

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    if (params.has('script')) FS.writeFile('/script.txt', params.get('script') + '\n');
    FS.mkdir('/save');
    if (typeof indexedDB === 'undefined' || !indexedDB) { inMemory('no IndexedDB'); return; }
    try {
      // Copied to IndexedDB only when the page says: the file system would copy the whole folder
      // at each of SQLite's fsyncs too, beside the page's own copies, and in a tab that does not
      // keep the folder.
      var folder = Object.assign({}, IDBFS, { syncfs: function (mount, populate, done) { done(null); } });
      saves = FS.mount(folder, {}, '/save').mount;
    } catch (e) {
      inMemory(String(e));
      return;
    }
    addRunDependency('bladerow-save');
    takeFolder(function (keeper) {
      IDBFS.syncfs(saves, true, function (err) {
        if (err) {
          try { FS.unmount('/save'); } catch (e) { /* it stays, in memory */ }
          inMemory('IndexedDB refused: ' + err);
        } else if (!keeper) {
          inMemory('the game is open in another tab');
        } else {
          kept = true;
        }
        removeRunDependency('bladerow-save');
      });
    });
  });

  // The browser lets audio start only in a person's gesture, and a touch becomes one when the
  // finger lifts (touchend), not when it lands: the audio is resumed at each gesture until it runs.
  function resumeAudio() {
    var audio = Module['SDL2'] && Module['SDL2'].audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }
  ['touchend', 'mousedown', 'keydown', 'pointerup'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });

  // A scripted page says how the script ended, as the program's exit status would, once its
  // progress is saved (so a test may close the browser then).
  Module['bladerowEnded'] = function (status) {
    flush(function () { console.log('bladerow: ' + (params.has('script') ? 'script finished' : 'ended') + ', status ' + status); });
  };
})();
