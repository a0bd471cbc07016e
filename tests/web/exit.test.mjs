// The back action on the title asks before the game is left, as the phone's
// app does: "No", Escape or another back action keep the game running, and
// only "Yes" leaves the page.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {openGame, serveGame} from './harness.mjs';

let site;
before(async () => {
  site = await serveGame();
});
after(async () => {
  await site?.close();
});

const exitEvents = (game) => game.page.evaluate(
    () => window.frostfable.events.filter((e) => e.ev === 'exit' || (e.ev === 'host' && e.call === 'popup1'))
        .map((e) => e.action || e.call));
const asked = (game) => game.page.waitForSelector('#leave:not([hidden])', {timeout: 10000});
const answered = (game) => game.page.waitForSelector('#leave', {hidden: true, timeout: 10000});

test('the title\'s back key asks first; No, Escape and the back action stay, Yes leaves', async () => {
  const game = await openGame(site, {scene: 'Main_Screen', realInput: false});
  const {page} = game;
  try {
    const title = await game.waitForEvent((e) => e.ev === 'scene' && e.name === 'Main_Screen');
    await game.waitForClock(title.t + 2.5);  // the title hears its back key after 2 s
    const url = page.url();

    await page.keyboard.press('Escape');
    await asked(game);
    assert.deepEqual(await exitEvents(game), ['popup1', 'asked']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'leave-no');
    await page.click('#leave-no');
    await answered(game);

    // The game runs on behind the answer, still on its title.
    const clock = await game.clock();
    await game.waitForClock(clock + 0.5);
    await page.keyboard.press('Escape');
    await asked(game);
    await page.keyboard.press('Escape');  // Escape answers No, and the game does not hear it
    await answered(game);
    await page.goBack();  // the browser's back action on the title asks too
    await asked(game);
    await page.keyboard.press('Escape');
    await answered(game);
    await page.keyboard.press('Escape');
    await asked(game);
    await page.goBack();  // and answers No while the question is up
    await answered(game);
    assert.equal(page.url(), url);
    assert.deepEqual(await exitEvents(game),
                     ['popup1', 'asked', 'stay', 'popup1', 'asked', 'stay', 'popup1', 'asked', 'stay',
                      'popup1', 'asked', 'stay']);
    assert.deepEqual(
        await page.evaluate(() => window.frostfable.events.filter((e) => e.ev === 'scene').map((e) => e.name)),
        ['Main_Screen']);

    await page.keyboard.press('Escape');
    await asked(game);
    await Promise.all([page.waitForNavigation({timeout: 10000}), page.click('#leave-yes')]);
    assert.equal(page.url(), 'about:blank');
  } finally {
    await game.close();
  }
});
