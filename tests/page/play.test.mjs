// Playing the page as on the desktop: each behaviour of the window, by keyboard, key pad, menus
// and mouse, in the browser of ZARN_BROWSER.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { browserName, launchBrowser } from './harness/browsers.mjs';
import { engineChoice } from './harness/engine.mjs';
import { GamePage, site } from './harness/game.mjs';

const clock = 1760000000000;
let browser;
let secret;
let secretOfThree;

before(async () => {
  browser = await launchBrowser();
  secret = await GamePage.secret(browser, clock);
  secretOfThree = await GamePage.secret(browser, clock, 3);
});

after(() => browser?.close());

// A game on a page of its own, with the clock held still; whatever else happens, the console
// stays quiet.
const play = (moves, options = {}) => GamePage.with(browser, { clock, ...options }, async (game) => {
  await moves(game);
  assert.deepEqual(game.page.console, [], 'the browser\'s console');
});

// Each road, and where it leaves the focus once the game is solved: off the disabled field, or on
// the history, where the pad puts it.
const roads = {
  'typed and Enter': (game, entry) => game.guess(entry),
  'key pad and ↓': async (game, entry) => {
    for (const digit of entry)
      await game.pressKey(digit);
    await game.pressKey('↓');
  },
};

for (const [road, submit] of Object.entries(roads)) {
  test(`${road}: a guess is scored on top, and the solving one ends the game`, () => play(async (game) => {
    const wrong = secret === '1234' ? '4321' : '1234';
    await submit(game, wrong);
    let seen = await game.read();
    assert.match(seen.history[0], new RegExp(`^ 1: ${wrong} - \\d ヒット/ \\d ブロー$`));
    assert.equal(seen.entry, '');
    await submit(game, secret);
    seen = await game.read();
    assert.deepEqual(seen.history.slice(0, 2), [` 2: ${secret} - 正解です。`, seen.history[1]]);
    assert.equal(seen.over, true, 'the entry field still takes guesses');
    assert.equal(seen.focus, road === 'key pad and ↓' ? 'memRes' : 'body', 'the focus once the game is solved');
    assert.equal(seen.entry, '');
    assert.deepEqual(seen.heard, seen.history.slice(0, 2).reverse().map((line) => line.trim()), 'what a screen reader heard');
  }));
}

test('the key pad edits the end of the entry, never takes the focus, and hands it to the history', () => play(async (game) => {
  await game.type('12');
  await game.press('Home');
  await game.page.evaluate(() => {
    window.zarnFocused = [];
    document.addEventListener('focusin', (event) => window.zarnFocused.push(event.target.id || event.target.textContent));
  });
  const steps = [['3', '123'], ['BS', '12'], ['BS', '1'], ['BS', ''], ['BS', ''], ['5', '5'], ['C', ''], ['C', '']];
  for (const [caption, entry] of steps) {
    await game.pressKey(caption);
    const seen = await game.read();
    assert.equal(seen.entry, entry, `after ${caption}`);
    assert.equal(seen.focus, 'memRes', `the focus after ${caption}`);
  }
  await game.type('9');
  assert.equal((await game.read()).entry, '', 'typing went into the history');
  const focused = await game.page.evaluate(() => window.zarnFocused.filter((name) => name !== 'memRes'));
  assert.deepEqual(focused, [], 'the focus went through these keys');
}));

// An input method takes Enter to end its composition, or gives it as key 229 before it knows.
test('an input method\'s Enter submits nothing', () => play(async (game) => {
  await game.type('1234');
  await game.page.evaluate(() => {
    const entry = document.getElementById('txtRes');
    for (const init of [{ isComposing: true }, { keyCode: 229 }]) {
      for (const type of ['keydown', 'keyup'])
        entry.dispatchEvent(new KeyboardEvent(type, { key: 'Enter', bubbles: true, ...init }));
    }
  });
  const seen = await game.read();
  assert.deepEqual([seen.history.length, seen.box, seen.entry], [0, null, '1234']);
}));

// Each road an entry takes to the engine, and what the page hands it whole: any length, a NUL,
// a character beyond the BMP. Which entries the engine refuses is the engine's tests' to hold.
const paste = (text) => async (game) => {
  await game.page.evaluate((text) => { document.getElementById('txtRes').value = text; }, text);
  await game.press('Enter');
};
// With where the focus is once the box has closed: the pad's ↓ hands it to the history.
const rejected = {
  'three digits': [(game) => game.guess('123'), 'txtRes'],
  'nothing': [(game) => game.press('Enter'), 'txtRes'],
  'nothing by ↓': [(game) => game.pressKey('↓'), 'memRes'],
  'five keys of the pad': [async (game) => {
    for (const digit of '12345')
      await game.pressKey(digit);
    await game.pressKey('↓');
  }, 'memRes'],
  'a pasted megabyte': [paste('7'.repeat(1 << 20)), 'txtRes'],
  'a pasted NUL after four digits': [paste('1234\u0000'), 'txtRes'],
  'a pasted emoji': [paste('12😀'), 'txtRes'],
};

for (const [name, [enter, focusAfterBox]] of Object.entries(rejected)) {
  test(`rejected, ${name}: the box says so, the field empties, the turn stays, and the focus goes to ${focusAfterBox}`, () => play(async (game) => {
    await game.guess(secret === '5555' ? '6666' : '5555');
    await enter(game);
    const seen = await game.read();
    assert.equal(seen.box, '4桁の数値を入れてください');
    assert.equal(seen.entry, '');
    assert.equal(seen.history.length, 1);
    await game.press('Enter');
    await game.waitFor(() => !document.getElementById('box').classList.contains('leaving'), 'the box to leave');
    assert.equal((await game.read()).focus, focusAfterBox, 'the focus once the box had closed');
    await game.page.click('#txtRes');
    await game.guess(secret);
    assert.equal((await game.read()).history[0], ` 2: ${secret} - 正解です。`);
  }));
}

for (const key of ['Enter', 'Escape']) {
  test(`${key} closes the box, the focus goes back, and the closing key submits nothing`, () => play(async (game) => {
    await game.guess('12');
    await game.waitFor(() => document.getElementById('box').open, 'the box');
    await game.press(key);
    const seen = await game.read();
    assert.equal(seen.box, null, 'the box is still open');
    assert.equal(seen.focus, 'txtRes');
    assert.deepEqual(seen.history, []);
  }));
}

test('while the box is open, the window takes no click, and Enter still closes the box', () => play(async (game) => {
  await game.guess('1');
  await game.pressKey('7').catch(() => {});
  await game.page.click('#Button1').catch(() => {});
  const seen = await game.read();
  assert.equal(seen.entry, '');
  assert.equal(seen.box, '4桁の数値を入れてください');
  assert.equal(seen.focus, 'box-ok', 'a click behind the box took the focus from OK');
  await game.press('Enter');
  assert.equal((await game.read()).box, null, 'Enter left the box open');
}));

test('Enter held down submits once', () => play(async (game) => {
  await game.type('1234');
  await game.page.down('Enter');
  await game.page.down('Enter');
  await game.page.down('Enter');
  await game.page.up('Enter');
  assert.equal((await game.read()).history.length, 1);
}));

test('an Enter held down as it closes the box submits nothing when it comes up in the field', () => play(async (game) => {
  await game.guess('12');
  await game.waitFor(() => document.getElementById('box').open, 'the box');
  await game.page.down('Enter');
  await game.page.down('Enter');
  await game.page.up('Enter');
  const seen = await game.read();
  assert.deepEqual([seen.box, seen.focus, seen.history], [null, 'txtRes', []]);
}));

test('a solved game: the pad, the field and 降参 are disabled, the keys look as before', () => play(async (game) => {
  const look = () => game.page.evaluate(() => {
    const key = getComputedStyle(document.querySelector('#pButtons > button'));
    return [key.color, key.backgroundColor, key.borderColor];
  });
  const before = await look();
  await game.guess(secret);
  await game.pressKey('1');
  await game.menu('g', 'd');
  const seen = await game.read();
  assert.equal(seen.entry, '');
  assert.deepEqual(seen.history, [` 1: ${secret} - 正解です。`]);
  assert.deepEqual(await look(), before);
  assert.equal(await game.page.evaluate(() => document.getElementById('menDrop').getAttribute('aria-disabled')), 'true');
}));

test('降参 shows the secret above the guesses and ends the game', () => play(async (game) => {
  await game.guess('0000' === secret ? '1111' : '0000');
  await game.type('12');
  await game.menu('g', 'd');
  const seen = await game.read();
  assert.equal(seen.history[0], `正解は${secret}でした。`);
  assert.equal(seen.history.length, 2);
  assert.equal(seen.entry, '12', 'the disabled field keeps its text');
  assert.equal(seen.over, true);
  assert.equal(seen.focus, 'body', 'a control holds the focus after the game was given up');
}));

const newGame = {
  '新ゲーム button': (game) => game.page.click('#Button1'),
  'Alt+N': (game) => game.press('n', 'Alt'),
  'Alt+N with a menu open': async (game) => {
    await game.menu('s', 'p');
    await game.press('n', 'Alt');
  },
  'menu ゲーム, 新ゲーム': (game) => game.menu('g', 'n'),
  'mouse on the menu': async (game) => {
    await game.page.click('#K1');
    await game.page.click('#menNew');
  },
};

for (const [how, start] of Object.entries(newGame)) {
  test(`${how} starts a new game at any time`, () => play(async (game) => {
    await game.guess(secret);
    await game.type('1');
    await start(game);
    const seen = await game.read();
    assert.deepEqual([seen.entry, seen.history, seen.over, seen.caption], ['', [], false, 'Zarn-4桁']);
    assert.deepEqual(await game.page.evaluate(() => [...document.querySelectorAll('[role="menu"]')]
      .filter((menu) => menu.checkVisibility()).map((menu) => menu.previousElementSibling.id)), [], 'the menus left open');
    await game.page.click('#txtRes');
    await game.guess('12');
    assert.equal((await game.read()).box, '4桁の数値を入れてください');
  }));
}

for (const digits of [3, 5, 4]) {
  test(`設定, 桁数, ${digits}: a new game of ${digits} digits, its item alone checked`, () => play(async (game) => {
    await game.guess(secret === '9999' ? '8888' : '9999');
    await game.menu('s', 'p', String(digits));
    const seen = await game.read();
    assert.equal(seen.caption, `Zarn-${digits}桁`);
    assert.equal(seen.title, `Zarn-${digits}桁`);
    assert.deepEqual(seen.history, []);
    const checked = await game.page.evaluate(() =>
      [...document.querySelectorAll('[role="menuitemradio"]')].map((item) => item.getAttribute('aria-checked')));
    assert.deepEqual(checked, [3, 4, 5].map((count) => String(count === digits)));
    await game.guess('1234'.slice(0, digits - 1));
    assert.equal((await game.read()).box, `${digits}桁の数値を入れてください`);
  }));
}

test('バージョン情報 shows the version and leaves the game as it was', () => play(async (game) => {
  await game.type('12');
  await game.press('a', 'Alt');
  const about = await game.page.evaluate(() => Number(document.getElementById('KA1').dataset.item));
  assert.equal((await game.read()).box, (await engineChoice(site, about)).box);
  await game.press('Enter');
  const seen = await game.read();
  assert.deepEqual([seen.box, seen.entry, seen.focus], [null, '12', 'txtRes']);
}));

test('the arrow keys walk the menus, and the focus comes back after a command', () => play(async (game) => {
  await game.press('g', 'Alt');
  await game.press('ArrowDown');
  await game.press('Enter');
  let seen = await game.read();
  assert.equal(seen.history[0], `正解は${secret}でした。`);
  await game.page.click('#memRes');
  await game.press('s', 'Alt');
  await game.press('ArrowRight');
  await game.press('ArrowDown');
  await game.press('ArrowDown');
  await game.press('Enter');
  seen = await game.read();
  assert.equal(seen.caption, 'Zarn-5桁');
  assert.equal(seen.focus, 'memRes');
  await game.press('g', 'Alt');
  await game.press('Escape');
  await game.press('Escape');
  assert.equal((await game.read()).focus, 'memRes');
}));

test('Escape goes back one menu at a time, then to the control that had the focus', () => play(async (game) => {
  await game.menu('s', 'p');
  const menus = () => game.page.evaluate(() => [document.activeElement.id,
    ...['K2', 'KP1'].map((id) => !document.getElementById(id).nextElementSibling.hidden)]);
  assert.deepEqual(await menus(), ['menK3', true, true]);
  await game.press('Escape');
  await game.waitFor(() => document.getElementById('KP1').nextElementSibling.hidden, 'the 桁数 menu to close');
  assert.deepEqual(await menus(), ['KP1', true, false], 'Escape in 桁数 leaves 設定 open on 桁数(P)');
  await game.press('Escape');
  await game.waitFor(() => document.getElementById('K2').nextElementSibling.hidden, 'the 設定 menu to close');
  assert.deepEqual(await menus(), ['K2', false, false]);
  await game.press('Escape');
  assert.equal((await game.read()).focus, 'txtRes');
}));

// Another run, as the program started anew: at 4 digits whatever the last game's count.
const beforeTheEnd = { 'a game under way': [], 'a game given up': ['g', 'd'], 'a game of 3 digits': ['s', 'p', '3'] };
for (const [name, before] of Object.entries(beforeTheEnd)) {
  test(`終了 in ${name} ends it, and the page offers another`, () => play(async (game) => {
    if (before.length)
      await game.menu(...before);
    await game.menu('g', 'x');
    const shown = () => game.page.evaluate(() => [document.getElementById('window').hidden, document.getElementById('ended').hidden,
      ...[...document.querySelectorAll('h1')].filter((heading) => heading.checkVisibility()).map((heading) => heading.textContent)]);
    assert.deepEqual(await shown(), [true, false, 'ゲームを終了しました。'], 'the window, the end screen and the page\'s heading');
    assert.equal((await game.read()).focus, 'again');
    await game.press('Enter');
    assert.deepEqual(await shown(), [false, true, 'Zarn-4桁']);
    const seen = await game.read();
    assert.deepEqual([seen.caption, seen.focus, seen.history], ['Zarn-4桁', 'txtRes', []]);
  }));
}

test('Tab goes from the field to the history and 新ゲーム, on to the page and back, and keeps the selection', () => play(async (game) => {
  await game.type('1234');
  await game.page.evaluate(() => document.getElementById('txtRes').setSelectionRange(1, 3));
  const round = [];
  for (let step = 0; step < 3; ++step) {
    await game.press('Tab');
    const { focus } = await game.read();
    round.push(focus === 'a' ? 'link' : focus);
  }
  // In the hand's form the page's links are in the version box: Tab leaves the page.
  assert.deepEqual(round, ['memRes', 'Button1', process.env.ZARN_FORM === 'hand' ? 'body' : 'link']);
  for (let step = 0; step < 3; ++step)
    await game.press('Tab', 'Shift');
  const selection = await game.page.evaluate(() => {
    const entry = document.getElementById('txtRes');
    return [document.activeElement.id, entry.selectionStart, entry.selectionEnd];
  });
  assert.deepEqual(selection, ['txtRes', 1, 3]);
}));

// Each load of the game a second later than the last, as when a tab is loaded again: a fresh game
// there draws another secret.
const laterEachLoad = `if (location.protocol === 'http:') {
  const loads = Number(sessionStorage.getItem('zarn-test-loads'));
  sessionStorage.setItem('zarn-test-loads', String(loads + 1));
  Date.now = () => ${clock} + 1000 * loads;
}`;
const reloaded = { clock: undefined, prelude: laterEachLoad };
const asShown = ({ entry, history, caption, title, over, checked }) => ({ entry, history, caption, title, over, checked });

// The game as the player left it, and the secret that giving up shows once the page is back.
const leftAs = {
  'mid-game at 3 digits with "67" typed': [async (game) => {
    await game.menu('s', 'p', '3');
    for (const guess of ['123', '456', '789'])
      await game.guess(guess);
    await game.type('67');
  }, () => secretOfThree],
  'won by Enter': [(game) => game.guess(secret)],
  'won by the pad': [async (game) => {
    for (const digit of secret)
      await game.pressKey(digit);
    await game.pressKey('↓');
  }],
  'given up with "12" typed': [async (game) => {
    await game.guess(secret === '1234' ? '4321' : '1234');
    await game.type('12');
    await game.menu('g', 'd');
  }],
};

for (const [name, [leave, secretAfter]] of Object.entries(leftAs)) {
  test(`a reload ${name} brings back the same game, as it was left`, () => play(async (game) => {
    await leave(game);
    const before = await game.read();
    await game.reload();
    const after = await game.read();
    assert.deepEqual(asShown(after), asShown(before));
    assert.equal(after.focus, after.over ? 'body' : 'txtRes', 'the focus after the reload');
    assert.equal(await game.page.evaluate(() => document.getElementById('memRes').scrollTop), 0, 'the newest line is out of view');
    assert.deepEqual(after.heard, [], 'a screen reader was told the history again');
    await game.reload();
    assert.deepEqual(asShown(await game.read()), asShown(before), 'after a second reload');
    if (secretAfter) {
      await game.menu('g', 'd');
      assert.equal((await game.read()).history[0], `正解は${secretAfter()}でした。`);
    }
  }, reloaded));
}

// Firefox's tests keep no page for going back, so the game comes from the tab's storage; WebKit
// keeps it, with its entry field emptied.
test('a visit to another page and back finds the game as it was left', () => play(async (game) => {
  await game.guess(secret === '1234' ? '4321' : '1234');
  await game.type('56');
  const before = await game.read();
  await game.page.goto('about:blank');
  await game.page.back();
  await game.ready();
  assert.deepEqual(asShown(await game.read()), asShown(before));
}, reloaded));

test('a game of a thousand guesses comes back whole', () => play(async (game) => {
  await game.guessWrong(secret, 1000);
  const before = await game.read();
  assert.equal(before.history.length, 1000);
  await game.reload();
  assert.deepEqual(asShown(await game.read()), asShown(before));
}, reloaded));

test('終了 ends the run: a reload then starts a new game at 4 digits, and もう一度遊ぶ a run that is saved', () => play(async (game) => {
  await game.menu('s', 'p', '5');
  await game.guess('12345');
  await game.menu('g', 'x');
  await game.reload();
  let seen = await game.read();
  assert.deepEqual([seen.caption, seen.history, seen.checked], ['Zarn-4桁', [], ['4']]);
  await game.menu('g', 'x');
  await game.press('Enter');
  await game.guess('1234');
  await game.reload();
  seen = await game.read();
  assert.equal(seen.history.length, 1, 'the run after もう一度遊ぶ was not saved');
}, reloaded));

test('a new tab starts a new game at 4 digits, and leaves the first tab\'s game alone (Chromium, Firefox)', { skip: browserName === 'webkit' && 'the harness drives one WebKit window' }, () => play(async (game) => {
  await game.menu('s', 'p', '3');
  await game.guess('123');
  const tab = await game.openTab();
  try {
    const seen = await tab.read();
    assert.deepEqual([seen.caption, seen.history, seen.entry], ['Zarn-4桁', [], '']);
    await tab.guess('1234');
  } finally {
    await tab.close();
  }
  await game.reload();
  const seen = await game.read();
  assert.deepEqual([seen.caption, seen.history.length], ['Zarn-3桁', 1]);
}, reloaded));

// Whatever the tab's storage holds, the page opens a game: the one saved, or a fresh one.
const storage = {
  'nothing at all': '',
  'text that is no game': 'hello',
  'a saved game cut short': 'cut',
  'a saved game edited by hand': 'edited',
  'a saved game of another build': 'another build',
  'four megabytes': 'x'.repeat(4 << 20),
  'a lone surrogate': '\ud800',
  'JSON': '{"digits":4,"answer":123,"history":[]}',
};

for (const [name, value] of Object.entries(storage)) {
  test(`the storage holding ${name}: a fresh game that plays, and a quiet console`, () => play(async (game) => {
    await game.guess(secret === '1234' ? '4321' : '1234');
    await game.type('67');
    await game.page.evaluate((value) => {
      const snapshot = sessionStorage.getItem('zarn-game');
      const damaged = {
        cut: snapshot.slice(0, -2),
        edited: snapshot.replace(/ \d+$/, ' 1x34'),
        'another build': snapshot.replace(/^\S+/, 'zarn0'),
      };
      sessionStorage.setItem('zarn-game', damaged[value] ?? value);
    }, value);
    await game.reload();
    const seen = await game.read();
    assert.deepEqual([seen.caption, seen.history, seen.entry, seen.over], ['Zarn-4桁', [], '', false]);
    await game.guess('5678');
    assert.match((await game.read()).history[0], /^ 1: 5678 - /);
  }, reloaded));
}

// A browser that gives the page no storage, or none to spare: the game plays on, unsaved.
const refusing = {
  'refuses the storage': `Object.defineProperty(window, 'sessionStorage', { get() { throw new DOMException('no storage', 'SecurityError'); } });`,
  'has no room left': `Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };`,
};

for (const [name, prelude] of Object.entries(refusing)) {
  test(`a browser that ${name}: the game plays, and the console stays quiet`, () => play(async (game) => {
    await game.guess('12');
    await game.press('Enter');
    await game.guess('5678');
    await game.type('9');
    const seen = await game.read();
    assert.deepEqual([seen.history.length, seen.entry], [1, '9']);
  }, { prelude }));
}

// Storage that fills up mid-game: the game it last held is an older state, and must not come back.
const fillsUp = `${laterEachLoad}
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (name, value) {
    if (window.zarnFull && name !== 'zarn-test-loads')
      throw new DOMException('full', 'QuotaExceededError');
    return setItem.call(this, name, value);
  };`;
test('storage that fills up mid-game: a reload brings back no older state of the game', () => play(async (game) => {
  await game.guessWrong(secret, 2);
  await game.page.evaluate(() => { window.zarnFull = true; });
  await game.guessWrong(secret, 1);
  await game.type('5');
  await game.reload();
  const seen = await game.read();
  assert.deepEqual([seen.history, seen.entry], [[], ''], 'a fresh game, not the one of two guesses');
}, { ...reloaded, prelude: fillsUp }));

// Access keys by the key's place: a layout whose letters are not Latin, or macOS's Option, which
// types other characters, reaches the same commands.
const layouts = {
  'a Cyrillic layout': { n: 'т', g: 'п', s: 'ы', a: 'ф' },
  'a Greek layout': { n: 'ν', g: 'γ', s: 'σ', a: 'α' },
  'macOS\'s Option': { n: 'Dead', g: '©', s: 'ß', a: 'å' },
};
const accessed = {
  n: async (game) => (await game.read()).history.length === 0,
  g: async (game) => (await game.read()).focus === 'menNew',
  s: async (game) => (await game.read()).focus === 'KP1',
  a: async (game) => /Zarn Version/.test((await game.read()).box ?? ''),
};
for (const [layout, keys] of Object.entries(layouts)) {
  test(`Alt+N, G, S and A on ${layout} reach the same commands`, () => play(async (game) => {
    const reached = {};
    for (const [letter, key] of Object.entries(keys)) {
      await game.reload();
      await game.guess(secret === '1234' ? '4321' : '1234');
      await game.page.evaluate((key, code) => {
        for (const type of ['keydown', 'keyup'])
          document.activeElement.dispatchEvent(new KeyboardEvent(type, { key, code, altKey: true, bubbles: true, cancelable: true }));
      }, key, `Key${letter.toUpperCase()}`);
      reached[letter] = await accessed[letter](game);
    }
    assert.deepEqual(reached, { n: true, g: true, s: true, a: true });
  }));
}

// What a reader is told leaves the live region once said: read to the end, the page holds each
// line once, in the history.
test('a line said through the live region leaves it', () => play(async (game) => {
  await game.guess(secret === '1234' ? '4321' : '1234');
  assert.equal((await game.read()).heard.length, 1);
  await game.waitFor(() => !document.getElementById('announcer').hasChildNodes(), 'the live region to let the line go');
}));

test('a guess brings the newest line into view, however far the history was scrolled', () => play(async (game) => {
  await game.guessWrong(secret, 40);
  await game.page.evaluate(() => {
    const history = document.getElementById('memRes');
    history.scrollTop = history.scrollHeight;
  });
  await game.guess(secret === '0000' ? '1111' : '0000');
  assert.equal(await game.page.evaluate(() => document.getElementById('memRes').scrollTop), 0);
}));

// The arrows go round the bar's items, and a menu open goes with them.
const around = {
  '← in ゲーム': [['g', 'ArrowLeft'], 'KA1'],
  '← in 設定': [['s', 'ArrowLeft'], 'menNew'],
  '→ in ゲーム': [['g', 'ArrowRight'], 'KP1'],
};
for (const [name, [keys, focus]] of Object.entries(around)) {
  test(`${name} goes round the menu bar to ${focus}`, () => play(async (game) => {
    await game.menu(...keys);
    assert.equal((await game.read()).focus, focus);
  }));
}

test('Tab in an open menu closes every menu and moves on from where the focus was', () => play(async (game) => {
  await game.menu('s', 'p');
  await game.press('Tab');
  const open = await game.page.evaluate(() => [...document.querySelectorAll('[role="menu"]')].filter((menu) => menu.checkVisibility()).length);
  assert.deepEqual([open, (await game.read()).focus], [0, 'memRes']);
}));

// The focus goes back after the command: a control the command disabled is never named first.
test('降参 from the menu never hands the focus to the entry it disables', () => play(async (game) => {
  await game.page.evaluate(() => {
    window.zarnFocused = [];
    document.addEventListener('focusin', (event) => window.zarnFocused.push(event.target.id));
  });
  await game.menu('g', 'd');
  const focused = await game.page.evaluate(() => window.zarnFocused);
  assert.ok(!focused.includes('txtRes'), `the focus went through ${focused}`);
  assert.equal((await game.read()).focus, 'body');
}));

// The page hands its text to the engine and back whole, whatever the player pasted: what the field
// holds (a text field drops line breaks), then the key's digit. A lone surrogate, which UTF-8
// cannot hold, comes back as U+FFFD, and takes nothing after it with it.
const pasted = {
  'quotes': ['a"b"', 'a"b"1'],
  'backslashes': ['\\1\\', '\\1\\1'],
  'control characters': ['\t\r\n\u0001\u001f', '\t\u0001\u001f1'],
  'a NUL': ['1\u00002', '1\u000021'],
  'characters beyond the BMP': ['😀𝟘', '😀𝟘1'],
  'a lone surrogate': ['a\ud800b\udc00', 'a\ufffdb\ufffd1'],
  'JSON': ['{"entry":"x"}', '{"entry":"x"}1'],
  // WebKit's text field holds 524,288 characters at most.
  'half a megabyte': ['7'.repeat(500000), `${'7'.repeat(500000)}1`],
};
for (const [name, [text, expected]] of Object.entries(pasted)) {
  test(`an entry with ${name}, then a key of the pad: the entry keeps it whole`, () => play(async (game) => {
    await game.page.evaluate((text) => { document.getElementById('txtRes').value = text; }, text);
    await game.pressKey('1');
    const entry = await game.page.evaluate(() => document.getElementById('txtRes').value);
    assert.ok(entry === expected, `the entry is ${JSON.stringify(entry.slice(0, 40))}, ${entry.length} long`);
  }));
}

// An input method committing with Enter gives the field a release whose press went elsewhere.
test('after one whole Enter, a later release of an Enter pressed elsewhere submits nothing', () => play(async (game) => {
  await game.guess(secret === '1234' ? '4321' : '1234');
  await game.type('12');
  await game.page.evaluate(() => document.getElementById('txtRes')
    .dispatchEvent(new KeyboardEvent('keyup', { key: 'Enter', bubbles: true })));
  const seen = await game.read();
  assert.deepEqual([seen.box, seen.history.length, seen.entry], [null, 1, '12']);
}));
