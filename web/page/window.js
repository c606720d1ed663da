// What draws the window: its caption, entry field, history, enabled controls and message box, as
// the page's own controls. It shows what the presenter tells it and knows nothing of the engine.
export const element = (id) => document.getElementById(id);

// The form the style chose: the hand's, for a finger on a small screen, or the desktop window's.
export const inHandForm = () => getComputedStyle(document.documentElement).getPropertyValue('--form').trim() === 'hand';

// A line of the history: one of a list to a reader, who walks the history by its lines with the
// arrows or reads it from the top.
function historyLine(text) {
  const item = document.createElement('li');
  item.textContent = text;
  return item;
}

// A line once read out leaves the region, so that a reader reading the page meets it only in
// the history.
const readOutWithin = 2000;

// A second tap this soon and this near is a double tap: a desktop's double-click time, and a
// phone's reach for one.
const doubleTapWithin = 500;
const doubleTapSlop = 48;

// A tap that closes the box or a menu (while `closing` says one is open), and a second one just
// after it and beside it, act on no control under them: OK stands over the pad. A mouse's click
// is aimed. Such a touch is refused whole: a listener of clicks would have Chromium tell a reader
// that every control under it is clickable, and one of touches, left in place, would hold up every scroll.
function refuseSlips(closing) {
  let closingTap = null;
  let hold;
  const refuse = (event) => {
    const { clientX, clientY } = event.changedTouches[0];
    if (!event.target.closest?.('.menubar, .box') && Math.hypot(clientX - closingTap.x, clientY - closingTap.y) <= doubleTapSlop)
      event.preventDefault();
  };
  const touches = ['touchstart', 'touchend'];
  addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch' || !closing())
      return;
    closingTap = { x: event.clientX, y: event.clientY, up: false };
    clearTimeout(hold);
    for (const touch of touches)
      addEventListener(touch, refuse, { capture: true, passive: false });
  }, true);
  for (const type of ['pointerup', 'pointercancel']) {
    addEventListener(type, () => {
      if (!closingTap || closingTap.up)
        return;
      closingTap.up = true;
      hold = setTimeout(() => touches.forEach((touch) => removeEventListener(touch, refuse, { capture: true })), doubleTapWithin);
    }, true);
  }
}

export class Window {
  #entry = element('txtRes');
  #history = element('memRes');
  #keys = element('pButtons').children;
  #giveUp = element('menDrop');
  #box = element('box');
  #announcer = element('announcer');
  #notices = element('notices');
  // Where the entry field's caret and selection were, to be found again when it is tabbed into.
  #selection = [0, 0, 'none'];
  // Where the focus goes once the box has closed.
  #focusAfterBox = null;

  constructor() {
    // Browsers select all of a field tabbed into, some after the focus event: the player's own
    // selection comes back at both times. A click places the caret itself.
    let clicked = false;
    this.#entry.addEventListener('mousedown', () => { clicked = document.activeElement !== this.#entry; });
    this.#entry.addEventListener('focus', () => {
      if (clicked) {
        clicked = false;
        return;
      }
      const restore = () => this.#entry.setSelectionRange(...this.#selection);
      restore();
      // Not once the player has typed: the caret would go back behind what was typed.
      const later = setTimeout(restore);
      this.#entry.addEventListener('keydown', () => clearTimeout(later), { once: true });
    });
    this.#entry.addEventListener('blur', () => {
      const { selectionStart, selectionEnd, selectionDirection } = this.#entry;
      this.#selection = [selectionStart, selectionEnd, selectionDirection];
    });
    // Shift+Tab leaves the history from whichever line a reader's caret is on: a browser would go
    // back from that line to the newest, the history's stop. WebKitGTK names Shift+Tab's key by its
    // place alone.
    document.addEventListener('keydown', (event) => {
      if ((event.key !== 'Tab' && event.code !== 'Tab') || !event.shiftKey || event.altKey || event.ctrlKey || event.metaKey)
        return;
      const from = document.activeElement === document.body ? getSelection().anchorNode : document.activeElement;
      if (!from || !this.#history.contains(from))
        return;
      const before = this.#stopBefore(this.#history);
      if (before) {
        before.focus();
        event.preventDefault();
      } else {
        this.#history.focus();
      }
    });
    refuseSlips(() => this.#box.open || Boolean(document.querySelector('.menubar [aria-expanded="true"]')));
    // The pad's keys never take the focus, from a mouse or a finger.
    element('pButtons').addEventListener('mousedown', (event) => event.preventDefault());
    element('box-ok').addEventListener('click', () => this.#box.close());
    // OK is the box's default button: a press on the box, or on the window behind it, leaves it
    // the focus, so that Enter still closes the box.
    this.#box.addEventListener('mousedown', (event) => {
      if (event.target !== element('box-ok'))
        event.preventDefault();
    });
    this.#box.addEventListener('close', () => {
      if (this.#box.contains(this.#notices))
        document.body.append(this.#notices);
      const control = this.#focusAfterBox;
      this.#focusAfterBox = null;
      if (control)
        this.focus(control);
      // The focus is reported in the next frame, the box's leaving in the one after.
      requestAnimationFrame(() => requestAnimationFrame(() => {
        if (!this.#box.open)
          this.#box.classList.remove('leaving');
      }));
    });
  }

  get entry() {
    return this.#entry.value;
  }

  // The caret goes to the end, as after any change the program makes.
  set entry(text) {
    this.#entry.value = text;
    this.#selection = [text.length, text.length, 'none'];
    if (document.activeElement === this.#entry)
      this.#entry.setSelectionRange(...this.#selection);
  }

  set caption(text) {
    document.title = text;
    element('caption').textContent = text;
  }

  // The digit count's radio mark.
  set digits(count) {
    for (const item of document.querySelectorAll('[data-digits]'))
      item.setAttribute('aria-checked', String(item.dataset.digits === String(count)));
  }

  clearHistory() {
    this.#replaceHistory();
  }

  // A game opened again: its history as it was shown, newest line on top, said to no one.
  set history(text) {
    const lines = document.createDocumentFragment();
    for (const line of text.split('\r\n').slice(0, -1))
      lines.append(historyLine(line));
    this.#replaceHistory(lines);
  }

  #replaceHistory(...lines) {
    const focused = this.#history.contains(document.activeElement);
    this.#history.replaceChildren(...lines);
    this.#keepTabStop();
    if (focused)
      this.focusHistory();
  }

  // The newest line stands on top, in view, and is read out once.
  putInFrontOfHistory(line) {
    this.#history.prepend(historyLine(line.replace(/\r\n$/, '')));
    this.#keepTabStop();
    this.#history.scrollTop = 0;
    this.say(line.trim());
  }

  // Tab reaches the history at its newest line, so that a reader says that line on the way in and
  // walks on to the older ones: the line is the history's one stop, or the history itself while
  // it has none.
  #keepTabStop() {
    const newest = this.#history.firstElementChild;
    newest?.nextElementSibling?.removeAttribute('tabindex');
    if (newest)
      newest.tabIndex = 0;
    this.#history.tabIndex = newest ? -1 : 0;
  }

  // The stop of the Tab round before `control`, if the page has one.
  #stopBefore(control) {
    return [...document.querySelectorAll('input, button, a[href], [tabindex]')]
      .filter((stop) => stop.tabIndex >= 0 && !stop.disabled && !stop.closest('[inert]') && stop.getClientRects().length > 0
        && stop.compareDocumentPosition(control) & Node.DOCUMENT_POSITION_FOLLOWING)
      .at(-1);
  }

  get #historyStop() {
    return this.#history.firstElementChild ?? this.#history;
  }

  // Said once by a screen reader, through the page's one polite live region.
  say(text) {
    const spoken = document.createElement('p');
    spoken.textContent = text;
    this.#announcer.append(spoken);
    setTimeout(() => spoken.remove(), readOutWithin);
  }

  // A game over takes no entry, no key and no giving up; the keys keep their look. A control
  // disabled with the focus gives it up as `focus` says.
  set running(running) {
    const focused = document.activeElement;
    this.#entry.disabled = !running;
    for (const key of this.#keys)
      key.disabled = !running;
    this.#giveUp.setAttribute('aria-disabled', String(!running));
    if (focused.disabled)
      this.focus(focused);
  }

  focusHistory() {
    this.focus(this.#historyStop);
  }

  // Whether the player's keys are the game's: no box is open, and the focus is in the window or
  // with no control.
  get hasFocus() {
    return !this.#box.open && !element('window').hidden
      && (document.activeElement === document.body || element('window').contains(document.activeElement));
  }

  // Where the focus lands after a move, the box or the menus: on the control, or on it once the
  // box has closed, since the open box keeps the focus. A disabled control, or none, leaves the
  // focus with no control.
  focus(control) {
    // Once the window has closed, the focus is the page's offer of a new start.
    if (element('window').hidden)
      return;
    // A line of the history, there or gone with its game, stands for the history.
    if (control?.localName === 'li' && !control.closest('.menubar'))
      control = this.#historyStop;
    const usable = Boolean(control) && control !== document.body && !control.disabled;
    if (this.#box.open)
      this.#focusAfterBox = usable ? control : null;
    else if (usable)
      control.focus();
    else
      document.activeElement.blur();
  }

  // The program's one box: modal, and back to where the focus was once it closes.
  // Its text is said as it opens, from a region of its own: the page behind a modal box is out of
  // a reader's reach, and a reader says little more of a box than the button that takes the focus.
  // The version's box takes the page's notices where the hand's form leaves them no room.
  showMessage(text, { aboutBox = false } = {}) {
    this.#focusAfterBox = document.activeElement === document.body ? null : document.activeElement;
    if (aboutBox && inHandForm())
      element('box-ok').before(this.#notices);
    this.#box.classList.add('leaving');
    this.#box.showModal();
    element('box-text').textContent = text;
  }

  // The window comes into use once the engine has loaded.
  ready() {
    element('body').inert = false;
    element('status').hidden = true;
    this.focus(this.#entry);
  }

  failed() {
    const status = element('status');
    status.setAttribute('role', 'alert');
    status.textContent = status.dataset.failed;
  }

  // 終了: the window goes, and the page offers a new start.
  close() {
    element('window').hidden = true;
    element('ended').hidden = false;
    element('again').focus();
  }

  reopen() {
    element('ended').hidden = true;
    element('window').hidden = false;
    this.focus(this.#entry);
  }
}
