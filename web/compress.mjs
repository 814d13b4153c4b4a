// Writes a gzip (.gz) and a brotli (.br) copy beside every file of a built
// page folder that compresses, for web/serve.mjs (or any web host that
// serves such copies) to send to browsers that accept them. A copy newer
// than its file is kept; copies whose file is gone are removed. sizes.json
// lists each file's own size: a browser reading a compressed answer cannot
// tell it, and the page's loading bar counts the unpacked bytes.
//
//   node web/compress.mjs [folder]      (default: build/web/site)
import { readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { promisify } from 'node:util';
import { brotliCompress, constants, gzip } from 'node:zlib';

// What is worth compressing: the rest (pictures) is compressed already.
export const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.data', '.json', '.svg', '.ttf', '.otf']);

// Both at their smallest; zlib's thread pool does the files side by side.
const SIZES = 'sizes.json';

const encoders = {
  '.gz': (bytes) => promisify(gzip)(bytes, { level: 9 }),
  '.br': (bytes) => promisify(brotliCompress)(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }),
};

function newer(copy, than) {
  try {
    return statSync(copy).mtimeMs >= statSync(than).mtimeMs;
  } catch {
    return false;
  }
}

export async function compressFolder(folder) {
  const names = new Set(readdirSync(folder));
  const sizes = {};
  const writing = [];
  for (const name of names) {
    const suffix = extname(name);
    const path = join(folder, name);
    if (encoders[suffix]) {
      if (!names.has(name.slice(0, -suffix.length))) rmSync(path);
      continue;
    }
    if (name === SIZES || !COMPRESSIBLE.has(suffix) || !statSync(path).isFile()) continue;
    let bytes = null;
    const size = (sizes[name] = { raw: statSync(path).size });
    for (const [ending, encode] of Object.entries(encoders)) {
      const copy = path + ending;
      const kind = ending.slice(1);
      if (newer(copy, path)) {
        size[kind] = statSync(copy).size;
        continue;
      }
      writing.push(encode((bytes ??= readFileSync(path))).then((packed) => {
        writeFileSync(copy, packed);
        size[kind] = packed.length;
      }));
    }
  }
  await Promise.all(writing);
  const raw = Object.fromEntries(Object.entries(sizes).map(([name, size]) => [name, size.raw]));
  writeFileSync(join(folder, SIZES), JSON.stringify(raw) + '\n');
  return sizes;
}

const folder = process.argv[2] || 'build/web/site';
if (import.meta.url === `file://${process.argv[1]}`) {
  const sizes = await compressFolder(folder);
  const total = (kind) => Object.values(sizes).reduce((sum, s) => sum + s[kind], 0);
  const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';
  console.log(`${folder}: ${mb(total('raw'))} raw, ${mb(total('gz'))} gzip, ${mb(total('br'))} brotli`);
}
