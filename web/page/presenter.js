// The game as the window plays it: each move of the player is handed to the rules, and the view
// they give shown. Every rule, count, text and focus comes from there.

// The game under way lasts as long as its tab: a reload, or a tab that the browser dropped or
// lost in a crash and loads again, finds it as it was left. A browser may refuse the storage or
// run out of it; the game then goes on unkept.
const kept = {
  read(name) {
    try {
      return sessionStorage.getItem(name) ?? '';
    } catch {
      return '';
    }
  },
  write(name, text) {
    try {
      sessionStorage.setItem(name, text);
    } catch {
      this.forget(name);
    }
  },
  forget(name) {
    try {
      sessionStorage.removeItem(name);
    } catch {
      // Nothing is kept where nothing can be.
    }
  },
};

// The player's moves, handed to the rules, and the views they give shown in the window.
export class Game {
  #rules;
  #window;

  // The game that this tab kept, with what its entry field held, or else the first game.
  constructor(rules, window) {
    this.#rules = rules;
    this.#window = window;
    const entry = kept.read('zarn-entry');
    if (this.#show(rules.open(Date.now() >>> 0, kept.read('zarn-game'))).history !== undefined) {
      window.entry = entry;
      this.keepEntry();
    }
    // WebKit brings a page back from its cache of pages with the field emptied, as it does every
    // field that asks for no autocompletion, just after it is shown.
    addEventListener('pageshow', (event) => {
      if (event.persisted)
        setTimeout(() => { window.entry = kept.read('zarn-entry'); });
    });
  }

  // Drops the game under way, whatever its state.
  newGame() {
    this.#show(this.#rules.newGame());
  }

  // A new start after the window has closed, as the program started anew.
  newRun() {
    this.#show(this.#rules.newRun());
    this.#window.reopen();
  }

  pressKey(index) {
    this.#show(this.#rules.pressKey(index, this.#window.entry));
  }

  submit() {
    this.#show(this.#rules.submit(this.#window.entry));
  }

  // A menu item, by its place in the engine's table.
  choose(item) {
    this.#show(this.#rules.choose(item));
  }

  // The entry as the player left it, kept with the game.
  keepEntry() {
    kept.write('zarn-entry', this.#window.entry);
  }

  // The box first: the rest of the view shows once it has closed.
  #show(view) {
    const window = this.#window;
    if (view.box !== undefined)
      window.showMessage(view.box, { aboutBox: view.aboutBox });
    if (view.entry !== undefined)
      window.entry = view.entry;
    // The caption is said on a new game: the focus stays inside the same window, so a reader has
    // no other reason to tell the player of the new count.
    if (view.started) {
      window.clearHistory();
      window.say(view.caption);
    }
    if (view.history !== undefined)
      window.history = view.history;
    if (view.historyLine !== undefined)
      window.putInFrontOfHistory(view.historyLine);
    window.lock(!view.takesInput);
    window.caption = view.caption;
    window.digits = view.digits;
    if (view.focus === 'history')
      window.focusHistory();
    // 終了 ends the run: a reload then starts a new one.
    if (view.closes) {
      window.close();
      kept.forget('zarn-game');
      kept.forget('zarn-entry');
    } else {
      kept.write('zarn-game', this.#rules.snapshot());
      this.keepEntry();
    }
    return view;
  }
}
