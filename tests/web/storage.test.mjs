// What the game writes stays with the browser: the writable directory is
// kept in IndexedDB, comes back on a reload and on the next visit, and a
// browser that cannot keep it still lets the child play.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {launchBrowser, openGame, serveGame} from './harness.mjs';

// The title directly, so the saved file is written within a second.
const kTitle = {seed: 3, scene: 'Main_Screen'};
const saveScript = '1 screenshot kept.png\n1 dump kept.json\n1.5 quit\n';

let site;
before(async () => {
  site = await serveGame();
});
after(async () => {
  await site?.close();
});

const saved = (e) => e.ev === 'storage' && e.action === 'save';

test('a saved file comes back after a reload and on the next visit', async () => {
  const chromium = await launchBrowser();
  try {
    const first = await openGame(site, {...kTitle, script: saveScript, browser: chromium.browser});
    await first.waitForEvent((e) => e.ev === 'quit');
    const save = await first.waitForEvent((e) => e.ev === 'storage' && e.action === 'save');
    assert.equal(save.ok, true, save.error);
    const written = await first.readFile('kept.png');
    assert.ok(written && written.length > 1000);
    await first.close();

    // The next visit, without a script: the same files are there before the game starts.
    const next = await openGame(site, {...kTitle, browser: chromium.browser});
    const load = await next.waitForEvent((e) => e.ev === 'storage' && e.action === 'load');
    assert.equal(load.ok, true, load.error);
    assert.equal(await next.readFile('kept.png'), written);
    assert.equal(JSON.parse(Buffer.from(await next.readFile('kept.json'), 'base64')).scene,
                 'Main_Screen');

    // A reload of that page, in the same tab.
    await next.page.reload();
    await next.waitForEvent((e) => e.ev === 'storage' && e.action === 'load' && e.ok);
    assert.equal(await next.readFile('kept.png'), written);
    await next.waitForFirstFrame();
    assert.deepEqual(next.problems, []);
    await next.close();
  } finally {
    await chromium.close();
  }
});

test('without IndexedDB the game plays on and says it keeps nothing', async () => {
  const game = await openGame(site, {
    ...kTitle,
    script: saveScript,
    beforeLoad: () => Object.defineProperty(window, 'indexedDB', {value: undefined}),
  });
  try {
    await game.waitForEvent((e) => e.ev === 'quit');
    const events = await game.events();
    const load = events.find((e) => e.ev === 'storage' && e.action === 'load');
    assert.equal(load.ok, false);
    assert.match(load.error, /IndexedDB/);
    const save = events.find(saved);
    assert.equal(save.ok, false, 'the save is refused, not silently lost');
    assert.ok(events.some((e) => e.ev === 'scene' && e.name === 'Main_Screen'));
    // This visit still has its files.
    assert.ok(await game.readFile('kept.png'));
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

test('a save IndexedDB turns down is logged and the game goes on', async () => {
  const game = await openGame(site, {
    ...kTitle,
    script: '1 screenshot a.png\n2 screenshot b.png\n2.5 quit\n',
    beforeLoad: () => {
      IDBObjectStore.prototype.put = function() {
        throw new DOMException('the disk is full', 'QuotaExceededError');
      };
    },
  });
  try {
    await game.waitForEvent((e) => e.ev === 'quit');
    await game.waitForEvent((e) => e.ev === 'storage' && e.action === 'save' && e.t >= 2);
    const events = await game.events();
    const saves = events.filter(saved);
    assert.ok(saves.length >= 2);
    for (const s of saves) {
      assert.equal(s.ok, false);
      assert.match(s.error, /full|Quota/);
    }
    // The second screenshot came after the first save failed: the game went on.
    assert.ok(await game.readFile('b.png'));
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});
