// web/serve.mjs answers as a static host that holds compressed copies:
// brotli or gzip to a browser that accepts it, the file itself otherwise,
// with the headers caches and browsers rely on. Plain HTTP from node (which
// unpacks nothing by itself), on a small folder and on the built site.
//
//   node --test tests/web/serve.test.mjs     (make test-web builds first)
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, brotliDecompressSync, gzipSync, gunzipSync } from 'node:zlib';

import { serve } from '../../web/serve.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.MOONBROOM_WEB_SITE || join(repo, 'build/web/site');

const ORIGINAL = Buffer.from('let moonbroom = "a witch on a broom";\n'.repeat(200));
let folder;
let small;
let built;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'moonbroom-serve-'));
  writeFileSync(join(folder, 'game.js'), ORIGINAL);
  writeFileSync(join(folder, 'game.js.gz'), gzipSync(ORIGINAL));
  writeFileSync(join(folder, 'game.js.br'), brotliCompressSync(ORIGINAL));
  writeFileSync(join(folder, 'plain.css'), 'body { margin: 0 }\n');  // no copies beside it
  small = await serve(folder);
  built = await serve(site);
});

after(() => {
  small?.close();
  built?.close();
  rmSync(folder, { recursive: true, force: true });
});

function fetchRaw(server, path, acceptEncoding, method = 'GET') {
  return new Promise((done, fail) => {
    const headers = acceptEncoding === undefined ? {} : { 'Accept-Encoding': acceptEncoding };
    const r = request({ host: '127.0.0.1', port: server.address().port, path, method, headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    });
    r.on('error', fail);
    r.end();
  });
}

const unpack = { br: brotliDecompressSync, gzip: gunzipSync, none: (bytes) => bytes };

const CASES = [
  { accept: 'gzip, deflate, br, zstd', sends: 'br', why: 'what chromium asks for' },
  { accept: 'gzip, deflate', sends: 'gzip' },
  { accept: 'br;q=0, gzip', sends: 'gzip', why: 'q=0 refuses a coding' },
  { accept: 'gzip;q=1, br;q=0.5', sends: 'gzip', why: 'the higher weight wins' },
  { accept: '*', sends: 'br' },
  { accept: 'br;q=0, *;q=0.2', sends: 'gzip' },
  { accept: 'identity', sends: 'none' },
  { accept: undefined, sends: 'none', why: 'no header at all' },
];

for (const c of CASES) {
  test(`Accept-Encoding ${JSON.stringify(c.accept)} gets ${c.sends}${c.why ? ` (${c.why})` : ''}`, async () => {
    const answer = await fetchRaw(small, '/game.js', c.accept);
    assert.equal(answer.status, 200);
    assert.equal(answer.headers['content-encoding'], c.sends === 'none' ? undefined : c.sends);
    assert.equal(answer.headers.vary, 'Accept-Encoding');
    assert.equal(answer.headers['content-type'], 'text/javascript; charset=utf-8');
    assert.equal(Number(answer.headers['content-length']), answer.body.length);
    assert.deepEqual(unpack[c.sends](answer.body), ORIGINAL);
  });
}

test('a HEAD names the copy a GET would send; a file with no copies comes as it is', async () => {
  const head = await fetchRaw(small, '/game.js', 'br', 'HEAD');
  assert.equal(head.headers['content-encoding'], 'br');
  assert.equal(Number(head.headers['content-length']), brotliCompressSync(ORIGINAL).length);
  assert.equal(head.body.length, 0);
  const plain = await fetchRaw(small, '/plain.css', 'gzip, br');
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.equal(plain.headers.vary, undefined);
  assert.equal(plain.body.toString(), 'body { margin: 0 }\n');
  assert.equal((await fetchRaw(small, '/..%2f..%2f..%2fetc%2fpasswd', 'br')).status, 403);
  assert.equal((await fetchRaw(small, '/missing.js', 'br')).status, 404);
});

test('the built site holds brotli and gzip copies of the game that unpack to its files', async () => {
  const sizes = JSON.parse(readFileSync(join(site, 'sizes.json'), 'utf8'));
  for (const name of ['moonbroom.wasm', 'moonbroom.data', 'moonbroom.js', 'index.html']) {
    const own = readFileSync(join(site, name));
    assert.equal(sizes[name], own.length, `${name} in sizes.json`);
    for (const coding of ['br', 'gzip']) {
      const answer = await fetchRaw(built, `/${name}`, coding);
      assert.equal(answer.headers['content-encoding'], coding, name);
      assert.ok(answer.body.length < own.length, `${name} as ${coding} is smaller`);
      assert.ok(unpack[coding](answer.body).equals(own), `${name} as ${coding} unpacks to the file`);
    }
  }
});
