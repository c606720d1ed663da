// The engine's own view of a move, from the rules the site carries compiled to JavaScript, through
// the page's own binding: what a case expects where the engine, whose own tests check the text,
// and not the case, holds it.
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { Rules, host } from '../../../web/page/engine.js';

// The view of choosing the menus' item of place `item`, in the first game.
export async function engineChoice(folder, item) {
  const { default: compiled } = await import(pathToFileURL(path.join(folder, 'rules-js.mjs')));
  const rules = new Rules(compiled(host));
  rules.open(0, '');
  return rules.choose(item);
}
