// The browser's own input as a child and a parent use it: one finger (a
// second one is ignored), the mouse as that finger, Escape and the browser's
// back action as the back key, and a 4:3 canvas that a touch still finds its
// button on, however the tablet is held.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {designToPage, openGame, serveGame, squeezed} from './harness.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// The title's play button, and a spot of sky with nothing to touch.
const kPlay = {x: squeezed(738), y: 305};
const kSky = {x: 100, y: 700};
// Each screen takes touches after 1 s and the back key after 2 s.
const settle = async (game, seconds = 2.3) => game.waitForClock((await game.clock()) + seconds);

let site;
before(async () => {
  site = await serveGame();
});
after(async () => {
  await site?.close();
});

async function scenes(game) {
  return (await game.events()).filter((e) => e.ev === 'scene').map((e) => e.name);
}

test('a second finger is ignored, and the mouse is a finger too', async () => {
  const game = await openGame(site, {seed: 5, scene: 'Main_Screen', realInput: false});
  try {
    await game.waitForFirstFrame();
    await settle(game);
    const sky = await designToPage(game.page, kSky.x, kSky.y);
    const play = await designToPage(game.page, kPlay.x, kPlay.y);
    const touch = (type, touchPoints) => game.cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
    await touch('touchStart', [{...sky, id: 1}]);
    await touch('touchStart', [{...sky, id: 1}, {...play, id: 2}]);  // the second finger, on play
    await touch('touchMove', [{...sky, id: 1}]);
    await touch('touchEnd', []);
    await settle(game, 0.6);
    assert.deepEqual(await scenes(game), ['Main_Screen'], 'the second finger pressed play');
    const sounds = (await game.events()).filter((e) => e.ev === 'sound').map((e) => e.file);
    assert.ok(!sounds.includes('tool_particle.mp3'));

    await game.page.mouse.click(play.x, play.y);
    await game.waitForEvent((e) => e.ev === 'scene' && e.name === 'Level_Screen', 5000);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

test('Escape and the browser\'s back action are the back key; on the title "Yes" leaves the page', async () => {
  const game = await openGame(site, {seed: 5, scene: 'Level_Screen', realInput: false});
  const {page} = game;
  try {
    await game.waitForFirstFrame();
    await settle(game);
    await page.keyboard.press('Escape');
    await game.waitForEvent((e) => e.ev === 'scene' && e.name === 'Main_Screen', 5000);

    await settle(game);
    const play = await designToPage(page, kPlay.x, kPlay.y);
    await page.mouse.click(play.x, play.y);
    await game.waitForEvent((e) => e.ev === 'scene' && e.name === 'Level_Screen' && e.t > 0, 5000);
    await settle(game);
    const url = page.url();
    await page.goBack();
    await page.waitForFunction(
        () => window.frostfable.events.filter((e) => e.name === 'Main_Screen').length === 2,
        {timeout: 5000});
    assert.equal(page.url(), url, 'the back action stayed in the game');
    assert.deepEqual(await scenes(game), ['Level_Screen', 'Main_Screen', 'Level_Screen', 'Main_Screen']);

    // The title hands the exit to the host: the page asks, and "Yes" goes back past the game.
    await settle(game);
    await page.mouse.click(10, 10);  // the child's touch that lets the page keep its back entry
    await page.keyboard.press('Escape');
    await page.waitForSelector('#leave:not([hidden])', {timeout: 5000});
    assert.equal(page.url(), url, 'nothing leaves before the answer');
    // The click's acknowledgement may never come from a page that has gone.
    page.click('#leave-yes').catch(() => {});
    for (let waited = 0; page.url() !== 'about:blank' && waited < 5000; waited += 100) await sleep(100);
    assert.equal(page.url(), 'about:blank');
  } finally {
    await game.close();
  }
});

test('the canvas keeps 4:3 in portrait and landscape, and touches find their buttons', async () => {
  const portrait = {width: 600, height: 900, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
  const game = await openGame(site, {seed: 5, scene: 'Main_Screen', realInput: false, viewport: portrait});
  const {page} = game;
  const canvas = () => page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height, pixels: [c.width, c.height]};
  });
  try {
    await game.waitForFirstFrame();
    assert.deepEqual(await canvas(), {left: 0, top: 225, width: 600, height: 450, pixels: [1200, 900]});

    await page.setViewport({...portrait, width: 1280, height: 720, isLandscape: true});
    await page.waitForFunction(() => document.getElementById('canvas').width === 1920);
    assert.deepEqual(await canvas(), {left: 160, top: 0, width: 960, height: 720, pixels: [1920, 1440]});

    await settle(game);
    const play = await designToPage(page, kPlay.x, kPlay.y);
    await page.touchscreen.tap(play.x, play.y);
    await game.waitForEvent((e) => e.ev === 'scene' && e.name === 'Level_Screen', 5000);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});
