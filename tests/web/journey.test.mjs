// A child opens FrostFable in a browser: the title screen looks as it does on
// the desktop, the first touch starts the sound, and real touches lead from
// the title to the world map, into the Christmas house and into the snowman.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {comparePngs, openGame, runDesktop, serveGame, squeezed} from './harness.mjs';

const kSeed = 7;
// The title arrives at about 10.2 s (6.2 s splash, 4.0 s loading).
const kTitleShot = 11.0;
const kPlay = 11.45;
const kHouseSpot = kPlay + 0.45 + 1.6;  // the map's first place, once its touch lock is over
const kSnowman = kHouseSpot + 0.05 + 1.6;
const kGameShot = kSnowman + 2.0;

const titleScript = `${kTitleShot} screenshot title.png\n`;
const script = [
  titleScript,
  `${kTitleShot} dump title.json`,
  `${kPlay} tap ${squeezed(738)} 305`,  // play
  `${kHouseSpot} tap 540 168`,  // the Christmas house on the map
  `${kSnowman} tap ${squeezed(215)} 219`,  // the snowman's spot
  `${kGameShot} screenshot snowman.png`,
  `${kGameShot} dump snowman.json`,
  `${kGameShot} quit`,
].join('\n') + '\n';

let site;
let game;
let events;

before(async () => {
  site = await serveGame();
  game = await openGame(site, {seed: kSeed, script});
  await game.waitForEvent((e) => e.ev === 'quit');
  events = await game.events();
});

after(async () => {
  await game?.close();
  await site?.close();
});

const scenes = () => events.filter((e) => e.ev === 'scene');
const sceneAt = (t) => {
  let name = null;
  for (const e of scenes()) if (e.t <= t + 1e-6) name = e.name;
  return name;
};

test('the journey runs from the splash to the snowman on real touches', () => {
  assert.deepEqual(game.problems, []);
  assert.deepEqual(scenes().map((e) => e.name), [
    'Splash_Screen', 'loadingScreen', 'Main_Screen', 'Level_Screen', 'Christmas_Level_Screen',
    'Christmas_SnowManDecoreView',
  ]);
  const at = (name) => scenes().find((e) => e.name === name).t;
  // Each screen follows its tap after the game's own press effects, as on the desktop.
  assert.ok(Math.abs(at('Level_Screen') - (kPlay + 0.4)) < 0.05, `map at ${at('Level_Screen')}`);
  assert.ok(Math.abs(at('Christmas_Level_Screen') - (kHouseSpot + 0.05)) < 0.05);
  assert.ok(Math.abs(at('Christmas_SnowManDecoreView') - (kSnowman + 0.4)) < 0.05);
  assert.equal(sceneAt(kGameShot), 'Christmas_SnowManDecoreView');
  // Every asset the journey named was in the package.
  assert.deepEqual(events.filter((e) => e.ev === 'missing'), []);
  // The page's part: the writable directory came back from IndexedDB, the
  // script's files were kept there, and no link left the game.
  assert.ok(events.some((e) => e.ev === 'storage' && e.action === 'load' && e.ok));
  assert.ok(events.some((e) => e.ev === 'storage' && e.action === 'save' && e.ok));
  assert.ok(!events.some((e) => e.ev === 'gate'));
});

test('the sounds are the game\'s own, and the first touch lets the browser play them', async () => {
  const music = events.filter((e) => e.ev === 'music');
  assert.deepEqual(music.map((e) => [e.file, e.loop]), [['LEVEL SCREEN.mp3', true]]);
  assert.ok(events.some((e) => e.ev === 'volume' && e.music === 0.4));
  const sounds = events.filter((e) => e.ev === 'sound').map((e) => e.file);
  assert.ok(sounds.includes('Tital_Sound_QVR.mp3'), sounds.join(', '));
  assert.ok(sounds.includes('tool_particle.mp3'), 'the play button\'s sound');
  const sound = await game.page.evaluate(() => window.frostfable.sound());
  assert.equal(sound.state, 'running', 'Web Audio runs after the first touch');
  assert.equal(sound.music, '/assets/LEVEL SCREEN.mp3');
  assert.equal(sound.musicPlaying, true);
  assert.ok(Math.abs(sound.musicVolume - 0.4) < 1e-6, `music volume ${sound.musicVolume}`);
  assert.ok(sound.effectsStarted >= 2, `${sound.effectsStarted} effects reached the speakers`);
});

test('the title looks as the desktop program draws it', async () => {
  const desktop = runDesktop(titleScript + `${kTitleShot} quit\n`, kSeed);
  const theirs = fs.readFileSync(path.join(desktop, 'title.png')).toString('base64');
  fs.rmSync(desktop, {recursive: true, force: true});
  const ours = await game.readFile('title.png');
  assert.ok(ours, 'the script\'s screenshot is in the writable directory');
  const diff = await comparePngs(game.page, ours, theirs);
  assert.ok(diff.sameSize, JSON.stringify(diff.size));
  assert.deepEqual(diff.size, [1024, 768]);
  // Different rasterisers (SwiftShader, llvmpipe): a few edge pixels differ, nothing more.
  assert.ok(diff.meanDiff < 1.0, `mean difference ${diff.meanDiff}`);
  assert.ok(diff.farShare < 0.002, `${(diff.farShare * 100).toFixed(2)}% of the pixels differ much`);
});

test('the snowman is on screen with its overlay', async () => {
  const dump = JSON.parse(Buffer.from(await game.readFile('snowman.json'), 'base64').toString());
  assert.equal(dump.scene, 'Christmas_SnowManDecoreView');
  assert.equal(dump.transition, false);
  assert.equal(dump.state.isLevelClean, true);
  const title = JSON.parse(Buffer.from(await game.readFile('title.json'), 'base64').toString());
  assert.equal(title.scene, 'Main_Screen');
});
