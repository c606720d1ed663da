// The page's weight and start-up, in headless Chromium against a site served as a host serves it
// (compressed, with validators):
// - everything a first visit fetches, the offline copy's own fetches included, on a machine with
//   no Japanese font (the cut faces are fetched) and on one with them;
// - on a phone over two mobile networks (Lighthouse's, 150 ms round trip and 1.6 Mbit/s, and one
//   of 150 ms a request at the same throughput) with a CPU four times slower, the time until the
//   game takes a guess with its window drawn, with and without Japanese fonts, against a bare page
//   from the same server and, for reference, the game's page with no script; on Lighthouse's, a
//   second visit from the offline copy once the first has ended, in the same tab and, for
//   reference, in a new one, beside the same bare page served from a worker's copy;
// - on each network, where a first visit's time goes, from a trace of the page;
// - on the phone's CPU, keeping a game of a thousand guesses in the tab's storage, as after each
//   move, and a guess past the thousandth against one early in a game.
//   node bench/web.mjs SITE
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { requirePackage } from '../tests/page/harness/packages.mjs';
import { serveSite } from '../tests/page/harness/site.mjs';

const puppeteer = requirePackage('puppeteer-core');

const site = path.resolve(process.argv[2] ?? 'build/web/site');
const rounds = 5;
const budgets = { withoutFonts: 40 * 1024, withFonts: 24 * 1024, secondVisit: 0.5, saveLongGame: 2 };

// A copy of the site with a bare page beside the game's.
const folder = await fs.mkdtemp(path.join(os.tmpdir(), 'zarn-bench-'));
await fs.cp(site, folder, { recursive: true });
const bare = '<!DOCTYPE html>\n<html lang="ja"><meta charset="utf-8"><title>bare</title><p>bare</p>';
await fs.writeFile(path.join(folder, 'bare.html'), `${bare}</html>\n`);
// The floor for the game's first visit: its page with no script, and so no engine.
const page = await fs.readFile(path.join(folder, 'index.html'), 'utf8');
await fs.writeFile(path.join(folder, 'floor.html'), page.replace(/<script\b[^>]*>[^]*?<\/script>/g, ''));
// The floor for a second visit: the bare page in an offline copy of its own, served from it.
await fs.mkdir(path.join(folder, 'offline'));
await fs.writeFile(path.join(folder, 'offline', 'index.html'), `${bare}<script>navigator.serviceWorker.register('sw.js');</script></html>\n`);
await fs.writeFile(path.join(folder, 'offline', 'sw.js'), `
self.addEventListener('install', (event) => event.waitUntil(caches.open('offline').then((cache) => cache.add('./'))));
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (event) => event.respondWith(caches.match(event.request).then((stored) => stored ?? fetch(event.request))));
`);
// A machine without Japanese faces: fontconfig given Latin faces alone.
const fontconfig = path.join(folder, 'fonts.conf');
await fs.writeFile(fontconfig, `<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>${folder}/fontconfig</cachedir>\n</fontconfig>\n`);

function launch(env = {}) {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, env: { ...process.env, ...env },
    args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--no-first-run'],
  });
}

// When the game could take its first guess with the window's text drawn, in the page's own time
// from navigation. On a machine without Japanese fonts the window waits for the faces that draw
// its controls; with them, it is drawn in them from the first.
function markReady(withoutFonts) {
  new MutationObserver((_, observer) => {
    const body = document.getElementById('body');
    if (!body || body.inert)
      return;
    observer.disconnect();
    // One face for the window's controls: their text, in the caption's font.
    const text = [...document.querySelectorAll('#caption, #pButtons > button, .menubar > li > [role="menuitem"]')]
      .map((control) => control.textContent).join('');
    const font = getComputedStyle(document.getElementById('caption')).font;
    const drawn = () => !withoutFonts || document.fonts.check(font, text);
    const mark = () => {
      if (drawn())
        window.zarnReady = performance.now();
      else
        requestAnimationFrame(mark);
    };
    mark();
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['inert'] });
}

const offlineCopyKept = async () => {
  const names = await caches.keys();
  return names.length === 1 && (await (await caches.open(names[0])).keys()).some((request) => new URL(request.url).pathname === '/');
};

// The game on a server of its own, in a new context, once it takes a guess.
async function visit(browser) {
  const server = await serveSite(folder);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(`${server.url}/`);
  await page.waitForFunction(() => !document.getElementById('body').inert);
  return { server, context, page };
}

// A first visit that plays a guess and gives up, so that every face the window shows is drawn,
// and lets the offline copy fill; what the server sent.
async function firstVisitBytes(browser) {
  const { server, context, page } = await visit(browser);
  await page.keyboard.type('1234');
  await page.keyboard.press('Enter');
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyG');
  await page.keyboard.up('Alt');
  await page.keyboard.press('d');
  await page.waitForFunction(offlineCopyKept, { timeout: 30000 });
  await page.evaluate(() => document.fonts.ready);
  await new Promise((later) => setTimeout(later, 500));
  await context.close();
  server.close();
  return { bytes: server.sent, files: server.files };
}

// DevTools delays each request, not each packet, while on a phone a first visit's connection and
// its handshakes wait on the round trip too: Lighthouse gives DevTools its profile as 3.75 round
// trips of latency a request, and 0.9 of the throughput. The second network has the same
// throughput and CPU and a shorter wait, as a decent 4G network has: there the bare page loads
// sooner, and the work counts for more.
const throughput = 1.6 * 1024 * 1024 / 8 * 0.9;
const networks = {
  lighthouse: { name: 'Lighthouse\'s phone profile', latency: 150 * 3.75, startRatio: 1.15 },
  short: { name: '150 ms a request', latency: 150, startRatio: 1.4 },
};

async function onAPhone(page, network = networks.lighthouse) {
  const devtools = await page.createCDPSession();
  await devtools.send('Network.enable');
  await devtools.send('Network.emulateNetworkConditions', {
    offline: false, latency: network.latency, downloadThroughput: throughput, uploadThroughput: 750 * 1024 / 8 * 0.9,
  });
  await devtools.send('Emulation.setCPUThrottlingRate', { rate: 4 });
}

// A player comes back once a visit has ended: its tab has finished what it was doing, as a
// repeat view waits for it.
const settled = () => new Promise((later) => setTimeout(later, 2000));

async function startTimes(browser, { withoutFonts = false, network = networks.lighthouse } = {}) {
  const visitsAgain = network === networks.lighthouse;
  const server = await serveSite(folder);
  const times = { game: [], bare: [], floor: [], second: [], secondInNewTab: [], offlineBare: [] };
  const loaded = (page) => page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
  const ready = async (page) => (await page.waitForFunction(() => window.zarnReady, { timeout: 60000 })).jsonValue();
  const openGame = async (context) => {
    const game = await context.newPage();
    // Drawn, as a tab in front is: a face loads once text is laid out in it.
    await game.bringToFront();
    await onAPhone(game, network);
    await game.evaluateOnNewDocument(markReady, withoutFonts);
    await game.goto(`${server.url}/`);
    return game;
  };
  for (let round = 0; round < rounds; ++round) {
    const bare = await (await browser.createBrowserContext()).newPage();
    await bare.bringToFront();
    await onAPhone(bare, network);
    await bare.goto(`${server.url}/bare.html`);
    times.bare.push(await loaded(bare));
    if (!withoutFonts) {
      await bare.goto(`${server.url}/floor.html`);
      times.floor.push(await loaded(bare));
    }
    if (visitsAgain) {
      await bare.goto(`${server.url}/offline/`);
      await bare.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 60000 });
      await settled();
      await bare.goto(`${server.url}/offline/`, { waitUntil: 'load' });
      times.offlineBare.push(await loaded(bare));
    }
    await bare.browserContext().close();

    const context = await browser.createBrowserContext();
    let game = await openGame(context);
    times.game.push(await ready(game));
    if (!visitsAgain) {
      await context.close();
      continue;
    }
    await game.waitForFunction(offlineCopyKept, { timeout: 60000 });
    await settled();
    await game.goto(`${server.url}/`);
    times.second.push(await ready(game));
    await game.close();
    await settled();
    game = await openGame(context);
    times.secondInNewTab.push(await ready(game));
    await context.close();
  }
  server.close();
  return times;
}

// Where a first visit's time goes, in the page's own time from navigation: the response's first
// byte and its last; the engine's bytes on the wire (what the compressed page would lose without
// them, at the network's throughput); the script's compile and its run until it waits on the
// engine; the engine's reading from the page and inflating, its compile and instantiation, and
// what follows until the game takes a guess (the first game and view); and the style, layout and
// paint of the page's main thread until then.
function timeTheEngine() {
  const times = window.zarnTimes = {};
  const { getElementById } = Document.prototype;
  Document.prototype.getElementById = function (id) {
    if (id === 'engine')
      times.decodeStart ??= performance.now();
    return getElementById.call(this, id);
  };
  const { instantiate } = WebAssembly;
  WebAssembly.instantiate = (...engine) => {
    times.instantiateStart = performance.now();
    return instantiate(...engine).then((instance) => {
      times.instantiated = performance.now();
      return instance;
    });
  };
}

const gzipped = (text) => zlib.gzipSync(text, { level: 9 }).length;
const engineOnTheWire = gzipped(page) - gzipped(page.replace(/(<script id="engine"[^>]*>)[^<]*/, '$1'));

async function traceFirstVisit(browser, network) {
  const server = await serveSite(folder);
  const context = await browser.createBrowserContext();
  const game = await context.newPage();
  await game.bringToFront();
  await onAPhone(game, network);
  await game.evaluateOnNewDocument(markReady, false);
  await game.evaluateOnNewDocument(timeTheEngine);
  await game.tracing.start({ categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8', 'blink.user_timing'] });
  await game.goto(`${server.url}/`);
  await game.waitForFunction(() => window.zarnReady, { timeout: 60000 });
  const seen = await game.evaluate(() => ({ ...window.zarnTimes, ready: window.zarnReady }));
  const { traceEvents } = JSON.parse(Buffer.from(await game.tracing.stop()).toString());
  await context.close();
  server.close();
  // The page's main thread, from the navigation to the game's taking a guess.
  const main = traceEvents.find((event) => event.name === 'navigationStart' && event.args?.data?.documentLoaderURL?.startsWith(server.url));
  // The page's own response as the renderer has it, after the network's delays.
  const request = traceEvents.find((event) => event.name === 'ResourceSendRequest' && event.pid === main.pid
    && event.args.data.url === `${server.url}/`).args.data.requestId;
  const atResponse = (name) => (traceEvents.find((event) => event.name === name && event.args?.data?.requestId === request).ts
    - main.ts) / 1000;
  const spent = (names) => traceEvents
    .filter((event) => event.pid === main.pid && event.tid === main.tid && names.includes(event.name)
      && event.ts >= main.ts && event.ts <= main.ts + seen.ready * 1000)
    .reduce((sum, event) => sum + (event.dur ?? 0) / 1000, 0);
  return {
    'the page\'s first byte': atResponse('ResourceReceiveResponse'),
    'the page whole': atResponse('ResourceFinish'),
    [`the engine's ${kb(engineOnTheWire)} on the wire`]: engineOnTheWire / throughput * 1000,
    'the script compiled': spent(['v8.compileModule', 'v8.compile']),
    'the script run, until it waits on the engine': spent(['v8.evaluateModule']),
    'the engine read from the page and inflated': seen.instantiateStart - seen.decodeStart,
    'the engine compiled and instantiated': seen.instantiated - seen.instantiateStart,
    'the first game and view, until a guess is taken': seen.ready - seen.instantiated,
    'style, layout and paint': spent(['UpdateLayoutTree', 'Layout', 'PrePaint', 'Paint']),
    'ready for a guess': seen.ready,
  };
}

// Guesses entered, each timed from its Enter to the history's new line: the second ones of a
// game, and those past its thousandth; and past the thousandth, a key of the pad, a move that
// keeps the whole game and adds no line. A guess that solved the game is played no more.
async function moveTimes(browser) {
  const { server, context, page } = await visit(browser);
  await (await page.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const times = await page.evaluate(() => {
    const entry = document.getElementById('txtRes');
    const history = document.getElementById('memRes');
    const timed = (move) => () => {
      const start = performance.now();
      move();
      return performance.now() - start;
    };
    let guess = '0000';
    const play = timed(() => {
      entry.value = guess;
      for (const type of ['keydown', 'keyup'])
        entry.dispatchEvent(new KeyboardEvent(type, { key: 'Enter', bubbles: true }));
    });
    play();
    if (entry.disabled) {
      document.getElementById('Button1').click();
      guess = '1111';
      play();
    }
    const early = Array.from({ length: 20 }, play);
    while (history.children.length < 1000)
      play();
    const long = Array.from({ length: 20 }, play);
    // A key of the pad: its move's answer shown and the whole game saved, with no new line to lay out.
    const key = document.querySelector('#pButtons > button');
    const save = Array.from({ length: 20 }, timed(() => key.click()));
    return { early, long, save, lines: history.children.length };
  });
  await context.close();
  server.close();
  return times;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

let failed = false;
function report(what, value, limit, shown) {
  const over = limit !== undefined && value > limit;
  failed ||= over;
  console.log(`${over ? 'OVER ' : ''}${what}: ${shown}`);
}

try {
  let browser = await launch({ FONTCONFIG_FILE: fontconfig });
  const withoutFonts = await firstVisitBytes(browser);
  const timesWithoutFonts = await startTimes(browser, { withoutFonts: true });
  const timesWithoutFontsShort = await startTimes(browser, { withoutFonts: true, network: networks.short });
  await browser.close();
  browser = await launch();
  const withFonts = await firstVisitBytes(browser);
  const times = await startTimes(browser);
  const timesShort = await startTimes(browser, { network: networks.short });
  const traces = [];
  for (const network of Object.values(networks))
    traces.push([network, await traceFirstVisit(browser, network)]);
  const moves = await moveTimes(browser);
  await browser.close();

  report('first visit, no Japanese font installed', withoutFonts.bytes, budgets.withoutFonts,
    `${kb(withoutFonts.bytes)} (limit ${kb(budgets.withoutFonts)}): ${withoutFonts.files.join(' ')}`);
  report('first visit, Japanese fonts installed', withFonts.bytes, budgets.withFonts,
    `${kb(withFonts.bytes)} (limit ${kb(budgets.withFonts)}): ${withFonts.files.join(' ')}`);
  for (const [network, fonts, measured] of [
    [networks.lighthouse, 'Japanese fonts installed', times], [networks.lighthouse, 'no Japanese font installed', timesWithoutFonts],
    [networks.short, 'Japanese fonts installed', timesShort], [networks.short, 'no Japanese font installed', timesWithoutFontsShort],
  ]) {
    const [game, bare] = [median(measured.game), median(measured.bare)];
    report(`on a phone, ${network.name}, ${fonts}, ready for a guess with the window drawn / bare page loaded`, game / bare,
      network.startRatio,
      `${(game / bare).toFixed(2)} (limit ${network.startRatio}; ${game.toFixed(0)} ms against ${bare.toFixed(0)} ms, medians of ${rounds})`);
  }
  for (const [network, spent] of traces) {
    report(`for reference, on a phone, ${network.name}, Japanese fonts installed, where a first visit's time went`, undefined, undefined,
      Object.entries(spent).map(([what, ms]) => `${what} ${ms.toFixed(0)} ms`).join('; '));
  }
  // Loaded once every face it asked for has come, which without Japanese fonts is a round trip
  // more: the floor is taken where they are installed.
  for (const [network, measured] of [[networks.lighthouse, times], [networks.short, timesShort]]) {
    const floor = median(measured.floor);
    report(`for reference, on a phone, ${network.name}, the game's page with no script loaded / bare page loaded`,
      floor / median(measured.bare), undefined, `${(floor / median(measured.bare)).toFixed(2)} (${floor.toFixed(0)} ms)`);
  }
  const [bare, second, secondInNewTab, offlineBare] =
    ['bare', 'second', 'secondInNewTab', 'offlineBare'].map((kind) => median(times[kind]));
  report('second visit from the offline copy / bare page\'s first', second / bare, budgets.secondVisit,
    `${(second / bare).toFixed(2)} (limit ${budgets.secondVisit}; ${second.toFixed(0)} ms)`);
  report('for reference, the second visit in a new tab / bare page\'s first', secondInNewTab / bare, undefined,
    `${(secondInNewTab / bare).toFixed(2)} (${secondInNewTab.toFixed(0)} ms)`);
  report('on a phone\'s CPU, a key of the pad in a game of a thousand guesses, the game saved', median(moves.save), budgets.saveLongGame,
    `${median(moves.save).toFixed(2)} ms (limit ${budgets.saveLongGame} ms)`);
  report('for reference, on a phone\'s CPU, a guess past the thousandth / early in a game', median(moves.long) / median(moves.early), undefined,
    `${median(moves.long).toFixed(1)} ms against ${median(moves.early).toFixed(1)} ms (${moves.lines} lines)`);
  report('for reference, the bare page from a worker\'s copy / its first visit', offlineBare / bare, undefined,
    `${(offlineBare / bare).toFixed(2)} (${offlineBare.toFixed(0)} ms)`);
} finally {
  await fs.rm(folder, { recursive: true });
}
process.exit(failed ? 1 : 0);
