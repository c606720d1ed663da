// The web page's start-up against the toolkit's floor, and the site's download size.
//   node web_startup.mjs BENCH_SITE SITE [ROUNDS]
// Loads the game's page and the floor's page (the same loader and fonts, a bare window with the
// same widgets) in turn in headless Chromium, each in a new browser context so that nothing is
// cached, and times each from navigation to its first drawn frame, which the program reports.
// The game's page is loaded a third time as it was before it kept an offline copy (a browser
// without service workers), to time what filling that copy costs a first visit, and visited
// again after its first visit, from the offline copy.
// Prints the medians, the ratios and the site's gzipped size; fails when a budget is missed.
import fs from 'node:fs/promises';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchBrowser, serveSite } from '../tests/web/site.mjs';

const [benchSite, site, rounds = '9'] = process.argv.slice(2);
const ratioBudget = 1.2;
const offlineBudget = 1.05;
const sizeBudget = 5 * 1000 * 1000;

// Milliseconds from navigation to the first frame, for a visit to `url` in `page`.
async function visit(page, url) {
  const reported = new Promise((resolve) => {
    const listener = (message) => {
      const match = message.text().match(/^first frame (\d+)$/);
      if (match) {
        page.off('console', listener);
        resolve(Number(match[1]) / 1e6);
      }
    };
    page.on('console', listener);
  });
  await page.goto(url);
  return reported;
}

// The first visit in a fresh context; with `again`, also the second one, once the first has
// filled the offline copy; `withoutOfflineCopy` loads the page as a browser without service
// workers would.
async function firstFrames(browser, url, { again = false, withoutOfflineCopy = false } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (withoutOfflineCopy)
    await page.evaluateOnNewDocument(() => Object.defineProperty(Navigator.prototype, 'serviceWorker', { get: () => undefined }));
  const times = [await visit(page, url)];
  if (again) {
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      while (!registration.active || registration.installing)
        await new Promise((later) => setTimeout(later, 20));
    });
    times.push(await visit(page, url));
  }
  await context.close();
  return times;
}

async function gzippedSize(folder) {
  let total = 0;
  for (const entry of await fs.readdir(folder, { withFileTypes: true, recursive: true })) {
    if (entry.isFile())
      total += zlib.gzipSync(await fs.readFile(path.join(entry.parentPath ?? entry.path, entry.name)), { level: 9 }).length;
  }
  return total;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serveSite(benchSite);
const browser = await launchBrowser('chromium');
const times = { game: [], again: [], floor: [], withoutOfflineCopy: [] };
try {
  for (let round = 0; round < Number(rounds); ++round) {
    const [first, second] = await firstFrames(browser, `${server.url}/zarn_timed.html`, { again: true });
    times.game.push(first);
    times.again.push(second);
    times.floor.push(...await firstFrames(browser, `${server.url}/zarn_floor.html`));
    times.withoutOfflineCopy.push(...await firstFrames(browser, `${server.url}/zarn_timed.html`, { withoutOfflineCopy: true }));
  }
} finally {
  await browser.close();
  server.close();
}

const [game, again, floor, withoutOfflineCopy] = ['game', 'again', 'floor', 'withoutOfflineCopy'].map((kind) => median(times[kind]));
const ratio = game / floor;
const offlineRatio = game / withoutOfflineCopy;
const size = await gzippedSize(site);
console.log(`first frame, median of ${rounds}: game ${game.toFixed(0)} ms, floor ${floor.toFixed(0)} ms, ratio ${ratio.toFixed(3)} (budget ${ratioBudget})`);
console.log(`first visit against the page without its offline copy: ${withoutOfflineCopy.toFixed(0)} ms, ratio ${offlineRatio.toFixed(3)} (budget ${offlineBudget})`);
console.log(`second visit, from the offline copy: ${again.toFixed(0)} ms, ${(again / game).toFixed(3)} of the first`);
console.log(`site, gzipped file by file: ${(size / 1e6).toFixed(2)} MB (budget ${sizeBudget / 1e6} MB)`);
if (ratio > ratioBudget || offlineRatio > offlineBudget || size > sizeBudget) {
  console.log('web start-up: a budget was missed');
  process.exit(1);
}
