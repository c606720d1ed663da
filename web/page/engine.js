// The binding to the engine compiled from engine/: loads it, and hands each move to it as a
// plain C call, strings in and out through its memory.
const encoder = new TextEncoder();
const decoder = new TextDecoder();

// What the engine asks of its host: a memory grown, which the views below follow by themselves,
// and a stop.
const stop = (code) => { throw new Error(`the engine stopped: ${code}`); };
export const host = { emscripten_notify_memory_growth() {}, proc_exit: stop, abort: stop };

// The engine's bytes, where a browser has no Uint8Array.fromBase64.
function fromBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < bytes.length; ++i)
    bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The engine as WebAssembly, carried in the page itself deflated, or compiled to JavaScript and
// fetched where a browser runs no WebAssembly or inflates nothing.
export async function loadEngine() {
  if (typeof WebAssembly !== 'object' || typeof DecompressionStream !== 'function')
    return new Engine((await import('./engine-js.mjs')).default(host));
  const text = document.getElementById('engine').textContent;
  const deflated = new Blob([Uint8Array.fromBase64?.(text) ?? fromBase64(text)]);
  const bytes = await new Response(deflated.stream().pipeThrough(new DecompressionStream('deflate'))).arrayBuffer();
  const { instance } = await WebAssembly.instantiate(bytes, { env: host, wasi_snapshot_preview1: host });
  return new Engine(instance.exports);
}

// The engine's moves: each gives the view the window is to show, as JSON in the engine's memory.
export class Engine {
  #calls;

  constructor(calls) {
    calls._initialize();
    this.#calls = calls;
  }

  #text(address) {
    const bytes = new Uint8Array(this.#calls.memory.buffer, address);
    return decoder.decode(bytes.subarray(0, bytes.indexOf(0)));
  }

  #view(address) {
    return JSON.parse(this.#text(address));
  }

  // A text of any length and script goes in whole, NULs included; a lone surrogate, which UTF-8
  // cannot hold, goes as U+FFFD, as a browser sends it with a form.
  #withText(text, call) {
    const bytes = encoder.encode(text);
    const calls = this.#calls;
    const address = calls.malloc(bytes.length + 1);
    try {
      new Uint8Array(calls.memory.buffer, address, bytes.length).set(bytes);
      return this.#view(call(address, bytes.length));
    } finally {
      calls.free(address);
    }
  }

  // The game of the saved snapshot, where the engine accepts it as one, or else the first game.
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
