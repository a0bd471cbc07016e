// A tester meets a fault in the browser and hands it over: ?record=1 writes
// what the game received, played by hand with real touches and keys, as a
// script the page offers for download; the desktop program plays it back
// headless with the same events in the same order and the same pictures at
// every scene change.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {comparePngs, designToPage, openGame, runDesktop, serveGame, squeezed, touchTap} from './harness.mjs';

let site;
before(async () => {
  site = await serveGame();
});
after(async () => {
  await site?.close();
});

// What both runs logged, as comparable: the kinds the desktop logs (the page
// adds its own), without a sound's id (each sound device's own handle).
function comparable(events, kinds) {
  return events.filter((e) => kinds.has(e.ev)).map(({id, ...rest}) => rest);
}

test('a game played by hand in the browser is recorded, downloaded and replayed alike on the desktop', async () => {
  const game = await openGame(site, {query: '?record=1', realInput: false});
  const {page, cdp} = game;
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'ff-download-'));
  let desktop;
  try {
    const title = await game.waitForEvent((e) => e.ev === 'scene' && e.name === 'Main_Screen');
    await game.waitForClock(title.t + 1.5);
    await touchTap(cdp, await designToPage(page, squeezed(738), 305));  // play
    const map = await game.waitForEvent((e) => e.ev === 'scene' && e.name === 'Level_Screen');
    await game.waitForClock(map.t + 1.7);
    await touchTap(cdp, await designToPage(page, 540, 168));  // the Christmas house
    const house = await game.waitForEvent((e) => e.ev === 'scene' && e.name === 'Christmas_Level_Screen');
    await game.waitForClock(house.t + 2.5);
    await page.keyboard.press('Escape');  // back to the map
    await page.waitForFunction(() => window.frostfable.events.filter((e) => e.name === 'Level_Screen').length === 2,
                               {timeout: 60000});

    // The page's button ends the recording and hands it over as a download.
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads, eventsEnabled: true});
    const downloaded = new Promise((resolve) => cdp.on('Browser.downloadProgress', (e) => {
      if (e.state === 'completed') resolve();
    }));
    await page.click('#record-save');
    await downloaded;
    const script = fs.readFileSync(path.join(downloads, 'frostfable-recording.txt'), 'utf8');
    assert.equal(Buffer.from(await game.readFile('recording.txt'), 'base64').toString(), script,
                 'the download is the recording kept in the writable directory');
    const lines = script.trim().split('\n');
    const seed = Number(/^0 seed (\d+)$/.exec(lines[0])[1]);
    assert.match(lines[1], /^0 assets [0-9a-f]{16}$/);
    assert.match(lines.at(-1), /^[0-9.e-]+ quit$/);
    assert.ok(lines.some((l) => / down /.test(l)) && lines.some((l) => / key back$/.test(l)), script);
    const events = await game.events();

    desktop = runDesktop(script, seed, ['--events', 'events.jsonl']);
    const replayed = fs.readFileSync(path.join(desktop, 'events.jsonl'), 'utf8').trim().split('\n').map((l) => JSON.parse(l));
    const kinds = new Set(replayed.map((e) => e.ev));
    const ours = comparable(events, kinds);
    assert.deepEqual(comparable(replayed, kinds).slice(0, ours.length), ours);
    assert.deepEqual(ours.filter((e) => e.ev === 'scene').map((e) => e.name),
                     ['Splash_Screen', 'loadingScreen', 'Main_Screen', 'Level_Screen', 'Christmas_Level_Screen',
                      'Level_Screen']);

    // The recorder's own screenshot at each scene change, and the replay's at the same game time.
    const shots = lines.filter((l) => / screenshot /.test(l)).map((l) => l.split(' ')[2]);
    assert.equal(shots.length, 6, script);
    for (const shot of shots) {
      const diff = await comparePngs(page, await game.readFile(shot),
                                     fs.readFileSync(path.join(desktop, shot)).toString('base64'));
      assert.deepEqual(diff.size, [1024, 768], shot);
      // Different rasterisers (SwiftShader, llvmpipe): a few edge pixels differ, nothing more.
      assert.ok(diff.meanDiff < 1.0 && diff.farShare < 0.002, `${shot}: ${JSON.stringify(diff)}`);
    }
  } finally {
    await game.close();
    fs.rmSync(downloads, {recursive: true, force: true});
    if (desktop) fs.rmSync(desktop, {recursive: true, force: true});
  }
});
