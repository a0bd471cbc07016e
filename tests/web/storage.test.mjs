// What the game writes stays with the browser: the writable directory is
// kept in IndexedDB, so the coloured card comes back on a reload and on the
// next visit, and a browser that cannot keep it still lets the child play.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {comparePngs, findPicture, launchBrowser, openGame, runDesktop, serveGame} from './harness.mjs';

// The title directly, so the saved file is written within a second.
const kTitle = {seed: 3, scene: 'Main_Screen'};
const saveScript = '1 screenshot kept.png\n1 dump kept.json\n1.5 quit\n';

// The card directly: its picture (the snowman) opens the colouring, five
// strokes of the finger paint across it, and the close button cuts the
// coloured snowman out, saves it as "ScreenShot2.png" and brings the card
// back with it.
const kCardSeed = 8;
const kCard = {seed: kCardSeed, scene: 'Christmas_CardView'};
// Quick strokes: the brush paints by distance, so they paint as much as slow
// ones, and each move is a real touch the browser test has to send.
const kStrokes = [0, 1, 2, 3, 4].map(
    (i) => `${(1.8 + 0.4 * i).toFixed(1)} drag 330 ${180 + 70 * i} 740 ${200 + 70 * i} 0.2`);
const colouring = (strokes) => ['1.0 tap 586 493', ...strokes, '4.2 tap 922 701',
                                '5.5 dump card.json', '5.5 screenshot card.png'].join('\n') + '\n';

let site;
before(async () => {
  site = await serveGame();
});
after(async () => {
  await site?.close();
});

const saved = (e) => e.ev === 'storage' && e.action === 'save';
const base64Of = (file) => fs.readFileSync(file).toString('base64');

test('the coloured card is kept: after a reload and on the next visit its picture is still there', async () => {
  // What the desktop program saves for the same strokes, and for none.
  const desktop = runDesktop(colouring(kStrokes) + '6 quit\n', kCardSeed, ['--scene', kCard.scene]);
  const plain = runDesktop(colouring([]) + '6 quit\n', kCardSeed, ['--scene', kCard.scene]);
  const theirs = base64Of(path.join(desktop, 'out/ScreenShot2.png'));
  const theirCard = base64Of(path.join(desktop, 'card.png'));
  const uncoloured = base64Of(path.join(plain, 'out/ScreenShot2.png'));
  for (const dir of [desktop, plain]) fs.rmSync(dir, {recursive: true, force: true});

  const chromium = await launchBrowser();
  try {
    const first = await openGame(site, {...kCard, script: colouring(kStrokes), browser: chromium.browser});
    // The browser encodes the picture in its own time; it is kept once IndexedDB has it.
    const file = await first.waitForEvent((e) => e.ev === 'file' && e.path === 'ScreenShot2.png');
    assert.equal(file.saved, true, file.error);
    const save = await first.waitForEvent(
        (e, t) => e.ev === 'storage' && e.action === 'save' && e.t >= t, undefined, file.t);
    assert.equal(save.ok, true, save.error);
    const events = await first.events();
    assert.deepEqual(events.filter((e) => e.ev === 'scene').map((e) => [e.name, e.via]),
                     [['Christmas_CardView', 'run'], ['Christmas_Card_Tintora', 'push'],
                      ['Christmas_CardView', 'pop']]);
    // The card shows the coloured picture, and looks as the desktop draws it
    // (the script's dump and screenshot, once the game has written them).
    await first.waitForFile('card.json');
    await first.waitForFile('card.png');
    const card = JSON.parse(Buffer.from(await first.readFile('card.json'), 'base64'));
    assert.equal(card.scene, 'Christmas_CardView');
    const shown = findPicture(card.root, '/ScreenShot2.png');
    assert.ok(shown && shown.visible, 'the coloured picture is on the card');
    const cardDiff = await comparePngs(first.page, await first.readFile('card.png'), theirCard);
    assert.ok(cardDiff.meanDiff < 1.0 && cardDiff.farShare < 0.002, JSON.stringify(cardDiff));

    // The saved picture is the coloured tree: the desktop's for the same
    // strokes, and far from the uncoloured one.
    const written = await first.readFile('ScreenShot2.png');
    const same = await comparePngs(first.page, written, theirs);
    assert.deepEqual(same.size, [1024, 768]);
    assert.ok(same.meanDiff < 1.0 && same.farShare < 0.002, JSON.stringify(same));
    const paint = await comparePngs(first.page, written, uncoloured);
    assert.ok(paint.farShare > 0.02, `only ${(paint.farShare * 100).toFixed(2)}% of it is painted`);
    const cutOut = await first.readFile('ScreenSort1.png');
    assert.ok(cutOut);
    assert.deepEqual(first.problems, []);
    await first.close();

    // The next visit, without a script: the picture is there before the game starts.
    const next = await openGame(site, {...kCard, browser: chromium.browser});
    const load = await next.waitForEvent((e) => e.ev === 'storage' && e.action === 'load');
    assert.equal(load.ok, true, load.error);
    assert.equal(await next.readFile('ScreenShot2.png'), written);
    assert.equal(await next.readFile('ScreenSort1.png'), cutOut);

    // A reload of that page, in the same tab.
    await next.page.reload();
    await next.waitForEvent((e) => e.ev === 'storage' && e.action === 'load' && e.ok);
    assert.equal(await next.readFile('ScreenShot2.png'), written);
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
