// A folder served on the loopback as a static web host serves the site, and Debian's browsers
// started for it, with no window a person would see.
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

const types = {
  '.css': 'text/css; charset=utf-8',
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.wasm': 'application/wasm',
  '.zip': 'application/zip',
};

export async function serveSite(folder) {
  const root = path.resolve(folder);
  const server = http.createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
    try {
      if (!file.startsWith(root + path.sep))
        throw new Error('outside the site');
      const body = await fs.readFile(file);
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
  server.url = `http://127.0.0.1:${server.address().port}`;
  return server;
}

export function launchBrowser(name) {
  if (name === 'firefox') {
    // Firefox's own headless mode finds no GL driver for WebGL here: it draws in the virtual X
    // server that the test runs in instead.
    return puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: false });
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
