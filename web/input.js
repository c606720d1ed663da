// What reads the player: the key pad's clicks and taps, Enter in the entry field, the new-game
// button, the menus and the access keys, each turned into a move of the game.
import { element } from './window.js';

// Alt and a letter, by the key's place, so that every keyboard layout reaches the same command.
const accessLetter = (event) => /^Key([A-Z])$/.exec(event.code)?.[1].toLowerCase();

export function readInput({ game, menus, commands }) {
  const pad = element('pButtons');
  const entry = element('txtRes');
  const box = element('box');

  [...pad.children].forEach((key, index) => {
    key.addEventListener('click', () => game.pressKey(index));
  });
  // The pad's keys never take the focus, from a mouse or a finger.
  pad.addEventListener('mousedown', (event) => event.preventDefault());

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
    game.submit();
  });
  entry.addEventListener('blur', () => { enterPressed = false; });
  // What the player types is kept with the game, as any move is.
  entry.addEventListener('input', () => game.keepEntry());

  element('Button1').addEventListener('click', () => commands.new());
  element('again').addEventListener('click', () => commands.newRun());

  // Access keys, while the game has the focus and no box is open; the browser's own Alt
  // shortcuts stay out of the game.
  const gameHasFocus = () => !box.open && !element('window').hidden
    && (document.activeElement === document.body || element('window').contains(document.activeElement));
  document.addEventListener('keydown', (event) => {
    if (!gameHasFocus())
      return;
    if (event.key === 'F10' && !event.shiftKey && !event.ctrlKey && !event.altKey) {
      menus.focusBar();
      event.preventDefault();
      return;
    }
    if (!event.altKey || event.ctrlKey || event.metaKey)
      return;
    const letter = accessLetter(event);
    if (letter === element('Button1').dataset.key) {
      menus.close();
      commands.new();
    } else if (!letter || !menus.access(letter)) {
      return;
    }
    event.preventDefault();
  });
  // Alt alone would take some browsers to their own menu bar.
  document.addEventListener('keyup', (event) => {
    if (event.key === 'Alt' && gameHasFocus())
      event.preventDefault();
  });
}
