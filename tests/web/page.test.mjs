// What a browser tab is to the game (tests/web/harness.mjs): it has no quit,
// and one tab at a time holds the stored progress.
//
//   node --test tests/web/page.test.mjs     (make test-web builds first)
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { framesPass, open, phone, shot, storedKeys, tab, until, untilSaved, web } from './harness.mjs';
import { tapUntil } from './menu.mjs';

const MENU = 'MenuCanvas';
const COVER = `${MENU}/TapToPlayObj`;
const MAIN = `${MENU}/MainMenuHolder/MainPanel`;
const QUIT_CONTROL = `${MAIN}/QuitBtn`;
const QUIT_BOX = `${MENU}/QuitConfirmPanel`;

const shown = (page, path) => page.evaluate((p) => !moonbroomPage.locate(p).startsWith('error'), path);

test('a page offers no quit: Escape on the cover and the main panel does nothing and the game runs on', async () => {
  const { context, page, log, touch } = await phone();
  try {
    await open(page);
    for (const view of [COVER, MAIN]) {
      if (view === MAIN) await tapUntil(page, touch, COVER, (p) => !moonbroomPage.locate(p).startsWith('error'), MAIN);
      assert.equal(await shown(page, view), true, `${view} is up`);
      assert.equal(await shown(page, QUIT_CONTROL), false, 'no quit control');
      await page.keyboard.press('Escape');
      await framesPass(page, 30);
      assert.equal(await shown(page, QUIT_BOX), false, `Escape on ${view} asks nothing`);
      assert.equal(await shown(page, view), true, `${view} stays`);
    }
    assert.deepEqual(log.filter((line) => /page error|abort/i.test(line)), []);
  } finally {
    await context.close();
  }
});

test('a second tab of the game says it is already open in another tab and writes nothing; the first plays on', async () => {
  const { context, page: first } = await phone();
  try {
    await open(first);
    await untilSaved(first, 'the first tab\'s store written');
    const keysBefore = await storedKeys(first);
    const savesBefore = (await first.evaluate(() => moonbroomPage.progress())).saves;

    const { page: second, log } = await tab(context);
    await second.goto(`${web.origin}/`);
    await until(second, 'the message', () => {
      const card = document.getElementById('elsewhere');
      return card && !card.hidden && card.innerText;
    });
    const shown = await second.evaluate(() => ({
      text: document.getElementById('elsewhere').innerText,
      loading: getComputedStyle(document.getElementById('loading')).display,
      game: !!document.querySelector('script[src="moonbroom.js"]'),
    }));
    assert.match(shown.text, /already open in another tab/);
    assert.equal(shown.loading, 'none', 'no loading bar behind the message');
    assert.equal(shown.game, false, 'the game is not even loaded');
    await shot(second, 'second-tab-844x390.png');

    // The first tab goes on: it draws and saves, and only it has written.
    await framesPass(first, 30);
    assert.deepEqual(await storedKeys(second), keysBefore, 'the second tab wrote nothing');
    assert.equal((await first.evaluate(() => moonbroomPage.progress())).saves, savesBefore);
    assert.equal((await first.evaluate(() => moonbroomPage.status())).scene, 'MainZone');

    // Once the first tab is closed, the second one starts the game.
    await first.close();
    await until(second, 'the game in the second tab', () => {
      const s = window.moonbroomPage && moonbroomPage.status();
      return s && s.scene === 'MainZone' && s.frame > 2;
    });
    assert.equal(await second.evaluate(() => document.getElementById('elsewhere').hidden), true);
    assert.deepEqual(log.filter((line) => /page error|abort/i.test(line)), []);
  } finally {
    await context.close();
  }
});
