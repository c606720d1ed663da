// The game as the window plays it, over the rules compiled from engine/: what each key, entry
// and command does, told to the window to show. Every rule, count and text comes from the rules.

// The rules as WebAssembly, or compiled to JavaScript where a browser runs no WebAssembly; only
// the one it needs is fetched. The WebAssembly comes at the same time as its loader.
export async function loadRules() {
  if (typeof WebAssembly !== 'object')
    return new Rules(await (await import('./rules-js.mjs')).default());
  const wasm = fetch(new URL('rules.wasm', import.meta.url)).then((response) => {
    if (!response.ok)
      throw new Error(`rules.wasm: ${response.status}`);
    return response.arrayBuffer();
  });
  const [{ default: createRules }, wasmBinary] = await Promise.all([import('./rules.mjs'), wasm]);
  return new Rules(await createRules({ wasmBinary }));
}

class Rules {
  #module;

  constructor(module) {
    this.#module = module;
    module._zarn_open(Date.now() >>> 0);
  }

  #text(address) {
    return this.#module.UTF8ToString(address);
  }

  start(digits) {
    const caption = this.#module._zarn_start(digits);
    if (!caption)
      throw new RangeError(this.#text(this.#module._zarn_said()));
    return this.#text(caption);
  }

  // An entry of any length and script goes in whole, NULs included.
  submit(entry) {
    const module = this.#module;
    const size = module.lengthBytesUTF8(entry);
    const address = module._malloc(size + 1);
    try {
      module.stringToUTF8(entry, address, size + 1);
      const outcome = module._zarn_submit(address, size);
      return { accepted: outcome > 0, solved: outcome === 2, text: this.#text(module._zarn_said()) };
    } finally {
      module._free(address);
    }
  }

  giveUp() {
    return this.#text(this.#module._zarn_give_up());
  }

  about() {
    return this.#text(this.#module._zarn_about());
  }

  get digits() {
    return this.#module._zarn_digits();
  }
}

const clearKey = 10;
const backspaceKey = 11;
const submitKey = 12;

export class Game {
  #rules;
  #window;

  constructor(rules, window) {
    this.#rules = rules;
    this.#window = window;
    this.#start(rules.digits);
  }

  // Drops the game under way, whatever its state. The caption is said: the focus stays inside the
  // same window, so a reader has no other reason to tell the player of the new count.
  newGame(digits = this.#rules.digits) {
    this.#window.say(this.#start(digits));
  }

  #start(digits) {
    const caption = this.#rules.start(digits);
    this.#window.entry = '';
    this.#window.clearHistory();
    this.#window.lock(false);
    this.#window.caption = caption;
    this.#window.digits = digits;
    return caption;
  }

  // A key of the pad: digits and BS act on the end of the entry, wherever its caret is.
  pressKey(index) {
    const window = this.#window;
    if (index === clearKey) {
      window.entry = '';
    } else if (index === backspaceKey) {
      window.entry = Array.from(window.entry).slice(0, -1).join('');
    } else if (index === submitKey) {
      this.submit();
    } else {
      window.entry += String(index);
    }
    window.focusHistory();
  }

  // Either way the entry field is empty afterwards; a rejection's box opens first.
  submit() {
    const result = this.#rules.submit(this.#window.entry);
    if (!result.accepted)
      this.#window.showMessage(result.text);
    this.#window.entry = '';
    if (!result.accepted)
      return;
    if (result.solved)
      this.#window.lock(true);
    this.#window.putInFrontOfHistory(result.text);
  }

  giveUp() {
    const line = this.#rules.giveUp();
    if (!line)
      return;
    this.#window.putInFrontOfHistory(line);
    this.#window.lock(true);
  }

  about() {
    this.#window.showMessage(this.#rules.about());
  }
}
