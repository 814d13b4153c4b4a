// How a player starts a level from the menu, for the browser test and the
// measurement: the one place that knows the menu's taps. The menu opens
// behind a "tap to play" cover; then Play, the stage, its story board the
// first time, and the level's button, which loads the play scene.
const CANVAS = 'MenuCanvas';
const HOLDER = `${CANVAS}/MainMenuHolder`;
const COVER = `${CANVAS}/TapToPlayObj`;
const PLAY = `${HOLDER}/MainPanel/PlayBtn`;
const STAGE = (s) => `${HOLDER}/StagesPanel/Stage${s}`;
const STORY_NEXT = `${HOLDER}/StoryLinePanel/NextBtn`;
const LEVEL = (s, l) => `${HOLDER}/StagesLevelsPanel/StageLevels (${s})/Level${l}`;

const located = (page, path) => page.evaluate((p) => {
  const where = window.moonbroomPage && moonbroomPage.locate(p);
  return where && !where.startsWith('error') ? where : null;
}, path);

export async function touchAt(page, touch, where) {
  const [fx, fy] = where.split(' ').map(Number);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const point = { x: box.left + fx * box.width, y: box.top + fy * box.height, id: 11, radiusX: 4, radiusY: 4, force: 1 };
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Taps the centre of a UI element (found by its object path) with a real
// touch through the DevTools protocol once it is on screen, and again while
// `done` (run in the page) is false: a panel still sliding in, or a card
// over it, may take the first tap.
export async function tapUntil(page, touch, path, done, arg, timeout = 120000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const where = await located(page, path);
    if (where) {
      await touchAt(page, touch, where);
      try {
        await page.waitForFunction(done, arg, { timeout: 3000, polling: 100 });
        return;
      } catch {
        // not yet: tap again
      }
    } else if (await page.evaluate(done, arg)) {
      return;
    }
    if (Date.now() > deadline) throw new Error(`tapping ${path} did not lead on within ${timeout / 1000} s`);
    await page.waitForTimeout(200);
  }
}

// In the page: whether the UI element is on screen.
const shown = (p) => {
  const where = moonbroomPage.locate(p);
  return where && !where.startsWith('error');
};

// Stage `stage`, level `level` (which must be open) from the menu, as a
// player taps it; returns once the play scene runs. `whileLoading` runs once
// the level's button has been taken, before the play scene starts.
export async function startLevelFromMenu(page, touch, { stage = 1, level = 1, whileLoading } = {}, timeout = 120000) {
  await tapUntil(page, touch, COVER, shown, PLAY, timeout);
  await tapUntil(page, touch, PLAY, shown, STAGE(stage), timeout);
  // The first visit shows the stage's story board before its levels.
  await tapUntil(page, touch, STAGE(stage), (paths) => paths.some((p) => {
    const where = moonbroomPage.locate(p);
    return where && !where.startsWith('error');
  }), [STORY_NEXT, LEVEL(stage, level)], timeout);
  if (await located(page, STORY_NEXT)) await tapUntil(page, touch, STORY_NEXT, shown, LEVEL(stage, level), timeout);
  await tapUntil(page, touch, LEVEL(stage, level), (loading) => {
    const where = moonbroomPage.locate(loading);
    return moonbroomPage.status().scene === 'PlayZone' || (where && !where.startsWith('error'));
  }, `${CANVAS}/LoadingPanel`, timeout);
  if (whileLoading) await whileLoading();
  await page.waitForFunction(() => moonbroomPage.status().scene === 'PlayZone', null, { timeout, polling: 100 });
}

// Waits until `done` (run in the page) holds, closing the simulated ads that
// come up on the way as a player would: the card's close control, the
// video's skip. Returns what `done` returned.
export async function untilClosingAds(page, touch, done, arg, timeout) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await page.evaluate(done, arg);
    if (value) return value;
    if (Date.now() > deadline) return null;
    const ad = await page.evaluate(() => moonbroomPage.ad());
    if (ad && ad.showing !== 'none') await touchAt(page, touch, ad.showing === 'video' ? ad.skip : ad.close);
    await page.waitForTimeout(250);
  }
}
