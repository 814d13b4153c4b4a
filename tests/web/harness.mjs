// What every browser test file shares: the built site served on 127.0.0.1,
// Debian's chromium through playwright-core, a phone held sideways (844 x 390
// at 2x, touch) whose fingers are real touch events from the DevTools
// protocol, and waiting for conditions in the page. The game's state is read
// through the queries the page exports (web/page/page.js: moonbroomPage).
//
// Nothing here sleeps for a fixed time: every step waits for its condition,
// with time-outs generous enough for a slow, busy machine.
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from '../../web/serve.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.MOONBROOM_WEB_SITE || join(repo, 'build/web/site');
const shots = process.env.MOONBROOM_WEB_SHOTS || join(repo, 'build/web/test-shots');
const browserPath = process.env.MOONBROOM_CHROMIUM || '/usr/bin/chromium';

export const SECOND = 1000;
export const MINUTE = 60 * SECOND;
// The design space the game lays out in, shown as the largest centred 3:2 box.
export const DESIGN = { width: 1920, height: 1280 };

// Filled by the `before` hook that each test file gets by importing this one.
export const web = { server: null, browser: null, origin: '' };

before(async () => {
  mkdirSync(shots, { recursive: true });
  web.server = await serve(site);
  web.origin = `http://127.0.0.1:${web.server.address().port}`;
  web.browser = await chromium.launch({
    executablePath: browserPath,
    // WebGL in software: the machines running this have no GPU.
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  });
});

after(async () => {
  await web.browser?.close();
  web.server?.close();
});

// A phone held sideways; one context keeps one IndexedDB across reloads, and
// pages of one context are tabs of one browser.
export async function phone() {
  const context = await web.browser.newContext({
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  return { context, ...(await tab(context)) };
}

// One more tab of the same browser (context).
export async function tab(context) {
  const page = await context.newPage();
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  const touch = await context.newCDPSession(page);
  return { page, log, touch };
}

// Waits until `check` (run in the page) returns a truthy value, and returns it.
export async function until(page, what, check, arg, timeout = 2 * MINUTE) {
  try {
    const handle = await page.waitForFunction(check, arg, { timeout, polling: 100 });
    return await handle.jsonValue();
  } catch (error) {
    const status = await page.evaluate(() => window.moonbroomPage && moonbroomPage.status()).catch(() => null);
    throw new Error(`waited ${timeout / SECOND} s for ${what}; the game: ${JSON.stringify(status)}\n${error.message}`);
  }
}

export const status = (page) => page.evaluate(() => moonbroomPage.status());
export const pref = (page, key) => page.evaluate((k) => moonbroomPage.pref(k), key);
export const field = (page, path, type, name) =>
  page.evaluate(([p, t, f]) => moonbroomPage.get(p, t, f), [path, type, name]);

export async function open(page, query = '') {
  await page.goto(`${web.origin}/${query}`);
  return until(page, 'the menu', () => {
    const s = window.moonbroomPage && moonbroomPage.status();
    return s && s.scene === 'MainZone' && s.frame > 2 && s;
  });
}

// Until the page's last write of the stored progress to IndexedDB is done
// and succeeded, with at least `saves` of them so far.
export async function untilSaved(page, what, saves = 1) {
  return until(page, what, (n) => {
    const p = moonbroomPage.progress();
    return p.writing === 0 && !p.unsaved && p.saves >= n && p;
  }, saves);
}

// Canvas points in CSS pixels, from design pixels.
async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
}
export async function fromDesign(page, x, y) {
  const box = await canvasBox(page);
  const scale = Math.min(box.width / DESIGN.width, box.height / DESIGN.height);
  return {
    x: box.left + (box.width - DESIGN.width * scale) / 2 + x * scale,
    y: box.top + (box.height - DESIGN.height * scale) / 2 + y * scale,
  };
}

// One finger through the DevTools protocol: down, moves, up.
export function finger(touch, id) {
  const send = (type, at) =>
    touch.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: at.x, y: at.y, id, radiusX: 4, radiusY: 4, force: 1 }],
    });
  return {
    down: (at) => send('touchStart', at),
    move: (at) => send('touchMove', at),
    up: () => send('touchEnd'),
  };
}

export async function shot(page, name) {
  await page.screenshot({ path: join(shots, name) });
}

// Frames pass (the page is drawing), whatever the game's clock does.
export async function framesPass(page, count) {
  const from = (await status(page)).frame;
  await until(page, `${count} frames`, ([f, n]) => moonbroomPage.status().frame >= f + n, [from, count]);
}

// The page's IndexedDB as another page of the same site sees it: the keys
// of the stored files (SDL's folder, /libsdl), or with `edit` a function run
// in the page on (files, keys, done) inside a read-write transaction.
export async function storedKeys(page) {
  return page.evaluate(() => new Promise((done, fail) => {
    const request = indexedDB.open('/libsdl');
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const keys = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => { request.result.close(); done(keys.result); };
    };
  }));
}

// A stored file's bytes as IndexedDB holds them (null when absent).
export async function storedBytes(page, key) {
  return page.evaluate((k) => new Promise((done, fail) => {
    const request = indexedDB.open('/libsdl');
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const get = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(k);
      get.onsuccess = () => {
        request.result.close();
        done(get.result && get.result.contents ? Array.from(get.result.contents) : null);
      };
    };
  }), key);
}
