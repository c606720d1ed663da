// Loading, offline and install: the window with the first paint and unusable until the page's
// script has run; the engine as JavaScript without WebAssembly; a clear message where it fails to
// load; the game playing offline after one visit; through a new build, every load one build
// whole, and the game still offline; the cut faces holding every character the game draws.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { createHash } from 'node:crypto';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { browserName, launchBrowser, waitUntil } from './harness/browsers.mjs';
import { GamePage, site } from './harness/game.mjs';
import { serveSite } from './harness/site.mjs';
import { readPng, region } from './harness/pixels.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser?.close());

const withGame = (options, moves) => GamePage.with(options.browser ?? browser, options, moves);

// A guess goes in and is scored: the engine is there.
async function plays(game) {
  await game.guess('1234');
  assert.match((await game.read()).history[0], /^ *\d+: 1234 - /);
}

// The name of the one offline copy once it holds the page, or the files named.
async function copyHolding(files = ['']) {
  const names = await caches.keys();
  if (!navigator.serviceWorker.controller || names.length !== 1)
    return false;
  const stored = (await (await caches.open(names[0])).keys()).map((request) => new URL(request.url).pathname.slice(1));
  return files.every((file) => stored.includes(file)) && names[0];
}

// The engine two seconds in the making, as on a slow phone; or the page still arriving on a slow
// network, which draws the window before the script at its end has come.
const slowEngine = `const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = (...engine) => new Promise((later) => setTimeout(later, 2000)).then(() => instantiate(...engine));`;
const slowStarts = {
  'the engine slow to start': { prelude: slowEngine },
  'a slow network (Chromium: throttling)': { network: { download: 3000, latency: 300 } },
  'a slow network on a phone (Chromium: throttling)': { network: { download: 3000, latency: 300 }, screen: { width: 320, height: 568, scale: 2, touch: true } },
};
const controls = ['#txtRes', '#pButtons', '#memRes', '#Button1', '.menubar'];
for (const [name, options] of Object.entries(slowStarts)) {
  test(`${name}: until the engine is ready the window is drawn, says it is loading over no control, looks it, and takes nothing`,
    { skip: options.network && browserName !== 'chromium' && 'throttling is Chromium\'s' }, () =>
      withGame({ ...options, ready: false }, async (game) => {
        const early = await game.page.evaluate(() => ({
          shown: document.getElementById('window').getBoundingClientRect().height > 300,
          status: document.getElementById('status').textContent,
          title: document.title,
          inert: document.getElementById('body').inert,
        }));
        assert.deepEqual(early, { shown: true, status: '読み込み中…', title: 'Zarn-4桁', inert: true });
        const covered = await game.page.evaluate((controls) => {
          const line = document.getElementById('status').getBoundingClientRect();
          return controls.filter((selector) => {
            const box = document.querySelector(selector).getBoundingClientRect();
            return box.left < line.right && line.left < box.right && box.top < line.bottom && line.top < box.bottom;
          });
        }, controls);
        assert.deepEqual(covered, [], 'the controls the loading line covers');
        const pad = async () => {
          const { left, top, right, bottom } = await game.page.evaluate(() => document.getElementById('pButtons').getBoundingClientRect().toJSON());
          return region(readPng(await game.page.screenshot()), { left, top, right, bottom }, options.screen?.scale ?? 1);
        };
        const padEarly = await pad();
        await game.type('12');
        await game.ready();
        const seen = await game.read();
        assert.deepEqual([seen.entry, seen.focus], ['', 'txtRes']);
        assert.ok(!padEarly.equals(await pad()), 'the pad looks the same before the game takes a key as after');
        await plays(game);
      }));
}

// A copy of the page with scripts put into it, one inline and one from another origin: the
// page's policy runs neither, and the game plays.
test('a script put into a copy of the page, inline or from another origin, does not run', async () => {
  const folder = await fs.mkdtemp(path.join(os.tmpdir(), 'zarn-injected-'));
  const elsewhere = await fs.mkdtemp(path.join(os.tmpdir(), 'zarn-elsewhere-'));
  const other = await serveSite(elsewhere);
  try {
    await fs.cp(site, folder, { recursive: true });
    await fs.writeFile(path.join(elsewhere, 'taken.js'), "(window.zarnInjected ??= []).push('from another origin');");
    const page = path.join(folder, 'index.html');
    await fs.writeFile(page, String(await fs.readFile(page)).replace('</body>',
      `<script>(window.zarnInjected ??= []).push('inline');</script><script src="${other.url}/taken.js"></script></body>`));
    await withGame({ folder }, async (game) => {
      // Some engines tell of a refusal more than once.
      const refused = new Set();
      const heard = async () => {
        for (const line of await game.violations())
          refused.add(line);
        return refused.size >= 2;
      };
      await waitUntil(heard, { what: 'both scripts to be refused' });
      await plays(game);
      await heard();
      assert.equal(await game.page.evaluate(() => window.zarnInjected ?? null), null, 'a script put into the page ran');
      assert.deepEqual([...refused].map((line) => line.replace(/^script-src(-elem)? refused /, '').replace(other.url, 'elsewhere')).sort(),
        ['elsewhere/taken.js', 'inline'], 'what the policy refused');
    });
  } finally {
    other.close();
    await fs.rm(folder, { recursive: true, force: true });
    await fs.rm(elsewhere, { recursive: true, force: true });
  }
});

// Python's http.server, nginx and Apache as shipped send a text file's type with no charset.
test('a host that sends no charset: the game plays, and every text it links to reads right', () =>
  withGame({ serve: { charsets: false } }, async (game) => {
    await plays(game);
    const links = await game.page.evaluate(() => [...document.querySelectorAll('a[href$=".txt"]')].map((link) => link.getAttribute('href')));
    assert.ok(links.length >= 2, `the page links to ${links}`);
    for (const link of [...links, 'licences/FONTS-IPA.txt']) {
      await game.page.goto(`${game.server.url}/${link}`);
      const shown = await game.page.evaluate(() => document.body.textContent);
      const text = String(await fs.readFile(path.join(site, link))).replace(/^\ufeff/, '');
      assert.equal(shown.trim(), text.trim(), `${link} as the browser shows it`);
    }
  }));

test('without WebAssembly the engine comes as JavaScript, fetched only then', () =>
  withGame({ prelude: 'delete window.WebAssembly;' }, async (game) => {
    await plays(game);
    assert.ok(game.server.files.includes('/engine-js.mjs'));
    assert.ok(!game.server.files.some((file) => file.startsWith('/engine.')), 'the WebAssembly engine was fetched');
  }));

// The engine in the page, decoded by the browser or, without Uint8Array.fromBase64, by the page;
// and where a browser cannot inflate it, the engine as JavaScript.
const engineRoads = {
  'with WebAssembly the engine as JavaScript is never fetched': { fetched: false },
  'a browser without Uint8Array.fromBase64 decodes the engine in the page and plays':
    { prelude: 'delete Uint8Array.fromBase64;', fetched: false },
  'a browser that inflates nothing plays with the engine as JavaScript':
    { prelude: 'delete window.DecompressionStream;', fetched: true },
};
for (const [name, { prelude, fetched }] of Object.entries(engineRoads)) {
  test(name, () => withGame({ prelude }, async (game) => {
    await plays(game);
    assert.equal(game.server.files.includes('/engine-js.mjs'), fetched, 'the engine as JavaScript fetched');
  }));
}

const failures = {
  'a page cut short in the engine it carries': { serve: { damaged: true } },
  'without WebAssembly, the engine as JavaScript missing from the host':
    { serve: { refuse: ['/engine-js.mjs'] }, prelude: 'delete window.WebAssembly;' },
};
for (const [name, options] of Object.entries(failures)) {
  test(`${name}: a clear message in Japanese, never an endless loading`, () =>
    withGame({ ...options, ready: false }, async (game) => {
      const said = await game.waitFor(() => {
        const status = document.getElementById('status');
        return status.getAttribute('role') === 'alert' && status.textContent;
      }, 'the message');
      assert.equal(said, 'ゲームを読み込めませんでした。接続を確かめて、ページを再読み込みしてください。');
      assert.equal(await game.page.evaluate(() => document.getElementById('body').inert), true);
    }));
}

// By the folder's address or the page's own name; and a licence the player opened once the worker
// had taken over opens again.
test('after one visit the game plays with the host gone, by either address, and a licence opened opens again', () => withGame({}, async (game) => {
  await game.waitFor(copyHolding, 'the offline copy');
  await game.page.goto(`${game.server.url}/licences/FONTS.txt`);
  const licence = await game.page.evaluate(() => document.body.textContent);
  game.server.close();
  game.server.closeAllConnections();
  for (const page of ['/', '/index.html']) {
    await game.page.goto(`${game.server.url}${page}`);
    await game.ready();
    await plays(game);
  }
  await game.page.goto(`${game.server.url}/licences/FONTS.txt`);
  assert.equal(await game.page.evaluate(() => document.body.textContent), licence, 'the licence offline');
}));

// Two builds on one host, told apart as a player tells them: the second's page and script each
// add a word to the footer, and its engine gives another version in the version box. The second's
// worker knows its own files' digests and names its copy zarn-second.
const digestOf = (bytes) => `sha256-${createHash('sha256').update(bytes).digest('base64')}`;
const pageFile = (name) => (name === './' ? 'index.html' : name);

async function twoBuilds() {
  const folder = await fs.mkdtemp(path.join(os.tmpdir(), 'zarn-builds-'));
  const [first, second] = [path.join(folder, 'first'), path.join(folder, 'second')];
  await fs.cp(site, first, { recursive: true });
  await fs.cp(site, second, { recursive: true });
  const edit = async (name, change) => {
    const file = path.join(second, name);
    await fs.writeFile(file, change(String(await fs.readFile(file))));
  };
  const newVersion = (text) => text.replace(/Zarn Version [0-9.]+/g, (version) => version.replace(/[0-9]/g, '9'));
  // The engine holds its data deflated in base64 as WebAssembly in the page, and in base64 as
  // JavaScript.
  const newEngine = (data, unpack = (bytes) => bytes, pack = unpack) => {
    const bytes = unpack(Buffer.from(data, 'base64')).toString('latin1');
    return bytes.includes('Zarn Version') ? pack(Buffer.from(newVersion(bytes), 'latin1')).toString('base64') : data;
  };
  // The second's script is allowed by its own digest, as its build would write it.
  const allowScript = (page) => page.replace(/(script-src 'self' )'sha256-[^']+'/,
    (allowed, opening) => `${opening}'${digestOf(/<script type="module">([^]*?)<\/script>/.exec(page)[1])}'`);
  await edit('index.html', (page) => allowScript(page
    .replace(/<footer[^>]*>/, (footer) => `${footer}\n  (page 2) ·`)
    .replace('<script type="module">', (script) => `${script}document.querySelector('footer').append(' (script 2)');`)
    .replace(/(<script id="engine"[^>]*>)([^<]*)/, (element, opening, data) =>
      `${opening}${newEngine(data, zlib.inflateSync, zlib.deflateSync)}`)));
  await edit('licences/FONTS.txt', (text) => `${text}(build 2)\n`);
  await edit('engine-js.mjs', (engine) => engine.replace(/"([A-Za-z0-9+/]{16,}={0,2})"/g, (quoted, data) => `"${newEngine(data)}"`));
  const files = {};
  let worker = String(await fs.readFile(path.join(second, 'sw.js'))).replace(/zarn-[0-9a-f]{16}/, 'zarn-second');
  for (const [, name, digest] of worker.matchAll(/["']([^"']+)["']: ?["'](sha256-[^"']+)["']/g)) {
    files[name] = await Promise.all([first, second].map(async (build) => digestOf(await fs.readFile(path.join(build, pageFile(name))))));
    worker = worker.replace(digest, files[name][1]);
  }
  await fs.writeFile(path.join(second, 'sw.js'), worker);
  return { folder, first, second, files };
}

// What build each part of the page came from: the page, its script and its engine.
async function buildsSeen(game) {
  const footer = await game.page.evaluate(() => document.querySelector('footer').textContent);
  await game.menu('a');
  const { box } = await game.read();
  await game.press('Enter');
  return { page: footer.includes('(page 2)') ? 2 : 1, script: footer.includes('(script 2)') ? 2 : 1, engine: /9\.99/.test(box) ? 2 : 1 };
}

// Every copy's files, each with its digest.
const copies = () => caches.keys().then((names) => Promise.all(names.map(async (name) => {
  const cache = await caches.open(name);
  const files = await Promise.all((await cache.keys()).map(async (request) => {
    const bytes = await (await cache.match(request)).arrayBuffer();
    const digest = btoa(String.fromCharCode(...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))));
    return [new URL(request.url).pathname.slice(1) || './', `sha256-${digest}`];
  }));
  return { name, files };
})));

// No copy holds files of two builds, or a file of no build.
async function assertCopiesWhole(game, builds) {
  for (const { name, files } of await game.page.evaluate(copies)) {
    const of = (build) => files.filter(([file, digest]) => builds.files[file]?.[build] !== digest).map(([file]) => file);
    assert.ok(of(0).length === 0 || of(1).length === 0,
      `the copy ${name} mixes builds: ${of(1).join(' ')} of the first, ${of(0).join(' ')} of the second`);
  }
}

// Loaded, or told the player it could not load.
const settled = () => !document.getElementById('body').inert
  || document.getElementById('status').getAttribute('role') === 'alert';

// A later visit once every page of the old build has gone, as many times as the browser takes
// to let the old page go. Just after a new build's worker has come, Chromium at times sends a
// visit's first requests past the offline copy, which fail offline: the page asks for a reload,
// and the player reloads.
async function visitUntil(game, build) {
  return waitUntil(async () => {
    await game.page.goto('about:blank');
    await game.page.goto(`${game.server.url}/`);
    await game.waitFor(settled, 'the page to load or to say it could not');
    if (await game.page.evaluate(() => document.getElementById('body').inert))
      return false;
    await game.ready();
    return (await buildsSeen(game)).page === build;
  }, { what: `a visit to build ${build}` });
}

const waitingWorker = () => navigator.serviceWorker.getRegistration().then((registration) => registration?.waiting?.state === 'installed');

// The same updates in a browser with WebAssembly, without it, and where the system has no Japanese
// face, so that the cut faces are used.
const noJapaneseFonts = path.join(os.tmpdir(), `zarn-fonts-${process.pid}.conf`);
const players = {
  'with WebAssembly': { uses: [] },
  'without WebAssembly': { prelude: 'delete window.WebAssembly;', uses: ['engine-js.mjs'] },
  'without Japanese fonts': { fonts: true, uses: ['zarn-gothic.woff2'] },
};

// A browser on a system with Latin faces alone.
async function browserWithoutJapaneseFonts(folder) {
  await fs.writeFile(noJapaneseFonts, '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
    + `  <dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>${folder}/fontconfig</cachedir>\n</fontconfig>\n`);
  return launchBrowser(browserName, { env: { FONTCONFIG_FILE: noJapaneseFonts } });
}

async function withBuilds(player, moves) {
  const builds = await twoBuilds();
  const own = player.fonts && await browserWithoutJapaneseFonts(builds.folder);
  try {
    await GamePage.with(own || browser, { folder: builds.first, prelude: player.prelude ?? '' }, async (game) => {
      await game.waitFor(copyHolding, `the first copy, with ${player.uses}`, ['', ...player.uses]);
      await moves(game, builds);
    });
  } finally {
    await own?.close();
    await fs.rm(builds.folder, { recursive: true });
  }
}

for (const [name, player] of Object.entries(players)) {
  // WebKit's driver runs a script before the page's through the page's address, which the offline
  // copy serves without; and it keeps one fontconfig.
  const skip = browserName === 'webkit' && (player.prelude || player.fonts) && 'not in WebKit\'s driver';
  test(`${name}: a reload after a new build shows the old build whole, and its copy keeps no file of the new`, { skip }, () =>
    withBuilds(player, async (game, builds) => {
      game.server.folder = builds.second;
      for (let reload = 0; reload < 2; ++reload) {
        await game.page.goto(`${game.server.url}/`);
        await game.ready();
        assert.deepEqual(await buildsSeen(game), { page: 1, script: 1, engine: 1 });
        // A file the old copy does not hold yet, as the footer's link asks for it.
        const licence = await game.page.evaluate(() => fetch('licences/FONTS.txt').then((response) => response.text()).catch(() => ''));
        assert.doesNotMatch(licence, /build 2/, 'a page of the old build was given a file of the new');
        await assertCopiesWhole(game, builds);
      }
    }));

  test(`${name}: a new build installed in the background, then offline, plays whole from its copy`, { skip }, () =>
    withBuilds(player, async (game, builds) => {
      game.server.folder = builds.second;
      await game.page.goto(`${game.server.url}/`);
      await game.ready();
      await game.waitFor(waitingWorker, 'the second build\'s worker');
      game.server.close();
      game.server.closeAllConnections();
      await visitUntil(game, 2);
      assert.deepEqual(await buildsSeen(game), { page: 2, script: 2, engine: 2 });
      await plays(game);
      const left = await game.page.evaluate(copies);
      assert.deepEqual(left.map((copy) => copy.name), ['zarn-second'], 'the old copy is still there');
      for (const file of player.uses)
        assert.ok(left[0].files.some(([stored]) => stored === file), `the new copy has no ${file}`);
      await assertCopiesWhole(game, builds);
    }));
}

// The window's first characters come in the page, cut from the window's face: no round trip
// more before its text shows.
test('without Japanese fonts, the window\'s text is drawn in its cut face as soon as the game is ready',
  { skip: browserName === 'webkit' && 'WebKit\'s driver keeps one fontconfig' }, async () => {
    const folder = await fs.mkdtemp(path.join(os.tmpdir(), 'zarn-fonts-'));
    const own = await browserWithoutJapaneseFonts(folder);
    try {
      await withGame({ browser: own }, async (game) => {
        const drawn = await game.page.evaluate(async () => {
          const text = [...document.querySelectorAll('#caption, #pButtons > button, .menubar > li > [role="menuitem"]')]
            .map((control) => control.textContent).join('');
          const font = getComputedStyle(document.getElementById('caption')).font;
          // Firefox loads a face the page carries a moment after the text first asks for it.
          const faces = await document.fonts.load(font, text);
          return document.fonts.check(font, text) && faces.length > 0
            && faces.every((face) => face.family.replace(/"/g, '') === 'Zarn PGothic');
        });
        assert.ok(drawn, 'the window\'s text waits for a face');
        assert.deepEqual(game.server.files.filter((file) => file.includes('pgothic')), [], 'the window\'s face was fetched for its first paint');
      });
    } finally {
      await own.close();
      await fs.rm(folder, { recursive: true });
    }
  });

// The field's face comes in two cuts: what the history shows, digits among them, and the rest of
// ASCII, which a player fetches only by typing one of them into the field.
test('without Japanese fonts, a letter typed into the field is drawn in its face, fetched only then',
  { skip: browserName === 'webkit' && 'WebKit\'s driver keeps one fontconfig' }, async () => {
    const folder = await fs.mkdtemp(path.join(os.tmpdir(), 'zarn-fonts-'));
    const own = await browserWithoutJapaneseFonts(folder);
    // Each character loads a cut of the field's face.
    const drawnInField = (text) => Promise.all([...text].map((character) =>
      document.fonts.load(getComputedStyle(document.getElementById('txtRes')).font, character)))
      .then((loaded) => loaded.every((faces) => faces.some((face) => face.family.replace(/"/g, '') === 'Zarn Gothic')));
    try {
      await withGame({ browser: own }, async (game) => {
        await game.guess('1234');
        assert.ok(await game.page.evaluate(drawnInField, '1234'), 'the digits in the field\'s face');
        assert.ok(!game.server.files.includes('/zarn-gothic-typed.woff2'), 'the typed letters\' cut was fetched for digits');
        await game.type('x!');
        assert.ok(await game.page.evaluate(drawnInField, 'x!'), 'the letters in the field\'s face');
        assert.ok(game.server.files.includes('/zarn-gothic-typed.woff2'));
      });
    } finally {
      await own.close();
      await fs.rm(folder, { recursive: true });
    }
  });

// Each character the page draws, in the face its control is drawn in, that the Zarn face there
// has no cut for: what a player without Japanese fonts would see as a blank box. The status's
// message for an engine that failed to load counts as drawn; what a browser running scripts holds
// in noscript as plain text does not.
function unheld() {
  const held = (family, code) => [...document.fonts]
    .filter((face) => face.family.replace(/"/g, '') === family)
    .some((face) => face.unicodeRange.split(/,\s*/).some((range) => {
      const [first, last = first] = range.replace(/^U\+/i, '').split('-').map((hex) => parseInt(hex, 16));
      return code >= first && code <= last;
    }));
  const texts = [[document.getElementById('status'), document.getElementById('status').dataset.failed]];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (!node.parentElement.closest('script, style, noscript'))
      texts.push([node.parentElement, node.textContent]);
  }
  const missing = new Set();
  for (const [control, text] of texts) {
    const family = /Zarn P?Gothic/.exec(getComputedStyle(control).fontFamily)?.[0];
    for (const character of text.replace(/\s/g, ''))
      if (!family || !held(family, character.codePointAt(0)))
        missing.add(`${character} in ${control.id || control.localName}`);
  }
  return [...missing];
}

test('every character the game can draw has a cut face, in the face of its control', async () => {
  const clock = 1760000000000;
  const secret = await GamePage.secret(browser, clock);
  await withGame({ clock }, async (game) => {
    const missing = new Set();
    const look = async () => (await game.page.evaluate(unheld)).forEach((character) => missing.add(character));
    await look();
    for (const digits of ['3', '5', '4']) {
      await game.menu('s', 'p', digits);
      await game.guess('1');
      await look();
      await game.press('Enter');
    }
    await game.guess(secret === '1234' ? '4321' : '1234');
    await game.guess(secret);
    await look();
    await game.menu('a');
    await look();
    await game.press('Enter');
    await game.menu('g', 'n');
    await game.menu('g', 'd');
    await look();
    await game.menu('g', 'x');
    await look();
    assert.deepEqual([...missing], []);
  });
});

test('a new build the host cannot give whole is not taken: the old build still plays offline', () =>
  withBuilds(players['with WebAssembly'], async (game, builds) => {
    game.server.folder = builds.second;
    game.server.refuse = ['/manifest.webmanifest'];
    await game.page.goto(`${game.server.url}/`);
    await game.ready();
    // The browser gives up on the new worker.
    await game.waitFor(() => navigator.serviceWorker.getRegistration().then((registration) =>
      !registration.installing && !registration.waiting), 'the second build\'s worker to fail');
    game.server.close();
    game.server.closeAllConnections();
    await game.page.goto('about:blank');
    await game.page.goto(`${game.server.url}/`);
    await game.ready();
    assert.deepEqual(await buildsSeen(game), { page: 1, script: 1, engine: 1 });
    await plays(game);
  }));

// What a phone puts on its home screen: the manifest's icons as drawn for the site.
test('each icon the manifest names is drawn at the size it gives, a maskable one on a full background', async () => {
  const manifest = JSON.parse(await fs.readFile(path.join(site, 'manifest.webmanifest')));
  const drawn = {};
  for (const icon of manifest.icons) {
    const png = drawn[icon.src] = readPng(await fs.readFile(path.join(site, icon.src)));
    assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
    if (icon.purpose === 'maskable')
      assert.ok(png.data.every((value, at) => at % 4 !== 3 || value === 255), `${icon.src} has a pixel not opaque`);
  }
  // A maskable icon holds the same 32 x 32 picture within its circle, scaled by a whole number.
  for (const icon of manifest.icons.filter(({ purpose }) => purpose === 'maskable')) {
    const [masked, whole] = [drawn[icon.src], drawn[icon.src.replace('maskable-', '')]];
    const [inner, side] = [Math.floor(masked.width * 9 / 16 / 32) * 32, masked.width];
    const pixel = (png, x, y) => png.data.readUInt32BE(4 * (y * png.width + x));
    for (let y = 0; y < 32; ++y) {
      for (let x = 0; x < 32; ++x) {
        const expected = pixel(whole, x * side / 32, y * side / 32);
        if ((expected & 0xFF) === 255) {
          const at = (side - inner) / 2;
          assert.equal(pixel(masked, at + x * inner / 32, at + y * inner / 32), expected, `${icon.src} at (${x}, ${y}) of the picture`);
        }
      }
    }
  }
});

test('the page installs as an app', { skip: browserName !== 'chromium' && 'only Chromium tells' }, () =>
  withGame({}, async (game) => {
    await game.waitFor(copyHolding, 'the offline copy');
    const devtools = await game.page.devtools();
    const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
    // The test's fresh browser context is a private one, where nothing installs.
    assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== 'in-incognito'), []);
  }));
