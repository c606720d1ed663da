// The engine's own view of a move, from the rules the site carries compiled to JavaScript: what a
// case expects where the engine, whose own tests check the text, and not the case, holds it.
import path from 'node:path';
import { pathToFileURL } from 'node:url';

// The view of choosing the menus' item of place `item`, in the first game.
export async function engineChoice(folder, item) {
  const stop = (code) => { throw new Error(`the rules stopped: ${code}`); };
  const { default: rules } = await import(pathToFileURL(path.join(folder, 'rules-js.mjs')));
  const calls = rules({ emscripten_notify_memory_growth() {}, proc_exit: stop, abort: stop });
  calls._initialize();
  calls.zarn_open(0, 0, 0);
  const bytes = new Uint8Array(calls.memory.buffer, calls.zarn_choose(item));
  return JSON.parse(new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0))));
}
