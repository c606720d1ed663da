// The game's page as a player meets it: opened on a server of its own (a fresh origin) in a
// fresh browser context, once the engine has loaded; played by keyboard, pad and menus; and read
// back as the player sees it: the entry, the history, the caption, the box, where the focus is,
// and what a screen reader was told.
import assert from 'node:assert/strict';

import { serveSite } from './site.mjs';
import { waitUntil } from './browsers.mjs';

export const site = process.env.ZARN_SITE;
// ZARN_FORM=hand: every page on a phone, upright, where the window takes the hand's form.
const screenOfForm = process.env.ZARN_FORM === 'hand' ? { width: 390, height: 844, scale: 2, touch: true } : undefined;

// Whatever the page's content security policy refuses, kept for the test, which fails on it.
const keepViolations = `window.zarnViolations = [];
  document.addEventListener('securitypolicyviolation', (event) =>
    window.zarnViolations.push(\`\${event.effectiveDirective} refused \${event.blockedURI || 'an inline script or style'}\`));`;

// Each line the live region is given, kept for the test: the page removes a line once read out.
function keepHeard() {
  window.zarnHeard = [];
  const region = document.getElementById('announcer');
  new MutationObserver((changes) => {
    for (const change of changes)
      window.zarnHeard.push(...[...change.addedNodes].map((node) => node.textContent));
  }).observe(region, { childList: true });
}

export class GamePage {
  // `clock` holds the page's clock still, so that its secret is known; `serve` is what the
  // server is asked (see serveSite); `ready` false leaves the page before the engine has loaded;
  // `network` is a slow one (see throttle), on which `ready` false leaves the page as soon as its
  // window is drawn, while the rest still arrives.
  static async open(browser, { screen = screenOfForm, clock, serve, prelude = '', ready = true, folder = site, network } = {}) {
    const server = await serveSite(folder, serve);
    const still = clock === undefined ? '' : `Date.now = () => ${clock};`;
    const page = await browser.newPage({ screen, prelude: keepViolations + still + prelude });
    const game = new GamePage(page, server);
    if (network)
      await page.throttle(network);
    const loaded = page.goto(`${server.url}/`);
    if (network && !ready) {
      game.loaded = loaded;
      await waitUntil(() => page.evaluate(() => document.getElementById('status')?.checkVisibility()).catch(() => false),
        { what: 'the window to be drawn', timeout: 60000 });
      return game;
    }
    await loaded;
    if (ready)
      await game.ready();
    return game;
  }

  // A game opened for `moves`, and closed after them whatever they do.
  static async with(browser, options, moves) {
    const game = await GamePage.open(browser, options);
    try {
      return await moves(game);
    } finally {
      await game.close();
    }
  }

  constructor(page, server) {
    this.page = page;
    this.server = server;
  }

  async ready() {
    await this.waitFor(() => !document.getElementById('body').inert, 'the engine to load');
    await this.page.evaluate(keepHeard);
  }

  // The page loaded again in its tab, as a reload or a browser that dropped the tab does.
  async reload() {
    await this.page.reload();
    await this.ready();
  }

  waitFor(condition, what, ...args) {
    return waitUntil(() => this.page.evaluate(condition, ...args), { what });
  }

  // The same site in a new tab of the same browser.
  async openTab() {
    const tab = new GamePage(await this.page.newTab({ screen: screenOfForm }), this.server);
    await tab.page.goto(`${this.server.url}/`);
    await tab.ready();
    return tab;
  }

  // What the page's policy has refused since it loaded, or since it was last asked.
  async violations() {
    return this.page.evaluate(() => window.zarnViolations?.splice(0) ?? []);
  }

  // A page that broke its policy fails its test.
  async close() {
    await this.loaded?.catch(() => {});
    const refused = await this.violations().catch(() => []);
    await this.page.close();
    if (!this.page.isTab)
      this.server.close();
    assert.deepEqual(refused, [], 'what the page\'s content security policy refused');
  }

  type(text) {
    return this.page.type(text);
  }

  press(key, ...modifiers) {
    return this.page.press(key, ...modifiers);
  }

  // An entry typed and submitted with Enter.
  async guess(text) {
    await this.type(text);
    await this.press('Enter');
  }

  // Guesses that miss `secret`, `count` of them, each entered with Enter, as fast as the page
  // takes them.
  guessWrong(secret, count) {
    return this.page.evaluate((secret, count) => {
      const entry = document.getElementById('txtRes');
      for (let turn = 0; turn < count; ++turn) {
        entry.value = (secret[0] === '0' ? '1' : '0').repeat(secret.length);
        for (const type of ['keydown', 'keyup'])
          entry.dispatchEvent(new KeyboardEvent(type, { key: 'Enter', bubbles: true }));
      }
    }, secret, count);
  }

  // A key of the pad, clicked by its caption.
  async pressKey(caption) {
    const place = await this.page.evaluate((text) => [...document.getElementById('pButtons').children]
      .findIndex((key) => key.textContent === text) + 1, caption);
    assert.ok(place > 0, `no key ${caption} on the pad`);
    return this.page.click(`#pButtons > :nth-child(${place})`);
  }

  // A menu command by its access keys: Alt and the menu's letter, then the items' letters.
  async menu(first, ...then) {
    await this.press(first, 'Alt');
    for (const key of then)
      await this.press(key);
  }

  read() {
    return this.page.evaluate(() => {
      const entry = document.getElementById('txtRes');
      const box = document.getElementById('box');
      return {
        entry: entry.value,
        history: [...document.getElementById('memRes').children].map((line) => line.textContent),
        caption: document.getElementById('caption').textContent,
        title: document.title,
        box: box.open ? document.getElementById('box-text').textContent : null,
        // The history holds the focus on one of its lines, or on itself while it has none.
        focus: document.getElementById('memRes').contains(document.activeElement) ? 'memRes'
          : document.activeElement.id || document.activeElement.tagName.toLowerCase(),
        over: entry.disabled,
        checked: [...document.querySelectorAll('[data-digits][aria-checked="true"]')].map((item) => item.dataset.digits),
        heard: window.zarnHeard ?? [],
      };
    });
  }

  // The secret that a still clock draws for the first game, or for the game of another count
  // chosen at once, as giving up shows it.
  static async secret(browser, clock, digits = 4) {
    const game = await GamePage.open(browser, { clock });
    if (digits !== 4)
      await game.menu('s', 'p', String(digits));
    await game.menu('g', 'd');
    const { history } = await game.read();
    await game.close();
    return /正解は(\d+)でした。/.exec(history[0])[1];
  }
}
