// Serves a built page folder on 127.0.0.1, the way any static web host
// would: files with the types browsers insist on (a .wasm must come as
// application/wasm to be compiled while it downloads), and, to a browser
// that accepts it, the brotli (.br) or gzip (.gz) copy web/compress.mjs made
// beside a file instead of the file itself.
//
//   node web/serve.mjs [folder] [port]      (default: build/web/site 8080)
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.json': 'application/json', '.ico': 'image/x-icon',
};

// The copies to try, best first, for an Accept-Encoding header: a coding
// with q=0 is refused, and "*" stands for any coding not named.
const CODINGS = [['br', '.br'], ['gzip', '.gz']];
export function acceptedCodings(header) {
  const weights = new Map();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    const weight = q === undefined ? 1 : Number(q.slice(2));
    weights.set(name, Number.isFinite(weight) ? weight : 0);
  }
  const weightOf = (name) => (weights.has(name) ? weights.get(name) : weights.get('*') ?? 0);
  return CODINGS.filter(([name]) => weightOf(name) > 0)
    .sort((a, b) => weightOf(b[0]) - weightOf(a[0]));
}

function fileSize(file) {
  try {
    const info = statSync(file);
    return info.isFile() ? info.size : null;
  } catch {
    return null;
  }
}

export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    // Nothing outside the folder is served, whatever the path says.
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    const size = fileSize(file);
    if (size === null) {
      response.writeHead(404, { 'Content-Type': 'text/html; charset=utf-8' }).end('<!doctype html><title>Not found</title>');
      return;
    }
    const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    let sent = file;
    let length = size;
    const copies = CODINGS.filter(([, ending]) => fileSize(file + ending) !== null);
    // Whether a copy is sent depends on the request's header: caches must know.
    if (copies.length) headers.Vary = 'Accept-Encoding';
    for (const [coding, ending] of acceptedCodings(request.headers['accept-encoding'])) {
      if (!copies.some(([name]) => name === coding)) continue;
      sent = file + ending;
      length = fileSize(sent);
      headers['Content-Encoding'] = coding;
      break;
    }
    headers['Content-Length'] = length;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else createReadStream(sent).pipe(response);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || 'build/web/site';
  const port = Number(process.argv[3] || 8080);
  const server = await serve(folder, port);
  const { port: bound } = server.address();
  console.log(`Moonbroom is served at http://127.0.0.1:${bound}/ (from ${folder}); Ctrl+C stops it.`);
}
