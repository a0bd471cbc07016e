// Writes the offline worker of a built browser folder: the list of every file
// the game needs, with a revision and an integrity hash per file (Workbox's
// injectManifest), into sw.js, and Workbox's precaching code beside it.
//
//   node hosts/web/offline/precache.mjs SW_SOURCE WEB_DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

import {createRequire} from 'node:module';

import {injectManifest} from 'workbox-build';

const [swSource, webDir] = process.argv.slice(2);
if (!swSource || !webDir) {
  console.error('usage: node precache.mjs SW_SOURCE WEB_DIR');
  process.exit(2);
}

// What a page load fetches: the page, its loaders, the wasm, the packed
// assets, the manifest and its icons. The worker and Workbox's code are kept
// by the browser with the worker itself.
const kFiles = ['index.html', '*.js', '*.wasm', '*.data', '*.webmanifest', 'FrostFable_icon_*.png'];

// Workbox can put a lost file back from the network only when it can check it.
function withIntegrity(entries) {
  return {
    manifest: entries.map((entry) => {
      const bytes = fs.readFileSync(path.join(webDir, entry.url));
      return {...entry, integrity: 'sha384-' + crypto.createHash('sha384').update(bytes).digest('base64')};
    }),
  };
}

// The worker imports Workbox's precaching and what it is built on, from workbox/.
const kWorkbox = ['workbox-core', 'workbox-routing', 'workbox-strategies', 'workbox-precaching'];
const workboxDir = path.join(webDir, 'workbox');
fs.rmSync(workboxDir, {recursive: true, force: true});
fs.mkdirSync(workboxDir);
const require = createRequire(import.meta.url);
for (const name of kWorkbox) {
  const built = path.join(path.dirname(require.resolve(`${name}/package.json`)), 'build', `${name}.prod.js`);
  fs.copyFileSync(built, path.join(workboxDir, `${name}.prod.js`));
}

const {count, size, warnings} = await injectManifest({
  swSrc: swSource,
  swDest: path.join(webDir, 'sw.js'),
  globDirectory: webDir,
  globPatterns: kFiles,
  globIgnores: ['sw.js', 'workbox/**'],
  maximumFileSizeToCacheInBytes: 256 * 1024 * 1024,
  manifestTransforms: [withIntegrity],
});
for (const warning of warnings) console.warn(`precache: ${warning}`);
if (!count) {
  console.error(`precache: no game files in ${webDir}`);
  process.exit(1);
}
console.log(`precache: ${count} files, ${(size / 1e6).toFixed(2)} MB kept for offline play`);
