// A parent adds FrostFable to a tablet's home screen: the page names its web
// app manifest, which starts the game full-screen in landscape with the
// game's own icons at the sizes browsers ask for, a maskable one among them.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {openGame, serveGame} from './harness.mjs';

let site;
let game;
before(async () => {
  site = await serveGame();
  game = await openGame(site, {scene: 'Main_Screen'});
  await game.waitForFirstFrame();
});
after(async () => {
  await game?.close();
  await site?.close();
});

// The manifest the page links, fetched as the browser fetches it.
const linkedManifest = () => game.page.evaluate(async () => {
  const link = document.querySelector('link[rel="manifest"]');
  const response = await fetch(link.href);
  return {url: link.href, type: response.headers.get('content-type'), text: await response.text()};
});

test('the page links a manifest that starts the game full-screen in landscape', async () => {
  const {url, type, text} = await linkedManifest();
  assert.match(type, /application\/manifest\+json/);
  const manifest = JSON.parse(text);
  assert.equal(manifest.name, 'FrostFable: Christmas Fun');
  assert.equal(manifest.short_name, 'FrostFable');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  assert.equal(new URL(manifest.start_url, url).href, site.url);
  for (const colour of [manifest.theme_color, manifest.background_color]) assert.match(colour, /^#[0-9a-f]{6}$/);
  assert.equal(await game.page.evaluate(() => document.querySelector('meta[name="theme-color"]').content),
               manifest.theme_color);
});

test('its icons are the game\'s pictures at their stated sizes, one of them maskable', async () => {
  const manifest = JSON.parse((await linkedManifest()).text);
  const sizes = manifest.icons.map((icon) => icon.sizes);
  assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), sizes.join(' '));
  assert.ok(manifest.icons.some((icon) => icon.purpose === 'maskable'));
  for (const icon of manifest.icons) {
    // Decoded by the browser: its size, and what its corners show.
    const seen = await game.page.evaluate(async (src) => {
      const response = await fetch(src);
      const bitmap = await createImageBitmap(await response.blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      const alpha = (x, y) => ctx.getImageData(x, y, 1, 1).data[3];
      const middle = ctx.getImageData(bitmap.width / 2, bitmap.height / 2, 1, 1).data;
      return {type: response.headers.get('content-type'), size: `${bitmap.width}x${bitmap.height}`,
              corner: alpha(0, 0), middle: [...middle]};
    }, new URL(icon.src, site.url).href);
    assert.equal(seen.type, 'image/png', icon.src);
    assert.equal(seen.size, icon.sizes, icon.src);
    // A maskable icon fills its square (the launcher cuts the shape); the
    // others are rounded, their corners clear.
    assert.equal(seen.corner, icon.purpose === 'maskable' ? 255 : 0, `${icon.src} corner`);
    assert.equal(seen.middle[3], 255, `${icon.src} is drawn in the middle`);
  }
});
