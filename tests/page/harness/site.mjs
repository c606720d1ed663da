// The site served on the loopback as a static web host serves it: with the types, validators
// and compression a host gives, on a port of its own for each case, so that each case is an
// origin of its own. It counts what it sends.
import { createHash } from 'node:crypto';
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const types = {
  '.css': 'text/css; charset=utf-8',
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.woff2': 'font/woff2',
};
const compressed = new Set(['.css', '.html', '.js', '.mjs', '.txt', '.webmanifest']);

// `folder` and `refuse` may change while the server runs, as a host's files do when a new build
// goes up.
// With `damaged`, the page is cut short halfway through the engine it carries;
// without `charsets`, every type goes without one, as some hosts send text files.
// A page asked for with `?prelude=` and a script in base64url gets that script at its top, to run
// before the page's own, for a browser driver that cannot add one itself.
export async function serveSite(folder, { damaged = false, refuse = [], charsets = true } = {}) {
  const server = http.createServer(async (request, response) => {
    const asked = new URL(request.url, 'http://localhost');
    const name = decodeURIComponent(asked.pathname);
    const root = path.resolve(server.folder);
    const file = path.join(root, path.normalize(name.endsWith('/') ? `${name}index.html` : name));
    const extension = path.extname(file);
    let body;
    try {
      if (!file.startsWith(root + path.sep) || server.refuse.some((refused) => name.endsWith(refused)))
        throw new Error('not served');
      body = await fs.readFile(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    // The prelude goes first, and the page's policy lets it run by its digest, as the page's own.
    const prelude = asked.searchParams.get('prelude');
    if (prelude && extension === '.html') {
      const script = String(Buffer.from(prelude, 'base64url'));
      const digest = `'sha256-${createHash('sha256').update(script).digest('base64')}'`;
      body = Buffer.from(String(body).replace('<head>', `<head>\n<script>${script}</script>`)
        .replace(/(http-equiv="Content-Security-Policy" content="[^"]*script-src 'self')/, `$1 ${digest}`));
    }
    if (damaged && extension === '.html') {
      const engine = String(body).indexOf('<script id="engine"');
      body = Buffer.from(String(body).slice(0, Math.floor((engine + String(body).indexOf('</script>', engine)) / 2)));
    }
    const tag = `"${createHash('sha256').update(body).digest('hex').slice(0, 16)}"`;
    const type = types[extension] ?? 'application/octet-stream';
    const headers = { 'Content-Type': charsets ? type : type.replace(/; charset=.*/, ''), ETag: tag, 'Cache-Control': 'no-cache' };
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      server.sent += 200;
      return;
    }
    if (compressed.has(extension) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
      body = zlib.gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    server.sent += body.length + 200;
    server.files.push(name);
    response.writeHead(200, headers);
    response.end(body);
  });
  server.folder = folder;
  server.refuse = refuse;
  server.sent = 0;
  server.files = [];
  await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
  server.url = `http://127.0.0.1:${server.address().port}`;
  return server;
}
