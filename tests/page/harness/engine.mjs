// The engine's own view of a move, from the engine the site carries compiled to JavaScript, through
// the page's own binding: what a case expects where the engine, whose own tests check the text,
// and not the case, holds it.
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { Engine, host } from '../../../web/page/engine.js';

// The view of choosing the menus' item of place `item`, in the first game.
export async function engineChoice(folder, item) {
  const { default: compiled } = await import(pathToFileURL(path.join(folder, 'engine-js.mjs')));
  const engine = new Engine(compiled(host));
  engine.open(0, '');
  return engine.choose(item);
}
