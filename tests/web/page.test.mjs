// The Zarn page as a player and a screen reader get it, in a browser: each case loads the page
// afresh, plays by keyboard or by mouse, and reads what the page gives back: its title, its live
// region, what copying puts on the clipboard, what the page says. The browser is ZARN_BROWSER
// (chromium, firefox or webkit); the site is the folder ZARN_SITE.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { execFileSync } from 'node:child_process';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { PNG } from 'pngjs';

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
  // `screen` is the browser's viewport: a desktop's by default, or a phone's or tablet's, touched
  // by a finger where it says `touch`, and with a mouse where it says `phone`.
  // Each game has a browser context of its own, with nothing kept from another (a service worker
  // of an earlier test's server on the same port, say), unless it is given the `context` of one
  // that went before.
  static async open({ clock, scale = 1, screen = { width: 800, height: 600 }, site: url = server.url, context } = {}) {
    const page = await (context ?? await browser.createBrowserContext()).newPage();
    await page.setViewport({
      width: screen.width, height: screen.height, deviceScaleFactor: screen.scale ?? scale,
      isMobile: Boolean(screen.touch || screen.phone), hasTouch: Boolean(screen.touch),
    });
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
    await page.goto(`${url}/index.html`);
    await game.started();
    return game;
  }

  async started() {
    await this.page.waitForFunction(() => !document.getElementById('loading'), { timeout: 120000 });
    await this.settle();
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

  // What the window draws: each text, the face it is drawn in, the characters that face lacks,
  // and where it stands on the canvas.
  async shown() {
    return JSON.parse(await this.page.evaluate(() => window.zarnProgram.zarnShownTexts()));
  }

  // Where a text of the window, or a control by its name, stands in the page, as a finger
  // touches it.
  async whereIs(text) {
    const [x, y, width, height] = placeOf(await this.shown(), text);
    const canvas = await this.canvasBox();
    return { x: canvas.x + x + width / 2, y: canvas.y + y + height / 2 };
  }

  async tap(text) {
    const { x, y } = await this.whereIs(text);
    await this.page.touchscreen.tap(x, y);
    await this.settle();
  }

  async entry() {
    return (await this.shown()).find((item) => item.name === 'txtRes').text;
  }

  // Where the window stands in the visual viewport, and whether the page scrolls sideways.
  async fit() {
    return this.page.evaluate((deviceRatio) => {
      const window_ = document.getElementById('window').getBoundingClientRect();
      const canvas = document.querySelector('#screen canvas');
      const view = visualViewport;
      return {
        left: window_.left - view.offsetLeft, top: window_.top - view.offsetTop,
        right: view.offsetLeft + view.width - window_.right, bottom: view.offsetTop + view.height - window_.bottom,
        sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
        drawnAt: canvas.width / canvas.getBoundingClientRect().width,
        devicePixels: deviceRatio * view.scale,
        zoom: view.scale,
      };
    }, this.page.viewport().deviceScaleFactor);
  }

  async title() {
    return this.page.title();
  }

  // The page's regions as a screen reader finds them: by how they are read out.
  async announced() {
    return this.page.$$eval('#announcer[aria-live="polite"] p', (lines) => lines.map((line) => line.textContent));
  }

  // What the page tells a screen reader of the box that is open, or '' without one.
  async alerted() {
    return this.page.$$eval('[aria-live="assertive"]', (regions) => regions.map((region) => region.textContent).join(''));
  }

  // What a screen reader said of the focus, the menus and the caption since the last look.
  async spoken() {
    await this.settle();
    return this.page.$$eval('#speech[aria-live="polite"] p', (lines) => lines.map((line) => {
      const words = line.textContent;
      line.remove();
      return words;
    }));
  }

  // What the browser hands a screen reader, in reading order: each element with its role, name,
  // and state, a text as role 'text'. Chromium's through its DevTools protocol, Firefox's and
  // WebKit's through AT-SPI, which Orca reads.
  async reader() {
    await this.settle();
    if (browserName !== 'chromium') {
      const lines = execFileSync(path.join(import.meta.dirname, 'atspi.py'), [await this.title()], { encoding: 'utf8' });
      return lines.split('\n').filter(Boolean).map((line) => JSON.parse(line)).flatMap((node) => {
        const read = {
          role: node.role === 'paragraph' ? 'text' : atspiRoles[node.role] ?? node.role,
          name: node.role === 'paragraph' ? node.text : node.name,
          disabled: !node.states.includes('enabled'),
          checked: node.states.includes('checked'),
          live: node.attributes.live, atomic: node.attributes.atomic === 'true',
        };
        // WebKit gives the paragraphs of a region or a text box to it, as lines of its own text.
        const lines = node.children === 0 && node.role !== 'paragraph' && node.text !== node.name
          ? node.text.split('\n').filter((text) => text.trim()) : [];
        return [read, ...lines.map((text) => ({ ...read, role: 'text', name: text, live: undefined, atomic: false }))];
      });
    }
    const session = await this.page.createCDPSession();
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    return nodes.filter((node) => !node.ignored).map((node) => {
      const states = Object.fromEntries((node.properties ?? []).map((property) => [property.name, property.value.value]));
      return {
        role: node.role?.value === 'StaticText' ? 'text' : node.role?.value, name: node.name?.value ?? '',
        disabled: Boolean(states.disabled), checked: states.checked === 'true',
        live: states.live, atomic: Boolean(states.atomic),
      };
    });
  }

  // The mirror's element for a control, found as a screen reader finds it: by its role and name.
  async mirrored(role, name) {
    const selectors = { button: 'button, [role="button"]', textbox: 'input, [role="textbox"]' };
    const found = await this.page.evaluateHandle((selector, name) => [...document.querySelectorAll(selector)]
      .find((element) => (element.getAttribute('aria-label') ?? element.firstChild?.textContent) === name),
    selectors[role] ?? `[role="${role}"]`, name);
    const element = found.asElement();
    assert.ok(element, `no ${role} "${name}" for a screen reader`);
    return element;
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

  async close({ keepContext = false } = {}) {
    if (keepContext)
      await this.page.close();
    else
      await this.page.browserContext().close();
  }
}

// Where a text of the window, or a control by its name, stands on the canvas, among what the
// window shows.
function placeOf(shown, text) {
  const found = shown.filter((item) => item.text === text || item.name === text);
  assert.equal(found.length, 1, `the window shows "${text}" ${found.length} times`);
  return found[0].place;
}

// AT-SPI's roles by the names ARIA and Chromium give them.
const atspiRoles = {
  'push button': 'button', entry: 'textbox', 'menu item': 'menuitem', 'radio menu item': 'menuitemradio',
  'menu bar': 'menubar', 'status bar': 'status',
};

const scored = (turn, guess) => new RegExp(`^${String(turn).padStart(2)}: ${guess} - (\\d ヒット/ \\d ブロー|正解です。)$`);

// Phones and tablets: the page zooms the whole window to the largest size that fits.
const phone = { width: 390, height: 844, scale: 3, touch: true };
const screens = [
  ['a small phone', { width: 320, height: 568, scale: 2, touch: true }],
  ['a phone', phone],
  ['a phone on its side', { width: 844, height: 390, scale: 3, touch: true }],
  ['a tablet', { width: 820, height: 1180, scale: 2, touch: true }],
];

// Closes the open box with `key`; the game then takes the next guess, with an empty entry
// field, as its first.
async function closeTheBoxWith(game, key) {
  await game.press(key);
  assert.equal(await game.alerted(), '', 'the box is still open');
  await game.guess('4321');
  assert.match((await game.announced()).at(-1), scored(1, '4321'));
}

// What a player sees and hears on a desktop.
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

// Each case of a table plays on a fresh page, opened with the options that follow it; none may
// leave a word in the browser's console.
function testGames(table, { prefix = '', skip = false } = {}) {
  for (const [name, play, options] of table) {
    test(`${browserName}: ${prefix}${name}`, { skip }, async () => {
      const game = await Game.open(options);
      try {
        await play(game);
        assert.deepEqual(game.console, [], 'the browser console');
      } finally {
        await game.close();
      }
    });
  }
}

testGames(cases);

// The secret of a game started at `clock`, learnt by giving it up.
async function secretAt(clock) {
  const game = await Game.open({ clock });
  await game.menu('KeyG', 'KeyD');
  const secret = (await game.announced()).at(-1).match(/^正解は(\d{4})でした。$/)[1];
  await game.close();
  return secret;
}

test(`${browserName}: the secret, once known, is found in one guess`, async () => {
  const secret = await secretAt(stillClock);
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
    const page = await (await browser.createBrowserContext()).newPage();
    try {
      await page.evaluateOnNewDocument(remove);
      await page.goto(`${server.url}/index.html`);
      const shown = await page.waitForSelector('#screen .problem');
      assert.match(await shown.evaluate((problem) => problem.textContent), new RegExp(message));
    } finally {
      await page.browserContext().close();
    }
  });
}

test(`${browserName}: while the program downloads, the page shows how far it has come`, async () => {
  const slowServer = await serveSite(site, { slowly: true });
  const page = await (await browser.createBrowserContext()).newPage();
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
    await page.browserContext().close();
    slowServer.close();
  }
});

// A program that does not compile, as a download cut short leaves it, gets the page's message.
test(`${browserName}: a damaged program gets a clear message`, async () => {
  const damagedServer = await serveSite(site, { damaged: true });
  const page = await (await browser.createBrowserContext()).newPage();
  try {
    await page.goto(`${damagedServer.url}/index.html`);
    const shown = await page.waitForSelector('#screen .problem', { timeout: 60000 });
    assert.match(await shown.evaluate((problem) => problem.textContent), /Zarn を読み込めませんでした/);
  } finally {
    await page.browserContext().close();
    damagedServer.close();
  }
});

// The box holds the window while it is open: a click or a tap on the key pad, the entry field
// or 新ゲーム reaches nothing, the box keeps the keyboard, and the game goes on as it was once
// the box is closed.
const pressings = [
  ['a click', async (game, { x, y }) => game.page.mouse.click(x, y), {}],
  ['a tap', async (game, { x, y }) => game.page.touchscreen.tap(x, y), { screen: phone }],
];
for (const [pressing, press, options] of pressings) {
  test(`${browserName}: while the box is open, ${pressing} on the window reaches nothing`,
    { skip: options.screen && browserName !== 'chromium' && 'no touch emulation' }, async () => {
      const game = await Game.open(options);
      try {
        await game.guess('1234');
        await game.guess('12');
        const places = { key: await game.whereIs('0'), entry: await game.whereIs('txtRes'), newGame: await game.whereIs('Button1') };
        for (const [control, place] of Object.entries(places)) {
          await press(game, place);
          await game.settle();
          assert.equal(await game.alerted(), '4桁の数値を入れてください', `${pressing} on the ${control} closed the box`);
          assert.equal(await game.entry(), '', `${pressing} on the ${control} typed into the entry field behind the box`);
        }
        // The box keeps the keyboard: Enter closes it, and the game takes the next keys.
        await game.press('Enter');
        assert.equal(await game.alerted(), '', 'Enter did not close the box');
        await game.page.mouse.move(1, 1);
        await game.type('5');
        assert.equal(await game.alerted(), '', 'the box came back');
        assert.equal(await game.entry(), '5', 'the keyboard did not come back to the entry field');
        const history = await game.mirrored('textbox', '予想の履歴');
        assert.match(await history.evaluate((box) => box.textContent), scored(1, '1234'), '新ゲーム started a new game behind the box');
        assert.deepEqual(game.console, [], 'the browser console');
      } finally {
        await game.close();
      }
    });
}

// The keyboard plays on after any box, even where nothing had the focus when it opened.
const afterTheBox = [
  ['the version box after giving up', async (game) => {
    await game.menu('KeyG', 'KeyD');
    await game.menu('KeyA');
  }],
  ['the entry message', async (game) => {
    await game.guess('12');
  }],
];
for (const [name, openTheBox] of afterTheBox) {
  test(`${browserName}: the keyboard reaches the window after ${name} closes`, async () => {
    const game = await Game.open();
    try {
      await openTheBox(game);
      assert.notEqual(await game.alerted(), '', 'no box opened');
      await game.press('Enter');
      assert.equal(await game.alerted(), '', 'the box is still open');
      await game.menu('KeyS', 'KeyP', 'Digit3');
      assert.equal(await game.title(), 'Zarn-3桁', 'Alt+S, P, 3 did not reach the window');
      assert.deepEqual(game.console, [], 'the browser console');
    } finally {
      await game.close();
    }
  });
}

// Every text the window draws, in its menus and its box too, is drawn whole in the cut Japanese
// faces: no character falls to an empty box or another face, and the box keeps its one line.
test(`${browserName}: every text is drawn in the page's Japanese faces`, async () => {
  const game = await Game.open();
  const seen = new Map();
  const look = async () => {
    for (const item of await game.shown())
      seen.set(`${item.name}: ${item.text}`, item);
  };
  try {
    await game.guess('1234');
    await game.guess('12');
    await look();
    await game.press('Enter');
    await game.menu('KeyA');
    await look();
    await game.press('Enter');
    for (const menu of [['KeyG'], ['KeyS', 'KeyP']]) {
      await game.menu(...menu);
      await look();
      await game.press('Escape');
      await game.press('Escape');
    }
    assert.ok([...seen.keys()].some((key) => key.includes('新ゲーム(&N)')), 'the window shows no 新ゲーム');
    assert.ok([...seen.keys()].some((key) => key.includes('３桁(&3)')), 'the digit count menu never showed');
    for (const [key, item] of seen) {
      assert.match(item.face, /^Zarn P?Gothic$/, `"${key}" is drawn in ${item.face}`);
      assert.equal(item.missing, '', `"${key}" has no glyph for "${item.missing}"`);
    }
    const labels = [...seen.values()].filter((item) => item.lines !== undefined);
    assert.deepEqual(labels.map((label) => label.text), ['4桁の数値を入れてください', 'Zarn Version 1.01 Copyright (C) 2026 Zarn 開発チーム']);
    for (const label of labels)
      assert.equal(label.lines, 1, `the box wraps "${label.text}"`);
  } finally {
    await game.close();
  }
});

// The window is whole in view, without a sideways scroll, drawn at the device's own pixels or
// finer; on a touch screen as large as fits.
async function assertFits(game, screen, where) {
  const fit = await game.fit();
  for (const side of ['left', 'top', 'right', 'bottom'])
    assert.ok(fit[side] >= 0, `${where}: the window is cut off at the ${side} by ${-fit[side]} pixels`);
  assert.ok(fit.sideways <= 0, `${where}: the page scrolls ${fit.sideways} pixels sideways`);
  assert.ok(fit.drawnAt > fit.devicePixels - 0.01,
    `${where}: drawn at ${fit.drawnAt} pixels a page pixel on a screen of ${fit.devicePixels}`);
  if (screen.touch) {
    const spare = Math.min(fit.left + fit.right, fit.top + fit.bottom);
    assert.ok(spare <= 40, `${where}: the window leaves ${spare} of the page's pixels unused`);
  }
}

// Every control is drawn where the window has it, in the pixels that reach the screen: a frame
// round each key, 新ゲーム, the entry field and the history, a label in each key, in 新ゲーム and
// in the menu bar's items, and the history's scroll bar. A frame is darker than the blank client
// area and than the control's own face, so that a control drawn blank, cut, or as a face
// without its frame is found.
async function assertDrawn(game, where) {
  // What reaches the screen once the window has finished drawing: a busy machine draws late.
  const canvas = await game.canvasBox();
  let drawn = null;
  for (let look = 0; look < 20; ++look) {
    const next = Buffer.from(await game.page.screenshot({ clip: canvas }));
    if (drawn?.equals(next))
      break;
    drawn = next;
    await game.settle();
  }
  const shot = PNG.sync.read(drawn);
  const ratio = shot.width / canvas.width;
  const colour = (x, y) => {
    const at = (Math.min(Math.round(y * ratio), shot.height - 1) * shot.width + Math.min(Math.round(x * ratio), shot.width - 1)) * 4;
    return [...shot.data.subarray(at, at + 3)];
  };
  const light = (c) => Math.max(...c);
  const dark = (limit) => (c) => light(c) < limit;
  const pixels = function* ([x, y, width, height]) {
    for (let row = y; row < y + height; row += 1 / ratio) {
      for (let column = x; column < x + width; column += 1 / ratio)
        yield colour(column, row);
    }
  };
  const count = (area, isWanted) => [...pixels(area)].filter(isWanted).length;
  const darkest = (area) => Math.min(...[...pixels(area)].map(light));
  const controls = await game.shown();
  const place = (name) => placeOf(controls, name);
  const [entryX, entryY, entryWidth, entryHeight] = place('txtRes');
  const background = light(colour((entryX + entryWidth + place('memRes')[0]) / 2, entryY + entryHeight / 2));
  const keys = ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'C', 'BS', '↓'];
  const missing = [];
  for (const name of [...keys, 'Button1', 'txtRes', 'memRes']) {
    const [x, y, width, height] = place(name);
    // The face is the lighter of two points inside the frame: either may fall on the label.
    const face = Math.max(light(colour(x + width / 2, y + 4)), light(colour(x + 4, y + height / 2)));
    const edges = { top: [0, 0, 1, 0], bottom: [0, 1, 1, 0], left: [0, 0, 0, 1], right: [1, 0, 0, 1] };
    for (const [edge, [fromX, fromY, alongX, alongY]] of Object.entries(edges)) {
      const lines = [];
      for (let step = 1; step <= 7; ++step) {
        const [px, py] = [x + width * (fromX + alongX * (step / 8)), y + height * (fromY + alongY * (step / 8))];
        lines.push(darkest(alongX ? [px, py - 2, 1 / ratio, 4] : [px - 2, py, 4, 1 / ratio]));
      }
      if (lines.filter((line) => line < Math.min(background, face) - 16).length < 5)
        missing.push(`the ${edge} of ${name}'s frame (${lines} against ${background} and ${face})`);
    }
  }
  for (const name of [...keys, 'Button1', 'ゲーム(&G)', '設定(&S)', 'KA1']) {
    const [x, y, width, height] = place(name);
    if (count([x + width * 0.2, y + height * 0.25, width * 0.6, height * 0.5], dark(background - 60)) < 2)
      missing.push(`${name}'s label`);
  }
  if (count(place('memRes/scroll'), dark(160)) < 6)
    missing.push("the history's scroll bar");
  assert.deepEqual(missing, [], `${where}: not drawn`);
}

// Desktop browsers' windows: the window at its own size, and drawn smaller by Qt where the
// browser's window is narrower or shorter than the game, on screens of either pixel ratio. The
// narrow one is as narrow as WebKitGTK's MiniBrowser goes.
const desktops = [
  ['a desktop browser', { width: 800, height: 600, scale: 1 }],
  ['a narrow browser window', { width: 450, height: 700, scale: 1 }],
  ['a narrow browser window at pixel ratio 2', { width: 450, height: 700, scale: 2 }],
  ['a short browser window', { width: 1024, height: 330, scale: 1 }],
  ['a short browser window at pixel ratio 2', { width: 1024, height: 330, scale: 2 }],
];

// The case of a screen: the whole window is in view there, and drawn whole.
const seenWhole = (on) => ([name, screen]) => [`${on} ${name} the whole window is in view and drawn whole`, async (game) => {
  await assertFits(game, screen, name);
  await assertDrawn(game, name);
}, { screen }];

testGames(desktops.map(seenWhole('in')));

const touchCases = [
  ...screens.map(seenWhole('on')),
  ['a phone turned either way fits the window again', async (game) => {
    for (const [name, screen] of [screens[2], screens[1]]) {
      await game.page.setViewport({ ...screen, deviceScaleFactor: screen.scale, isMobile: true, hasTouch: true });
      await game.page.waitForFunction((width) => Math.abs(visualViewport.width * visualViewport.scale - width) < 1,
        {}, screen.width);
      await game.settle();
      await game.settle();
      await assertFits(game, screen, name);
    }
  }, { screen: phone }],
  ['a menu command by taps', async (game) => {
    await game.tap('設定(&S)');
    await game.tap('桁数(&P)');
    await game.tap('３桁(&3)');
    assert.equal(await game.title(), 'Zarn-3桁');
  }, { screen: phone }],
  ['a tap on OK closes the box', async (game) => {
    await game.tap('バージョン情報(&A)');
    assert.match(await game.alerted(), /^Zarn Version/);
    await game.tap('OK');
    assert.equal(await game.alerted(), '', 'the box is still open');
    await game.tap('5');
    assert.equal(await game.entry(), '5');
  }, { screen: phone }],
  ['a quick double tap gives two digits and no zoom', async (game) => {
    const zoom = (await game.fit()).zoom;
    const { x, y } = await game.whereIs('7');
    await game.page.touchscreen.tap(x, y);
    await game.page.touchscreen.tap(x, y);
    await game.settle();
    assert.equal(await game.entry(), '77');
    assert.equal((await game.fit()).zoom, zoom, 'the page zoomed');
  }, { screen: phone }],
  ["the history's scroll bar follows a finger", async (game) => {
    for (let turn = 0; turn < 30; ++turn)
      await game.guess('1234');
    const scrolled = async () => (await game.shown()).find((item) => item.name === 'memRes/scroll').value;
    assert.equal(await scrolled(), 0, 'the history does not start at its newest line');
    const { x, y } = await game.whereIs('memRes/scroll');
    const [, , , height] = (await game.shown()).find((item) => item.name === 'memRes/scroll').place;
    // From the handle, just below the scroll bar's upper arrow, down to its lower end.
    const top = y - height / 2 + 30;
    await game.page.touchscreen.touchStart(x, top);
    for (let step = 1; step <= 5; ++step)
      await game.page.touchscreen.touchMove(x, top + step * (height - 60) / 5);
    await game.page.touchscreen.touchEnd();
    await game.settle();
    assert.ok(await scrolled() > 0, 'the history did not scroll');
  }, { screen: phone }],
  ['the entry field brings up no phone keyboard: the key pad is the way in', async (game) => {
    await game.tap('txtRes');
    const focused = await game.page.evaluate(() => {
      const element = document.activeElement;
      return { tag: element.tagName, keyboard: element.isContentEditable && element.inputMode !== 'none' };
    });
    assert.notEqual(focused.tag, 'INPUT', 'a text input of the page has the focus');
    assert.notEqual(focused.tag, 'TEXTAREA', 'a text area of the page has the focus');
    assert.equal(focused.keyboard, false, 'an element that asks for the phone keyboard has the focus');
  }, { screen: phone }],
];
testGames(touchCases, { skip: browserName !== 'chromium' && 'no touch emulation' });

test(`${browserName}: a whole game by taps on a phone`, { skip: browserName !== 'chromium' && 'no touch emulation' }, async () => {
  const secret = await secretAt(stillClock);
  const game = await Game.open({ clock: stillClock, screen: phone });
  try {
    for (const key of ['0', '3', '6', '9', '↓'])
      await game.tap(key);
    assert.match((await game.announced()).at(-1), scored(1, '0369'));
    for (const key of [...secret, '↓'])
      await game.tap(key);
    assert.equal((await game.announced()).at(-1), ` 2: ${secret} - 正解です。`);
    assert.deepEqual(game.console, [], 'the browser console');
  } finally {
    await game.close();
  }
});

// With a mouse the window keeps its size, and shrinks where the screen is too narrow: through
// the viewport in a browser that zooms by it, as Chromium does as a phone, and by Qt's own scale
// where the browser does not, as Firefox on a desktop.
test(`${browserName}: at a phone's size the window is whole in view`,
  { skip: browserName === 'webkit' && "MiniBrowser's window is never as narrow as a phone" }, async () => {
  const screen = { width: 390, height: 844, scale: 2, phone: browserName === 'chromium' };
  const game = await Game.open({ screen });
  try {
    await assertFits(game, screen, 'a phone');
  } finally {
    await game.close();
  }
});

// The site as a player's browser keeps it: installable, playable without the server after one
// visit, and replaced whole by a new build.
async function waitForOfflineCopy(game) {
  await game.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
}

test(`${browserName}: the page installs as an app`,
  { skip: browserName !== 'chromium' && 'the DevTools protocol tells installability' }, async () => {
  // A context of its own is a private window, where Chromium installs nothing.
  const game = await Game.open({ context: browser.defaultBrowserContext() });
  try {
    await waitForOfflineCopy(game);
    const session = await game.page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  } finally {
    await game.close({ keepContext: true });
  }
});

test(`${browserName}: after one visit the game plays with the server stopped`, async () => {
  const ownServer = await serveSite(site);
  const game = await Game.open({ site: ownServer.url });
  try {
    await waitForOfflineCopy(game);
    ownServer.close();
    ownServer.closeAllConnections();
    await game.page.reload();
    await game.started();
    await game.guess('1234');
    assert.match((await game.announced()).at(-1), scored(1, '1234'));
  } finally {
    await game.close();
    ownServer.close();
  }
});

test(`${browserName}: a new build replaces the offline copy whole`, async () => {
  const work = await fs.mkdtemp(path.join(os.tmpdir(), 'zarn-builds-'));
  const builds = { old: path.join(work, 'old'), next: path.join(work, 'next') };
  await fs.cp(site, builds.old, { recursive: true });
  await fs.cp(site, builds.next, { recursive: true });
  // The new build: its program and its page each say so, and its worker is written anew.
  await fs.appendFile(path.join(builds.next, 'zarn.js'), '\nglobalThis.zarnProgramBuild = "next";\n');
  await fs.appendFile(path.join(builds.next, 'page.js'), '\nglobalThis.zarnPageBuild = "next";\n');
  const files = [...(await fs.readFile(path.join(site, 'sw.js'), 'utf8')).match(/const files = \[(.*)\];/)[1]
    .matchAll(/'([^']+)'/g)].map((match) => match[1]).filter((file) => file !== './');
  execFileSync('cmake', [
    `-DTEMPLATE=${path.join(import.meta.dirname, '../../web/sw.js.in')}`, `-DOUTPUT=${path.join(builds.next, 'sw.js')}`,
    '-DSTART=./', `-DFILES=${files.map((file) => path.join(builds.next, file)).join('|')}`,
    '-P', path.join(import.meta.dirname, '../../web/offline.cmake')]);

  const ownServer = await serveSite(builds.old);
  const builtFor = async (game) => game.page.evaluate(() => [globalThis.zarnPageBuild ?? 'old', globalThis.zarnProgramBuild ?? 'old']);
  const context = await browser.createBrowserContext();
  try {
    let game = await Game.open({ site: ownServer.url, context });
    await waitForOfflineCopy(game);
    await game.close({ keepContext: true });
    ownServer.folder = builds.next;
    const seen = [];
    for (let visit = 0; visit < 4 && seen.at(-1)?.[0] !== 'next'; ++visit) {
      game = await Game.open({ site: ownServer.url, context });
      seen.push(await builtFor(game));
      await game.page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update().catch(() => {});
        while (registration.installing)
          await new Promise((later) => setTimeout(later, 50));
      });
      await game.close({ keepContext: true });
    }
    for (const [page, program] of seen)
      assert.equal(page, program, `a page of the ${page} build ran the program of the ${program} one`);
    assert.deepEqual(seen.at(-1), ['next', 'next'], `the builds seen: ${JSON.stringify(seen)}`);
  } finally {
    await context.close();
    ownServer.close();
    await fs.rm(work, { recursive: true, force: true });
  }
});

// A blind player, by keyboard alone, reading only what the page's regions say and the mirror
// of the window that a screen reader browses.
const windowRound = ['予想の履歴 編集欄 読み取り専用', '新ゲーム ボタン', '予想の入力欄 編集欄'];

// What each key press makes a reader say, once each, in the order pressed: the menus item by
// item, and where the focus lands when a command closes them.
const utterances = [
  [['KeyS', 'Alt'], ['設定(S) メニュー項目、桁数(P) メニュー項目']],
  [['KeyP'], ['３桁(3) メニュー項目']],
  [['ArrowDown'], ['４桁(4) メニュー項目 チェック済み']],
  [['ArrowUp'], ['３桁(3) メニュー項目']],
  [['Digit3'], ['Zarn-3桁、予想の入力欄 編集欄']],
  [['KeyG', 'Alt'], ['ゲーム(G) メニュー項目、新ゲーム(N) メニュー項目']],
  [['KeyN'], ['予想の入力欄 編集欄']],
  [['Tab'], ['予想の履歴 編集欄 読み取り専用']],
  [['KeyA', 'Alt'], ['OK ボタン']],
  [['Enter'], ['予想の履歴 編集欄 読み取り専用']],
  [['Tab', 'Shift'], ['予想の入力欄 編集欄']],
  [['KeyG', 'Alt'], ['ゲーム(G) メニュー項目、新ゲーム(N) メニュー項目']],
  // Giving up locks the entry field and leaves the focus nowhere: nothing to say of it.
  [['KeyD'], []],
];

const blindCases = [
  ['Tab and Shift+Tab go round the window\'s controls, each heard, and never leave the window', async (game) => {
    await game.spoken();
    const canvas = await game.page.$('#screen canvas');
    const backRound = ['新ゲーム ボタン', '予想の履歴 編集欄 読み取り専用', '予想の入力欄 編集欄'];
    for (const [key, modifier, round] of [['Tab', undefined, windowRound], ['Tab', 'Shift', backRound]]) {
      for (let press = 0; press < 2 * round.length; ++press) {
        await game.press(key, modifier);
        assert.deepEqual(await game.spoken(), [round[press % round.length]], `${modifier ? 'Shift+' : ''}Tab, ${press + 1} times`);
        assert.ok(await canvas.evaluate((element) => element === document.activeElement),
          `${modifier ? 'Shift+' : ''}Tab ${press + 1} times took the keyboard out of the window`);
      }
    }
  }],
  ['outside the window only the footer\'s links take Tab', async (game) => {
    const tabbable = await game.page.evaluate(() => [...document.querySelectorAll('*')]
      .filter((element) => element.tabIndex >= 0 && !element.disabled && !element.closest('[hidden], #screen'))
      .map((element) => element.tagName + (element.closest('#mirror') ? ' in the mirror' : '')));
    assert.deepEqual(tabbable, ['A', 'A', 'A', 'A', 'A']);
  }],
  ['each key press is said once, and where the focus lands after a command', async (game) => {
    await game.spoken();
    for (const [[key, modifier], heard] of utterances) {
      await game.press(key, modifier);
      assert.deepEqual(await game.spoken(), heard, `after ${modifier ? `${modifier}+` : ''}${key}`);
    }
  }],
  ['at load only the entry field is said, and no menu is read out', async (game) => {
    assert.deepEqual(await game.spoken(), ['予想の入力欄 編集欄']);
    const menus = (await game.reader()).filter((node) => node.role === 'menu' || node.role === 'menuitemradio');
    assert.deepEqual(menus, [], 'a menu is open for the reader');
  }],
  ['the box\'s text is read out at once, whole, as an alert', async (game) => {
    await game.guess('12');
    const alerts = (await game.reader()).filter((node) => node.live === 'assertive' && node.role !== 'text');
    assert.equal(alerts.length, 1, `assertive regions: ${JSON.stringify(alerts)}`);
    assert.equal(alerts[0].atomic, true);
    assert.ok((await game.reader()).some((node) => node.role === 'text' && node.name === '4桁の数値を入れてください'),
      'the alert has no text');
  }],
  ['read from the top, the page has each control once and the history once', async (game) => {
    await game.guess('1234');
    await game.guess('5678');
    await game.press('Tab');
    await game.page.evaluate(() => new Promise((later) => setTimeout(later, 2500)));
    const nodes = await game.reader();
    const count = (role, name) => nodes.filter((node) => node.role === role && node.name.trim() === name.trim()).length;
    const lines = await game.announced();
    for (const line of lines)
      assert.equal(count('text', line), 1, `"${line}" is read ${count('text', line)} times`);
    for (const [role, name] of [['button', '新ゲーム'], ['textbox', '予想の入力欄'], ['textbox', '予想の履歴'], ['menuitem', 'ゲーム(G)']])
      assert.equal(count(role, name), 1, `${role} ${name} is read ${count(role, name)} times`);
    assert.equal(nodes.filter((node) => node.name.includes('編集欄')).length, 0, 'what was said of the focus is read again');
  }],
  ['３桁 chosen by Enter is heard with its new caption, and checked in the mirror', async (game) => {
    await game.menu('KeyS', 'KeyP');
    await game.spoken();
    await game.press('Enter');
    assert.deepEqual(await game.spoken(), ['Zarn-3桁、予想の入力欄 編集欄'], 'the new caption and the focus');
    assert.equal(await (await game.mirrored('menuitemradio', '３桁(3)')).evaluate((item) => item.getAttribute('aria-checked')), 'true');
  }],
  ['the version box is heard, and closes', async (game) => {
    await game.menu('KeyA');
    assert.equal(await game.alerted(), 'Zarn Version 1.01 Copyright (C) 2026 Zarn 開発チーム');
    assert.ok((await game.spoken()).includes('OK ボタン'));
    await game.press('Enter');
    assert.equal(await game.alerted(), '');
    assert.deepEqual((await game.spoken()).at(-1), '予想の入力欄 編集欄');
  }],
  ["a new game starts from the mirror's 新ゲーム, and the focus is said", async (game) => {
    await game.guess('1234');
    await game.spoken();
    const history = await game.mirrored('textbox', '予想の履歴');
    assert.match(await history.evaluate((box) => box.textContent), scored(1, '1234'));
    await (await game.mirrored('button', '新ゲーム')).evaluate((button) => button.click());
    // Qt presses a button for a reader as it does for its access key: shown pressed a moment.
    await history.evaluate((box) => new Promise((emptied) => {
      const looking = setInterval(() => box.textContent || (clearInterval(looking), emptied()), 20);
    }));
    await game.page.evaluate(() => new Promise((later) => setTimeout(later, 200)));
    assert.deepEqual(await game.spoken(), ['予想の入力欄 編集欄']);
  }],
  ["a guess typed into the mirror's entry field is scored", async (game) => {
    const entry = await game.mirrored('textbox', '予想の入力欄');
    await entry.focus();
    await game.type('1234');
    await game.press('Enter');
    assert.match((await game.announced()).at(-1), scored(1, '1234'));
    assert.equal(await entry.evaluate((field) => field.value), '', 'the entry field was not emptied');
    const history = await game.mirrored('textbox', '予想の履歴');
    assert.match(await history.evaluate((box) => box.textContent), scored(1, '1234'));
  }],
];
testGames(blindCases, { prefix: 'heard: ' });

// A reader's view of the controls, by role and name: locked, checked.
async function readerControls(game) {
  const controls = {};
  for (const node of await game.reader()) {
    if (node.name && node.role !== 'text')
      controls[`${node.role} ${node.name}`] = node;
  }
  return controls;
}

// The mirror's menus open for a reader as a window's menus open: its items are there to find.
async function openMirrorMenus(game) {
  for (const name of ['ゲーム(G)', '設定(S)', '桁数(P)'])
    await (await game.mirrored('menuitem', name)).evaluate((item) => item.click());
}

test(`${browserName}: heard: a whole game is won, and the locked controls are locked for a reader`, async () => {
  const secret = await secretAt(stillClock);
  const game = await Game.open({ clock: stillClock });
  try {
    await openMirrorMenus(game);
    let controls = await readerControls(game);
    for (const control of ['button 新ゲーム', 'button 数字 0', 'button 予想を確定', 'textbox 予想の入力欄', 'textbox 予想の履歴',
      'menuitem 降参(D)', 'menuitemradio ４桁(4)', 'menuitem バージョン情報(A)'])
      assert.ok(controls[control], `no ${control} in ${JSON.stringify(Object.keys(controls))}`);
    assert.equal(controls['menuitemradio ４桁(4)'].checked, true);
    assert.equal(controls['textbox 予想の入力欄'].disabled, false);
    assert.equal(controls['button 数字 0'].disabled, false);

    await game.guess(secret);
    assert.equal((await game.announced()).at(-1), ` 1: ${secret} - 正解です。`);
    controls = await readerControls(game);
    for (const locked of ['textbox 予想の入力欄', 'button 数字 0', 'button 予想を確定', 'menuitem 降参(D)'])
      assert.equal(controls[locked]?.disabled, true, `${locked} is not locked after the win`);
    // A reader reading line by line says the state of each control that has a line of its own.
    const lines = await game.page.$$eval('#mirror button, #mirror input', (elements) => elements.map((element) => element.getBoundingClientRect().top));
    assert.equal(new Set(lines).size, lines.length, 'two controls of the mirror share a line');
    assert.equal(controls['button 新ゲーム'].disabled, false);
    await (await game.mirrored('menuitem', '降参(D)')).evaluate((item) => item.click());
    await game.menu('KeyG', 'KeyD');
    assert.equal((await game.announced()).length, 1, 'the game was given up after it was won');
    assert.deepEqual(game.console, [], 'the browser console');
  } finally {
    await game.close();
  }
});
