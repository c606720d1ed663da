// The window at every fit: 1:1 with a mouse where it fits, the largest that fits under a finger
// and where a desktop browser's window is too small; in view whole, without a sideways scroll,
// every control drawn whole at its scale; taps and the player's own zoom. Where a finger would get
// keys smaller than 44 px, the hand's form: every control a finger's size, in view and drawn,
// through menus, boxes, the phone's keyboard, a turn of the phone and the system's colours.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { browserName, launchBrowser, waitUntil } from './harness/browsers.mjs';
import { GamePage } from './harness/game.mjs';
import { drawn, readPng, region } from './harness/pixels.mjs';

const clock = 1760000000000;

let browser;
let secret;
before(async () => {
  browser = await launchBrowser();
  secret = await GamePage.secret(browser, clock);
});
after(() => browser?.close());

// WebKitGTK's driver offers no touch screen, and its window is never narrower than 447 pixels.
const screens = {
  'a desktop': { width: 800, height: 600, scale: 1, zoom: 1 },
  'a narrow window': { width: 450, height: 700, scale: 1, zoom: 'fits' },
  'a narrow window, 2 pixels a pixel': { width: 450, height: 700, scale: 2, zoom: 'fits' },
  'a short window': { width: 1024, height: 330, scale: 1, zoom: 'fits' },
  'a short window, 2 pixels a pixel': { width: 1024, height: 330, scale: 2, zoom: 'fits' },
  'a tablet on its side': { width: 1024, height: 768, scale: 2, touch: true, zoom: 'fits' },
  'a large tablet upright': { width: 1024, height: 1366, scale: 2, touch: true, zoom: 'fits' },
  'a large tablet on its side': { width: 1366, height: 1024, scale: 2, touch: true, zoom: 'fits' },
};
const smallPhone = { width: 320, height: 568, scale: 2, touch: true };

const controls = [
  ...Array.from({ length: 13 }, (_, index) => [`#pButtons > :nth-child(${index + 1})`, {}]),
  ['#Button1', {}], ['#txtRes', { ink: false }], ['#memRes', { ink: false }],
  ['#K1', { frame: false }], ['#K2', { frame: false }], ['#KA1', { frame: false }],
];

for (const [name, screen] of Object.entries(screens)) {
  const skip = browserName !== 'chromium' && screen.touch ? 'no touch screen in this engine' : false;
  test(`${name}: the window is in view whole and drawn whole`, { skip }, async () => {
    const game = await GamePage.open(browser, { screen });
    try {
      const fit = await game.page.evaluate(() => {
        const root = document.documentElement;
        const window_ = document.getElementById('window');
        const box = window_.getBoundingClientRect();
        const { clientWidth, clientHeight, scrollWidth } = root;
        const zoom = Number(getComputedStyle(root).getPropertyValue('--scale'));
        // Its own size, at its own pixels: at another scale the frames are rounded to the screen's.
        root.style.setProperty('--scale', '1');
        const natural = [window_.offsetWidth, window_.offsetHeight];
        root.style.setProperty('--scale', String(zoom));
        return { box: [box.left, box.top, box.right, box.bottom], view: [clientWidth, clientHeight], sideways: scrollWidth - clientWidth, zoom, natural };
      });
      const [left, top, right, bottom] = fit.box;
      const [width, height] = fit.view;
      assert.ok(left >= 0 && top >= 0 && right <= width + 0.5 && bottom <= height + 0.5, `out of view: ${JSON.stringify(fit)}`);
      assert.equal(fit.sideways, 0, 'the page scrolls sideways');
      const fits = Math.min(width / fit.natural[0], (height - 32) / fit.natural[1]);
      const expected = screen.zoom === 1 ? 1 : screen.touch ? fits : Math.min(fits, 1);
      assert.ok(Math.abs(fit.zoom - expected) < 0.005 * expected, `the window's scale is ${fit.zoom}, not ${expected}`);
      if (screen.touch) {
        const key = await game.page.evaluate(() => document.querySelector('#pButtons > *').getBoundingClientRect().height);
        assert.ok(key >= 44, `the desktop window under a finger with keys ${key} px high`);
      }

      const png = readPng(await game.page.screenshot());
      const ratio = png.width / width;
      for (const [selector, wanted] of controls) {
        const box = await game.page.evaluate((selector) => {
          const { x, y, width, height } = document.querySelector(selector).getBoundingClientRect();
          return { x, y, width, height };
        }, selector);
        const seen = drawn(png, { x: box.x * ratio, y: box.y * ratio, width: box.width * ratio, height: box.height * ratio },
          { unit: ratio * fit.zoom, ...wanted });
        assert.equal(seen, 'drawn', `${selector} at ${name}`);
      }
    } finally {
      await game.close();
    }
  });
}

test('a quick double tap on a key gives two digits, and no zoom', { skip: browserName !== 'chromium' && 'no touch screen in this engine' }, async () => {
  const game = await GamePage.open(browser, { screen: smallPhone });
  try {
    await game.page.tap('#pButtons > :nth-child(8)');
    await game.page.tap('#pButtons > :nth-child(8)');
    assert.equal((await game.read()).entry, '77');
    assert.equal(await game.page.evaluate(() => visualViewport.scale), 1);
    // Chromium's emulation never zooms on a double tap; a phone's browser does, unless the key or
    // a box around it takes no double tap.
    const zooming = await game.page.evaluate(() => [...document.querySelectorAll('#pButtons > button')]
      .filter((key) => {
        for (let box = key; box; box = box.parentElement) {
          if (getComputedStyle(box).touchAction === 'manipulation')
            return false;
        }
        return true;
      }).map((key) => key.textContent));
    assert.deepEqual(zooming, [], 'a quick double tap on these keys would zoom the page');
    const viewport = await game.page.evaluate(() => document.querySelector('meta[name="viewport"]').content);
    assert.doesNotMatch(viewport, /user-scalable|maximum-scale/, 'the player\'s pinch zoom is taken away');
  } finally {
    await game.close();
  }
});

// Every control where the desktop window places it, in its own pixels from the client area's
// corner: the pad's keys three to a row, 40 apart across and 36 down.
const places = {
  '#txtRes': [8, 8, 97, 26], '#pButtons': [8, 48, 113, 177], '#memRes': [136, 8, 321, 273], '#Button1': [8, 248, 89, 33],
  ...Object.fromEntries(Array.from({ length: 13 }, (_, index) =>
    [`#pButtons > :nth-child(${index + 1})`, [8 + (index % 3) * 40, 48 + 8 + Math.floor(index / 3) * 36, 32, 24]])),
};
test('the desktop window\'s controls stand where the window places them', async () => {
  const game = await GamePage.open(browser, { screen: screens['a desktop'] });
  try {
    const found = await game.page.evaluate((selectors) => {
      const client = document.querySelector('.client').getBoundingClientRect();
      return Object.fromEntries(selectors.map((selector) => {
        const { left, top, width, height } = document.querySelector(selector).getBoundingClientRect();
        return [selector, [left - client.left, top - client.top, width, height].map((value) => Math.round(value * 4) / 4)];
      }));
    }, Object.keys(places));
    assert.deepEqual(found, places);
  } finally {
    await game.close();
  }
});

// Each screen after the first taken in turn, mid-game: the window is fitted to each anew.
const refits = {
  'the browser\'s window changes size': [screens['a desktop'], screens['a narrow window'], screens['a desktop']],
  'a tablet is turned': [screens['a large tablet upright'], screens['a large tablet on its side'], screens['a large tablet upright']],
};
for (const [name, [first, ...then]] of Object.entries(refits)) {
  const skip = (first.touch && browserName !== 'chromium' && 'no touch screen in this engine')
    || (browserName === 'webkit' && 'WebKit\'s driver sizes a window only as it opens');
  test(`the window is fitted again when ${name}`, { skip }, async () => {
    const game = await GamePage.open(browser, { screen: first });
    try {
      const scale = () => game.page.evaluate(() => Number(getComputedStyle(document.documentElement).getPropertyValue('--scale')));
      for (const screen of then) {
        const before = await scale();
        await game.page.setScreen(screen);
        await waitUntil(async () => (await scale()) !== before, { what: `the window fitted to ${screen.width} x ${screen.height}` });
        const outside = await game.page.evaluate(() => {
          const { right, bottom } = document.getElementById('window').getBoundingClientRect();
          return right > innerWidth || bottom > innerHeight;
        });
        assert.equal(outside, false, `the window goes past a ${screen.width} x ${screen.height} screen`);
      }
    } finally {
      await game.close();
    }
  });
}

// A phone shows its keyboard for the field that a tap gives the focus, of the kind the field asks
// for (as attributes: WebKitGTK reads no enterkeyhint, which a phone's WebKit does).
test('a tap in the entry field gives it the focus, and it asks for the phone\'s numeric keyboard (Chromium: touch)',
  { skip: browserName !== 'chromium' && 'no touch screen in this engine' }, () =>
    GamePage.with(browser, { screen: smallPhone }, async (game) => {
      await game.page.evaluate(() => document.activeElement.blur());
      await game.page.tap('#txtRes');
      const asked = await game.page.evaluate(() => {
        const entry = document.getElementById('txtRes');
        return [document.activeElement === entry, entry.getAttribute('inputmode'), entry.getAttribute('enterkeyhint'), entry.type];
      });
      assert.deepEqual(asked, [true, 'numeric', 'done', 'text'], 'the focus, and the keyboard the entry field asks for');
    }));

test('the box fits the screen the window fits', async () => {
  const screen = browserName === 'chromium' ? smallPhone : screens['a narrow window'];
  const game = await GamePage.open(browser, { screen });
  try {
    await game.press('a', 'Alt');
    const [box, view] = await game.page.evaluate(() => {
      const { left, right, top, bottom } = document.getElementById('box').getBoundingClientRect();
      return [[left, top, right, bottom], [innerWidth, innerHeight]];
    });
    assert.ok(box[0] >= 0 && box[1] >= 0 && box[2] <= view[0] && box[3] <= view[1], `the box at ${box} in ${view}`);
  } finally {
    await game.close();
  }
});

// The hand's form: phones upright and on their side take it; a large tablet keeps the desktop
// window, whose keys are a finger's size already.
const onlyChromium = browserName !== 'chromium' && 'no touch screen in this engine';
const phones = [[320, 568], [360, 640], [390, 844], [430, 932]];
const hands = Object.fromEntries(phones.flatMap(([width, height]) => [
  [`a ${width} x ${height} phone upright`, { width, height, scale: 2, touch: true }],
  [`a ${width} x ${height} phone on its side`, { width: height, height: width, scale: 2, touch: true }],
]));
const keys = Array.from({ length: 13 }, (_, index) => `#pButtons > :nth-child(${index + 1})`);

const form = (game) => game.page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--form').trim() || 'desktop');
const boxes = (game, selectors) => game.page.evaluate((selectors) => selectors.map((selector) => {
  const { left, top, right, bottom, width, height } = document.querySelector(selector).getBoundingClientRect();
  return { selector, left, top, right, bottom, width, height };
}), selectors);
const shown = (game) => game.page.evaluate(() => [...document.querySelectorAll('[role^="menuitem"], #box-ok')]
  .filter((item) => item.checkVisibility()).map((item) => `#${item.id}`));
// The smallest text shown: of every element shown with text of its own.
const smallestText = (game) => game.page.evaluate(() => Math.min(...[...document.querySelectorAll('body *')]
  .filter((one) => one.checkVisibility() && [...one.childNodes].some((node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim()))
  .map((one) => parseFloat(getComputedStyle(one).fontSize))));
// Every text of a control drawn whole inside it, or in a box of its own that scrolls.
const spilled = (game) => game.page.evaluate(() => [...document.querySelectorAll('button, [role^="menuitem"], h1, #memRes li, .box p, .box a')]
  .filter((one) => one.checkVisibility() && !['auto', 'scroll'].includes(getComputedStyle(one).overflowY)
    && (one.scrollWidth > one.clientWidth + 1 || one.scrollHeight > one.clientHeight + 1))
  .map((one) => `${one.id || one.localName} ${one.textContent}`));
const historyLines = (game) => game.page.evaluate(() => {
  const history = document.getElementById('memRes');
  const style = getComputedStyle(history);
  return (history.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom)) / parseFloat(style.lineHeight);
});
const apart = (a, b) => Math.max(b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom);

async function assertForFinger(game, selectors, where) {
  const view = await game.page.evaluate(() => [innerWidth, innerHeight]);
  for (const box of await boxes(game, selectors)) {
    assert.ok(box.width >= 44 && box.height >= 44, `${box.selector} is ${box.width} x ${box.height} px ${where}`);
    assert.ok(box.left >= 0 && box.top >= 0 && box.right <= view[0] && box.bottom <= view[1],
      `${box.selector} out of view ${where}: ${JSON.stringify(box)}`);
  }
}

for (const [name, screen] of Object.entries(hands)) {
  test(`${name}: the hand's form, every control for a finger, in view and drawn, and a game won by taps`, { skip: onlyChromium }, async () => {
    const game = await GamePage.open(browser, { screen, clock });
    try {
      assert.equal(await form(game), 'hand');
      const controls = [...keys, '#Button1', '#txtRes', '#memRes', '#K1', '#K2', '#KA1'];
      await assertForFinger(game, [...keys, '#Button1', '#K1', '#K2', '#KA1'], 'in the window');
      const placed = await boxes(game, controls);
      // Keys at least 8 px apart, 新ゲーム, which drops the game unasked, out of a slip's reach of
      // every key, and nothing over anything else.
      const isKey = (box) => keys.includes(box.selector);
      const isNewGame = (box) => box.selector === '#Button1';
      for (const [index, a] of placed.entries()) {
        for (const b of placed.slice(index + 1)) {
          const wanted = isKey(a) && isKey(b) ? 8 : (isKey(a) && isNewGame(b)) || (isNewGame(a) && isKey(b)) ? 32 : 0;
          assert.ok(apart(a, b) >= wanted, `${a.selector} and ${b.selector} are ${apart(a, b)} px apart`);
        }
      }
      const lines = await historyLines(game);
      assert.ok(lines >= 8, `the history shows ${lines.toFixed(1)} lines`);
      assert.ok(await smallestText(game) >= 16, `text of ${await smallestText(game)} px in the window`);
      const scrolls = await game.page.evaluate(() => {
        const { scrollWidth, clientWidth, scrollHeight, clientHeight } = document.documentElement;
        return [scrollWidth - clientWidth, scrollHeight - clientHeight];
      });
      assert.deepEqual(scrolls, [0, 0], 'the page scrolls sideways, or down');

      const png = readPng(await game.page.screenshot());
      for (const box of placed) {
        const field = ['#txtRes', '#memRes'].includes(box.selector);
        const menu = ['#K1', '#K2', '#KA1'].includes(box.selector);
        const seen = drawn(png, { x: box.left * 2, y: box.top * 2, width: box.width * 2, height: box.height * 2 },
          { unit: 2, ink: !field, frame: !menu });
        assert.equal(seen, 'drawn', `${box.selector} at ${name}`);
      }

      // Each menu and the box, opened by taps.
      for (const path of [['#K1'], ['#K2', '#KP1']]) {
        for (const item of path)
          await game.page.tap(item);
        await assertForFinger(game, await shown(game), `with ${path.join(' ')} open`);
        assert.ok(await smallestText(game) >= 16, `text of ${await smallestText(game)} px with ${path.join(' ')} open`);
        await game.page.tap(path[0]);
      }
      // The page is the screen: the links below the desktop's window are in the version box.
      await game.page.tap('#KA1');
      await assertForFinger(game, ['#box', '#box-ok', '#box a[href$="ZARN-MIT.txt"]', '#box a[href$="FONTS.txt"]'], 'in the box');
      assert.equal((await game.read()).focus, 'box-ok', 'the focus in the version box');
      const spill = await game.page.evaluate(() => {
        const box = document.getElementById('box').getBoundingClientRect();
        const text = document.getElementById('box-text');
        const { left, right } = text.getBoundingClientRect();
        return [left < box.left || right > box.right, text.scrollWidth > text.clientWidth];
      });
      assert.deepEqual(spill, [false, false], 'the version\'s text runs out of the box');
      assert.ok(await smallestText(game) >= 16, `text of ${await smallestText(game)} px in the box`);
      await game.page.tap('#box-ok');

      for (const digit of secret)
        await game.page.tap(keys[Number(digit)]);
      await game.page.tap(keys[12]);
      const { history, over } = await game.read();
      assert.match(history[0], /正解です。$/);
      assert.equal(over, true);

      await game.page.tap('#K1');
      await game.page.tap('#menExit');
      await assertForFinger(game, ['#again'], 'on the end screen');
      assert.ok(await smallestText(game) >= 16, `text of ${await smallestText(game)} px on the end screen`);
    } finally {
      await game.close();
    }
  });
}

// The player's own text size, as a phone's large text or a browser's text settings give it: the
// browser's default and least font sizes at 130 % and 200 %. The hand's form keeps every promise
// at 130 %, and at 200 % still shows three lines of history; nothing scrolls, no text leaves its
// control, and no room is kept for a keyboard that isn't there.
const textSizes = { '130 %': [21, 8], '200 %': [32, 3] };
const large = {};
after(() => Promise.all(Object.values(large).map(async (opening) => (await opening).close())));
const withTextAt = (size) => { large[size] ??= launchBrowser(browserName, { textSize: size }); return large[size]; };
for (const [percent, [size, fewestLines]] of Object.entries(textSizes)) {
  for (const [name, screen] of Object.entries(hands)) {
    test(`${name}, text at ${percent}: the hand's form fills the screen, scrolls nowhere, holds its texts, and shows ${fewestLines} lines of history`, { skip: onlyChromium }, async () => {
      await GamePage.with(await withTextAt(size), { screen, clock }, async (game) => {
        await game.guess('1234');
        await game.guess('5678');
        assert.equal(await form(game), 'hand');
        const fit = await game.page.evaluate(() => {
          const { scrollWidth, clientWidth, scrollHeight, clientHeight } = document.documentElement;
          return { scrolls: [scrollWidth - clientWidth, scrollHeight - clientHeight], view: [innerWidth, innerHeight],
            form: document.getElementById('window').getBoundingClientRect().height };
        });
        assert.deepEqual(fit, { scrolls: [0, 0], view: [screen.width, screen.height], form: screen.height },
          'the page\'s scroll, its width and height, and the form\'s height');
        assert.ok(await smallestText(game) >= size, `text of ${await smallestText(game)} px`);
        assert.deepEqual(await spilled(game), [], 'texts out of their controls');
        await assertForFinger(game, [...keys, '#Button1', '#K1', '#K2', '#KA1', '#txtRes'], 'in the window');
        const placed = await boxes(game, [...keys, '#Button1', '#caption']);
        const newGame = placed.find((box) => box.selector === '#Button1');
        const caption = placed.find((box) => box.selector === '#caption');
        assert.ok(apart(caption, newGame) >= 0, 'the caption runs under 新ゲーム');
        for (const key of placed.filter((box) => keys.includes(box.selector)))
          assert.ok(apart(key, newGame) >= 32, `${key.selector} and 新ゲーム are ${apart(key, newGame)} px apart`);
        const lines = await historyLines(game);
        assert.ok(lines >= fewestLines, `the history shows ${lines.toFixed(1)} lines`);

        await game.page.tap('#K2');
        await game.page.tap('#KP1');
        await assertForFinger(game, await shown(game), 'with 桁数 open');
        assert.deepEqual(await spilled(game), [], 'texts out of their controls with 桁数 open');
        await game.page.tap('#K2');
        await game.page.tap('#KA1');
        await assertForFinger(game, ['#box', '#box-ok'], 'in the version box');
        assert.deepEqual(await spilled(game), [], 'texts out of their controls in the version box');
      });
    });
  }
}

// The desktop window at the player's text size keeps its layout and is drawn larger as a whole,
// every text inside its control, where the screen has the room.
for (const [percent, [size]] of Object.entries(textSizes)) {
  test(`a desktop, text at ${percent}: the window as laid out, drawn larger, every text inside its control`,
    { skip: browserName === 'webkit' && 'WebKit\'s driver sets no text size' }, async () => {
      await GamePage.with(await withTextAt(size), { screen: { width: 1280, height: 800, scale: 1 } }, async (game) => {
        await game.guess('1234');
        assert.equal(await form(game), 'desktop');
        const seen = await game.page.evaluate((selectors) => {
          const scale = Number(getComputedStyle(document.documentElement).getPropertyValue('--scale'));
          const client = document.querySelector('.client').getBoundingClientRect();
          const { left, top, right, bottom } = document.getElementById('window').getBoundingClientRect();
          return {
            inView: left >= 0 && top >= 0 && right <= innerWidth && bottom <= innerHeight,
            sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
            places: Object.fromEntries(selectors.map((selector) => {
              const box = document.querySelector(selector).getBoundingClientRect();
              return [selector, [box.left - client.left, box.top - client.top, box.width, box.height].map((value) => Math.round(value / scale))];
            })),
          };
        }, Object.keys(places));
        assert.deepEqual(seen, { inView: true, sideways: 0, places }, 'the window in view, the page\'s sideways scroll, the controls\' places');
        assert.deepEqual(await spilled(game), [], 'texts out of their controls');
        await game.menu('s', 'p');
        assert.deepEqual(await spilled(game), [], 'texts out of their controls with 桁数 open');
        await game.press('Escape');
        await game.press('Escape');
        await game.press('Escape');
        await game.menu('a');
        assert.deepEqual(await spilled(game), [], 'texts out of their controls in the version box');
      });
    });
}

// The longest lines a game writes, five digits past the thousandth guess, each one line of the
// history at the default text size.
for (const [name, screen] of Object.entries(hands)) {
  test(`${name}: each line of a long game of 5 digits stands on one line of the history (Chromium: touch)`, { skip: onlyChromium }, async () => {
    const secret5 = await GamePage.secret(browser, clock, 5);
    await GamePage.with(browser, { screen, clock }, async (game) => {
      await game.menu('s', 'p', '5');
      await game.guessWrong(secret5, 1001);
      const rows = await game.page.evaluate(() => [...document.getElementById('memRes').children].slice(0, 3).map((line) =>
        [line.textContent, line.getBoundingClientRect().height / parseFloat(getComputedStyle(line).lineHeight)]));
      assert.deepEqual(rows.map(([text, height]) => [text, Math.round(height)]), rows.map(([text]) => [text, 1]),
        'the rows of each of the newest lines');
    });
  });
}

// A tap that closes a box or a menu, and a second one just after it, as a double tap gives:
// neither acts on the control under it. The second tap changes nothing the first left.
const tapping = (...items) => async (game) => {
  for (const item of items)
    await game.page.tap(item);
};
const closings = {
  'the box\'s OK': [(game) => game.guess('12'), '#box-ok'],
  'the version box\'s OK': [tapping('#KA1'), '#box-ok'],
  'a command of a menu': [tapping('#K2', '#KP1'), '#menK3'],
};
for (const [name, [opening, closing]] of Object.entries(closings)) {
  test(`a double tap on ${name} in the hand's form acts once, on nothing under it (Chromium: touch)`, { skip: onlyChromium }, async () => {
    const seen = [];
    for (const taps of [1, 2]) {
      await GamePage.with(browser, { screen: hands['a 320 x 568 phone on its side'], clock }, async (game) => {
        await game.guess('1234');
        await opening(game);
        const [{ left, top, width, height }] = await boxes(game, [closing]);
        for (let tap = 0; tap < taps; ++tap)
          await game.page.tapAt(left + width / 2, top + height / 2);
        await game.waitFor(() => !document.querySelector('.leaving'), 'the box or menu to have gone');
        seen.push({ ...await game.read(), heard: undefined, open: await shown(game) });
      });
    }
    assert.deepEqual(seen[1], seen[0], 'after the second tap, and after the first alone');
  });
}

test('a tap beside an open menu closes it and acts on nothing (Chromium: touch)', { skip: onlyChromium }, () =>
  GamePage.with(browser, { screen: hands['a 320 x 568 phone on its side'] }, async (game) => {
    await game.page.tap('#K2');
    await game.page.tap('#pButtons > :nth-child(1)');
    await game.waitFor(() => !document.querySelector('.leaving'), 'the menu to have gone');
    assert.deepEqual([(await game.read()).entry, await shown(game)], ['', ['#K1', '#K2', '#KA1']],
      'the entry, and the items shown, after a tap on 0 beside the menu');
  }));

// The menu items drawn in the highlight: the open menus' items on the bar, and the keyboard's place
// once a key has moved it.
const lit = (game) => game.page.evaluate(() => {
  const probe = document.body.appendChild(document.createElement('div'));
  probe.style.background = 'var(--highlight)';
  const highlight = getComputedStyle(probe).backgroundColor;
  probe.remove();
  return [...document.querySelectorAll('[role^="menuitem"]')]
    .filter((item) => item.checkVisibility() && getComputedStyle(item).backgroundColor === highlight).map((item) => item.id);
});
const menuOpenings = {
  'clicked with a mouse': [screens['a desktop'], (game, item) => game.page.click(item)],
  'tapped on a tablet (Chromium: touch)': [screens['a large tablet upright'], (game, item) => game.page.tap(item)],
  'tapped in the hand\'s form (Chromium: touch)': [hands['a 390 x 844 phone upright'], (game, item) => game.page.tap(item)],
};
for (const [name, [screen, point]] of Object.entries(menuOpenings)) {
  const skip = (screen.touch && onlyChromium)
    || (browserName === 'webkit' && 'WebKit\'s window under its driver never has the system\'s focus, which :focus needs');
  test(`menus ${name} show no item as chosen until a key is pressed; opened by keys, they show the keyboard's place`, { skip }, async () => {
    const game = await GamePage.open(browser, { screen });
    try {
      await point(game, '#K2');
      assert.deepEqual(await lit(game), ['K2'], 'with 設定 opened');
      await point(game, '#KP1');
      assert.deepEqual(await lit(game), ['K2', 'KP1'], 'with 桁数 opened');
      await game.press('ArrowDown');
      assert.deepEqual(await lit(game), ['K2', 'KP1', 'menK4'], 'after ↓');
      await game.press('Escape');
      await game.press('Escape');
      await game.press('Escape');
      await game.menu('s', 'ArrowRight');
      assert.deepEqual(await lit(game), ['K2', 'KP1', 'menK3'], 'opened by Alt+S and →');
    } finally {
      await game.close();
    }
  });
}

// The phone's keyboard as a browser reports it: the visual viewport loses its height.
const keyboard = `{
  const height = Object.getOwnPropertyDescriptor(VisualViewport.prototype, 'height').get;
  Object.defineProperty(VisualViewport.prototype, 'height', { get() { return height.call(this) - (window.zarnKeyboard ?? 0); } });
}`;
const keyboards = {
  'a 320 x 568 phone upright': 260,
  'a 390 x 844 phone upright': 300,
  'a 390 x 844 phone on its side': 200,
  // Keyboards on their side with their bar of suggestions.
  'a 320 x 568 phone on its side': 206,
  'a 360 x 640 phone on its side': 240,
};
// A pinch zoom shrinks the visual viewport too, but by its scale: no keyboard has come up.
test('a pinch zoom in the hand\'s form is no keyboard: the form keeps the whole screen (Chromium: touch)', { skip: onlyChromium }, async () => {
  const zoomed = `{
    const { width, height, scale } = Object.fromEntries(['width', 'height', 'scale'].map((name) => [name, Object.getOwnPropertyDescriptor(VisualViewport.prototype, name).get]));
    Object.defineProperty(VisualViewport.prototype, 'width', { get() { return width.call(this) / (window.zarnZoom ?? 1); } });
    Object.defineProperty(VisualViewport.prototype, 'height', { get() { return height.call(this) / (window.zarnZoom ?? 1); } });
    Object.defineProperty(VisualViewport.prototype, 'scale', { get() { return scale.call(this) * (window.zarnZoom ?? 1); } });
  }`;
  const game = await GamePage.open(browser, { screen: hands['a 390 x 844 phone upright'], prelude: zoomed });
  try {
    await game.page.evaluate(() => {
      window.zarnZoom = 2;
      visualViewport.dispatchEvent(new Event('resize'));
    });
    await game.page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
    const heights = await game.page.evaluate(() => [document.getElementById('window').getBoundingClientRect().height, innerHeight]);
    assert.equal(heights[0], heights[1], 'the form\'s height, and the screen\'s');
  } finally {
    await game.close();
  }
});

for (const [name, height] of Object.entries(keyboards)) {
  test(`${name}, the keyboard up: the entry, ↓ and the newest history line in view above it, and all back as it goes`, { skip: onlyChromium }, async () => {
    const game = await GamePage.open(browser, { screen: hands[name], prelude: keyboard });
    try {
      await game.guess('1234');
      await game.guess('5678');
      const whole = await boxes(game, ['.title-bar', '.menubar', '#Button1', '#pButtons']);
      await game.page.evaluate((height) => {
        window.zarnKeyboard = height;
        visualViewport.dispatchEvent(new Event('resize'));
      }, height);
      const room = await game.page.evaluate(() => visualViewport.height);
      await game.waitFor((room) => document.getElementById('window').getBoundingClientRect().height <= room, 'the window to fit above the keyboard', room);
      const [entry, history, submit] = await boxes(game, ['#txtRes', '#memRes', '#pButtons > :last-child']);
      const line = await game.page.evaluate(() => {
        const history = document.getElementById('memRes');
        const style = getComputedStyle(history);
        return [history.scrollTop, parseFloat(style.paddingTop) + parseFloat(style.lineHeight)];
      });
      assert.ok(entry.top >= 0 && entry.bottom <= room, `the entry at ${entry.top} to ${entry.bottom}, the keyboard from ${room}`);
      assert.equal(line[0], 0, 'the history is scrolled away from its newest line');
      assert.ok(history.top >= 0 && history.top + line[1] <= room, `the newest line at ${history.top} + ${line[1]}, the keyboard from ${room}`);
      assert.ok(submit.top >= 0 && submit.bottom <= room, `↓ at ${submit.top} to ${submit.bottom}, the keyboard from ${room}`);
      assert.deepEqual(await game.page.evaluate(() => {
        const { scrollWidth, clientWidth, scrollHeight, clientHeight } = document.documentElement;
        return [scrollWidth - clientWidth, scrollHeight - clientHeight];
      }), [0, 0], 'the page scrolls sideways, or down, with the keyboard up');

      await game.page.evaluate(() => {
        window.zarnKeyboard = 0;
        visualViewport.dispatchEvent(new Event('resize'));
      });
      await game.waitFor(() => document.getElementById('window').getBoundingClientRect().height === innerHeight, 'the form to take the screen again');
      assert.deepEqual(await boxes(game, ['.title-bar', '.menubar', '#Button1', '#pButtons']), whole,
        'the bars, 新ゲーム and the pad as before the keyboard');
    } finally {
      await game.close();
    }
  });
}

// The page in a frame of its own page, which the test sizes at will, down to nothing: a split
// screen dragged shut, a window dragged to its title bar, a preview.
const framed = {
  open: ([width, height]) => new Promise((loaded) => {
    const frame = document.createElement('iframe');
    frame.id = 'framed';
    frame.style = `position: fixed; z-index: 9; left: 0; top: 0; border: 0; width: ${width}px; height: ${height}px`;
    frame.src = '/';
    frame.addEventListener('load', loaded, { once: true });
    document.body.append(frame);
  }),
  size: ([width, height]) => {
    const frame = document.getElementById('framed');
    frame.style.width = `${width}px`;
    frame.style.height = `${height}px`;
    // Resized once the frame has drawn at its new size.
    return new Promise((drawn) => frame.contentWindow.requestAnimationFrame(() => frame.contentWindow.requestAnimationFrame(drawn)));
  },
  look: () => {
    const page = document.getElementById('framed').contentWindow;
    const root = page.document.documentElement;
    const box = page.document.getElementById('window').getBoundingClientRect();
    return {
      ready: !page.document.getElementById('body').inert,
      view: [page.innerWidth, page.innerHeight],
      scale: getComputedStyle(root).getPropertyValue('--scale'),
      window: [box.left, box.top, box.width, box.height],
    };
  },
  // 1234 on the pad, and ↓.
  play: () => {
    const page = document.getElementById('framed').contentWindow.document;
    const keys = [...page.getElementById('pButtons').children];
    for (const caption of ['1', '2', '3', '4', '↓'])
      keys.find((key) => key.textContent === caption).click();
    return page.getElementById('memRes').firstElementChild?.textContent;
  },
};
const squeezes = { 'to nothing': [0, 0], 'to a sliver': [800, 20], 'to a thread': [20, 600] };
const forms = {
  'with a mouse': [screens['a desktop'], [800, 600]],
  'in the hand\'s form (Chromium: touch)': [hands['a 390 x 844 phone upright'], [390, 844]],
};
for (const [form, [screen, size]] of Object.entries(forms)) {
  for (const [name, squeezed] of Object.entries(squeezes)) {
    test(`a window squeezed ${name} and opened out again ${form} comes back as it was, and plays`, { skip: screen.touch && onlyChromium }, async () => {
      const game = await GamePage.open(browser, { screen });
      try {
        await game.page.evaluate(framed.open, size);
        await waitUntil(async () => (await game.page.evaluate(framed.look)).ready, { what: 'the framed page\'s engine to load' });
        const before = await game.page.evaluate(framed.look);
        await game.page.evaluate(framed.size, squeezed);
        await game.page.evaluate(framed.size, size);
        const after = await waitUntil(async () => {
          const look = await game.page.evaluate(framed.look);
          return look.scale === before.scale && look;
        }, { what: `the scale ${before.scale} again` }).catch(async () => game.page.evaluate(framed.look));
        assert.deepEqual(after, before);
        assert.match(await game.page.evaluate(framed.play), /^ 1: 1234 - /);
      } finally {
        await game.close();
      }
    });
  }
}

test('turning the phone mid-game keeps the entry, the history and its scroll, the focus, an open menu and box', { skip: onlyChromium }, async () => {
  const upright = hands['a 390 x 844 phone upright'];
  const onItsSide = hands['a 390 x 844 phone on its side'];
  const game = await GamePage.open(browser, { screen: upright });
  try {
    for (let guess = 10000; guess < 10020; ++guess)
      await game.guess(String(guess).slice(1));
    await game.page.evaluate(() => { document.getElementById('memRes').scrollTop = 48; });
    await game.type('12');
    const shownNow = async () => ({
      ...await game.read(),
      scrolled: await game.page.evaluate(() => document.getElementById('memRes').scrollTop),
      open: await shown(game),
    });
    await game.menu('s', 'p');
    const before = await shownNow();
    assert.ok(before.open.includes('#menK4'), 'the digit counts are not shown');
    await game.page.setScreen(onItsSide);
    assert.equal(await form(game), 'hand');
    assert.deepEqual(await shownNow(), before);
    await assertForFinger(game, before.open, 'with 桁数 open, on its side');

    await game.press('Escape');
    await game.press('Escape');
    await game.press('Escape');
    await game.press('Enter');
    const boxed = await shownNow();
    assert.equal(boxed.box, '4桁の数値を入れてください');
    await game.page.setScreen(upright);
    assert.deepEqual(await shownNow(), boxed);
    await assertForFinger(game, ['#box', '#box-ok'], 'in the box, upright');
  } finally {
    await game.close();
  }
});

// The mark of the checked count is drawn in the system's own colour, not painted over.
test('in forced colours the checked digit count shows its mark (Chromium: forced colours)', { skip: browserName !== 'chromium' && 'forced colours are emulated in Chromium only' }, async () => {
  const game = await GamePage.open(browser, { screen: screens['a desktop'] });
  try {
    const devtools = await game.page.devtools();
    await devtools.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    await game.menu('s', 'p');
    // The mark stands in the item's left margin, before its caption: ink there, and none beside
    // the unchecked ５桁.
    const margins = await game.page.evaluate(() => ['menK4', 'menK5'].map((id) => {
      const { left, top, height } = document.getElementById(id).getBoundingClientRect();
      return { x: left + 4, y: top, width: 16, height };
    }));
    const png = readPng(await game.page.screenshot());
    const marked = margins.map((box) => drawn(png, box, { frame: false }) === 'drawn');
    assert.deepEqual(marked, [true, false], 'the marks beside ４桁, checked, and ５桁');
  } finally {
    await game.close();
  }
});

// Under the system's colours, the keyboard's place is seen: a control looks otherwise with the
// focus than without it, on every stop of the Tab round and on every menu item reached by keys.
for (const [name, screen] of Object.entries({ 'the desktop window': screens['a desktop'], 'the hand\'s form': hands['a 390 x 844 phone upright'] })) {
  test(`${name} in forced colours: the focus is seen on every control and menu item`, { skip: browserName !== 'chromium' && 'forced colours are emulated in Chromium only' }, async () => {
    const game = await GamePage.open(browser, { screen });
    try {
      const devtools = await game.page.devtools();
      await devtools.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
      assert.equal(await game.page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
      const ratio = screen.scale ?? 1;
      const picture = async (selector) => region(readPng(await game.page.screenshot()), (await boxes(game, [selector]))[0], ratio);
      const focused = () => game.page.evaluate(() => `#${document.activeElement.id}`);
      // The focus on each, then moved on by the next key: the picture must change.
      const walk = async (keysPressed) => {
        for (const key of keysPressed) {
          const selector = await focused();
          const withFocus = await picture(selector);
          await game.press(...key);
          assert.notEqual(await focused(), selector);
          assert.ok(!withFocus.equals(await picture(selector)), `${selector} looks the same with the focus and without it`);
        }
      };
      await walk([['Tab'], ['Tab']]);
      await game.press('Tab', 'Shift');
      await game.press('Tab', 'Shift');
      await game.press('F10');
      await walk([['ArrowRight'], ['ArrowRight']]);
      await game.press('Escape');
      await game.menu('g');
      await walk([['ArrowDown'], ['ArrowDown'], ['ArrowDown']]);
      await game.press('Escape');
      await game.menu('s');
      await walk([['ArrowRight'], ['ArrowDown'], ['ArrowDown'], ['ArrowDown']]);
    } finally {
      await game.close();
    }
  });
}
