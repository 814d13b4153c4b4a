// Stored progress in the browser. The game keeps its SQLite store under
// /libsdl (SDL's per-user folder in a page); that folder is a mirror of the
// page's IndexedDB. It is read back before the game starts, and written back
// whenever SQLite makes a commit durable (engine/storage/BrowserProgressSync.cpp
// calls Module.moonbroomSaveProgress), never on a timer.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function mountProgress() {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('moonbroom-progress');
  FS.syncfs(true, function (error) {
    // Without IndexedDB (a private window that refuses it) the game still
    // runs; its progress lasts as long as the page.
    if (error) console.warn('Stored progress could not be read from IndexedDB:', error);
    removeRunDependency('moonbroom-progress');
  });
});

(function () {
  // saves, failures: write-backs so far; lastMs: from the commit that asked
  // for the last one to IndexedDB holding it (for measuring).
  var state = { saves: 0, failures: 0, busy: false, lastMs: 0 };
  var askedAt = 0;
  var again = false;
  Module['moonbroomProgress'] = state;
  var queued = false;
  // Asked for inside a commit: the write-back starts as soon as the frame (or
  // the start-up) that made the commit returns, so it sees the files whole.
  // One write-back at a time; commits made while one runs are taken by the next.
  Module['moonbroomSaveProgress'] = function () {
    if (queued) return;
    queued = true;
    askedAt = performance.now();
    Promise.resolve().then(function () {
      queued = false;
      save();
    });
  };
  function save() {
    if (state.busy) {
      again = true;
      return;
    }
    state.busy = true;
    var from = askedAt;
    FS.syncfs(false, function (error) {
      state.lastMs = performance.now() - from;
      state.busy = false;
      if (error) {
        state.failures++;
        console.warn('Stored progress could not be written to IndexedDB:', error);
      } else {
        state.saves++;
      }
      if (again) {
        again = false;
        save();
      }
    });
  }
})();
