// What a browser tab is to the game (tests/web/harness.mjs): it has no quit,
// and one tab at a time holds the stored progress.
//
//   node --test tests/web/page.test.mjs     (make test-web builds first)
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { framesPass, open, phone } from './harness.mjs';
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
