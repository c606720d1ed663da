// The page's tests run on the node they declare, Debian 12's among them: every package they use
// says it runs there too.
import { readFileSync, readdirSync, existsSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { nodeWanted } from './harness/browsers.mjs';
import { packagesFolder, requirePackage } from './harness/packages.mjs';

const semver = requirePackage('semver');

function* packages(folder) {
  for (const name of readdirSync(folder)) {
    const place = path.join(folder, name);
    if (name.startsWith('@')) {
      yield* packages(place);
    } else if (existsSync(path.join(place, 'package.json'))) {
      yield JSON.parse(readFileSync(path.join(place, 'package.json')));
      if (existsSync(path.join(place, 'node_modules')))
        yield* packages(path.join(place, 'node_modules'));
    }
  }
}

test(`every package of the page's tests runs on node ${nodeWanted}`, () => {
  const oldest = semver.minVersion(nodeWanted);
  const unfit = [...packages(path.join(packagesFolder, 'node_modules'))]
    .filter((found) => found.engines?.node && !semver.satisfies(oldest, found.engines.node))
    .map((found) => `${found.name}@${found.version} needs node ${found.engines.node}`);
  assert.deepEqual(unfit, []);
});
