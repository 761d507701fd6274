// Runs in the page before the program starts: turns the page's address into the program's
// arguments (headless=1 is the native --headless: frames of a fixed 1/60 s as fast as they run,
// nothing drawn), and loads the data folder (/save) from IndexedDB. Where the browser refuses
// storage (some private modes) the folder stays in memory and the page says so once.
(function () {
  var params = new URLSearchParams(window.location.search);
  var args = ['--data-dir', '/save'];
  if (params.get('headless') === '1') args.push('--headless');
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('script')) args.push('--script', '/script.txt');
  Module['arguments'] = args;

  var kept = false;      // whether /save is backed by IndexedDB
  var flushing = false;  // a copy to IndexedDB is under way
  var again = false;     // another was asked for meanwhile
  var waiting = [];      // callbacks for when what was asked is saved

  function inMemory(why) {
    kept = false;
    console.warn('bladerow: progress is kept in memory only for this visit (' + why + ')');
    if (Module['bladerowNotice']) Module['bladerowNotice']('Progress is not saved in this browser mode.');
  }

  // Copies /save to IndexedDB, one copy at a time: writes made during one are taken by the next.
  // `done`, if given, is called once everything written before the call is saved.
  function flush(done) {
    if (done) waiting.push(done);
    if (!kept) { waiting.splice(0).forEach(function (f) { f(); }); return; }
    if (flushing) { again = true; return; }
    flushing = true;
    var callbacks = waiting.splice(0);
    FS.syncfs(false, function (err) {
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
      FS.mount(IDBFS, {}, '/save');
    } catch (e) {
      inMemory(String(e));
      return;
    }
    addRunDependency('bladerow-save');
    FS.syncfs(true, function (err) {
      if (err) {
        try { FS.unmount('/save'); } catch (e) { /* it stays, in memory */ }
        inMemory('IndexedDB refused: ' + err);
      } else {
        kept = true;
      }
      removeRunDependency('bladerow-save');
    });
  });

  // A scripted page says how the script ended, as the program's exit status would, once its
  // progress is saved (so a test may close the browser then).
  Module['bladerowEnded'] = function (status) {
    flush(function () { console.log('bladerow: ' + (params.has('script') ? 'script finished' : 'ended') + ', status ' + status); });
  };
})();
