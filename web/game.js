// The game as the window plays it: each move of the player is handed to the window's behaviour,
// compiled from engine/, and the view it gives shown. Every rule, count, text and focus comes from there.

// The rules as WebAssembly, carried in the page itself, or compiled to JavaScript and fetched
// where a browser runs no WebAssembly.
export async function loadRules() {
  // What the rules ask of their host: a memory grown, which the views below follow by themselves,
  // and a stop.
  const stop = (code) => { throw new Error(`the rules stopped: ${code}`); };
  const host = { emscripten_notify_memory_growth() {}, proc_exit: stop, abort: stop };
  if (typeof WebAssembly !== 'object')
    return new Rules((await import('./rules-js.mjs')).default(host));
  const bytes = Uint8Array.from(atob(document.getElementById('rules').textContent), (c) => c.charCodeAt(0));
  const { instance } = await WebAssembly.instantiate(bytes, { env: host, wasi_snapshot_preview1: host });
  return new Rules(instance.exports);
}

// The window's behaviour, compiled from engine/: each move gives the view the window is to show,
// as JSON in the rules' memory.
class Rules {
  #calls;

  constructor(calls) {
    calls._initialize();
    this.#calls = calls;
  }

  #text(address) {
    const bytes = new Uint8Array(this.#calls.memory.buffer, address);
    return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
  }

  #view(address) {
    return JSON.parse(this.#text(address));
  }

  // A text of any length and script goes in whole, NULs included; a lone surrogate, which UTF-8
  // cannot hold, goes as U+FFFD, as a browser sends it with a form.
  #withText(text, call) {
    const bytes = new TextEncoder().encode(text);
    const calls = this.#calls;
    const address = calls.malloc(bytes.length + 1);
    try {
      new Uint8Array(calls.memory.buffer, address, bytes.length).set(bytes);
      return this.#view(call(address, bytes.length));
    } finally {
      calls.free(address);
    }
  }

  // The game of the snapshot kept, where the rules accept it as one, or else the first game.
  open(seed, snapshot) {
    return this.#withText(snapshot, (address, size) => this.#calls.zarn_open(seed, address, size));
  }

  snapshot() {
    return this.#text(this.#calls.zarn_snapshot());
  }

  pressKey(index, entry) {
    return this.#withText(entry, (address, size) => this.#calls.zarn_press_key(index, address, size));
  }

  submit(entry) {
    return this.#withText(entry, (address, size) => this.#calls.zarn_submit(address, size));
  }

  // At the same count as the last game.
  newGame() {
    return this.#view(this.#calls.zarn_new_game());
  }

  newRun() {
    return this.#view(this.#calls.zarn_new_run());
  }

  choose(item) {
    return this.#view(this.#calls.zarn_choose(item));
  }
}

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
    if (view.focus === 'off-entry')
      window.leaveEntry();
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
