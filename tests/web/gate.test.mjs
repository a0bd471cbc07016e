// A link out of the game (a store page in the more-games panel) waits behind
// the game's own question for grown-ups, drawn on the canvas: a child's taps
// and keys do not get past it, closing it opens nothing, a wrong answer asks
// again, and the right one, tapped on the canvas, opens the page.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {designToPage, openGame, serveGame, squeezed, touchTap} from './harness.mjs';

const wait = async (seconds) => game.waitForClock((await game.clock()) + seconds);

// The title directly: its more-games button has flown in by 3 s; the open
// panel's first row has its play button here, and its close button there.
// A tapped play button locks touches for a second.
const script = `3 tap ${squeezed(532)} 165\n4 tap 737 525\n`;
const kRowPlay = {x: 737, y: 525};
const kPanelClose = {x: 852, y: 683};
const kLocked = 1.2;
// The gate's four answer buttons and its close button.
const kChoiceX = [287, 437, 587, 737];
const kChoiceY = 290;
const kGateClose = {x: 830, y: 592};

const kWords = {
  one: 1, two: 2, three: 3, four: 4, five: 5, six: 6, seven: 7, eight: 8, nine: 9, ten: 10,
  eleven: 11, twelve: 12, thirteen: 13, fourteen: 14, fifteen: 15, sixteen: 16, seventeen: 17,
  eighteen: 18, nineteen: 19, twenty: 20, thirty: 30, forty: 40,
};
const fromWords = (words) => words.split('-').reduce((sum, w) => sum + kWords[w], 0);
const kQuestion = /^What is ([a-z]+(?:-[a-z]+)?) plus ([a-z]+(?:-[a-z]+)?)\?$/;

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
const pages = async () => (await game.page.browser().pages()).length;
const eventsSince = async (t, ev) => (await game.events()).filter((e) => e.ev === ev && e.t > t);
const tapDesign = async (p) => touchTap(game.cdp, await designToPage(game.page, p.x, p.y));
const tapChoice = (i) => tapDesign({x: kChoiceX[i], y: kChoiceY});

// Does `act` and resolves with the gate's next event of this action, once the game has logged it.
async function gateAfter(action, act) {
  const n = (await gateEvents()).filter((e) => e.action === action).length + 1;
  await act();
  await game.page.waitForFunction(
      (a, k) => window.frostfable.events.filter((e) => e.ev === 'gate' && e.action === a).length >= k,
      {timeout: 60000, polling: 50}, action, n);
  return (await gateEvents()).filter((e) => e.action === action)[n - 1];
}

// The button holding the answer to the question a gate event shows.
function rightChoice(asked) {
  const [, a, b] = asked.question.match(kQuestion);
  return asked.choices.indexOf(fromWords(a) + fromWords(b));
}

// The play button again, a second after the panel's last touch; resolves
// with the gate's `shown` event once it takes touches.
async function askAgain() {
  await wait(kLocked);
  const asked = await gateAfter('shown', () => tapDesign(kRowPlay));
  await wait(kLocked);
  return asked;
}

test('the store link waits behind the gate; a child\'s taps and keys do not pass it', async () => {
  const shown = await game.waitForEvent((e) => e.ev === 'gate' && e.action === 'shown');
  assert.match(shown.link, /^https:\/\//);
  assert.match(shown.question, kQuestion);
  assert.ok(rightChoice(shown) >= 0, JSON.stringify(shown));
  assert.ok(!(await game.events()).some((e) => e.ev === 'host' && e.call === 'openURL'));
  await wait(kLocked);

  // Taps on the panel's close button and the row's play button reach the gate, not the game.
  await tapDesign(kPanelClose);
  await tapDesign(kRowPlay);
  await wait(0.3);
  assert.deepEqual(await eventsSince(shown.t, 'sound'), [], 'a button under the gate was pressed');
  assert.deepEqual(await eventsSince(shown.t, 'host'), [], 'the panel closed under the gate');
  assert.deepEqual((await gateEvents()).map((e) => e.action), ['shown']);

  // A wrong answer asks a new question and opens nothing.
  const asked = await gateAfter('wrong', () => tapChoice((rightChoice(shown) + 1) % 4));
  assert.equal(asked.answer, shown.choices[(rightChoice(shown) + 1) % 4]);
  assert.notEqual(asked.question, shown.question);
  assert.ok(rightChoice(asked) >= 0, JSON.stringify(asked));

  assert.equal((await gateAfter('cancelled', () => tapDesign(kGateClose))).by, 'close');
  await wait(0.5);
  assert.ok(!(await game.events()).some((e) => e.ev === 'host' && e.call === 'openURL'));
  assert.equal(await pages(), tabs, 'a page opened');
});

test('Escape closes the gate without reaching the game', async () => {
  const shown = await askAgain();
  const closed = await gateAfter('cancelled', () => game.page.keyboard.press('Escape'));
  assert.equal(closed.by, 'back');
  await wait(0.3);
  // The title's back key would have closed the panel and brought the banner back.
  assert.deepEqual(await eventsSince(shown.t, 'scene'), []);
  assert.ok(!(await eventsSince(shown.t, 'host')).some((e) => e.call === 'bannerAdBottom'));
  assert.equal(await pages(), tabs);
});

test('the browser\'s back action closes the gate too, and stays in the game', async () => {
  const shown = await askAgain();
  const url = game.page.url();
  const closed = await gateAfter('cancelled', () => game.page.goBack());
  assert.equal(closed.by, 'back');
  assert.equal(game.page.url(), url);
  assert.deepEqual(await eventsSince(shown.t, 'scene'), []);
  assert.ok(!(await eventsSince(shown.t, 'host')).some((e) => e.call === 'bannerAdBottom'));
  assert.equal(await pages(), tabs);
});

test('the right answer, tapped on the canvas, opens the store page', async () => {
  const shown = await askAgain();
  const opening = game.page.browser().waitForTarget((t) => t.url() === shown.link, {timeout: 10000});
  const opened = await gateAfter('opened', () => tapChoice(rightChoice(shown)));
  await opening;
  assert.equal(opened.link, shown.link);
  const links = (await eventsSince(shown.t, 'host')).filter((e) => e.call === 'openURL');
  assert.deepEqual(links.map((e) => e.arg), [shown.link]);
  assert.deepEqual(game.problems, []);
});
