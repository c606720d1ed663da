// The Zarn page as a player and a screen reader get it, in a headless browser: each case loads
// the page afresh, plays by keyboard or by mouse, and reads what the page gives back: its title,
// its live region, what copying puts on the clipboard, what the page says. The browser is
// ZARN_BROWSER (chromium or firefox); the site is the folder ZARN_SITE.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { launchBrowser, serveSite } from './site.mjs';

const site = process.env.ZARN_SITE;
const browserName = process.env.ZARN_BROWSER ?? 'chromium';
// The clock the game seeds its secret from, held still so that a case can know the secret.
const stillClock = 1760000000000;

let server;
let browser;

before(async () => {
  server = await serveSite(site);
  browser = await launchBrowser(browserName);
});

after(async () => {
  await browser?.close();
  server?.close();
});

// One page of the game, with what the browser's console said while it ran.
class Game {
  static async open({ clock, scale = 1 } = {}) {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 600, deviceScaleFactor: scale });
    const game = new Game(page);
    page.on('console', (message) => {
      if (message.type() === 'error' || message.type() === 'warn' || message.type() === 'warning')
        game.console.push(`${message.type()}: ${message.text()}`);
    });
    page.on('pageerror', (error) => game.console.push(`page error: ${error.message}`));
    if (clock !== undefined)
      await page.evaluateOnNewDocument((now) => { Date.now = () => now; }, clock);
    // What copying in the game puts on the clipboard, read after the game has written it.
    await page.evaluateOnNewDocument(() => {
      window.copied = [];
      window.addEventListener('copy', (event) => window.copied.push(event.clipboardData.getData('text/plain')));
    });
    await page.goto(`${server.url}/index.html`);
    await page.waitForFunction(() => !document.getElementById('loading'), { timeout: 120000 });
    await game.settle();
    return game;
  }

  constructor(page) {
    this.page = page;
    this.console = [];
  }

  // Lets the game take in what was sent and draw it.
  async settle() {
    await this.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 50))));
  }

  async type(text) {
    await this.page.keyboard.type(text);
    await this.settle();
  }

  // An entry submitted with Enter, as a player types it.
  async guess(text) {
    await this.type(text);
    await this.press('Enter');
  }

  async press(key, modifier) {
    if (modifier)
      await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(key);
    if (modifier)
      await this.page.keyboard.up(modifier);
    await this.settle();
  }

  // A menu command by its access keys, as Alt+G, D for 降参.
  async menu(...keys) {
    await this.press(keys[0], 'Alt');
    for (const key of keys.slice(1))
      await this.press(key);
  }

  async canvasBox() {
    return (await this.page.$('#screen canvas')).boundingBox();
  }

  // A key of the pad by its caption, clicked where the window draws it.
  async click(caption) {
    const captions = ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'C', 'BS', '↓'];
    const index = captions.indexOf(caption);
    const box = await this.canvasBox();
    const menuBar = box.height - 298;
    const x = box.x + 8 + (index % 3) * 40 + 16;
    const y = box.y + menuBar + 48 + Math.floor(index / 3) * 36 + 8 + 12;
    await this.page.mouse.click(x, y);
    await this.settle();
  }

  async title() {
    return this.page.title();
  }

  async announced() {
    return this.page.$$eval('#announcer p', (lines) => lines.map((line) => line.textContent));
  }

  // What the page tells a screen reader of the box that is open, or '' without one.
  async alerted() {
    return this.page.$eval('#alert', (region) => region.textContent);
  }

  // What Ctrl+C copies where the focus is.
  async copy() {
    await this.page.evaluate(() => { window.copied = []; });
    await this.press('KeyC', 'Control');
    return this.page.evaluate(() => window.copied.at(-1) ?? null);
  }

  // The whole history, as a player copies it: a click into it, select all, copy.
  async history() {
    const box = await this.canvasBox();
    await this.page.mouse.click(box.x + 300, box.y + box.height - 40);
    await this.settle();
    await this.press('KeyA', 'Control');
    return this.copy();
  }

  async close() {
    await this.page.close();
  }
}

const scored = (turn, guess) => new RegExp(`^${String(turn).padStart(2)}: ${guess} - (\\d ヒット/ \\d ブロー|正解です。)$`);

// Closes the open box with `key`; the game then takes the next guess, with an empty entry
// field, as its first.
async function closeTheBoxWith(game, key) {
  await game.press(key);
  assert.equal(await game.alerted(), '', 'the box is still open');
  await game.guess('4321');
  assert.match((await game.announced()).at(-1), scored(1, '4321'));
}

// Each case plays on a fresh page (opened with the options that follow it, if any) and checks
// what the player would see; none may leave a word in the browser's console.
const cases = [
  ['the window stands at its own size with the caption as the page title', async (game) => {
    assert.equal(await game.title(), 'Zarn-4桁');
    assert.equal(await game.page.$eval('#caption', (caption) => caption.textContent), 'Zarn-4桁');
    const box = await game.canvasBox();
    assert.equal(box.width, 470, 'the window is not 470 pixels wide');
    assert.ok(box.height > 298 && box.height < 340, `the window is ${box.height} pixels high`);
    const viewport = game.page.viewport();
    assert.ok(Math.abs(box.x + box.width / 2 - viewport.width / 2) <= 1, 'the window is not centred on the page');
    const ratio = await game.page.evaluate(() => {
      const canvas = document.querySelector('#screen canvas');
      return canvas.width / canvas.getBoundingClientRect().width;
    });
    assert.equal(ratio, 2, 'the canvas is not drawn at the screen density');
  }, { scale: 2 }],
  ['every link of the footer leads to a file of the site', async (game) => {
    const links = await game.page.$$eval('footer a', (anchors) => anchors.map((anchor) => anchor.href));
    assert.equal(links.length, 5);
    for (const link of links) {
      const status = await game.page.evaluate(async (url) => (await fetch(url)).status, link);
      assert.equal(status, 200, link);
    }
  }],
  ['typed guesses are scored, newest on top, and announced', async (game) => {
    await game.guess('1234');
    await game.guess('0567');
    const lines = await game.announced();
    assert.equal(lines.length, 2, `announced: ${lines}`);
    assert.match(lines[0], scored(1, '1234'));
    assert.match(lines[1], scored(2, '0567'));
    assert.equal(await game.history(), `${lines[1]}\n${lines[0]}\n`);
  }],
  ['key pad clicks are scored', async (game) => {
    for (const key of ['9', '8', '7', '5', 'BS', '6', '↓'])
      await game.click(key);
    assert.match((await game.announced()).at(-1), scored(1, '9876'));
  }],
  ['a short entry opens the box, which Enter closes without a second guess', async (game) => {
    await game.guess('12');
    assert.equal(await game.alerted(), '4桁の数値を入れてください');
    await game.type('9999');  // into the box, not the game
    await game.press('Enter');
    assert.equal(await game.alerted(), '', 'the box is still open');
    await game.guess('1234');
    const lines = await game.announced();
    assert.equal(lines.length, 1, `announced: ${lines}`);
    assert.match(lines[0], scored(1, '1234'));
  }],
  ['Escape closes the box too, and the entry is empty again', async (game) => {
    await game.guess('12a');
    assert.equal(await game.alerted(), '4桁の数値を入れてください');
    await closeTheBoxWith(game, 'Escape');
  }],
  ['giving up reveals the secret and ends the game', async (game) => {
    await game.menu('KeyG', 'KeyD');
    assert.match((await game.announced()).at(-1), /^正解は\d{4}でした。$/);
    await game.guess('1234');
    assert.equal((await game.announced()).length, 1, 'a guess was taken after giving up');
  }],
  ['the digit count changes the title and the guesses', async (game) => {
    await game.menu('KeyS', 'KeyP', 'Digit3');
    assert.equal(await game.title(), 'Zarn-3桁');
    await game.guess('123');
    assert.match((await game.announced()).at(-1), scored(1, '123'));
    await game.menu('KeyS', 'KeyP', 'Digit5');
    assert.equal(await game.title(), 'Zarn-5桁');
    assert.equal(await game.history(), '');
  }],
  ['the version box', async (game) => {
    await game.menu('KeyA');
    assert.equal(await game.alerted(), 'Zarn Version 1.01 Copyright (C) 2026 Zarn 開発チーム');
    await closeTheBoxWith(game, 'Enter');
  }],
  ['a new game empties the history', async (game) => {
    await game.guess('1234');
    await game.menu('KeyG', 'KeyN');
    assert.equal(await game.history(), '');
    await game.press('Tab', 'Shift');  // from the history back to the entry field
    await game.guess('5678');
    assert.match((await game.announced()).at(-1), scored(1, '5678'));
  }],
  ['終了 ends the game and the page offers to start again', async (game) => {
    await game.menu('KeyG', 'KeyX');
    await game.page.waitForSelector('#ended:not([hidden])');
    assert.equal(await game.page.$eval('#window', (window) => window.hidden), true);
    assert.equal(await game.page.evaluate(() => document.activeElement.textContent), 'もう一度遊ぶ');
    await Promise.all([game.page.waitForNavigation(), game.page.keyboard.press('Enter')]);
    await game.page.waitForFunction(() => !document.getElementById('loading'), { timeout: 120000 });
    assert.equal(await game.title(), 'Zarn-4桁');
  }],
];

for (const [name, play, options] of cases) {
  test(`${browserName}: ${name}`, async () => {
    const game = await Game.open(options);
    try {
      await play(game);
      assert.deepEqual(game.console, [], 'the browser console');
    } finally {
      await game.close();
    }
  });
}

test(`${browserName}: the secret, once known, is found in one guess`, async () => {
  const first = await Game.open({ clock: stillClock });
  await first.menu('KeyG', 'KeyD');
  const secret = (await first.announced()).at(-1).match(/^正解は(\d{4})でした。$/)[1];
  await first.close();

  const game = await Game.open({ clock: stillClock });
  try {
    await game.guess(secret);
    assert.equal((await game.announced()).at(-1), ` 1: ${secret} - 正解です。`);
    await game.guess('1234');
    assert.equal((await game.announced()).length, 1, 'a guess was taken after the game was won');
    assert.deepEqual(game.console, [], 'the browser console');
  } finally {
    await game.close();
  }
});

// Browsers that cannot run the game are told so in Japanese, in place of the window.
const missing = [
  ['WebAssembly', () => { delete window.WebAssembly; }, 'WebAssembly に対応していない'],
  ['WebGL', () => { HTMLCanvasElement.prototype.getContext = () => null; }, 'WebGL が使えない'],
];
for (const [feature, remove, message] of missing) {
  test(`${browserName}: a browser without ${feature} gets a clear message`, async () => {
    const page = await browser.newPage();
    try {
      await page.evaluateOnNewDocument(remove);
      await page.goto(`${server.url}/index.html`);
      const shown = await page.waitForSelector('#screen .problem');
      assert.match(await shown.evaluate((problem) => problem.textContent), new RegExp(message));
    } finally {
      await page.close();
    }
  });
}

test(`${browserName}: while the program downloads, the page shows how far it has come`, async () => {
  const slowServer = await serveSite(site, { slowly: true });
  const page = await browser.newPage();
  try {
    await page.evaluateOnNewDocument(() => {
      window.statuses = [];
      new MutationObserver(() => {
        const status = document.getElementById('status');
        if (status && status.textContent !== window.statuses.at(-1))
          window.statuses.push(status.textContent);
      }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    await page.goto(`${slowServer.url}/index.html`);
    await page.waitForFunction(() => !document.getElementById('loading'), { timeout: 120000 });
    const seen = await page.evaluate(() => window.statuses);
    const percentages = seen.map((text) => text.match(/^読み込み中… (\d+)%$/)?.[1]).filter(Boolean).map(Number);
    assert.ok(percentages.some((percent) => percent > 0 && percent < 100), `the page showed: ${seen.join(' | ')}`);
    assert.deepEqual(percentages, [...percentages].sort((a, b) => a - b), 'the progress went back');
  } finally {
    await page.close();
    slowServer.close();
  }
});
