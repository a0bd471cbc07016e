// Figures of the browser build, measured in Debian's headless Chromium:
//   node bench/web/web_bench.mjs          (after scripts/build-web.sh and npm ci in tests/web)
// - the download: each file of the built folder, as it is and gzip-compressed
//   (what a server that compresses sends);
// - page load to the first drawn frame, on a first visit (fresh profile)
//   and on a reload;
// - the frame time of each busy screen: the game's own work per frame
//   (tick and draw calls, in WebAssembly) and the time between two
//   displayed frames (the browser's, with WebGL drawn by SwiftShader on the
//   CPU here), over a few seconds of play;
// - the colouring's close: the work of its touch (capture, cut-out, pixels
//   read back) and of the frames after it while the browser encodes the two
//   pictures.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {launchBrowser, openGame, serveGame, webDir} from '../../tests/web/harness.mjs';

const kRuns = 5;
const kScreens = ['Main_Screen', 'Level_Screen', 'Christmas_Level_Screen',
                  'Christmas_SnowManDecoreView', 'Christmas_SnowTreeDecoreView', 'HiddenLevelScreen',
                  'Christmas_Bedroom_Clean', 'RoomClean', 'Christmas_GiftView', 'Christmas_CardView',
                  'Christmas_Card_Tintora', 'HiddenObject'];
const kSettle = 3;      // game seconds before measuring (entry animations)
const kMeasure = 4000;  // milliseconds of frames per screen

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

function downloadSize() {
  let raw = 0, packed = 0;
  console.log('file                  size        gzip -9');
  for (const name of fs.readdirSync(webDir).sort()) {
    const bytes = fs.readFileSync(path.join(webDir, name));
    const gz = zlib.gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    packed += gz;
    console.log(`${name.padEnd(20)} ${mb(bytes.length).padStart(10)} ${mb(gz).padStart(10)}`);
  }
  console.log(`${'all'.padEnd(20)} ${mb(raw).padStart(10)} ${mb(packed).padStart(10)}\n`);
}

async function firstFrame(site) {
  const cold = [], warm = [];
  for (let i = 0; i < kRuns; ++i) {
    const game = await openGame(site, {seed: 1, realInput: false});
    await game.waitForFirstFrame();
    cold.push(await game.page.evaluate(() => window.frostfable.firstFrameMs));
    await game.page.reload();
    await game.waitForFirstFrame();
    warm.push(await game.page.evaluate(() => window.frostfable.firstFrameMs));
    await game.close();
  }
  console.log(`page load to first drawn frame, median of ${kRuns}: first visit ` +
              `${median(cold).toFixed(0)} ms, reload ${median(warm).toFixed(0)} ms\n`);
}

async function frameTimes(site) {
  const chromium = await launchBrowser();
  console.log('screen                          work median / p95    displayed frame median / p95');
  for (const scene of kScreens) {
    const game = await openGame(site, {seed: 1, scene, realInput: false, browser: chromium.browser});
    await game.waitForClock(kSettle);
    const shown = await game.page.evaluate((ms) => new Promise((resolve) => {
      const stamps = [];
      const start = performance.now();
      const frame = (t) => {
        stamps.push(t);
        if (t - start < ms) requestAnimationFrame(frame);
        else resolve(stamps.slice(1).map((s, i) => s - stamps[i]));
      };
      requestAnimationFrame(frame);
    }), kMeasure);
    const work = await game.page.evaluate(() => window.frostfable.frameWorkMs.slice(-120));
    console.log(`${scene.padEnd(30)} ${median(work).toFixed(2).padStart(6)} / ${percentile(work, 0.95).toFixed(2).padStart(6)} ms` +
                `    ${median(shown).toFixed(1).padStart(6)} / ${percentile(shown, 0.95).toFixed(1).padStart(6)} ms`);
    await game.close();
  }
  await chromium.close();
}

// The close runs in the touch's own event handler, so the browser's event
// timing measures it; the frames after it are the game's own work.
async function colouringClose(site) {
  const closes = [], afters = [];
  for (let i = 0; i < kRuns; ++i) {
    const game = await openGame(site, {
      seed: 1, scene: 'Christmas_CardView',
      script: '1 tap 586 493\n1.8 drag 330 180 740 200 0.5\n2.4 drag 330 250 740 270 0.5\n' +
              '3.0 drag 330 320 740 340 0.5\n3.6 tap 922 701\n',
      beforeLoad: () => {
        window.ffTouchesMs = [];
        new PerformanceObserver((list) => {
          for (const e of list.getEntries()) {
            if (e.name === 'touchstart') window.ffTouchesMs.push(e.processingEnd - e.processingStart);
          }
        }).observe({type: 'event', durationThreshold: 16, buffered: true});
      },
    });
    await game.waitForEvent((e) => e.ev === 'scene' && e.via === 'pop');
    const start = await game.page.evaluate(() => window.frostfable.frameWorkMs.length);
    await game.waitForEvent((e) => e.ev === 'file' && e.path === 'ScreenShot2.png');
    closes.push(Math.max(...await game.page.evaluate(() => window.ffTouchesMs)));
    afters.push(Math.max(...(await game.page.evaluate(() => window.frostfable.frameWorkMs)).slice(start)));
    await game.close();
  }
  console.log(`\ncolouring close, median of ${kRuns}: the close touch ${median(closes).toFixed(0)} ms ` +
              `(capture, cut-out, pixels read back), the slowest frame after it while the browser ` +
              `encodes the two pictures ${median(afters).toFixed(1)} ms`);
}

downloadSize();
const site = await serveGame();
try {
  await firstFrame(site);
  await frameTimes(site);
  await colouringClose(site);
} finally {
  await site.close();
}
