// The window at every fit: 1:1 with a mouse where it fits, the largest that fits under a finger
// and where a desktop browser's window is too small; in view whole, without a sideways scroll,
// every control drawn whole at its scale; taps and the player's own zoom.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { browserName, launchBrowser } from './harness/browsers.mjs';
import { Game } from './harness/game.mjs';
import { drawn, readPng } from './harness/pixels.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser?.close());

// WebKitGTK's driver offers no touch screen, and its window is never narrower than 447 pixels.
const screens = {
  'a desktop': { width: 800, height: 600, scale: 1, zoom: 1 },
  'a narrow window': { width: 450, height: 700, scale: 1, zoom: 'fits' },
  'a narrow window, 2 pixels a pixel': { width: 450, height: 700, scale: 2, zoom: 'fits' },
  'a short window': { width: 1024, height: 330, scale: 1, zoom: 'fits' },
  'a short window, 2 pixels a pixel': { width: 1024, height: 330, scale: 2, zoom: 'fits' },
  'a small phone': { width: 320, height: 568, scale: 2, touch: true, zoom: 'fits' },
  'a phone on its side': { width: 740, height: 360, scale: 3, touch: true, zoom: 'fits' },
  'a tablet': { width: 1024, height: 768, scale: 2, touch: true, zoom: 'fits' },
};

const controls = [
  ...Array.from({ length: 13 }, (_, index) => [`#pButtons > :nth-child(${index + 1})`, {}]),
  ['#Button1', {}], ['#txtRes', { ink: false }], ['#memRes', { ink: false }],
  ['#K1', { frame: false }], ['#K2', { frame: false }], ['#KA1', { frame: false }],
];

for (const [name, screen] of Object.entries(screens)) {
  const skip = browserName !== 'chromium' && screen.touch ? 'no touch screen in this engine' : false;
  test(`${name}: the window is in view whole and drawn whole`, { skip }, async () => {
    const game = await Game.open(browser, { screen });
    try {
      const fit = await game.page.evaluate(() => {
        const box = document.getElementById('window').getBoundingClientRect();
        const { clientWidth, clientHeight, scrollWidth } = document.documentElement;
        return {
          box: [box.left, box.top, box.right, box.bottom], view: [clientWidth, clientHeight],
          sideways: scrollWidth - clientWidth, zoom: Number(getComputedStyle(document.documentElement).getPropertyValue('--scale')),
          natural: [box.width, box.height],
        };
      });
      const [left, top, right, bottom] = fit.box;
      const [width, height] = fit.view;
      assert.ok(left >= 0 && top >= 0 && right <= width + 0.5 && bottom <= height + 0.5, `out of view: ${JSON.stringify(fit)}`);
      assert.equal(fit.sideways, 0, 'the page scrolls sideways');
      const fits = Math.min(width / (fit.natural[0] / fit.zoom), (height - 32) / (fit.natural[1] / fit.zoom));
      const expected = screen.zoom === 1 ? 1 : screen.touch ? fits : Math.min(fits, 1);
      assert.ok(Math.abs(fit.zoom - expected) < 0.01, `the window's scale is ${fit.zoom}, not ${expected}`);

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
  const game = await Game.open(browser, { screen: screens['a small phone'] });
  try {
    await game.page.tap('#pButtons > :nth-child(8)');
    await game.page.tap('#pButtons > :nth-child(8)');
    assert.equal((await game.read()).entry, '77');
    assert.equal(await game.page.evaluate(() => visualViewport.scale), 1);
    const viewport = await game.page.evaluate(() => document.querySelector('meta[name="viewport"]').content);
    assert.doesNotMatch(viewport, /user-scalable|maximum-scale/, 'the player\'s pinch zoom is taken away');
  } finally {
    await game.close();
  }
});

test('the box fits the screen the window fits', async () => {
  const screen = browserName === 'chromium' ? screens['a small phone'] : screens['a narrow window'];
  const game = await Game.open(browser, { screen });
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
