// Wires the page: the player's moves to the game over the rules, once the rules have loaded, and
// the game's views to the window, fitted to the screen; then the copy for playing offline.
import { fit, keepFitted } from './fit.js';
import { Game } from './presenter.js';
import { Input } from './input.js';
import { keepOfflineCopy } from './offline-copy.js';
import { loadRules } from './engine.js';
import { Window } from './window.js';

// The rules are on their way before anything else is done.
const rules = loadRules();

keepFitted();

const window_ = new Window();
try {
  const game = new Game(await rules, window_);
  const input = new Input(window_);
  input.on('pressKey', (key) => game.pressKey(key));
  input.on('submit', () => game.submit());
  input.on('typed', () => game.keepEntry());
  input.on('choose', (item) => game.choose(item));
  input.on('newGame', () => game.newGame());
  input.on('newRun', () => {
    game.newRun();
    fit();
  });
  window_.ready();
} catch {
  window_.failed();
}

keepOfflineCopy();
