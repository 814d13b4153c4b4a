// Stored progress in the browser. The game keeps its SQLite store under
// /libsdl (SDL's per-user folder in a page), a folder in memory that mirrors
// the page's IndexedDB (database "/libsdl", one record per file or folder,
// keyed by its path, as emscripten's IDBFS lays it out). The folder is read
// back before the game starts. It is written back:
// - after every commit (engine/storage/BrowserProgressSync.cpp calls
//   Module.moonbroomSaveProgress while SQLite syncs), as soon as the frame
//   that made the commit returns, so the files are whole;
// - when the page is hidden or left (visibilitychange, pagehide): a phone
//   may freeze or drop a hidden page without another word;
// - every few seconds while a write has failed.
// Each write is one IndexedDB transaction, started at once, holding every
// file that differs from what IndexedDB is known to hold, so a write never
// waits for another and a later one carries whatever an earlier one failed
// to store. A failed write is not counted as saved: the game shows "Progress
// can't be saved: <reason>" (moonbroom_set_unsaved), the console says the
// same, and the write is tried again until one succeeds.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['postRun'] = [].concat(Module['postRun'] || []);

(function () {
  var FOLDER = '/libsdl';
  var FILES = 'FILE_DATA';
  var RETRY_MS = 5000;
  // saves, failures: completed and failed writes so far; writing: writes
  // under way; unsaved: why the last one failed ('' once one succeeds);
  // lastMs: from the commit that asked for the last write to IndexedDB
  // holding it (for measuring).
  var state = { saves: 0, failures: 0, writing: 0, unsaved: '', lastMs: 0 };
  Module['moonbroomProgress'] = state;
  // What IndexedDB holds, as far as completed writes tell: path -> {mode,
  // contents (files only)}. null until the folder has been read back.
  var stored = null;
  // Set when reading back failed: writing would then replace the player's
  // stored progress with a fresh store, so nothing is written this visit.
  var unreadable = '';
  var askedAt = 0;
  var queued = false;
  var retry = null;

  // Opening the store may change files without a commit (a damaged file or
  // journal kept aside, an older page's log folded into the database): one
  // write once the game has started.
  Module['postRun'].push(function () { Module['moonbroomSaveProgress'](); });

  Module['preRun'].push(function readProgress() {
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    addRunDependency('moonbroom-progress');
    FS.syncfs(true, function (error) {
      if (error) {
        // Without IndexedDB (a private window that refuses it) the game still
        // runs; its progress lasts as long as the page, and it says so.
        unreadable = 'the browser\'s storage cannot be read (' + describe(error) + ')';
        console.warn('Stored progress could not be read from IndexedDB:', error);
      } else {
        stored = localFiles();
      }
      removeRunDependency('moonbroom-progress');
    });
  });

  function describe(error) {
    if (!error) return 'no reason given';
    if (error.name === 'QuotaExceededError') return 'the browser\'s storage is full';
    var text = error.message || String(error);
    return error.name && text.indexOf(error.name) < 0 ? error.name + ': ' + text : text;
  }

  // Every folder and file below FOLDER, as IDBFS stores them.
  function localFiles() {
    var entries = {};
    var check = [FOLDER];
    while (check.length) {
      var folder = check.pop();
      FS.readdir(folder).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = folder + '/' + name;
        var info = FS.stat(path);
        if (FS.isDir(info.mode)) {
          check.push(path);
          entries[path] = { timestamp: info.mtime, mode: info.mode };
        } else if (FS.isFile(info.mode)) {
          entries[path] = { timestamp: info.mtime, mode: info.mode, contents: FS.readFile(path) };
        }
      });
    }
    return entries;
  }

  function same(a, b) {
    if (!a || !b || a.mode !== b.mode || !a.contents !== !b.contents) return false;
    if (!a.contents) return true;
    if (a.contents.length !== b.contents.length) return false;
    for (var i = 0; i < a.contents.length; i++) if (a.contents[i] !== b.contents[i]) return false;
    return true;
  }

  function tellGame(reason) {
    if (Module['calledRun']) Module.ccall('moonbroom_set_unsaved', null, ['string'], [reason]);
  }

  function failed(error) {
    state.failures++;
    var reason = typeof error === 'string' ? error : describe(error);
    if (reason !== state.unsaved) console.error('Progress can\'t be saved: ' + reason);
    state.unsaved = reason;
    tellGame(reason);
    if (!retry) retry = setTimeout(function () { retry = null; write(); }, RETRY_MS);
  }

  function savedAgain() {
    if (!state.unsaved) return;
    state.unsaved = '';
    console.log('Progress is saved again');
    tellGame('');
  }

  // One write of whatever differs from what IndexedDB holds.
  function write() {
    if (unreadable) return failed(unreadable);
    var db = IDBFS.dbs[FOLDER];
    if (!stored || !db) return failed('the browser\'s storage is not open');
    // The browser may close the connection (its storage cleared, or the
    // database deleted by another page): a retry opens it again.
    db.onclose = function () { if (IDBFS.dbs[FOLDER] === db) delete IDBFS.dbs[FOLDER]; reopen(); };
    var local = localFiles();
    var puts = Object.keys(local).filter(function (path) { return !same(local[path], stored[path]); });
    var removes = Object.keys(stored).filter(function (path) { return !local[path]; });
    if (!puts.length && !removes.length) {
      if (!state.writing) savedAgain();
      return;
    }
    var transaction;
    try {
      transaction = db.transaction([FILES], 'readwrite');
      var files = transaction.objectStore(FILES);
      // Folders before what they hold, as the reading back needs them.
      puts.sort().forEach(function (path) { files.put(local[path], path); });
      removes.sort().reverse().forEach(function (path) { files.delete(path); });
    } catch (error) {
      if (transaction) try { transaction.abort(); } catch (ignored) { /* already over */ }
      if (error.name === 'InvalidStateError') {
        delete IDBFS.dbs[FOLDER];
        reopen();
      }
      return failed(error);
    }
    state.writing++;
    var from = askedAt;
    transaction.oncomplete = function () {
      state.writing--;
      puts.forEach(function (path) { stored[path] = local[path]; });
      removes.forEach(function (path) { delete stored[path]; });
      state.saves++;
      state.lastMs = performance.now() - from;
      savedAgain();
    };
    // A refused write (storage full, the database closed) aborts the whole
    // transaction: IndexedDB keeps what it had.
    transaction.onabort = function () {
      state.writing--;
      failed(transaction.error || 'the browser abandoned the write');
    };
    // Handed to the browser now, not when this page next gets to run.
    if (transaction.commit) transaction.commit();
  }

  function reopen() {
    IDBFS.getDB(FOLDER, function () { /* a failure shows at the next write */ });
  }

  // Asked for inside a commit: the write starts as soon as the frame (or the
  // start-up) that made the commit returns.
  Module['moonbroomSaveProgress'] = function () {
    if (queued) return;
    queued = true;
    askedAt = performance.now();
    Promise.resolve().then(function () {
      queued = false;
      write();
    });
  };

  function flush() {
    if (stored || unreadable) write();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
})();
