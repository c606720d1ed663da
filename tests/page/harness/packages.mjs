// The tests' npm packages, which `make web-deps` installs into build/npm rather than beside the
// sources (ZARN_TEST_PACKAGES names another folder): a source tree stays as it was unpacked.
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const packagesFolder = process.env.ZARN_TEST_PACKAGES
  ?? fileURLToPath(new URL('../../../build/npm/', import.meta.url));
export const requirePackage = createRequire(path.join(packagesFolder, 'package.json'));
