// What a screen reader gets, read from the tree the browser hands it: every control once, where
// it is drawn, with the name, role and state the desktop gives; the box as a dialog; the history's
// lines through one polite live region; the focus going round by Tab and out to the page.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { browserName, launchBrowser, waitUntil } from './harness/browsers.mjs';
import { GamePage } from './harness/game.mjs';
import { listenToReader, readerTree } from './harness/reader.mjs';

let browser;
let reader;
before(async () => {
  if (browserName !== 'chromium')
    reader = await listenToReader();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  reader?.stop();
});

const withGame = (moves) => GamePage.with(browser, {}, moves);

const controls = new Set(['menu bar', 'menu', 'menu item', 'radio menu item', 'text field', 'group', 'button', 'link', 'dialog', 'list']);
const seen = async (game) => (await readerTree(game.page)).filter((node) => controls.has(node.role));
const line = (node) => [node.role, node.name, ...node.states.filter((state) => state !== 'focused').sort()].filter(Boolean).join(' ');
// The keys as a reader names them, written out here, as this test is their oracle.
const keys = ['数字 0', '数字 1', '数字 2', '数字 3', '数字 4', '数字 5', '数字 6', '数字 7', '数字 8', '数字 9', 'C 入力を消去', 'BS 一文字消去', '予想を確定'];

test('each control is there once, in reading order, named as on the desktop', () => withGame(async (game) => {
  const tree = await readerTree(game.page);
  assert.equal(tree[0].name, 'Zarn-4桁', 'the page\'s name is the caption');
  assert.deepEqual(tree.filter((node) => node.role === 'heading').map((node) => node.name), ['Zarn-4桁'], 'the page\'s headings');
  assert.deepEqual(await game.page.evaluate(() => [...document.querySelectorAll('h1, h2, h3, h4, h5, h6')]
    .filter((heading) => heading.checkVisibility()).map((heading) => heading.tagName)), ['H1']);
  assert.deepEqual((await seen(game)).map(line), [
    // The bar unnamed, or a reader reading from the top goes round it for ever.
    'group Zarn-4桁', 'menu bar', 'menu item ゲーム(G)', 'menu item 設定(S)', 'menu item バージョン情報(A)',
    'text field 予想の入力欄', 'group 数字キー', ...keys.map((key) => `button ${key}`),
    // WebKit hands a reader an empty list as a panel.
    `${browserName === 'webkit' ? 'group' : 'list'} 予想の履歴`, 'button 新ゲーム',
    'link ライセンス (MIT)', 'link フォント',
  ]);
}));

test('an ended game: the field, the keys and 降参 are reported unavailable, the rest is not', () => withGame(async (game) => {
  await game.menu('g', 'd');
  await game.press('g', 'Alt');
  const states = Object.fromEntries((await seen(game)).map((node) => [node.name, node.states.includes('disabled')]));
  assert.deepEqual(states, {
    ...states,
    予想の入力欄: true, ...Object.fromEntries(keys.map((key) => [key, true])), '降参(D)': true,
    '新ゲーム(N)': false, 予想の履歴: false, 新ゲーム: false,
  });
}));

// Each menu is named by its item, and each item of the bar gives its access key.
test('the menus are named, and the bar\'s items give their access keys', () => withGame(async (game) => {
  const told = async () => (await seen(game)).filter((node) => ['menu', 'menu item'].includes(node.role))
    .map((node) => [node.role, node.name, node.shortcuts].filter(Boolean).join(' '));
  await game.menu('s', 'ArrowRight');
  const withSettings = await told();
  await game.press('Escape');
  await game.press('Escape');
  await game.waitFor(() => document.getElementById('K2').nextElementSibling.hidden, 'the 設定 menu to close');
  await game.menu('g');
  const withGameMenu = await told();
  const menus = (lines) => lines.filter((line) => !line.startsWith('menu item'));
  assert.deepEqual(menus(withSettings), ['menu 設定(S)', 'menu 桁数(P)']);
  assert.deepEqual(menus(withGameMenu), ['menu ゲーム(G)']);
  assert.deepEqual(withGameMenu.filter((line) => /Alt/.test(line)),
    ['menu item ゲーム(G) Alt+G', 'menu item 設定(S) Alt+S', 'menu item バージョン情報(A) Alt+A']);
}));

test('the digit counts are radio items, the one in force checked', () => withGame(async (game) => {
  await game.menu('s', 'p', '5');
  await game.menu('s', 'p');
  const items = (await seen(game)).filter((node) => node.role === 'radio menu item').map(line);
  assert.deepEqual(items, ['radio menu item ３桁(3)', 'radio menu item ４桁(4)', 'radio menu item ５桁(5) checked']);
}));

// Its text reaches a reader twice, as OK's description and from its own region, and no reader
// takes both: Orca in Firefox says the description, in Chromium the region. The dialog's own
// description would be a third, said as well by a reader that names the dialog it enters.
test('the box is a modal dialog titled Zarn, its text OK\'s description alone, the focus on OK', () => withGame(async (game) => {
  await game.guess('12');
  const tree = await readerTree(game.page);
  const dialog = tree.find((node) => node.role === 'dialog');
  assert.deepEqual([dialog?.name, dialog?.states.includes('modal')], ['Zarn', true]);
  assert.deepEqual(tree.filter((node) => node.description).map((node) => [node.role, node.name, node.description]),
    [['button', 'OK', '4桁の数値を入れてください']]);
  assert.deepEqual((await seen(game)).filter((node) => node.states.includes('focused')).map(line), ['button OK']);
}));

// The lines as text a reader walks, one by one and in order, from the newest: with the arrows
// where the history has the focus, and reading the page from the top.
test('the history\'s lines are text a reader walks, the newest first', () => withGame(async (game) => {
  await game.guess('1234');
  await game.guess('5678');
  await game.menu('g', 'd');
  const tree = await readerTree(game.page);
  const from = tree.findIndex((node) => node.name === '予想の履歴');
  const to = tree.findIndex((node, index) => index > from && node.role === 'button');
  // Chromium gives a line's text as its own node, AT-SPI as the list item's text.
  const lines = tree.slice(from + 1, to).map((node) => (browserName === 'chromium' ? node.role === 'StaticText' && node.name : node.role === 'list item' && node.text)).filter(Boolean);
  const { history } = await game.read();
  assert.equal(history.length, 3);
  assert.deepEqual(lines.map((text) => text.trim()), history.map((text) => text.trim()));
}));

// The newest line is the history's one stop: a reader says it on the way in, and walks on to the
// older lines from there. Without lines, the history itself is the stop.
test('Tab into the history lands on its newest line, inside the list', () => withGame(async (game) => {
  const focused = () => game.page.evaluate(() => [document.activeElement.localName, document.activeElement.parentElement.id,
    document.activeElement.textContent]);
  await game.press('Tab');
  assert.deepEqual((await focused()).slice(0, 1), ['ol'], 'Tab into the empty history');
  await game.press('Tab', 'Shift');
  await game.guess('1234');
  await game.guess('5678');
  await game.press('Tab');
  const { history } = await game.read();
  assert.deepEqual(await focused(), ['li', 'memRes', history[0]]);
  const told = (await readerTree(game.page)).filter((one) => one.states.includes('focused') && one.role !== 'document');
  assert.deepEqual(told.map((one) => one.role), [browserName === 'chromium' ? 'listitem' : 'list item'], 'what a reader is told has the focus');
  await game.press('Tab');
  assert.equal((await game.read()).focus, 'Button1');
  await game.press('Tab', 'Shift');
  assert.deepEqual(await focused(), ['li', 'memRes', history[0]], 'Shift+Tab back into the history');
}));

// A reader walking the history moves its caret from line to line, and the focus leaves the line
// Tab gave it; Shift+Tab leaves the history from wherever the caret is.
for (const line of ['its newest line', 'an older line']) {
  test(`Shift+Tab with a reader's caret on ${line} of the history reaches the entry field in one press`, () => withGame(async (game) => {
    for (const guess of ['1234', '5678', '9012'])
      await game.guess(guess);
    await game.press('Tab');
    await game.page.evaluate((older) => {
      const lines = document.getElementById('memRes').children;
      document.activeElement.blur();
      getSelection().collapse((older ? lines[2] : lines[0]).firstChild, 3);
    }, line !== 'its newest line');
    await game.press('Tab', 'Shift');
    assert.equal((await game.read()).focus, 'txtRes');
    await game.press('Tab');
    assert.deepEqual(await game.page.evaluate(() => document.activeElement.textContent), (await game.read()).history[0],
      'Tab back in lands on the newest line');
  }));
}

test('a digit count chosen, or a new game from the menu, is said once by the caption', () => withGame(async (game) => {
  await game.menu('s', 'p', '3');
  assert.deepEqual((await game.read()).heard, ['Zarn-3桁']);
  await game.menu('g', 'n');
  assert.deepEqual((await game.read()).heard, ['Zarn-3桁', 'Zarn-3桁']);
}));

// Closed first, the submenu takes the focus with it, and the reader takes 桁数(P) back silently.
test('Escape in the digit counts names 桁数(P): the focus is there before the submenu goes', () => withGame(async (game) => {
  await game.menu('s', 'p');
  await game.page.evaluate(() => {
    const submenu = document.getElementById('menK3').closest('[role="menu"]');
    document.getElementById('KP1').addEventListener('focus', () => { window.zarnHiddenAtFocus = submenu.hidden; });
  });
  await game.press('Escape');
  assert.equal(await game.page.evaluate(() => window.zarnHiddenAtFocus), false, 'the submenu had gone before 桁数(P) took the focus');
  assert.equal((await game.read()).focus, 'KP1');
}));

// Told the other way round, Orca looks for its place itself, finds the field that already has the
// focus, and says nothing of it.
test('as the box closes, the reader is told where the focus went before it is told the box has gone',
  { skip: browserName === 'chromium' && 'Chromium tells a test no reader events' }, () => withGame(async (game) => {
    await game.guess('12');
    await game.waitFor(() => document.getElementById('box').open, 'the box');
    const fieldFocused = (event) => event.type === 'object:state-changed:focused' && event.detail === 1
      && event.source?.name === '予想の入力欄';
    const boxGone = (event) => event.type.startsWith('object:children-changed:remove') && event.child?.role === 'dialog';
    const from = reader.told.length;
    await game.press('Enter');
    const told = await waitUntil(() => {
      const since = reader.told.slice(from);
      return since.some(fieldFocused) && since.some(boxGone) && since;
    }, { what: 'the reader to be told of the focus and of the box' });
    assert.ok(told.findIndex(fieldFocused) < told.findIndex(boxGone),
      `the box was gone before the focus was in the field, so Orca says nothing of it: ${JSON.stringify(told)}`);
  }));

test('each new line is given once to the one polite live region', () => withGame(async (game) => {
  await game.guess('1234');
  await game.menu('g', 'd');
  const regions = (await readerTree(game.page)).filter((node) => node.states.some((state) => state.startsWith('live')));
  assert.ok(regions.length > 0 && regions.every((node) => node.states.includes('live polite')), JSON.stringify(regions));
  const { heard, history } = await game.read();
  assert.deepEqual(heard, [...history].reverse().map((text) => text.trim()));
  assert.equal(await game.page.evaluate(() => document.querySelectorAll('[aria-live="polite"]').length), 1);
}));

test('Tab goes round the window\'s controls, out to the page, and back, as the reader hears the focus', () => withGame(async (game) => {
  const focused = async () => (await seen(game)).filter((node) => node.states.includes('focused')).map((node) => node.name);
  const heard = [await focused()];
  for (const back of [false, false, false, true, true, true]) {
    await game.press('Tab', ...(back ? ['Shift'] : []));
    heard.push(await focused());
  }
  assert.deepEqual(heard.flat(), ['予想の入力欄', '予想の履歴', '新ゲーム', 'ライセンス (MIT)', '新ゲーム', '予想の履歴', '予想の入力欄']);
}));
