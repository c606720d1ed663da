// What reads the player: the key pad's clicks and taps, Enter in the entry field and what is
// typed there, the buttons, the menus and the access keys, each emitted as a move.
import { MenuBar } from './menus.js';
import { element } from './window.js';

// Alt and a letter, by the key's place, so that every keyboard layout reaches the same command.
const accessLetter = (event) => /^Key([A-Z])$/.exec(event.code)?.[1].toLowerCase();

export class Input {
  #moves = {};

  // The window says whether the game has the focus, and takes the focus back from the menus.
  constructor(window) {
    const entry = element('txtRes');
    const newGameButton = element('Button1');

    [...element('pButtons').children].forEach((key, index) => {
      key.addEventListener('click', () => this.#emit('pressKey', index));
    });

    // Only the release of an Enter pressed in the field submits: not the release of the Enter that
    // closed the box, not an input method's Enter, and once however long it is held.
    let enterPressed = false;
    entry.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && !event.isComposing && event.keyCode !== 229 && !event.repeat)
        enterPressed = true;
    });
    entry.addEventListener('keyup', (event) => {
      if (event.key !== 'Enter' || !enterPressed)
        return;
      enterPressed = false;
      this.#emit('submit');
    });
    entry.addEventListener('blur', () => { enterPressed = false; });
    entry.addEventListener('input', () => this.#emit('typed'));

    newGameButton.addEventListener('click', () => this.#emit('newGame'));
    element('again').addEventListener('click', () => this.#emit('newRun'));

    const menus = new MenuBar(document.querySelector('[role="menubar"]'),
      (item) => this.#emit('choose', Number(item.dataset.item)), (control) => window.focus(control));

    // Access keys, while the game has the focus; the browser's own Alt shortcuts stay out of the
    // game.
    document.addEventListener('keydown', (event) => {
      if (!window.hasFocus)
        return;
      if (event.key === 'F10' && !event.shiftKey && !event.ctrlKey && !event.altKey) {
        menus.focusBar();
        event.preventDefault();
        return;
      }
      if (!event.altKey || event.ctrlKey || event.metaKey)
        return;
      const letter = accessLetter(event);
      if (letter === newGameButton.dataset.key) {
        menus.close();
        this.#emit('newGame');
      } else if (!letter || !menus.access(letter)) {
        return;
      }
      event.preventDefault();
    });
    // Alt alone would take some browsers to their own menu bar.
    document.addEventListener('keyup', (event) => {
      if (event.key === 'Alt' && window.hasFocus)
        event.preventDefault();
    });
  }

  // `handler` makes the move: "pressKey" (with the key's place on the pad), "submit", "typed",
  // "choose" (with the item's place in the menus' table), "newGame", "newRun".
  on(move, handler) {
    this.#moves[move] = handler;
  }

  #emit(move, ...details) {
    this.#moves[move]?.(...details);
  }
}
