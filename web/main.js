// Wires the page: the window, the menus and the player's input to the game over the rules, once
// the rules have loaded; the window fitted to the screen, and a copy kept for playing offline.
import { fit, keepFitted } from './fit.js';
import { Game } from './game.js';
import { readInput } from './input.js';
import { MenuBar } from './menus.js';
import { loadRules } from './rules.js';
import { Window } from './window.js';

// The rules are on their way before anything else is done.
const rules = loadRules();

keepFitted();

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
