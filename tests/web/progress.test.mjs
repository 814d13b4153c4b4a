// The browser's keeping of the progress (tests/web/harness.mjs): what
// IndexedDB holds after each commit, damaged files, refused writes, and a
// page hidden or left straight after a commit.
//
//   node --test tests/web/progress.test.mjs     (make test-web builds first)
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { MINUTE, open, phone, pref, shot, storedKeys, tab, until, untilSaved, web } from './harness.mjs';
import { tapUntil } from './menu.mjs';

const MENU = 'MenuCanvas';
const COVER = `${MENU}/TapToPlayObj`;
const MAIN = `${MENU}/MainMenuHolder/MainPanel`;
const SETTINGS = `${MENU}/MainMenuHolder/SettingsPanel`;
const MUSIC = `${SETTINGS}/Frame/MusicSlider`;
const STORE = /\/progress\.sqlite$/;

const isShown = (p) => { const w = moonbroomPage.locate(p); return w && !w.startsWith('error'); };

// A player's change to the progress: the music slider, tapped at `share` of
// its width, stores "MusicVolume". Returns the stored text.
async function setMusicVolume(page, touch, share) {
  if (!(await page.evaluate(isShown, SETTINGS))) {
    await tapUntil(page, touch, COVER, isShown, MAIN);
    await tapUntil(page, touch, `${MAIN}/SettingsBtn`, isShown, MUSIC);
  }
  const before = await pref(page, 'MusicVolume');
  const where = await page.evaluate((p) => moonbroomPage.locate(p), MUSIC);
  const [x, y] = where.split(' ').map(Number);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const slider = await page.evaluate((p) => moonbroomPage.get(p, 'RectTransform', 'sizeDelta'), MUSIC);
  const scale = Math.min(box.width / 1920, box.height / 1280);
  const width = Number(slider.split(' ')[0]) * scale;
  const at = { x: box.left + x * box.width + (share - 0.5) * width, y: box.top + y * box.height, id: 21, radiusX: 4, radiusY: 4, force: 1 };
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  return until(page, 'the new volume stored', (b) => {
    const v = moonbroomPage.pref('MusicVolume');
    return v !== b && v;
  }, before);
}

// Runs `edit(files, keys)` on the stored files in IndexedDB from another page
// of the same site (without the game), inside one read-write transaction.
async function editStored(page, edit) {
  await page.goto(`${web.origin}/no-game-here`);
  return page.evaluate((source) => new Promise((done, fail) => {
    const request = indexedDB.open('/libsdl');
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const transaction = request.result.transaction('FILE_DATA', 'readwrite');
      const files = transaction.objectStore('FILE_DATA');
      const keys = files.getAllKeys();
      let answer;
      keys.onsuccess = () => { answer = (0, eval)(source)(files, keys.result); };
      transaction.oncomplete = () => { request.result.close(); done(answer); };
      transaction.onabort = () => fail(transaction.error);
    };
  }), edit.toString());
}

// From here on the browser refuses the page's writes, as it does with its
// storage full: each transaction that would store a file is aborted.
// (Chromium's quota override does not reach an off-the-record context like
// the tests'.) allowWrites ends it.
async function refuseWrites(page) {
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    window.allowWrites = () => { IDBObjectStore.prototype.put = put; };
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      this.transaction.abort();
      return request;
    };
  });
}
const allowWrites = (page) => page.evaluate(() => window.allowWrites());

// Another tab of the site keeps IndexedDB busy with a read-write transaction
// of its own until the returned function is called (which waits for its end).
async function keepStorageBusy(page) {
  await page.goto(`${web.origin}/no-game-here`);
  await page.evaluate(() => new Promise((done, fail) => {
    const request = indexedDB.open('/libsdl');
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const transaction = request.result.transaction('FILE_DATA', 'readwrite');
      const files = transaction.objectStore('FILE_DATA');
      window.busy = true;
      const spin = () => { if (window.busy) files.get('nothing').onsuccess = spin; };
      spin();
      window.idle = new Promise((over) => { transaction.oncomplete = over; });
      done();
    };
  }));
  return () => page.evaluate(() => { window.busy = false; return window.idle; });
}

const hide = (page) => page.evaluate(() => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
  document.dispatchEvent(new Event('visibilitychange'));
});

test('every commit is in the database file itself; a damaged journal beside it is kept aside and reported', async () => {
  const { context, page, log, touch } = await phone();
  try {
    await open(page);
    const volume = await setMusicVolume(page, touch, 0.2);
    assert.notEqual(volume, '1');
    await untilSaved(page, 'the new volume written');

    // Without its journals the file alone must hold the progress.
    const dropped = await editStored(page, (files, keys) => {
      const companions = keys.filter((key) => /\/progress\.sqlite-/.test(key));
      companions.forEach((key) => files.delete(key));
      return companions;
    });
    await open(page);
    assert.equal(await pref(page, 'MusicVolume'), volume, `the volume with no journal (dropped: ${dropped.join(', ')})`);

    // Garbage where a write-ahead log would be.
    const garbage = await editStored(page, (files, keys) => {
      const store = keys.find((key) => /\/progress\.sqlite$/.test(key));
      const key = store + '-wal';
      files.put({ timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode('not a log '.repeat(500)) }, key);
      return key;
    });
    await open(page);
    assert.equal(await pref(page, 'MusicVolume'), volume, 'the volume beside a damaged journal');
    assert.ok(log.some((line) => line.includes('write-ahead log') && line.includes('kept it as')),
      'the game says it kept the journal aside');
    await untilSaved(page, 'the store written again');
    const keys = await storedKeys(page);
    assert.ok(keys.some((key) => key.startsWith(garbage + '.damaged-')), `the journal kept: ${keys.join(', ')}`);
    assert.ok(!keys.includes(garbage), 'no journal left beside the store');
  } finally {
    await context.close();
  }
});

test('a write the browser refuses shows "Progress can\'t be saved" in the game and the console, and is tried again until it holds', async () => {
  const { context, page, log, touch } = await phone();
  try {
    await open(page);
    const before = await untilSaved(page, 'the first-run store written');
    await refuseWrites(page);
    const volume = await setMusicVolume(page, touch, 0.3);
    const refused = await until(page, 'the notice', () => {
      const s = moonbroomPage.status();
      return s.notice && { notice: s.notice, progress: moonbroomPage.progress() };
    });
    assert.match(refused.notice, /^Progress can't be saved: \S/);
    assert.equal(refused.progress.saves, before.saves, 'a refused write is not counted as saved');
    assert.ok(refused.progress.failures > 0);
    assert.ok(log.includes(refused.notice), `the console says the same: ${log.join(' | ')}`);
    await shot(page, 'progress-unsaved-844x390.png');

    // Room again: a retry writes what waited, and the notice goes.
    await allowWrites(page);
    await until(page, 'the retry', () => !moonbroomPage.status().notice && moonbroomPage.progress().unsaved === '', undefined, MINUTE);
    assert.ok(log.includes('Progress is saved again'));
    await open(page);
    assert.equal(await pref(page, 'MusicVolume'), volume, 'the volume set while refused, after a reload');
  } finally {
    await context.close();
  }
});

// The page goes straight after a commit, before any timer or callback of its
// own could run again: whatever it wrote must already be on its way.
const LEAVING = [
  { name: 'a commit while another tab keeps IndexedDB busy, the page closed at once', busy: true, leave: 'close' },
  { name: 'a commit waiting for its retry, the page hidden and then dropped', refused: true, leave: 'hide and crash' },
  { name: 'a commit waiting for its retry, the page closed', refused: true, leave: 'close' },
];
for (const leaving of LEAVING) {
  test(`kept after a reload: ${leaving.name}`, async () => {
    const { context, page, touch } = await phone();
    try {
      await open(page);
      await untilSaved(page, 'the first-run store written');
      const other = await context.newPage();
      const idle = leaving.busy ? await keepStorageBusy(other) : null;
      if (leaving.refused) await refuseWrites(page);
      const volume = await setMusicVolume(page, touch, 0.7);
      if (leaving.refused) {
        await until(page, 'the refusal', () => moonbroomPage.status().notice !== '');
        await allowWrites(page);
      }
      if (leaving.leave === 'hide and crash') {
        await hide(page);
        // The answer to the crash dies with the page: the crash event says it happened.
        const crashed = page.waitForEvent('crash');
        touch.send('Page.crash').catch(() => {});
        await crashed;
      }
      await page.close();
      if (idle) await idle();

      const { page: again } = await tab(context);
      await open(again);
      assert.equal(await pref(again, 'MusicVolume'), volume);
    } finally {
      await context.close();
    }
  });
}
