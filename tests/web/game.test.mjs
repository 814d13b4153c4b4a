// The web build in a real browser (tests/web/harness.mjs): loading, touch
// play, pausing while away, progress kept across reloads, a damaged store,
// the upright card.
//
//   node --test tests/web/game.test.mjs     (make test-web builds first)
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  MINUTE, field, finger, framesPass, fromDesign, open, phone, pref, shot, status, storedKeys, until, untilSaved, web,
} from './harness.mjs';
import { startLevelFromMenu, tapUntil, untilClosingAds } from './menu.mjs';

const PLAY_UI = ['PlayCanvas', 'PlayUIManager'];
const PAUSE_PANEL = 'PlayCanvas/PausePanel';
const RESUME = `${PAUSE_PANEL}/Window/ResumeButton`;
const levelCoins = async (page) => Number(await field(page, ...PLAY_UI, 'TotalCoins'));
const witchAt = async (page) => (await field(page, '@PlayerController', 'PlayerController', 'position')).split(' ').map(Number);

test('loads with a real progress bar, then the menu; a finger plays and the page away pauses', async () => {
  const { context, page, log, touch } = await phone();
  try {
    await open(page);
    const loaded = await page.evaluate(() => ({
      bar: document.getElementById('loading-fill').style.width,
      hidden: document.getElementById('loading').classList.contains('done'),
      downloads: moonbroomPage.downloads,
      times: moonbroomPage.times,
    }));
    assert.equal(loaded.hidden, true, 'the loading card goes once the game draws');
    assert.equal(parseFloat(loaded.bar), 100, 'the bar full');
    for (const part of ['wasm', 'data']) {
      assert.ok(loaded.downloads[part].total > 100000, `${part}: counted ${loaded.downloads[part].total} bytes`);
      assert.equal(loaded.downloads[part].loaded, loaded.downloads[part].total, part);
    }
    await shot(page, 'menu-844x390.png');

    assert.equal(await page.evaluate(() => !!document.fullscreenElement), false);
    await startLevelFromMenu(page, touch);
    assert.equal(await page.evaluate(() => !!document.fullscreenElement), true, 'fullscreen from the first tap');
    const steering = finger(touch, 1);
    const home = await fromDesign(page, 700, 640);
    await until(page, 'the witch', () => !moonbroomPage.get('@PlayerController', 'PlayerController', 'position').startsWith('error'));
    const [, startY] = await witchAt(page);

    // A held finger fires; dragged up, she follows it up.
    await steering.down(home);
    await until(page, 'full speed with the finger down', () => moonbroomPage.status().timeScale === 1);
    await steering.move({ x: home.x, y: home.y - 60 });
    await until(page, 'the witch to rise', (y) =>
      Number(moonbroomPage.get('@PlayerController', 'PlayerController', 'position').split(' ')[1]) > y + 0.5, startY);

    // Sweeping up and down through the waves, she kills: the level's coins rise.
    const coinsBefore = await levelCoins(page);
    let sweep = 0;
    const deadline = Date.now() + 3 * MINUTE;
    while ((await levelCoins(page)) <= coinsBefore) {
      assert.ok(Date.now() < deadline, 'no coins from kills within 3 minutes of firing');
      const to = await fromDesign(page, 700, 250 + ((sweep++ * 170) % 800));
      await steering.move(to);
      await framesPass(page, 10);
      const s = await status(page);
      assert.equal(s.scene, 'PlayZone', 'still playing');
    }
    await shot(page, 'play-844x390.png');

    // A lifted finger slows time.
    await steering.up();
    const slow = await until(page, 'slow motion', () => {
      const s = moonbroomPage.status().timeScale;
      return s > 0 && s < 1 && s;
    });
    assert.ok(slow < 1);

    // The page hidden: the game pauses, its clock stands still and its music stops.
    await until(page, 'the music of the level', () => moonbroomPage.status().soundsHeard > 0);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const paused = await until(page, 'the pause', () => {
      const s = moonbroomPage.status();
      return s.away && s.timeScale === 0 && s;
    });
    assert.equal(paused.soundsHeard, 0, 'nothing is heard while away');
    await framesPass(page, 20);
    assert.equal((await status(page)).time, paused.time, 'game time stands still while away');
    await page.evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    // Back, the game waits on its pause panel, drawing, until the player resumes.
    const back = await until(page, 'the return', (panel) => {
      const s = moonbroomPage.status();
      return !s.away && !moonbroomPage.locate(panel).startsWith('error') && s;
    }, PAUSE_PANEL);
    assert.equal(back.timeScale, 0, 'still paused on the pause panel');
    await framesPass(page, 10);
    await tapUntil(page, touch, RESUME, () => moonbroomPage.status().timeScale > 0);
    assert.ok((await status(page)).timeScale > 0, 'play goes on once resumed');
    await until(page, 'the music back', () => moonbroomPage.status().soundsHeard > 0);

    // Losing focus pauses too.
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await until(page, 'the pause on blur', () => moonbroomPage.status().timeScale === 0);
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await until(page, 'the pause panel on focus', () => !moonbroomPage.status().away);
    await tapUntil(page, touch, RESUME, () => moonbroomPage.status().timeScale > 0);
    assert.deepEqual(log.filter((line) => /page error|abort/i.test(line)), []);
  } finally {
    await context.close();
  }
});

test('a level won is kept with its coins across a reload', async () => {
  const { context, page, log, touch } = await phone();
  try {
    // The bot plays the first level to its end, the way a finger would.
    await open(page, '?autoplay');
    await startLevelFromMenu(page, touch);
    const banked = await untilClosingAds(page, touch, () =>
      moonbroomPage.pref('Stage1Level1IsCompleted') === 'Yes' && moonbroomPage.pref('TotalCoins'), undefined, 8 * MINUTE);
    assert.ok(banked, `the level won and banked within 8 minutes; the game: ${JSON.stringify(await status(page))}`);
    await untilSaved(page, 'the store written to IndexedDB');

    await page.setViewportSize({ width: 1280, height: 720 });
    await framesPass(page, 5);
    await shot(page, 'level-won-1280x720.png');
    await page.setViewportSize({ width: 844, height: 390 });

    await open(page);
    assert.equal(await pref(page, 'TotalCoins'), banked, 'the coins after the reload');
    assert.ok(Number(banked) > 100, `the level paid coins (${banked})`);
    assert.equal(await pref(page, 'Stage1Level1IsCompleted'), 'Yes');
    assert.equal(await pref(page, 'Stage1Level2IsUnlocked'), 'Yes');
    assert.deepEqual(log.filter((line) => /page error|abort|could not/i.test(line)), []);
  } finally {
    await context.close();
  }
});

test('a damaged store in IndexedDB is set aside and the game starts fresh', async () => {
  const { context, page, log } = await phone();
  try {
    await open(page);
    await untilSaved(page, 'the first-run store written');
    // Another page of the same site, without the game, spoils the stored file.
    await page.goto(`${web.origin}/no-game-here`);
    const spoiled = await page.evaluate(() => new Promise((done, fail) => {
      const request = indexedDB.open('/libsdl');
      request.onerror = () => fail(request.error);
      request.onsuccess = () => {
        const files = request.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
        const keys = files.getAllKeys();
        keys.onsuccess = () => {
          const store = keys.result.find((key) => key.endsWith('/progress.sqlite'));
          if (!store) return fail(new Error('no store among ' + keys.result.join(', ')));
          for (const key of keys.result) if (key.startsWith(store + '-')) files.delete(key);  // its log
          const get = files.get(store);
          get.onsuccess = () => {
            const entry = get.result;
            entry.contents = new TextEncoder().encode('This is not a database. '.repeat(200));
            files.put(entry, store).onsuccess = () => done(store);
          };
        };
      };
    }));

    const fresh = await open(page);
    assert.equal(fresh.scene, 'MainZone');
    assert.equal(await pref(page, 'TotalCoins'), '100', 'a fresh store with the first-run coins');
    assert.ok(log.some((line) => line.includes('was damaged')), 'the game says it set the store aside');
    await untilSaved(page, 'the fresh store written');
    const kept = await storedKeys(page);
    assert.ok(kept.includes(spoiled), 'a new store in the old place');
    assert.ok(kept.some((key) => key.startsWith(spoiled + '.damaged-')), `the damaged file kept aside: ${kept.join(', ')}`);
    await page.setViewportSize({ width: 1280, height: 720 });
    await framesPass(page, 5);
    await shot(page, 'menu-1280x720.png');
  } finally {
    await context.close();
  }
});

test('held upright, the game waits behind the card; turned sideways, it plays', async () => {
  const { context, page } = await phone();
  try {
    await page.setViewportSize({ width: 390, height: 844 });
    await page.goto(`${web.origin}/`);
    const waiting = await until(page, 'the game waiting upright', () => {
      const s = window.moonbroomPage && moonbroomPage.status();
      return s && s.scene === 'MainZone' && s.frame > 2 && s;
    });
    assert.equal(waiting.away, true);
    assert.equal(waiting.timeScale, 0);
    assert.equal(await page.isVisible('#turn'), true, 'the card shows');
    await shot(page, 'upright-390x844.png');

    await page.setViewportSize({ width: 844, height: 390 });
    await until(page, 'the game going on', () => {
      const s = moonbroomPage.status();
      return !s.away && s.timeScale === 1 && s.time > 0.5;
    });
    assert.equal(await page.isVisible('#turn'), false, 'the card has gone');
  } finally {
    await context.close();
  }
});
