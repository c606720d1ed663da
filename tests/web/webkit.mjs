// WebKit for the page tests: WebKitGTK's MiniBrowser, driven through WebKitWebDriver (the W3C
// WebDriver of Debian's webkit2gtk-driver), behind the part of puppeteer's Browser and Page that
// the tests use. A driver serves one session, and a session is one private browser: each
// browser context is a driver of its own. WebDriver has no way to run a script before the
// page's own, so the page's address asks the test server to put such scripts at its top (see
// site.mjs). Nor does it hand over the console, and WebKit's remote inspector is the driver's:
// one of those scripts keeps what the page writes there and what it throws, and every script
// the tests run brings that back.
import { spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import net from 'node:net';
import path from 'node:path';

import { PNG } from 'pngjs';

const miniBrowser = readdirSync('/usr/lib').map((folder) => path.join('/usr/lib', folder, 'webkit2gtk-4.1/MiniBrowser'))
  .find((file) => existsSync(file));

// The W3C names of the keys the tests press that are not characters.
const specialKeys = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
  Escape: '\uE00C', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};
const keyValue = (key) => specialKeys[key] ?? key.replace(/^Key([A-Z])$/, (_, letter) => letter.toLowerCase())
  .replace(/^Digit(\d)$/, '$1');

const elementKey = 'element-6066-11e4-a52e-4f735466cecf';

// WebDriver places the pointer on whole pixels of the page.
const pointerTo = (x, y) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y) });

// Keeps the page's errors and warnings, and what it throws, as puppeteer tells them.
function keepConsole() {
  window.zarnConsole = [];
  const keep = (type, text) => window.zarnConsole.push({ type, text });
  for (const type of ['error', 'warn']) {
    const write = console[type];
    console[type] = (...words) => {
      keep(type, words.map(String).join(' '));
      write.apply(console, words);
    };
  }
  window.addEventListener('error', (event) => keep('pageerror', event.error?.stack || event.message));
  window.addEventListener('unhandledrejection', (event) => keep('pageerror', event.reason?.stack || String(event.reason)));
}

const freePort = () => new Promise((found) => {
  const probe = net.createServer().listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => found(port));
  });
});

const pause = (milliseconds) => new Promise((later) => setTimeout(later, milliseconds));

async function poll(look, { timeout = 30000, what }) {
  const end = Date.now() + timeout;
  for (;;) {
    const found = await look().catch(() => null);
    if (found)
      return found;
    if (Date.now() > end)
      throw new Error(`waited ${timeout} ms for ${what}`);
    await pause(100);
  }
}

// A WebKitWebDriver and the one session it serves: a browser at one pixel ratio. GDK_SCALE gives
// the browser's screen two device pixels a page pixel, as a high-density one.
class Driver {
  static async start(scale) {
    const port = await freePort();
    const child = spawn('WebKitWebDriver', [`--port=${port}`], { env: { ...process.env, GDK_SCALE: String(scale) }, stdio: 'ignore' });
    const driver = new Driver(child, scale);
    const url = `http://127.0.0.1:${port}`;
    try {
      await poll(async () => (await fetch(`${url}/status`)).ok, { what: 'WebKitWebDriver' });
      driver.session = new Session(url);
      await driver.session.start({ 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } });
    } catch (error) {
      driver.process.kill();
      throw error;
    }
    return driver;
  }

  constructor(process, scale) {
    this.process = process;
    this.scale = scale;
  }

  // Leaves the browser as a new one: no key held, no offline copy kept by the site it shows
  // (a case plays on one site), and a blank window.
  async wipe() {
    await this.session.send('DELETE', '/actions');
    await this.session.send('POST', '/execute/async', {
      script: `const done = arguments[0];
        Promise.all([
          navigator.serviceWorker?.getRegistrations().then((all) => Promise.all(all.map((one) => one.unregister()))),
          globalThis.caches?.keys().then((names) => Promise.all(names.map((name) => caches.delete(name)))),
        ]).then(done, done);`,
      args: [],
    });
    await this.session.send('POST', '/url', { url: 'about:blank' });
  }

  async quit() {
    try {
      await this.session?.send('DELETE', '');
    } finally {
      this.process.kill();
    }
  }
}

// A private browser, started by the first page opened in it at that page's pixel ratio. Its
// pages take turns in its one window.
class Context {
  #browser;
  #driver = null;

  constructor(browser) {
    this.#browser = browser;
  }

  async newPage() {
    return new Page(this);
  }

  async session(scale) {
    this.#driver ??= this.#browser.driver(scale);
    const driver = await this.#driver;
    if (driver.scale !== scale)
      throw new Error(`this browser shows pixel ratio ${driver.scale}, not ${scale}`);
    return driver.session;
  }

  async close() {
    const starting = this.#driver;
    this.#driver = null;
    const driver = await starting?.catch(() => null);
    if (driver)
      await this.#browser.release(driver);
  }
}

// Starting a browser takes longer than most cases: a context's, wiped, serves the next context
// of its pixel ratio.
class WebKit {
  #idle = [];
  #busy = new Set();

  async createBrowserContext() {
    return new Context(this);
  }

  async driver(scale) {
    const idle = this.#idle.findIndex((driver) => driver.scale === scale);
    const driver = idle >= 0 ? this.#idle.splice(idle, 1)[0] : await Driver.start(scale);
    this.#busy.add(driver);
    return driver;
  }

  async release(driver) {
    this.#busy.delete(driver);
    try {
      await driver.wipe();
      this.#idle.push(driver);
    } catch {
      await driver.quit().catch(() => {});
    }
  }

  async close() {
    await Promise.all([...this.#idle, ...this.#busy].map((driver) => driver.quit().catch(() => {})));
  }
}

// A WebDriver session's commands, sent one after another in the order given.
class Session {
  #url;
  #queue = Promise.resolve();

  constructor(url) {
    this.#url = url;
  }

  async start(capabilities) {
    const { sessionId } = await this.#send('POST', '/session', { capabilities: { alwaysMatch: capabilities } });
    this.#url += `/session/${sessionId}`;
  }

  send(method, command, body) {
    const sent = this.#queue.then(() => this.#send(method, command, body));
    this.#queue = sent.catch(() => {});
    return sent;
  }

  async #send(method, command, body) {
    const response = await fetch(this.#url + command, {
      method, headers: { 'Content-Type': 'application/json; charset=utf-8' }, body: body && JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value?.error)
      throw new Error(`WebDriver ${command}: ${value.error}: ${value.message}`);
    return value;
  }
}

class ElementHandle {
  constructor(page, reference) {
    this.page = page;
    this.reference = reference;
  }

  asElement() {
    return this;
  }

  evaluate(fn, ...args) {
    return this.page.evaluate(fn, this, ...args);
  }

  focus() {
    return this.evaluate((element) => element.focus());
  }

  boundingBox() {
    return this.evaluate((element) => {
      const { x, y, width, height } = element.getBoundingClientRect();
      return { x, y, width, height };
    });
  }
}

class Page {
  #context;
  #viewport = { width: 800, height: 600, deviceScaleFactor: 1 };
  #preludes = [`(${keepConsole})();`];
  #listeners = { console: [], pageerror: [] };

  constructor(context) {
    this.#context = context;
  }

  browserContext() {
    return this.#context;
  }

  async #send(method, command, body) {
    return (await this.#context.session(this.#viewport.deviceScaleFactor)).send(method, command, body);
  }

  on(event, listener) {
    this.#listeners[event].push(listener);
  }

  #tell({ type, text }) {
    if (type === 'pageerror')
      this.#listeners.pageerror.forEach((listener) => listener(new Error(text)));
    else
      this.#listeners.console.forEach((listener) => listener({ type: () => type, text: () => text }));
  }

  viewport() {
    return this.#viewport;
  }

  // A desktop browser's window whose page is `width` by `height`; WebKitGTK has no touch screen
  // to offer.
  async setViewport({ width, height, deviceScaleFactor = 1, isMobile = false, hasTouch = false }) {
    if (isMobile || hasTouch)
      throw new Error('WebKitGTK shows no phone');
    this.#viewport = { width, height, deviceScaleFactor };
    for (let tries = 0; tries < 3; ++tries) {
      const [innerWidth, innerHeight] = await this.evaluate(() => [innerWidth, innerHeight]);
      if (innerWidth === width && innerHeight === height)
        return;
      const outer = await this.#send('GET', '/window/rect');
      await this.#send('POST', '/window/rect', { width: outer.width + width - innerWidth, height: outer.height + height - innerHeight });
    }
    throw new Error(`WebKit's window does not take a page of ${width} by ${height}`);
  }

  async evaluateOnNewDocument(fn, ...args) {
    this.#preludes.push(`(${fn})(...${JSON.stringify(args)});`);
  }

  async goto(url) {
    const prelude = Buffer.from(this.#preludes.join('\n')).toString('base64url');
    await this.#send('POST', '/url', { url: url === 'about:blank' ? url : `${url}?prelude=${prelude}` });
  }

  async reload() {
    await this.#send('POST', '/refresh', {});
  }

  async title() {
    return this.#send('GET', '/title');
  }

  // Runs `fn` in the page with `args`, element handles among them, and brings back its value
  // and what the page wrote to the console meanwhile.
  async #run(fn, args) {
    const script = `const done = arguments[arguments.length - 1];
      const given = Array.prototype.slice.call(arguments, 0, -1);
      const written = () => (window.zarnConsole ?? []).splice(0);
      Promise.resolve().then(() => (${fn}).apply(null, given)).then(
        (value) => done({ value: value === undefined ? null : value, written: written() }),
        (error) => done({ error: String(error && error.stack || error), written: written() }));`;
    const wire = args.map((arg) => (arg instanceof ElementHandle ? arg.reference : arg));
    const { value, error, written } = await this.#send('POST', '/execute/async', { script, args: wire });
    written.forEach((message) => this.#tell(message));
    if (error)
      throw new Error(error);
    return value;
  }

  evaluate(fn, ...args) {
    return this.#run(fn, args);
  }

  async evaluateHandle(fn, ...args) {
    const value = await this.#run(fn, args);
    return value?.[elementKey] ? new ElementHandle(this, value) : { asElement: () => null };
  }

  $eval(selector, fn, ...args) {
    return this.#run(`(selector, ...args) => (${fn})(document.querySelector(selector), ...args)`, [selector, ...args]);
  }

  $$eval(selector, fn, ...args) {
    return this.#run(`(selector, ...args) => (${fn})([...document.querySelectorAll(selector)], ...args)`, [selector, ...args]);
  }

  async $(selector) {
    return (await this.evaluateHandle((selector) => document.querySelector(selector), selector)).asElement();
  }

  waitForFunction(fn, { timeout } = {}, ...args) {
    return poll(() => this.#run(fn, args), { timeout, what: String(fn) });
  }

  waitForSelector(selector, { timeout } = {}) {
    return poll(() => this.$(selector), { timeout, what: selector });
  }

  // The next document: this one is marked, and the next is the first without the mark.
  async waitForNavigation() {
    await this.evaluate(() => { window.zarnLeft = true; });
    await poll(() => this.evaluate(() => !window.zarnLeft && document.readyState === 'complete'), { what: 'the next page' });
  }

  #actions(source) {
    return this.#send('POST', '/actions', { actions: [source] });
  }

  // Keys by puppeteer's names, as [keyDown or keyUp, key].
  #keys(...strokes) {
    return this.#actions({ type: 'key', id: 'keyboard', actions: strokes.map(([type, key]) => ({ type, value: keyValue(key) })) });
  }

  keyboard = {
    down: (key) => this.#keys(['keyDown', key]),
    up: (key) => this.#keys(['keyUp', key]),
    press: (key) => this.#keys(['keyDown', key], ['keyUp', key]),
    type: (text) => this.#keys(...[...text].flatMap((key) => [['keyDown', key], ['keyUp', key]])),
  };

  #pointer(...actions) {
    return this.#actions({ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions });
  }

  mouse = {
    move: (x, y) => this.#pointer(pointerTo(x, y)),
    click: (x, y) => this.#pointer(pointerTo(x, y), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }),
  };

  // The page's viewport as it reaches the screen, cut to `clip`, in device pixels.
  async screenshot({ clip }) {
    const shot = PNG.sync.read(Buffer.from(await this.#send('GET', '/screenshot'), 'base64'));
    const ratio = shot.width / this.#viewport.width;
    const [x, y] = [Math.round(clip.x * ratio), Math.round(clip.y * ratio)];
    const part = new PNG({ width: Math.round(clip.width * ratio), height: Math.round(clip.height * ratio) });
    PNG.bitblt(shot, part, x, y, part.width, part.height, 0, 0);
    return PNG.sync.write(part);
  }

  // The pages of a context share its one window, left blank for the next: closing the last
  // window would end the session.
  close() {
    return this.goto('about:blank');
  }
}

export async function launchWebKit() {
  return new WebKit();
}
