// The three browser engines behind the same few calls: a browser opens pages, each in a context
// of its own at a given screen, and a page goes to an address, runs a function in the page, waits
// for a condition, types, presses, clicks, taps and takes a screenshot. Chromium and Firefox are
// driven through puppeteer; WebKit, as WebKitGTK's MiniBrowser, through its W3C WebDriver with
// selenium-webdriver.
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { requirePackage } from './packages.mjs';

const puppeteer = requirePackage('puppeteer-core');
const semver = requirePackage('semver');
const { Builder, Key } = requirePackage('selenium-webdriver');
const remote = requirePackage('selenium-webdriver/remote/index.js');
const portprober = requirePackage('selenium-webdriver/net/portprober.js');

export const browserName = process.env.ZARN_BROWSER ?? 'chromium';

// The node the tests declare they run on, Debian 12's among them: an older one is refused here,
// by name, rather than failing somewhere in a test.
export const nodeWanted = JSON.parse(readFileSync(new URL('../package.json', import.meta.url))).engines.node;
if (!semver.satisfies(process.version, nodeWanted))
  throw new Error(`The page's tests need node ${nodeWanted}; this is node ${process.version}.`);

// Waits for `look` to give something truthy, and gives it.
export async function waitUntil(look, { timeout = 15000, what = 'a condition' } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const found = await look();
    if (found)
      return found;
    if (Date.now() > end)
      throw new Error(`waited ${timeout} ms for ${what}`);
    await new Promise((later) => setTimeout(later, 50));
  }
}

// Resolves once what the page last changed has reached the screen.
const painted = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done))));

// `env`: what the browser's environment adds to the test's, such as a fontconfig of its own;
// `textSize`: the player's text size in CSS pixels, the browser's default and least font size, as
// a large-text setting gives.
export async function launchBrowser(name = browserName, { env = {}, textSize } = {}) {
  if (name === 'webkit')
    return new WebKit(env);
  if (name === 'firefox') {
    const sizes = textSize ? Object.fromEntries(['ja', 'x-western'].flatMap((language) => ['minimum-size', 'size.variable', 'size.monospace']
      .map((pref) => [`font.${pref}.${language}`, textSize]))) : {};
    // Firefox hands a screen reader nothing in its own headless mode: it runs in the virtual X
    // server of the test, with accessibility on. A page left behind is not kept for going back,
    // where it would still count as open.
    return new Puppeteer(await puppeteer.launch({
      browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: false, env: { ...process.env, ...env },
      extraPrefsFirefox: { 'accessibility.force_disabled': 0, 'browser.sessionhistory.max_total_viewers': 0, ...sizes },
    }), name);
  }
  const profile = textSize && mkdtempSync(path.join(os.tmpdir(), 'zarn-chromium-'));
  if (profile) {
    mkdirSync(path.join(profile, 'Default'));
    writeFileSync(path.join(profile, 'Default', 'Preferences'),
      JSON.stringify({ webkit: { webprefs: { minimum_font_size: textSize, default_font_size: textSize } } }));
  }
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    env: { ...process.env, ...env },
    userDataDir: profile || undefined,
    args: [
      // Chromium's sandbox will not start as root.
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
      // This machine reaches no outside host; Chromium would keep trying.
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--no-first-run',
    ],
  });
  return new Puppeteer(browser, name, profile);
}

class Puppeteer {
  // `profile`: a folder of the browser's own, gone with it.
  constructor(browser, name, profile) {
    this.browser = browser;
    this.name = name;
    this.profile = profile;
  }

  // `screen`: width and height of the viewport, its pixel ratio, and whether a finger touches it;
  // `prelude`: a script to run before the page's own.
  async newPage({ screen = {}, prelude } = {}) {
    const context = await this.browser.createBrowserContext();
    const page = new PuppeteerPage(await context.newPage(), context);
    await page.setScreen(screen);
    if (prelude)
      await page.page.evaluateOnNewDocument(prelude);
    return page;
  }

  async close() {
    await this.browser.close();
    if (this.profile)
      rmSync(this.profile, { recursive: true, force: true });
  }
}

class PuppeteerPage {
  // A tab shares its context, and closes alone.
  constructor(page, context, isTab = false) {
    this.page = page;
    this.context = context;
    this.isTab = isTab;
    this.console = [];
    page.on('console', (message) => {
      if (['error', 'warn', 'warning'].includes(message.type()))
        this.console.push(`${message.type()}: ${message.text()}`);
    });
    page.on('pageerror', (error) => this.console.push(`page error: ${error.message}`));
  }

  goto(url) {
    return this.page.goto(url);
  }

  reload() {
    return this.page.reload();
  }

  back() {
    return this.page.goBack();
  }

  // A new screen for the open page, as when a phone turns.
  setScreen({ width = 800, height = 600, scale = 1, touch = false }) {
    return this.page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: touch, hasTouch: touch });
  }

  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  async type(text) {
    await this.page.keyboard.type(text);
  }

  // A key by its name ('Enter', 'a', 'F10'), with modifiers held ('Alt', 'Shift').
  async press(key, ...modifiers) {
    for (const modifier of modifiers)
      await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(key);
    for (const modifier of modifiers.reverse())
      await this.page.keyboard.up(modifier);
  }

  down(key) {
    return this.page.keyboard.down(key);
  }

  up(key) {
    return this.page.keyboard.up(key);
  }

  async click(selector) {
    await this.page.click(selector);
  }

  async tap(selector) {
    await this.page.tap(selector);
  }

  // A slow network: `download` bytes a second, and `latency` milliseconds a request.
  throttle({ download, latency }) {
    return this.page.emulateNetworkConditions({ download, upload: download, latency });
  }

  // A tap at a point of the screen, whatever is there by then.
  tapAt(x, y) {
    return this.page.touchscreen.tap(x, y);
  }

  async screenshot() {
    await this.evaluate(painted);
    return Buffer.from(await this.page.screenshot({ type: 'png' }));
  }

  title() {
    return this.page.title();
  }

  // Chromium's DevTools protocol.
  devtools() {
    return this.page.createCDPSession();
  }

  // Another tab of the same browser: it shares the cookies and the lasting storage, not the
  // tab's own.
  async newTab({ screen = {} } = {}) {
    const tab = new PuppeteerPage(await this.context.newPage(), this.context, true);
    await tab.setScreen(screen);
    return tab;
  }

  close() {
    return this.isTab ? this.page.close() : this.context.close();
  }
}

// WebKitGTK's MiniBrowser under WebKitWebDriver. A driver serves one session: the first page
// starts it at that page's pixel ratio (GDK_SCALE), and later pages of the same ratio take turns
// in its window, each on an origin of its own. WebDriver runs no script before the page's own,
// so the page's address asks the test server to put it at the page's top; nor does it hand over
// the console, which that script keeps for the tests.
const miniBrowser = readdirSync('/usr/lib').map((folder) => `/usr/lib/${folder}/webkit2gtk-4.1/MiniBrowser`)
  .find((file) => existsSync(file));

function keepConsole() {
  window.zarnConsole = [];
  const keep = (text) => window.zarnConsole.push(text);
  for (const type of ['error', 'warn']) {
    const write = console[type];
    console[type] = (...words) => {
      keep(`${type}: ${words.map(String).join(' ')}`);
      write.apply(console, words);
    };
  }
  window.addEventListener('error', (event) => keep(`page error: ${event.message}`));
  window.addEventListener('unhandledrejection', (event) => keep(`page error: ${event.reason}`));
}

const webKitKeys = {
  Enter: Key.ENTER, Tab: Key.TAB, Escape: Key.ESCAPE, Backspace: Key.BACK_SPACE, Alt: Key.ALT, Shift: Key.SHIFT,
  Control: Key.CONTROL, ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN, ArrowLeft: Key.ARROW_LEFT,
  ArrowRight: Key.ARROW_RIGHT, Home: Key.HOME, End: Key.END, F10: Key.F10, ' ': Key.SPACE,
};
const webKitKey = (key) => webKitKeys[key] ?? key;

class WebKit {
  name = 'webkit';
  #sessions = new Map();
  #env;

  constructor(env) {
    this.#env = env;
  }

  async #session(scale) {
    if (!this.#sessions.has(scale)) {
      const port = await portprober.findFreePort();
      const service = new remote.DriverService('WebKitWebDriver', {
        port, args: [`--port=${port}`], env: { ...process.env, ...this.#env, GDK_SCALE: String(scale) }, loopback: true,
      });
      const url = await service.start(20000);
      const driver = await new Builder().usingServer(url).forBrowser('MiniBrowser').withCapabilities({
        browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
      }).build();
      this.#sessions.set(scale, { service, driver });
    }
    return this.#sessions.get(scale).driver;
  }

  async newPage({ screen = {}, prelude } = {}) {
    const { width = 800, height = 600, scale = 1, touch = false } = screen;
    if (touch)
      throw new Error('WebKitGTK\'s driver has no touch screen');
    const driver = await this.#session(scale);
    await driver.get('about:blank');
    // The window's size that gives this viewport.
    await driver.manage().window().setRect({ width, height });
    // The window takes its size a little after the driver has said so.
    const [innerWidth, innerHeight] = await waitUntil(async () => {
      const [outer, ...inner] = await driver.executeScript('return [outerWidth, innerWidth, innerHeight]');
      return outer === width && inner;
    }, { what: 'the window to take its size' });
    await driver.manage().window().setRect({ width: 2 * width - innerWidth, height: 2 * height - innerHeight });
    return new WebKitPage(driver, `(${keepConsole})();\n${prelude ?? ''}`);
  }

  async close() {
    for (const { service, driver } of this.#sessions.values()) {
      await driver.quit().catch(() => {});
      await service.kill();
    }
  }
}

class WebKitPage {
  #driver;
  #prelude;

  constructor(driver, prelude) {
    this.#driver = driver;
    this.#prelude = prelude;
    this.console = [];
  }

  async goto(url) {
    const address = new URL(url);
    if (address.protocol === 'http:')
      address.searchParams.set('prelude', Buffer.from(this.#prelude).toString('base64url'));
    await this.#driver.get(String(address));
  }

  // The address keeps the prelude.
  reload() {
    return this.#driver.navigate().refresh();
  }

  back() {
    return this.#driver.navigate().back();
  }

  // Runs `fn` with `args` in the page, and brings back what it gave and what the console took.
  async evaluate(fn, ...args) {
    const [value, said] = await this.#driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      const said = () => (window.zarnConsole ?? []).splice(0);
      Promise.resolve((${fn})(...arguments[0])).then((value) => done([value, said()]),
        (error) => done([{ zarnError: String(error) }, said()]));`, args);
    this.console.push(...said);
    if (value && value.zarnError)
      throw new Error(value.zarnError);
    return value;
  }

  async type(text) {
    await this.#driver.actions().sendKeys(text).perform();
  }

  async press(key, ...modifiers) {
    let actions = this.#driver.actions();
    for (const modifier of modifiers)
      actions = actions.keyDown(webKitKey(modifier));
    actions = actions.keyDown(webKitKey(key)).keyUp(webKitKey(key));
    for (const modifier of modifiers.reverse())
      actions = actions.keyUp(webKitKey(modifier));
    await actions.perform();
  }

  down(key) {
    return this.#driver.actions().keyDown(webKitKey(key)).perform();
  }

  up(key) {
    return this.#driver.actions().keyUp(webKitKey(key)).perform();
  }

  // A click in the middle of the element, as a mouse gives it.
  async click(selector) {
    const [x, y] = await this.evaluate((selector) => {
      const box = document.querySelector(selector).getBoundingClientRect();
      return [Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2)];
    }, selector);
    await this.#driver.actions().move({ x, y, origin: 'viewport' }).press().release().perform();
  }

  async screenshot() {
    await this.evaluate(painted);
    return Buffer.from(await this.#driver.takeScreenshot(), 'base64');
  }

  title() {
    return this.#driver.getTitle();
  }

  async close() {
    await this.#driver.actions().clear();
    await this.#driver.get('about:blank');
  }
}
