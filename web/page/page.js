// The page around the game: the loading bar fed by the download's byte
// counts, the card asking for landscape, fullscreen and sound on the first
// tap, and telling the game when the page is away (hidden, out of focus or
// upright) so it pauses as the desktop game does when minimised.
//
// One tab at a time plays: two would each hold the progress in memory and
// overwrite each other's saves in the site's one IndexedDB. The game is
// loaded only once this tab holds the site's lock (the Web Locks API, which
// the browser releases when the tab goes); a second tab says so, writes
// nothing, and starts the game when the first one is closed.
//
// URL parameters: ?autoplay lets the game's bot play the levels (for
// measuring).
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var note = document.getElementById('loading-note');
  var canvas = document.getElementById('canvas');

  // Milliseconds from the page's start, for measuring.
  var times = { runtimeReady: null, firstFrame: null };
  var downloads = { wasm: { loaded: 0, total: 0 }, data: { loaded: 0, total: 0 } };
  var ready = false;

  function showProgress() {
    var loaded = downloads.wasm.loaded + downloads.data.loaded;
    var total = downloads.wasm.total + downloads.data.total;
    if (total <= 0) return;
    var share = Math.max(0, Math.min(1, loaded / total));
    fill.style.width = (share * 100).toFixed(1) + '%';
    loading.setAttribute('aria-valuenow', Math.round(share * 100));
    note.textContent = 'Loading… ' + (loaded / 1048576).toFixed(1) + ' of ' + (total / 1048576).toFixed(1) + ' MB';
  }

  function fail(why) {
    loading.classList.remove('done');
    loading.classList.add('failed');
    note.textContent = 'The game could not start: ' + why;
  }

  // The game's lettering, downloaded once for both: the page's text uses it
  // (a FontFace) and the game reads it from its asset folder, where it is
  // written before the game starts; the asset package leaves it out.
  var FONT = 'Comfortaa-Bold.ttf';
  var fontBytes = fetch(FONT).then(function (response) {
    if (!response.ok) throw new Error(FONT + ': ' + response.status);
    return response.arrayBuffer();
  });
  fontBytes.then(function (bytes) {
    if (!window.FontFace || !document.fonts) return;
    var face = new FontFace('Moonbroom Lettering', bytes, { weight: 'bold' });
    document.fonts.add(face);
    return face.load();
  }).catch(function () { /* the page falls back to a common font; the game says why below */ });
  function fontIntoGame() {
    Module.addRunDependency('moonbroom-font');
    fontBytes.then(function (bytes) {
      Module.FS.mkdirTree('/assets/fonts');
      Module.FS.writeFile('/assets/fonts/' + FONT, new Uint8Array(bytes));
      Module.removeRunDependency('moonbroom-font');
    }).catch(function (error) { fail('its lettering could not be loaded (' + (error && error.message || error) + ')'); });
  }

  // A compressed answer's length is not the length of what it unpacks to:
  // the build lists the files' own sizes (web/compress.mjs).
  var ownSizes = fetch('sizes.json')
    .then(function (response) { return response.ok ? response.json() : {}; })
    .catch(function () { return {}; });

  // The game's code, fetched here so its bytes can be counted as they come.
  function fetchCounted(url, counter) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      counter.total = Number(response.headers.get('Content-Length')) || 0;
      if (response.headers.get('Content-Encoding')) {
        counter.total = 0;
        ownSizes.then(function (sizes) {
          if (!counter.total && sizes[url] > 0) counter.total = sizes[url];
          showProgress();
        });
      }
      showProgress();
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var parts = [];
      var size = 0;
      function next() {
        return reader.read().then(function (step) {
          if (step.done) {
            var bytes = new Uint8Array(size);
            var at = 0;
            parts.forEach(function (part) { bytes.set(part, at); at += part.length; });
            counter.loaded = counter.total = size;
            showProgress();
            return bytes.buffer;
          }
          parts.push(step.value);
          size += step.value.length;
          // A server that compresses on the fly sends no length of its own.
          counter.loaded = Math.min(size, counter.total || size);
          showProgress();
          return next();
        });
      }
      return next();
    });
  }

  var args = [];
  if (params.has('autoplay')) args.push('--autoplay');

  window.Module = {
    canvas: canvas,
    preRun: [fontIntoGame],
    arguments: args,
    // The asset package reports "Downloading data... (loaded/total)".
    setStatus: function (text) {
      var counts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (counts) {
        downloads.data.loaded = Number(counts[1]);
        downloads.data.total = Number(counts[2]);
        showProgress();
      }
    },
    instantiateWasm: function (imports, receive) {
      fetchCounted('moonbroom.wasm', downloads.wasm)
        .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
        .then(function (result) { receive(result.instance, result.module); })
        .catch(function (error) { fail(String(error && error.message || error)); });
      return {};
    },
    onRuntimeInitialized: function () {
      times.runtimeReady = performance.now();
      ready = true;
      updateAway();
    },
    postMainLoop: function () {
      if (times.firstFrame !== null) return;
      times.firstFrame = performance.now();
      loading.classList.add('done');
    },
    onAbort: function (what) { fail(String(what)); },
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
  };

  // The game itself, once this tab may keep the progress.
  function loadGame() {
    var script = document.createElement('script');
    script.src = 'moonbroom.js';
    script.async = true;
    script.onerror = function () { fail('moonbroom.js could not be loaded'); };
    document.body.appendChild(script);
  }
  var LOCK = 'moonbroom-progress';
  var elsewhere = document.getElementById('elsewhere');
  function holdAndLoad() {
    elsewhere.hidden = true;
    loading.hidden = false;
    loadGame();
    return new Promise(function () { /* held for as long as the tab lives */ });
  }
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (lock) return holdAndLoad();
      elsewhere.hidden = false;
      loading.hidden = true;
      console.log('Moonbroom is already open in another tab; this one waits for it to close');
      navigator.locks.request(LOCK, holdAndLoad);
      return null;
    });
  } else {
    // Only secure addresses (https, localhost) have locks: here two tabs could overwrite each other.
    console.warn('This browser cannot tell whether Moonbroom is open in another tab');
    loadGame();
  }

  // Away: hidden, out of focus, or upright behind the card.
  var upright = window.matchMedia('(orientation: portrait)');
  var focused = true;
  var away = null;
  function updateAway() {
    if (!ready) return;
    var now = document.hidden || !focused || upright.matches;
    if (now === away) return;
    away = now;
    Module._moonbroom_set_away(now ? 1 : 0);
  }
  document.addEventListener('visibilitychange', updateAway);
  window.addEventListener('blur', function () { focused = false; updateAway(); });
  window.addEventListener('focus', function () { focused = true; updateAway(); });
  window.addEventListener('pagehide', function () { focused = false; updateAway(); });
  window.addEventListener('pageshow', function () { focused = true; updateAway(); });
  if (upright.addEventListener) upright.addEventListener('change', updateAway);
  else upright.addListener(updateAway);

  // Browsers allow fullscreen and sound only from a touch: take the first one.
  var firstTouchTaken = false;
  function onFirstTouch(event) {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
    if (firstTouchTaken || event.pointerType !== 'touch') return;
    firstTouchTaken = true;
    var root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: 'hide' })
        .then(function () {
          if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
        })
        .catch(function () { /* not allowed here: the game plays in the page */ });
    }
  }
  document.addEventListener('pointerdown', onFirstTouch, true);
  document.addEventListener('touchend', function (event) {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }, true);

  // No page gestures: no pinch, no double-tap zoom, no pull to refresh.
  ['touchmove', 'gesturestart', 'dblclick'].forEach(function (name) {
    document.addEventListener(name, function (event) { event.preventDefault(); }, { passive: false });
  });

  // Read by the browser tests and the measurements.
  function ask(name, types, values) {
    if (!ready) return null;
    return Module.ccall(name, 'string', types, values);
  }
  window.moonbroomPage = {
    times: times,
    downloads: downloads,
    status: function () { var s = ask('moonbroom_status', [], []); return s && JSON.parse(s); },
    pref: function (key) { return ask('moonbroom_pref', ['string'], [key]); },
    get: function (path, type, field) { return ask('moonbroom_get', ['string', 'string', 'string'], [path, type, field]); },
    getStatic: function (type, field) { return ask('moonbroom_static', ['string', 'string', 'number'], [type, field, 0]); },
    setStatic: function (type, field, value) {
      return ask('moonbroom_static', ['string', 'string', 'string'], [type, field, String(value)]);
    },
    locate: function (path) { return ask('moonbroom_locate', ['string'], [path]); },
    ad: function () { var s = ask('moonbroom_ad', [], []); return s && JSON.parse(s); },
    progress: function () { return Module.moonbroomProgress; },
  };
})();
