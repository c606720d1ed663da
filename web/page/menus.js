// The menu bar, as the WAI-ARIA menubar pattern: Alt and an item's letter, the arrow keys, Home
// and End, Enter, Space and Escape, a click or a tap. A chosen command closes the menus, `run`
// runs it with its item, and the focus goes back, through `focus`, to the control that had it
// before the menus: after the command, so that a control the command disabled is not named first.
const items = (menu) => [...menu.querySelectorAll(':scope > li > [role^="menuitem"], :scope > [role^="menuitem"]')];
const popupOf = (item) => item.nextElementSibling?.matches('[role="menu"]') ? item.nextElementSibling : null;
const isDisabled = (item) => item.getAttribute('aria-disabled') === 'true';

export class MenuBar {
  #bar;
  #run;
  #focus;
  #returnTo = null;

  constructor(bar, run, focus) {
    this.#bar = bar;
    this.#run = run;
    this.#focus = focus;
    bar.addEventListener('keydown', (event) => this.#key(event));
    bar.addEventListener('click', (event) => this.#click(event));
    bar.addEventListener('pointerover', (event) => this.#hover(event));
    // Menus take no focus from a click: a press on them keeps the focus where it is.
    bar.addEventListener('mousedown', (event) => event.preventDefault());
    document.addEventListener('pointerdown', (event) => {
      if (!bar.contains(event.target))
        this.close({ giveBackFocus: false });
    });
  }

  get #tops() {
    return items(this.#bar);
  }

  get #holdsFocus() {
    return this.#bar.contains(document.activeElement);
  }

  // Alt and a letter on the bar: its menu opens on the first item, or its command runs.
  access(letter) {
    const top = this.#tops.find((item) => item.dataset.key === letter);
    if (!top)
      return false;
    this.#pointed(false);
    this.#enter();
    if (popupOf(top))
      this.#open(top, { first: true });
    else
      this.#choose(top);
    return true;
  }

  // F10: the bar takes the focus with no menu open, as on a desktop.
  focusBar() {
    this.#pointed(false);
    this.#enter();
    this.#tops[0].focus();
  }

  close({ giveBackFocus = true } = {}) {
    for (const open of this.#bar.querySelectorAll('[aria-expanded="true"]'))
      this.#shut(open);
    if (giveBackFocus && this.#holdsFocus)
      this.#giveBack();
  }

  #giveBack() {
    const control = this.#returnTo;
    this.#returnTo = null;
    this.#focus(control);
  }

  #enter() {
    if (!this.#holdsFocus)
      this.#returnTo = document.activeElement;
  }

  #open(item, { first = false } = {}) {
    const menu = popupOf(item);
    // One menu at each level: a sibling's closes.
    for (const other of items(item.closest('[role="menu"], [role="menubar"]')))
      if (other !== item && other.getAttribute('aria-expanded') === 'true')
        this.#shut(other);
    item.setAttribute('aria-expanded', 'true');
    menu.hidden = false;
    (first ? items(menu)[0] : item).focus();
  }

  #shut(item) {
    const menu = popupOf(item);
    for (const inner of menu.querySelectorAll('[aria-expanded="true"]'))
      this.#shut(inner);
    item.setAttribute('aria-expanded', 'false');
    menu.hidden = true;
  }

  // Back from a menu to its item: the item told collapsed and given the focus at once, and the
  // menu, unseen already, leaving a reader's tree once the reader has followed the focus (Orca
  // takes some tens of milliseconds). A menu gone first takes the reader's place with it, and the
  // reader then takes the item back silently.
  #back(menu) {
    const parent = menu.previousElementSibling;
    parent.setAttribute('aria-expanded', 'false');
    parent.focus();
    menu.classList.add('leaving');
    setTimeout(() => {
      menu.classList.remove('leaving');
      if (parent.getAttribute('aria-expanded') === 'false')
        this.#shut(parent);
    }, 300);
  }

  #choose(item) {
    if (popupOf(item)) {
      this.#open(item, { first: true });
      return;
    }
    if (isDisabled(item))
      return;
    this.close({ giveBackFocus: false });
    this.#run(item);
    this.#giveBack();
  }

  #click(event) {
    const item = event.target.closest('[role^="menuitem"]');
    if (!item)
      return;
    this.#pointed(true);
    this.#enter();
    if (this.#tops.includes(item) && item.getAttribute('aria-expanded') === 'true')
      this.close();
    else
      this.#choose(item);
  }

  // The keyboard's place is drawn, or not while a pointer opened the menus and has reached no item.
  #pointed(pointed) {
    this.#bar.classList.toggle('pointed', pointed);
  }

  // With a menu open, pointing at another item of the bar opens that one instead.
  #hover(event) {
    const item = event.target.closest('[role^="menuitem"]');
    if (!item || !this.#bar.querySelector('[aria-expanded="true"]'))
      return;
    this.#pointed(false);
    if (this.#tops.includes(item)) {
      if (item.getAttribute('aria-expanded') === 'true')
        return;
      if (popupOf(item)) {
        this.#open(item);
      } else {
        this.close({ giveBackFocus: false });
        item.focus();
      }
    } else if (popupOf(item) && item.getAttribute('aria-expanded') !== 'true') {
      this.#open(item);
    } else {
      item.focus();
    }
  }

  // The next item of the bar, `step` along, opened if a menu was open.
  #along(step) {
    const tops = this.#tops;
    const current = tops.find((item) => item.contains(document.activeElement) || item.parentElement.contains(document.activeElement));
    const next = tops[(tops.indexOf(current) + step + tops.length) % tops.length];
    const wasOpen = Boolean(this.#bar.querySelector('[aria-expanded="true"]'));
    this.close({ giveBackFocus: false });
    if (wasOpen && popupOf(next))
      this.#open(next, { first: true });
    else
      next.focus();
  }

  #key(event) {
    const item = event.target.closest('[role^="menuitem"]');
    if (!item || event.altKey || event.ctrlKey || event.metaKey)
      return;
    this.#pointed(false);
    const onBar = this.#tops.includes(item);
    const menu = item.closest('[role="menu"]');
    const siblings = onBar ? this.#tops : items(menu);
    const move = (index) => siblings[(index + siblings.length) % siblings.length].focus();
    const at = siblings.indexOf(item);
    switch (event.key) {
    case 'ArrowRight':
      if (onBar)
        move(at + 1);
      else if (popupOf(item))
        this.#open(item, { first: true });
      else
        this.#along(1);
      break;
    case 'ArrowLeft':
      if (onBar) {
        move(at - 1);
      } else if (menu.parentElement.closest('[role="menu"]')) {
        this.#back(menu);
      } else {
        this.#along(-1);
      }
      break;
    case 'ArrowDown':
      if (!onBar)
        move(at + 1);
      else if (popupOf(item))
        this.#open(item, { first: true });
      break;
    case 'ArrowUp':
      if (!onBar)
        move(at - 1);
      break;
    case 'Home':
      move(0);
      break;
    case 'End':
      move(-1);
      break;
    case 'Enter':
    case ' ':
      this.#choose(item);
      break;
    case 'Escape':
      if (onBar) {
        this.close();
      } else {
        this.#back(menu);
      }
      break;
    case 'Tab':
      this.close();
      return;
    default: {
      const letter = event.key.length === 1 ? event.key.toLowerCase() : '';
      const chosen = siblings.find((sibling) => letter && sibling.dataset.key === letter);
      if (!chosen)
        return;
      chosen.focus();
      this.#choose(chosen);
    }
    }
    event.preventDefault();
    event.stopPropagation();
  }
}
