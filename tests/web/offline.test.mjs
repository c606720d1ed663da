// Loading, offline and install: the window with the first paint and unusable until the rules
// have loaded; the rules as JavaScript without WebAssembly; a clear message where they fail to
// load; the game playing offline after one visit; a new build replacing the copy whole.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { browserName, launchBrowser, waitUntil } from './harness/browsers.mjs';
import { Game, site } from './harness/game.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser?.close());

async function withGame(options, moves) {
  const game = await Game.open(browser, options);
  try {
    await moves(game);
  } finally {
    await game.close();
  }
}

// A guess goes in and is scored: the rules are there.
async function plays(game) {
  await game.guess('1234');
  assert.match((await game.read()).history[0], /^ 1: 1234 - /);
}

// The name of the one offline copy once it holds the page and its rules.
async function copyKept() {
  const names = await caches.keys();
  if (!navigator.serviceWorker.controller || names.length !== 1)
    return false;
  const kept = (await (await caches.open(names[0])).keys()).map((request) => new URL(request.url).pathname);
  return ['/', '/main.js', '/rules.mjs', '/rules.wasm'].every((file) => kept.includes(file)) && names[0];
}

test('until the rules have loaded the window is drawn, says it is loading, and takes nothing typed', () =>
  withGame({ serve: { slowly: true }, ready: false }, async (game) => {
    const early = await game.page.evaluate(() => ({
      shown: document.getElementById('window').getBoundingClientRect().height > 300,
      status: document.getElementById('status').textContent,
      title: document.title,
      inert: document.getElementById('body').inert,
    }));
    assert.deepEqual(early, { shown: true, status: '読み込み中…', title: 'Zarn-4桁', inert: true });
    await game.type('12');
    await game.ready();
    const seen = await game.read();
    assert.deepEqual([seen.entry, seen.focus], ['', 'txtRes']);
    await plays(game);
  }));

test('without WebAssembly the rules come as JavaScript, fetched only then', () =>
  withGame({ prelude: 'delete window.WebAssembly;' }, async (game) => {
    await plays(game);
    assert.ok(game.server.files.includes('/rules-js.mjs'));
    assert.ok(!game.server.files.some((file) => file.startsWith('/rules.')), 'the WebAssembly rules were fetched');
  }));

test('with WebAssembly the JavaScript rules are never fetched', () => withGame({}, async (game) => {
  await plays(game);
  assert.ok(!game.server.files.includes('/rules-js.mjs'));
}));

const failures = {
  'a download cut short': { damaged: true },
  'rules missing from the host': { refuse: ['/rules.mjs'] },
};
for (const [name, serve] of Object.entries(failures)) {
  test(`${name}: a clear message in Japanese, never an endless loading`, () =>
    withGame({ serve, ready: false }, async (game) => {
      const said = await game.waitFor(() => {
        const status = document.getElementById('status');
        return status.getAttribute('role') === 'alert' && status.textContent;
      }, 'the message');
      assert.equal(said, 'ゲームを読み込めませんでした。接続を確かめて、ページを再読み込みしてください。');
      assert.equal(await game.page.evaluate(() => document.getElementById('body').inert), true);
    }));
}

test('after one visit the game plays with the host gone', () => withGame({}, async (game) => {
  await game.waitFor(copyKept, 'the offline copy');
  game.server.close();
  game.server.closeAllConnections();
  await game.page.goto(`${game.server.url}/`);
  await game.ready();
  await plays(game);
}));

// Two builds on one host: the second differs in its page and the name of its copy.
async function twoBuilds() {
  const folder = await fs.mkdtemp(path.join(os.tmpdir(), 'zarn-builds-'));
  const [first, second] = [path.join(folder, 'first'), path.join(folder, 'second')];
  await fs.cp(site, first, { recursive: true });
  await fs.cp(site, second, { recursive: true });
  const page = path.join(second, 'index.html');
  await fs.writeFile(page, String(await fs.readFile(page)).replace('<main>', '<main data-build="second">'));
  const worker = path.join(second, 'sw.js');
  await fs.writeFile(worker, String(await fs.readFile(worker)).replace(/zarn-[0-9a-f]{16}/, 'zarn-second'));
  return { folder, first, second };
}

test('a new build replaces the offline copy whole, once no page of the old one is open', async () => {
  const builds = await twoBuilds();
  try {
    await withGame({ folder: builds.first }, async (game) => {
      const firstCopy = await game.waitFor(copyKept, 'the first copy');
      game.server.folder = builds.second;
      await game.page.goto(`${game.server.url}/`);
      await game.ready();
      assert.equal(await game.page.evaluate(() => document.querySelector('main').dataset.build ?? 'first'), 'first',
        'an open page of the old build changed under the player');
      await game.waitFor(() => navigator.serviceWorker.getRegistration().then((registration) => registration?.waiting?.state === 'installed'),
        'the second build\'s worker');
      // A later visit, once the old page has gone: the browser takes its time to let it go.
      await waitUntil(async () => {
        await game.page.goto('about:blank');
        await game.page.goto(`${game.server.url}/`);
        await game.ready();
        return game.page.evaluate(() => document.querySelector('main').dataset.build === 'second');
      }, { what: 'a visit to the second build' });
      assert.equal(await game.waitFor(copyKept, 'the second copy'), 'zarn-second');
      assert.notEqual(firstCopy, 'zarn-second');
      await plays(game);
    });
  } finally {
    await fs.rm(builds.folder, { recursive: true });
  }
});

test('the page installs as an app', { skip: browserName !== 'chromium' && 'only Chromium tells' }, () =>
  withGame({}, async (game) => {
    await game.waitFor(copyKept, 'the offline copy');
    const devtools = await game.page.devtools();
    const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
    // The test's fresh browser context is a private one, where nothing installs.
    assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== 'in-incognito'), []);
  }));
