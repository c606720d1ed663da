// The presenter: each move of the player is handed to the engine, and the view it gives shown in
// the window. Every rule, count, text and focus comes from there.

// The game under way is saved with its tab: a reload, or a tab that the browser dropped or lost
// in a crash and loads again, finds it as it was left. A browser may refuse the storage or run
// out of it; the game then goes on unsaved.
const saved = {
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
      // Nothing is saved where nothing can be.
    }
  },
};

export class Presenter {
  #engine;
  #window;

  // The game that this tab saved, with what its entry field held, or else the first game.
  constructor(engine, window) {
    this.#engine = engine;
    this.#window = window;
    const entry = saved.read('zarn-entry');
    if (this.#show(engine.open(Date.now() >>> 0, saved.read('zarn-game'))).history !== undefined) {
      window.entry = entry;
      this.saveEntry();
    }
    // WebKit brings a page back from its cache of pages with the field emptied, as it does every
    // field that asks for no autocompletion, just after it is shown.
    addEventListener('pageshow', (event) => {
      if (event.persisted)
        setTimeout(() => { window.entry = saved.read('zarn-entry'); });
    });
  }

  // Drops the game under way, whatever its state.
  newGame() {
    this.#show(this.#engine.newGame());
  }

  // A new start after the window has closed, as the program started anew.
  newRun() {
    this.#show(this.#engine.newRun());
    this.#window.reopen();
  }

  pressKey(index) {
    this.#show(this.#engine.pressKey(index, this.#window.entry));
  }

  submit() {
    this.#show(this.#engine.submit(this.#window.entry));
  }

  // A menu item, by its place in the engine's table.
  choose(item) {
    this.#show(this.#engine.choose(item));
  }

  // The entry as the player left it, saved with the game.
  saveEntry() {
    saved.write('zarn-entry', this.#window.entry);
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
    window.running = view.running;
    window.caption = view.caption;
    window.digits = view.digits;
    if (view.focus === 'history')
      window.focusHistory();
    // 終了 ends the run: a reload then starts a new one.
    if (view.closes) {
      window.close();
      saved.forget('zarn-game');
      saved.forget('zarn-entry');
    } else {
      saved.write('zarn-game', this.#engine.snapshot());
      this.saveEntry();
    }
    return view;
  }
}
