// How a player starts a level from the menu, for the browser test and the
// measurement: the one place that knows the menu's taps. Today the title
// screen's Play starts the current level (GameManager.CurrentStageLevel);
// the rebuilt menu will need its own taps here.
const PLAY_BUTTON = 'TitleCanvas/PlayButton';

// Taps the centre of a UI element (found by its object path) with a real
// touch through the DevTools protocol; waits until it is on screen.
export async function tapElement(page, touch, path, timeout = 120000) {
  const handle = await page.waitForFunction((p) => {
    const where = window.moonbroomPage && moonbroomPage.locate(p);
    return where && !where.startsWith('error') && where;
  }, path, { timeout, polling: 100 });
  const [fx, fy] = (await handle.jsonValue()).split(' ').map(Number);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const point = { x: box.left + fx * box.width, y: box.top + fy * box.height, id: 11, radiusX: 4, radiusY: 4, force: 1 };
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

export async function startLevelFromMenu(page, touch, timeout = 120000) {
  await tapElement(page, touch, PLAY_BUTTON, timeout);
  await page.waitForFunction(() => moonbroomPage.status().scene === 'PlayZone', null, { timeout, polling: 100 });
}
