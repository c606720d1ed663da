// Wires the page: the window, the menus and the player's input to the game over the rules, once
// the rules have loaded. Fits the window to the screen, and keeps a copy for playing offline.
import { Game, loadRules } from './game.js';
import { readInput } from './input.js';
import { MenuBar } from './menus.js';
import { Window, inHandForm } from './window.js';

// The rules are on their way before anything else is done.
const rules = loadRules();

// A finger gets the largest window that fits; a mouse the window's own size, or smaller where
// that does not fit. The layout viewport is measured, so a pinch zoom of the player's stays.
const touch = matchMedia('(pointer: coarse)');
const root = document.documentElement;
const shown = document.getElementById('window');
// The window's size in its own pixels, measured once while it is drawn at them, before any fit:
// at another scale the frames, drawn no thinner than a pixel of the screen, put it off, and at a
// scale of 0 it is nothing.
let ownSize;
function fit() {
  // The hand's form (chosen in the style) fills the screen instead, less what the phone's
  // keyboard covers: the visual viewport's height, unzoomed, short of the layout viewport's.
  if (inHandForm()) {
    const keyboard = `${Math.max(0, Math.ceil(innerHeight - visualViewport.height * visualViewport.scale))}px`;
    if (root.style.getPropertyValue('--keyboard') !== keyboard)
      root.style.setProperty('--keyboard', keyboard);
    return;
  }
  // A closed window is fitted as it opens again.
  if (shown.hidden)
    return;
  const window_ = shown.getBoundingClientRect();
  ownSize ??= { width: window_.width, height: window_.height };
  const room = document.querySelector('main').getBoundingClientRect();
  // A pixel to spare: frames are drawn no thinner than one of the screen's own.
  const fits = Math.min((root.clientWidth - 1) / ownSize.width,
    (innerHeight - (room.height - window_.height) - 1) / ownSize.height);
  const zoom = Math.max(0, Math.floor((touch.matches ? fits : Math.min(fits, 1)) * 1000) / 1000);
  // The same scale set again would still have the whole window styled anew.
  if (zoom !== Number(getComputedStyle(root).getPropertyValue('--scale')))
    root.style.setProperty('--scale', String(zoom));
}
fit();
addEventListener('resize', fit);
visualViewport.addEventListener('resize', fit);
touch.addEventListener('change', fit);

const window_ = new Window();
try {
  const game = new Game(await rules, window_);
  const commands = {
    new: () => game.newGame(),
    newRun: () => {
      game.newRun();
      window_.reopen();
      fit();
    },
  };
  const menus = new MenuBar(document.querySelector('[role="menubar"]'), (item) => game.choose(Number(item.dataset.item)),
    (control) => window_.focus(control));
  readInput({ game, menus, commands });
  window_.ready();
} catch {
  window_.failed();
}

// The offline copy, once the worker is there: it is told what this page has already fetched.
// Served over http(s) only: a page opened from a file keeps no copy.
if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
  navigator.serviceWorker.register('sw.js')
    .then(() => navigator.serviceWorker.ready)
    .then((registration) => registration.active.postMessage({
      keep: performance.getEntriesByType('resource').map((entry) => entry.name),
    }))
    .catch(() => {});
}
