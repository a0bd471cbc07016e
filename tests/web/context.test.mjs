// The browser may drop the game's WebGL context at any time. When it gives
// it back the game looks as before: the title frame is the same frame, and
// the paint in the colouring canvas is still there and goes on into the
// saved card. Each loss is a real one (WEBGL_lose_context), seen by the page.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {comparePngs, openGame, runDesktop, serveGame} from './harness.mjs';

// As the title comparison with the desktop: a few edge pixels, nothing more.
const sameFrame = (diff) => diff.sameSize && diff.meanDiff < 1.0 && diff.farShare < 0.002;

let site;
before(async () => {
  site = await serveGame();
});
after(async () => {
  await site?.close();
});

const contextEvents = (events) => events.filter((e) => e.ev === 'context').map((e) => [e.action, e.t]);

test('the title frame after a context loss is the frame before it, and the title still answers', async () => {
  const game = await openGame(site, {
    seed: 4, scene: 'Main_Screen',
    script: '3 screenshot before.png\n3 contextloss\n3 screenshot after.png\n' +
            '3.5 contextloss\n3.5 tap 855 165\n4 screenshot later.png\n4.5 quit\n',
  });
  try {
    await game.waitForEvent((e) => e.ev === 'quit');
    const events = await game.events();
    assert.deepEqual(contextEvents(events), [['lost', 3], ['restored', 3], ['lost', 3.5], ['restored', 3.5]]);
    const shot = (name) => game.readFile(name);
    const diff = await comparePngs(game.page, await shot('before.png'), await shot('after.png'));
    assert.ok(sameFrame(diff), JSON.stringify(diff));
    const later = await comparePngs(game.page, await shot('before.png'), await shot('later.png'));
    assert.ok(later.meanDiff > 0, 'the title stopped moving');
    assert.ok(events.some((e) => e.ev === 'sound' && e.file === 'tap button.mp3' && e.t >= 3.5),
              'the sound button stopped answering');
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

test('paint in the colouring canvas survives a loss and is in the saved card', async () => {
  // Two strokes, the loss, a third stroke, then the close: the card is cut
  // out of all three, as the desktop program cuts it for the same script.
  const stroke = (t, i) => `${t} drag 330 ${250 + 90 * i} 740 ${270 + 90 * i} 0.2`;
  const script = ['1.0 tap 586 493', '1.7 screenshot blank.png', stroke(1.8, 0), stroke(2.2, 1),
                  '2.6 screenshot painted.png', '2.6 contextloss', '2.6 screenshot after.png',
                  stroke(2.8, 2), '3.2 tap 922 701'].join('\n') + '\n';
  const desktop = runDesktop(script + '4.5 quit\n', 6, ['--scene', 'Christmas_CardView']);
  const theirs = fs.readFileSync(path.join(desktop, 'out/ScreenShot2.png')).toString('base64');
  fs.rmSync(desktop, {recursive: true, force: true});

  const game = await openGame(site, {seed: 6, scene: 'Christmas_CardView', script});
  try {
    const file = await game.waitForEvent((e) => e.ev === 'file' && e.path === 'ScreenShot2.png');
    assert.equal(file.saved, true, file.error);
    const events = await game.events();
    assert.deepEqual(contextEvents(events), [['lost', 2.6], ['restored', 2.6]]);
    assert.equal(events.filter((e) => e.ev === 'scene').at(-1).name, 'Christmas_CardView');

    const shot = (name) => game.readFile(name);
    const kept = await comparePngs(game.page, await shot('painted.png'), await shot('after.png'));
    assert.ok(sameFrame(kept), `the paint changed: ${JSON.stringify(kept)}`);
    const paint = await comparePngs(game.page, await shot('blank.png'), await shot('after.png'));
    assert.ok(paint.farShare > 0.01, `only ${(paint.farShare * 100).toFixed(2)}% painted`);
    const card = await comparePngs(game.page, await shot('ScreenShot2.png'), theirs);
    assert.ok(sameFrame(card), `the saved card is not the desktop's: ${JSON.stringify(card)}`);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});
