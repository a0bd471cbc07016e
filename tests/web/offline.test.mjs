// A parent opens FrostFable once with a network and plays it without one
// from then on: the first visit keeps the whole game, a new build replaces
// it whole at the next load, and a damaged store or a full storage quota is
// said plainly while the game goes on wherever it can.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';

import {designToPage, launchBrowser, openGame, repo, serveGame, squeezed, touchTap, webDir} from './harness.mjs';

const kTitle = {scene: 'Main_Screen'};

// The title is up and its play button takes a real touch to the world map.
async function titleAnswersTap(game) {
  const title = await game.waitForEvent((e) => e.ev === 'scene' && e.name === 'Main_Screen');
  await game.waitForClock(title.t + 1.5);
  await touchTap(game.cdp, await designToPage(game.page, squeezed(738), 305));
  await game.waitForEvent((e) => e.ev === 'scene' && e.name === 'Level_Screen');
}

// Which build the page and its script came from ('1' for the folder as built).
const buildOf = (game) => game.page.evaluate(
    () => [document.documentElement.dataset.build || '1', String(window.ffBuild || 1)]);

// The built folder as a next build would be: its page and its script
// changed, and the worker's list made again as the build makes it.
function nextBuild() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ff-web-next-'));
  fs.cpSync(webDir, dir, {recursive: true});
  const page = path.join(dir, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<html lang="en">', '<html lang="en" data-build="2">'));
  fs.appendFileSync(path.join(dir, 'frostfable.js'), '\nwindow.ffBuild = 2;\n');
  execFileSync('node', [path.join(repo, 'hosts/web/offline/precache.mjs'), path.join(repo, 'hosts/web/sw.js'), dir],
               {stdio: 'ignore'});
  return dir;
}

// The worker's store, as the page's own Cache API sees it.
const storedFiles = (game) => game.page.evaluate(async () => {
  const names = [];
  for (const key of await caches.keys()) {
    for (const request of await (await caches.open(key)).keys()) names.push(new URL(request.url).pathname);
  }
  return names;
});

test('the first visit keeps the game offline, and a new build replaces it whole at the next load', async () => {
  const next = nextBuild();
  let site = await serveGame();
  const port = site.port;
  const game = await openGame(site, kTitle);
  try {
    await game.waitForEvent((e) => e.ev === 'offline' && e.action === 'ready');
    await titleAnswersTap(game);
    assert.deepEqual(await buildOf(game), ['1', '1']);
    const stored = await storedFiles(game);
    for (const file of ['/index.html', '/frostfable.js', '/frostfable.wasm', '/frostfable.data', '/frostfable.data.js']) {
      assert.ok(stored.includes(file), `${file} is kept (${stored.join(', ')})`);
    }

    // The server is gone: the reload comes from the store and plays.
    await site.close();
    await game.page.reload();
    await titleAnswersTap(game);

    // A new build is served: the running game stays as it is while the new
    // one is stored beside it...
    site = await serveGame(next, {port});
    await game.page.reload();
    await titleAnswersTap(game);
    await game.waitForEvent((e) => e.ev === 'offline' && e.action === 'update-waiting');
    assert.deepEqual(await buildOf(game), ['1', '1']);
    // ...the next load plays the new build, page and script together...
    await game.page.reload();
    await game.page.waitForFunction(() => window.ffBuild === 2, {timeout: 60000});
    await titleAnswersTap(game);
    assert.deepEqual(await buildOf(game), ['2', '2']);
    // ...and so does a load without the network.
    await site.close();
    await game.page.reload();
    await titleAnswersTap(game);
    assert.deepEqual(await buildOf(game), ['2', '2']);
  } finally {
    await game.close();
    await site.close();
    fs.rmSync(next, {recursive: true, force: true});
  }
});

test('a file gone from the store is named without a network, and put back with one', async () => {
  let site = await serveGame();
  const port = site.port;
  const game = await openGame(site, {...kTitle, expectedErrors: [/Missing from the offline copy|status of 503/]});
  try {
    await game.waitForEvent((e) => e.ev === 'offline' && e.action === 'ready');
    await game.page.evaluate(async () => {
      for (const key of await caches.keys()) {
        const cache = await caches.open(key);
        for (const request of await cache.keys()) {
          if (new URL(request.url).pathname === '/frostfable.data') await cache.delete(request);
        }
      }
    });
    await site.close();
    await game.page.reload();
    await game.page.waitForFunction(
        () => /FrostFable cannot start: frostfable\.data is missing from the offline copy/.test(
            document.getElementById('status').textContent),
        {timeout: 60000});

    // Back online, the worker fetches the lost file, checks it and keeps it again.
    site = await serveGame(webDir, {port});
    await game.page.reload();
    await titleAnswersTap(game);
    await game.page.waitForFunction(async () => {
      for (const key of await caches.keys()) {
        for (const request of await (await caches.open(key)).keys()) {
          if (new URL(request.url).pathname === '/frostfable.data') return true;
        }
      }
      return false;
    }, {timeout: 60000, polling: 200});
    await site.close();
    await game.page.reload();
    await titleAnswersTap(game);
  } finally {
    await game.close();
    await site.close();
  }
});

test('a full storage quota is said, and the game plays on from the network', async () => {
  const site = await serveGame();
  const {browser, close} = await launchBrowser();
  let game;
  try {
    // Chromium's own quota for the site, far below the game's size.
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Storage.overrideQuotaForOrigin', {origin: site.url.replace(/\/$/, ''), quotaSize: 1024 * 1024});
    game = await openGame(site, {...kTitle, browser});
    const failed = await game.waitForEvent((e) => e.ev === 'offline' && e.action === 'failed');
    assert.equal(failed.quota, true, JSON.stringify(failed));
    assert.match(failed.error, /storage for this site is full/);
    assert.match(await game.page.evaluate(() => document.getElementById('notice').textContent),
                 /not kept for offline play: the browser's storage for this site is full/);
    await titleAnswersTap(game);
    await page.close();
  } finally {
    await game?.close();
    await close();
    await site.close();
  }
});
