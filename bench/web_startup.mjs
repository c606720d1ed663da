// The web page's start-up against the toolkit's floor, and the site's download size.
//   node web_startup.mjs BENCH_SITE SITE [ROUNDS]
// Loads the game's page and the floor's page (the same loader and fonts, a bare window with the
// same widgets) in turn in headless Chromium, each in a new browser context so that nothing is
// cached, and times each from navigation to its first drawn frame, which the program reports.
// Prints the medians, the ratio and the site's gzipped size; fails when a budget is missed.
import fs from 'node:fs/promises';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchBrowser, serveSite } from '../tests/web/site.mjs';

const [benchSite, site, rounds = '9'] = process.argv.slice(2);
const ratioBudget = 1.2;
const sizeBudget = 5 * 1000 * 1000;

async function firstFrame(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const reported = new Promise((resolve) => {
    page.on('console', (message) => {
      const match = message.text().match(/^first frame (\d+)$/);
      if (match)
        resolve(Number(match[1]) / 1e6);
    });
  });
  await page.goto(url);
  const milliseconds = await reported;
  await context.close();
  return milliseconds;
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
const times = { zarn_timed: [], zarn_floor: [] };
try {
  for (let round = 0; round < Number(rounds); ++round) {
    for (const program of Object.keys(times))
      times[program].push(await firstFrame(browser, `${server.url}/${program}.html`));
  }
} finally {
  await browser.close();
  server.close();
}

const game = median(times.zarn_timed);
const floor = median(times.zarn_floor);
const ratio = game / floor;
const size = await gzippedSize(site);
console.log(`first frame, median of ${rounds}: game ${game.toFixed(0)} ms, floor ${floor.toFixed(0)} ms, ratio ${ratio.toFixed(3)} (budget ${ratioBudget})`);
console.log(`site, gzipped file by file: ${(size / 1e6).toFixed(2)} MB (budget ${sizeBudget / 1e6} MB)`);
if (ratio > ratioBudget || size > sizeBudget) {
  console.log('web start-up: a budget was missed');
  process.exit(1);
}
