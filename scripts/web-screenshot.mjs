// Makes docs/web-desktop.png and docs/web-phone.png: the page in Chromium as a desktop browser
// shows its window and as a phone held upright shows the hand's form, after a few guesses.
//   node scripts/web-screenshot.mjs build/web/site     (after `make web`)
import { writeFileSync } from 'node:fs';

import { launchBrowser } from '../tests/page/harness/browsers.mjs';
import { GamePage } from '../tests/page/harness/game.mjs';

const shots = {
  'docs/web-desktop.png': { width: 560, height: 420 },
  'docs/web-phone.png': { width: 390, height: 844, touch: true },
};
const browser = await launchBrowser('chromium');
try {
  for (const [file, screen] of Object.entries(shots)) {
    const game = await GamePage.open(browser, { screen, clock: 1760000000000, folder: process.argv[2] });
    for (const guess of ['1234', '5678', '9012', '3456', '7890'])
      await game.guess(guess);
    await game.type('12');
    writeFileSync(file, await game.page.screenshot());
    await game.close();
    console.log(file);
  }
} finally {
  await browser.close();
}
