// What the site's build writes, checked on small sites of its own: the service worker's copy of
// a build is named from every byte of the build, so that a new build whose files keep their names
// but not their contents fills a new copy, never the old one.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { execFileSync } from 'node:child_process';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

const web = new URL('../../web/', import.meta.url).pathname;
const [tools, page] = [path.join(web, 'tools'), path.join(web, 'page')];

// The worker written for a site of `files` (its names and contents).
async function workerFor(files) {
  const site = await fs.mkdtemp(path.join(os.tmpdir(), 'zarn-site-'));
  try {
    for (const [name, text] of Object.entries(files))
      await fs.writeFile(path.join(site, name), text);
    const worker = path.join(site, 'sw.js');
    const [first, ...others] = Object.keys(files).map((name) => path.join(site, name));
    execFileSync('python3', [path.join(tools, 'offline.py'), path.join(page, 'sw.js.in'), worker, site,
      '--always', first, '--others', ...others]);
    return String(await fs.readFile(worker));
  } finally {
    await fs.rm(site, { recursive: true, force: true });
  }
}

const copyName = (worker) => /const copy = '([^']+)'/.exec(worker)[1];
const site = { 'manifest.webmanifest': '{}', 'index.html': '<p>1</p>', 'engine-js.mjs': 'export default 1;' };
const changes = {
  'the page': { 'index.html': '<p>2</p>' },
  'a file every browser needs': { 'manifest.webmanifest': '{ }' },
  'a file stored once used': { 'engine-js.mjs': 'export default 2;' },
};

for (const [name, change] of Object.entries(changes)) {
  test(`a new build with other contents in ${name}, under the same names, fills a copy of another name`, async () => {
    const [before, after] = [await workerFor(site), await workerFor({ ...site, ...change })];
    assert.notEqual(copyName(after), copyName(before));
  });
}

test('the same files give the same copy\'s name', async () => {
  assert.equal(copyName(await workerFor(site)), copyName(await workerFor({ ...site })));
});
