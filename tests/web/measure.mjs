// Figures for the web build, printed as one JSON object: download sizes
// (raw, and the gzip and brotli copies the server sends), the time from the
// page's start to the runtime, the first frame and the menu, and frames per
// second, CPU time per frame and heap while the autoplay bot plays the
// heaviest level of stage 1 (level 4) in a phone-sized landscape page (844 x
// 390 at 2x); then, in the same run, the native release build's cost of the
// same level with the same bot, stepped by its driver without drawing
// (build/release/moonbroom, if built). A measurement, not a test: it asserts
// nothing.
//
//   make web-build && node tests/web/measure.mjs [lead-in seconds] [measured seconds]
//   (MOONBROOM_DPR=1 for a page at one device pixel per CSS pixel)
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createInterface } from 'node:readline';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from '../../web/serve.mjs';
import { startLevelFromMenu } from './menu.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.MOONBROOM_WEB_SITE || join(repo, 'build/web/site');
const leadIn = Number(process.argv[2] || 18);
const measured = Number(process.argv[3] || 20);
const LEVEL = 4;
// Device pixels per CSS pixel: 2 as on most phones; 1 shows what the canvas's size costs.
const RATIO = Number(process.env.MOONBROOM_DPR || 2);

// Every file a browser downloads, with the compressed copies beside it
// (web/compress.mjs, part of the build); "total" is the whole download.
function sizes() {
  const out = {};
  const total = { bytes: 0, gzip: 0, brotli: 0 };
  for (const name of Object.keys(JSON.parse(readFileSync(join(site, 'sizes.json'), 'utf8')))) {
    const size = (suffix) => (existsSync(join(site, name + suffix)) ? statSync(join(site, name + suffix)).size : null);
    out[name] = { bytes: size(''), gzip: size('.gz'), brotli: size('.br') };
    for (const kind of Object.keys(total)) total[kind] += out[name][kind] ?? out[name].bytes;
  }
  out.total = total;
  return out;
}

// The native game on the same level: fixed 1/60 s frames without a window,
// timed over `seconds` of play after the same lead-in.
async function nativeUpdateMs(seconds) {
  const exe = process.env.MOONBROOM_NATIVE || join(repo, 'build/release/moonbroom');
  if (!existsSync(exe)) return null;
  const dir = mkdtempSync(join(tmpdir(), 'moonbroom-measure-'));
  const game = spawn(exe, ['--headless', '--drive', '--autoplay', '--prefs', join(dir, 'progress.sqlite')], {
    env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'offscreen' }, stdio: ['pipe', 'pipe', 'ignore'],
  });
  const answers = createInterface({ input: game.stdout })[Symbol.asyncIterator]();
  const send = async (line) => {
    game.stdin.write(line + '\n');
    const { value } = await answers.next();
    if (!value || !value.startsWith('ok')) throw new Error(`native ${line}: ${value}`);
    return value;
  };
  try {
    await send('step 0.5');
    await send(`static GameManager CurrentStageLevel = ${LEVEL}`);
    await send('load PlayZone');
    await send(`step ${leadIn}`);
    const start = process.hrtime.bigint();
    await send(`step ${seconds}`);
    const ms = Number(process.hrtime.bigint() - start) / 1e6;
    return { updateMsPerFrame: ms / (seconds * 60), level: await send('get @PlayUIManager PlayUIManager CurrentLevelText.text') };
  } finally {
    game.stdin.end('quit\n');
    rmSync(dir, { recursive: true, force: true });
  }
}

const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
  executablePath: process.env.MOONBROOM_CHROMIUM || '/usr/bin/chromium',
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
});
const result = { sizes: sizes() };
try {
  const context = await browser.newContext({
    viewport: { width: 844, height: 390 }, deviceScaleFactor: RATIO, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  await page.goto(`${origin}/?autoplay`);
  await page.waitForFunction(() => {
    const s = window.moonbroomPage && moonbroomPage.status();
    return s && s.scene === 'MainZone' && moonbroomPage.times.firstFrame !== null;
  }, null, { timeout: 120000, polling: 20 });
  result.startup = await page.evaluate(() => ({
    runtimeReadyMs: moonbroomPage.times.runtimeReady,
    firstFrameMs: moonbroomPage.times.firstFrame,
    // The menu is the first scene: it is loaded before the first frame draws it.
    menuMs: moonbroomPage.times.firstFrame,
    navigation: performance.getEntriesByType('navigation')[0]?.loadEventEnd,
  }));

  // A fresh store opens only the first level: the menu starts it as a finger
  // would, and while it loads the level the play scene builds becomes the
  // heaviest one.
  await startLevelFromMenu(page, await context.newCDPSession(page), {
    whileLoading: () => page.evaluate((level) => moonbroomPage.setStatic('GameManager', 'CurrentStageLevel', level), LEVEL),
  });
  result.play = { levelBuilt: await page.evaluate(() => moonbroomPage.getStatic('GameManager', 'CurrentStageLevel')) };
  await page.waitForFunction((t) => {
    const s = moonbroomPage.status();
    return s.scene === 'PlayZone' && s.time >= t;
  }, leadIn, { timeout: (leadIn + 120) * 1000, polling: 200 });

  const samples = [];
  const first = await page.evaluate(() => ({ s: moonbroomPage.status(), now: performance.now() }));
  for (let i = 0; i < measured; ++i) {
    await page.waitForTimeout(1000);
    samples.push(await page.evaluate(() => ({ s: moonbroomPage.status(), now: performance.now() })));
  }
  const last = samples[samples.length - 1];
  const frames = last.s.frame - first.s.frame;
  const seconds = (last.now - first.now) / 1000;
  result.play = {
    ...result.play,
    level: `stage 1 level ${LEVEL}`,
    levelShown: await page.evaluate(() => moonbroomPage.get('@PlayUIManager', 'PlayUIManager', 'CurrentLevelText.text')),
    devicePixelRatio: RATIO,
    scene: last.s.scene,
    gameSeconds: [first.s.time, last.s.time],
    framesPerSecond: frames / seconds,
    slowestSecondFps: Math.min(...samples.map((x, i) => {
      const before = i === 0 ? first : samples[i - 1];
      return (x.s.frame - before.s.frame) / ((x.now - before.now) / 1000);
    })),
    cpuMsPerFrame: samples.reduce((sum, x) => sum + x.s.frameMs, 0) / samples.length,
    longestFrameMs: Math.max(...samples.map((x) => x.s.longestFrameMs)),
    heapBytes: Math.max(...samples.map((x) => x.s.heap)),
    heapUsedBytes: Math.max(...samples.map((x) => x.s.heapUsed)),
    wave: await page.evaluate(() => moonbroomPage.get('@WaveHandler', 'WaveHandler', 'CurrentWave')),
  };
  // The store's write-backs to IndexedDB: how many, and how long the last took from its commit.
  result.progress = await page.evaluate(() => moonbroomPage.progress());
} finally {
  await browser.close();
  server.close();
}
result.native = await nativeUpdateMs(measured);
if (result.native && result.play) {
  // The page's frame also draws (WebGL); the native one here only updates.
  result.browserFrameToNativeUpdate = result.play.cpuMsPerFrame / result.native.updateMsPerFrame;
}
console.log(JSON.stringify(result, null, 2));
