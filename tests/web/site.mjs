// A folder served on the loopback as a static web host serves the site, and Debian's browsers
// started for it, with no window a person would see.
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

import { launchWebKit } from './webkit.mjs';

const types = {
  '.css': 'text/css; charset=utf-8',
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.zip': 'application/zip',
};

// With `slowly`, WebAssembly goes out in pieces over about two seconds, as over a slow line;
// with `damaged`, only its first half goes out. The server's `folder` may change while it runs,
// as a host's files do when a new build is put up. A page asked for with `?prelude=` and a script
// in base64url gets that script at its top, to run before the page's own, for a browser driver
// that cannot add one itself.
export async function serveSite(folder, { slowly = false, damaged = false } = {}) {
  const server = http.createServer(async (request, response) => {
    const root = path.resolve(server.folder);
    const asked = new URL(request.url, 'http://localhost');
    const name = decodeURIComponent(asked.pathname);
    const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
    let body;
    try {
      if (!file.startsWith(root + path.sep))
        throw new Error('outside the site');
      body = await fs.readFile(file);
      if (damaged && path.extname(file) === '.wasm')
        body = body.subarray(0, body.length / 2);
      const prelude = asked.searchParams.get('prelude');
      if (prelude && path.extname(file) === '.html')
        body = String(body).replace('<head>', `<head>\n<script>${Buffer.from(prelude, 'base64url')}</script>`);
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
    if (slowly && path.extname(file) === '.wasm') {
      const pieces = 20;
      for (let piece = 0; piece < pieces; ++piece) {
        response.write(body.subarray(Math.floor(body.length * piece / pieces), Math.floor(body.length * (piece + 1) / pieces)));
        await new Promise((later) => setTimeout(later, 100));
      }
    }
    response.end(slowly && path.extname(file) === '.wasm' ? undefined : body);
  });
  server.folder = folder;
  await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
  server.url = `http://127.0.0.1:${server.address().port}`;
  return server;
}

export function launchBrowser(name) {
  if (name === 'webkit')
    return launchWebKit();
  if (name === 'firefox') {
    // Firefox's own headless mode finds no GL driver for WebGL here: it draws in the virtual X
    // server that the test runs in instead.
    // It hands its pages to a screen reader once accessibility is asked of it.
    return puppeteer.launch({
      browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: false,
      extraPrefsFirefox: { 'accessibility.force_disabled': 0 },
    });
  }
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      // This machine reaches no outside host; Chromium would keep trying.
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--no-first-run',
    ],
  });
}
