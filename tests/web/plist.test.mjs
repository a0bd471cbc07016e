// The browser build reads the particle files with the browser's own XML
// reader (DOMParser) under the same property-list rules as the desktop: every
// value type comes out as the desktop reads it, the game's own effects read
// cleanly, and a damaged file keeps what came before the damage with one
// line saying what is wrong.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {buildDir, openGame, repo, serveGame} from './harness.mjs';

const plist = (body) => '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n' +
    `<dict>\n${body}</dict>\n</plist>\n`;

let site;
let game;
const read = (text) => game.page.evaluate((t) => window.frostfable.readPlist(t), text);

before(async () => {
  site = await serveGame();
  game = await openGame(site, {seed: 2, scene: 'Main_Screen', realInput: false});
  await game.waitForFirstFrame();
});
after(async () => {
  await game?.close();
  await site?.close();
});

// The same file and reading as the desktop's test (tests/xml).
test('every value type reads as the desktop reads it', async () => {
  const fixtures = path.join(repo, 'tests/xml');
  const expected = JSON.parse(fs.readFileSync(path.join(fixtures, 'every_value_type.json'), 'utf8'));
  const reading = await read(fs.readFileSync(path.join(fixtures, 'every_value_type.plist'), 'utf8'));
  assert.deepEqual(reading, expected);
});

test('the game\'s own particle files read cleanly, embedded pictures whole', async () => {
  const dir = path.join(buildDir, 'assets');
  const files = fs.readdirSync(dir).filter((f) => f.endsWith('.plist'));
  assert.ok(files.length >= 5, files.join(', '));
  for (const file of files) {
    const text = fs.readFileSync(path.join(dir, file), 'utf8');
    const reading = await read(text);
    assert.equal(reading.error, '', file);
    assert.equal(reading.entries.length, text.match(/<key>/g).length, file);
    const picture = reading.entries.find((e) => e.key === 'textureImageData');
    const inFile = text.match(/<key>textureImageData<\/key>\s*<string>([^<]*)<\/string>/);
    if (inFile) assert.equal(picture.text, inFile[1], file);
  }
});

const kGood = plist('<key>maxParticles</key><real>42</real>\n<key>speed</key><real>77</real>\n');
const kMalformed = [
  {story: 'cut after the first entry', xml: kGood.slice(0, kGood.indexOf('<key>speed')),
   hasRoot: true, keys: ['maxParticles']},
  // The key before the cut stays; its value was never finished.
  {story: 'cut inside a value', xml: kGood.slice(0, kGood.indexOf('77') + 1),
   hasRoot: true, keys: ['maxParticles', 'speed']},
  {story: 'stray angle brackets', xml: plist('<key>maxParticles</key><real>42</real><<<<'),
   hasRoot: true, keys: ['maxParticles']},
  {story: 'a value without its key', xml: plist('<key>a</key><real>1</real><real>2</real><real>3</real>'),
   hasRoot: true, keys: ['a']},
  {story: 'an element no property list has', xml: plist('<key>a</key><real>1</real><key>b</key><colour/>'),
   hasRoot: true, keys: ['a']},
  {story: 'a string holding elements', xml: plist('<key>a</key><string>x<b>y</b></string>'),
   hasRoot: true, keys: []},
  {story: 'the root is an array', xml: '<plist><array><real>1</real></array></plist>',
   hasRoot: false, keys: []},
  {story: 'not XML at all', xml: '\u0089PNG\r\n garbage', hasRoot: false, keys: []},
  {story: 'an empty file', xml: '', hasRoot: false, keys: []},
  {story: 'entities of its own, a billion characters once expanded',
   xml: '<!DOCTYPE plist [<!ENTITY a "aaaaaaaaaa">' +
        Array.from({length: 8}, (_, i) => `<!ENTITY ${'bcdefghi'[i]} "${`&${'abcdefgh'[i]};`.repeat(10)}">`).join('') +
        ']><plist><dict><key>a</key><string>&i;</string></dict></plist>',
   hasRoot: false, keys: []},
];

test('a damaged file keeps what came before the damage and says what is wrong in one line', async () => {
  for (const m of kMalformed) {
    const reading = await read(m.xml);
    assert.notEqual(reading.error, '', m.story);
    assert.ok(!reading.error.includes('\n'), `${m.story}: ${reading.error}`);
    assert.equal(reading.hasRoot, m.hasRoot, `${m.story}: ${reading.error}`);
    assert.deepEqual(reading.entries.map((e) => e.key), m.keys, m.story);
  }
  const cut = await read(kMalformed[0].xml);
  assert.equal(cut.entries[0].text, '42');
  assert.deepEqual(game.problems, []);
});
