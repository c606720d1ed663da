// Wires the page: the player's moves to the presenter over the engine, once the engine has
// loaded, and the presenter's views to the window, fitted to the screen; then the offline copy.
import { loadEngine } from './engine.js';
import { fit, fitToScreen } from './fit.js';
import { Input } from './input.js';
import { startOfflineCopy } from './offline-copy.js';
import { Presenter } from './presenter.js';
import { Window } from './window.js';

// The engine is on its way before anything else is done.
const engine = loadEngine();

fitToScreen();

const window_ = new Window();
try {
  const presenter = new Presenter(await engine, window_);
  const input = new Input(window_);
  input.on('pressKey', (key) => presenter.pressKey(key));
  input.on('submit', () => presenter.submit());
  input.on('typed', () => presenter.saveEntry());
  input.on('choose', (item) => presenter.choose(item));
  input.on('newGame', () => presenter.newGame());
  input.on('newRun', () => {
    presenter.newRun();
    fit();
  });
  window_.ready();
} catch {
  window_.failed();
}

startOfflineCopy();
