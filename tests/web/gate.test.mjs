// A link out of the game (a store page in the more-games panel) waits behind
// a question for grown-ups: a child's taps and keys do not get past it,
// cancelling opens nothing, a wrong answer asks again, the right one opens.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {designToPage, openGame, serveGame, squeezed, touchTap} from './harness.mjs';

const wait = async (seconds) => game.waitForClock((await game.clock()) + seconds);

// The title directly: its more-games button has flown in by 3 s; the open
// panel's first row has its play button here, and its close button there.
const script = `3 tap ${squeezed(532)} 165\n4 tap 737 525\n`;
const kRowPlay = {x: 737, y: 525};
const kClose = {x: 852, y: 683};

const kWords = {
  one: 1, two: 2, three: 3, four: 4, five: 5, six: 6, seven: 7, eight: 8, nine: 9, ten: 10,
  eleven: 11, twelve: 12, thirteen: 13, fourteen: 14, fifteen: 15, sixteen: 16, seventeen: 17,
  eighteen: 18, nineteen: 19, twenty: 20, thirty: 30, forty: 40,
};
const fromWords = (words) => words.split('-').reduce((sum, w) => sum + kWords[w], 0);

let site;
let game;
let tabs;  // the browser's pages before any link
before(async () => {
  site = await serveGame();
  game = await openGame(site, {seed: 9, scene: 'Main_Screen', script});
  tabs = (await game.page.browser().pages()).length;
});
after(async () => {
  await game?.close();
  await site?.close();
});

const gateEvents = async () => (await game.events()).filter((e) => e.ev === 'gate');
const gateShown = () => game.page.evaluate(() => !document.getElementById('gate').hidden);
const question = () => game.page.$eval('#gate-question', (el) => el.textContent);
const pages = async () => (await game.page.browser().pages()).length;
const eventsSince = async (t, ev) => (await game.events()).filter((e) => e.ev === ev && e.t > t);

async function tapRowPlay() {
  await touchTap(game.cdp, await designToPage(game.page, kRowPlay.x, kRowPlay.y));
}

test('the store link waits behind the gate; a child\'s taps and keys do not pass it', async () => {
  const shown = await game.waitForEvent((e) => e.ev === 'gate' && e.action === 'shown');
  const opened = (await game.events()).find((e) => e.ev === 'host' && e.call === 'openURL');
  assert.equal(shown.link, opened.arg);
  assert.match(shown.link, /^https:\/\//);
  assert.equal(await gateShown(), true);
  assert.match(await question(), /^What is [a-z]+(-[a-z]+)? plus [a-z]+(-[a-z]+)?\?$/);

  // Taps on the panel's close button and the back key reach the gate, not the game.
  await touchTap(game.cdp, await designToPage(game.page, kClose.x, kClose.y));
  await game.page.keyboard.press('Backspace');
  await wait(0.3);
  assert.deepEqual(await eventsSince(shown.t, 'sound'), [], 'the close button was pressed');
  assert.equal(await gateShown(), true);

  // A wrong answer asks a new question and opens nothing.
  const before = await question();
  await game.page.type('#gate-answer', '7');
  await game.page.click('#gate-open');
  assert.equal((await gateEvents()).at(-1).action, 'wrong');
  assert.notEqual(await question(), before);
  assert.equal(await gateShown(), true);

  await game.page.click('#gate-cancel');
  assert.equal((await gateEvents()).at(-1).action, 'cancelled');
  assert.equal(await gateShown(), false);
  await wait(0.5);
  assert.equal(await pages(), tabs, 'a page opened');
});

test('Escape closes the gate without reaching the game', async () => {
  await wait(1.2);  // the panel takes touches again a second after its last one
  const t = (await game.events()).at(-1).t;
  await tapRowPlay();
  await game.page.waitForFunction(() => !document.getElementById('gate').hidden, {timeout: 5000});
  await game.page.keyboard.press('Escape');
  assert.equal((await gateEvents()).at(-1).action, 'cancelled');
  assert.equal(await gateShown(), false);
  await wait(0.3);
  // The title's back key would have closed the panel and brought the banner back.
  assert.deepEqual((await eventsSince(t, 'log')).map((e) => e.text), ['Button clicked ENDED']);
  assert.deepEqual(await eventsSince(t, 'scene'), []);
  assert.ok(!(await eventsSince(t, 'host')).some((e) => e.call === 'bannerAdBottom'));
  assert.equal(await pages(), tabs);
});

test('the browser\'s back action closes the gate too, and stays in the game', async () => {
  await wait(1.2);
  const t = (await game.events()).at(-1).t;
  const url = game.page.url();
  await tapRowPlay();
  await game.page.waitForFunction(() => !document.getElementById('gate').hidden, {timeout: 5000});
  await game.page.goBack();
  await game.page.waitForFunction(() => document.getElementById('gate').hidden, {timeout: 5000});
  assert.equal((await gateEvents()).at(-1).action, 'cancelled');
  assert.equal(game.page.url(), url);
  assert.deepEqual(await eventsSince(t, 'scene'), []);
  assert.equal(await pages(), tabs);
});

test('the right answer opens the store page', async () => {
  await wait(1.2);
  await tapRowPlay();
  await game.page.waitForFunction(() => !document.getElementById('gate').hidden, {timeout: 5000});
  const [, a, b] = (await question()).match(/^What is (\S+) plus (\S+)\?$/);
  const link = (await gateEvents()).at(-1).link;
  const opening = game.page.browser().waitForTarget((t) => t.url() === link, {timeout: 10000});
  await game.page.type('#gate-answer', String(fromWords(a) + fromWords(b)));
  await game.page.keyboard.press('Enter');
  await opening;
  assert.equal((await gateEvents()).at(-1).action, 'opened');
  assert.equal(await gateShown(), false);
  assert.deepEqual(game.problems, []);
});
