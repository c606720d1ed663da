// What the browser hands a screen reader: the page's accessibility tree as a reader walks it, in
// reading order, each node with a role, a name, its access keys and its states. Chromium's through its DevTools
// protocol; Firefox's and WebKit's through AT-SPI, the interface Orca reads (atspi.py, on the
// accessibility bus of with-reader-bus.sh).
import { execFile, spawn } from 'node:child_process';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

import { browserName } from './browsers.mjs';

const roles = {
  // Chromium's names, then AT-SPI's.
  textbox: 'text field', button: 'button', menubar: 'menu bar', menuitem: 'menu item',
  menuitemradio: 'radio menu item', menu: 'menu', dialog: 'dialog', group: 'group', status: 'status',
  alert: 'alert', RootWebArea: 'document', link: 'link', separator: 'separator',
  entry: 'text field', 'push button': 'button', 'menu bar': 'menu bar', 'menu item': 'menu item',
  'radio menu item': 'radio menu item', 'check menu item': 'radio menu item', panel: 'group', grouping: 'group',
  'status bar': 'status', 'document web': 'document', 'document frame': 'document', 'text': 'text field',
  notification: 'alert',
};

async function chromiumTree(page) {
  const devtools = await page.devtools();
  const { nodes } = await devtools.send('Accessibility.getFullAXTree');
  await devtools.detach();
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const out = [];
  const walk = (node) => {
    if (!node.ignored) {
      const property = (name) => node.properties?.find((one) => one.name === name)?.value.value;
      const states = [];
      for (const [name, state] of [['disabled', 'disabled'], ['focused', 'focused'], ['readonly', 'read-only'],
        ['multiline', 'multi-line'], ['modal', 'modal']])
        if (property(name))
          states.push(state);
      if (property('checked') === 'true')
        states.push('checked');
      if (property('live'))
        states.push(`live ${property('live')}`);
      out.push({
        role: roles[node.role?.value] ?? node.role?.value, name: node.name?.value ?? '',
        description: node.description?.value ?? '', shortcuts: property('keyshortcuts') ?? '', states,
      });
    }
    for (const child of node.childIds ?? [])
      walk(byId.get(child));
  };
  walk(nodes[0]);
  return out;
}

const atspi = fileURLToPath(new URL('atspi.py', import.meta.url));

async function atspiTree(page) {
  const { stdout } = await promisify(execFile)(atspi, [await page.title()]);
  return stdout.split('\n').filter(Boolean).map((line) => JSON.parse(line)).map((node) => {
    const states = [];
    if (!node.states.includes('enabled') || !node.states.includes('sensitive'))
      states.push('disabled');
    for (const state of ['focused', 'multi-line', 'checked', 'modal'])
      if (node.states.includes(state))
        states.push(state);
    if (node.states.includes('read-only') || (node.role === 'entry' && !node.states.includes('editable')))
      states.push('read-only');
    if (node.attributes['container-live'] || node.attributes.live)
      states.push(`live ${node.attributes['container-live'] ?? node.attributes.live}`);
    return {
      role: roles[node.role] ?? node.role, name: node.name, description: node.description, text: node.text,
      shortcuts: node.attributes.keyshortcuts ?? '', states,
    };
  });
}

export function readerTree(page) {
  return browserName === 'chromium' ? chromiumTree(page) : atspiTree(page);
}

// What the reader is told as it happens, in order: elements leaving the tree and the focus
// arriving. Started before the browser, which learns at its start who listens. AT-SPI's events
// only: Chromium tells a test none.
// Firefox hands a removal its child already gone, which the listener then names as it was when
// it came; asking each child that comes, as a page loads, can hang WebKit's.
export async function listenToReader() {
  const remember = browserName === 'firefox' ? ['--remember-added'] : [];
  const listener = spawn(atspi, ['--events', ...remember], { stdio: ['ignore', 'pipe', 'inherit'] });
  const told = [];
  await new Promise((listening, failed) => {
    listener.once('error', failed);
    readline.createInterface({ input: listener.stdout }).on('line', (line) => {
      const event = JSON.parse(line);
      if (event.listening)
        listening();
      else
        told.push(event);
    });
  });
  return { told, stop: () => listener.kill() };
}
