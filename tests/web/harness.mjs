// Plays the browser build of FrostFable in Debian's headless Chromium.
//
//   const site = await serveGame();                  // the built folder on 127.0.0.1
//   const game = await openGame(site, {seed: 7, script: '...'});
//   await game.waitForEvent((e) => e.ev === 'quit');   // runs in the page: no outside names
//   await game.waitForEvent((e, t) => e.ev === 'file' && e.t >= t, undefined, 2.5);
//   game.events(); await game.readFile('title.png'); await game.close();
//
// Where things are: FF_WEB (the built page, default build-web/web), FF_BUILD
// (the desktop build, default build), FF_CHROMIUM (the browser, default
// chromium on PATH). Chromium never downloads anything: the network is closed
// and every background service is off.
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import puppeteer from 'puppeteer-core';

// How many times slower than a quiet machine this one runs now: the load on
// each core there is for us (at least 1). Waits below fail only when the
// game has made no progress for their quiet-machine limit times this.
export function slowness() {
  return Math.max(1, os.loadavg()[0] / os.availableParallelism());
}
export const scaled = (ms) => Math.round(ms * slowness());
const kStalled = 30000;  // ms without progress on a quiet machine
const kLongestWait = 300;  // game seconds: far past anything a test waits for

// Until `check(window.frostfable, arg)` (run in the page) is true. The
// game's clock is its progress: the wait gives up once the clock has not
// moved for `quietMs`, scaled to the machine (a game that quit, its clock
// standing still, gets that time for what comes after), or once it has run
// kLongestWait game seconds without the check coming true.
async function untilInPage(page, check, arg, quietMs, what) {
  const source = check.toString();
  let clock = null;
  let first = null;
  let moved = Date.now();
  for (;;) {
    const now = await page.evaluate((src, a) => {
      const ff = window.frostfable;
      return {done: !!(ff && eval(src)(ff, a)), clock: ff ? ff.clock() : null};  // eslint-disable-line no-eval
    }, source, arg);
    if (now.done) return;
    if (first === null) first = now.clock;
    if (now.clock - first > kLongestWait) {
      throw new Error(`${what}: not after ${kLongestWait} s of game time`);
    }
    if (now.clock !== clock) {
      clock = now.clock;
      moved = Date.now();
    } else if (Date.now() - moved > scaled(quietMs)) {
      throw new Error(`${what}: the game's clock stood at ${clock} for ${Date.now() - moved} ms`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const webDir = path.resolve(process.env.FF_WEB || path.join(repo, 'build-web/web'));
export const buildDir = path.resolve(process.env.FF_BUILD || path.join(repo, 'build'));

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// A static file server for the built folder, as `python3 -m http.server` would be.
// `port` serves on the port of an earlier server (the same site, for its
// offline copy); close() stops it at once, as a server that goes away.
export async function serveGame(root = webDir, {port = 0} = {}) {
  if (!fs.existsSync(path.join(root, 'index.html'))) {
    throw new Error(`no built page in ${root}: run scripts/build-web.sh first`);
  }
  const requests = [];
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    requests.push(url.pathname);
    let file = path.join(root, path.normalize(decodeURIComponent(url.pathname)));
    if (!file.startsWith(root)) file = path.join(root, 'missing');
    if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, {'content-type': kTypes[path.extname(file)] || 'application/octet-stream'});
      res.end(data);
    });
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    port: server.address().port,
    requests,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

function chromiumPath() {
  if (process.env.FF_CHROMIUM) return process.env.FF_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).stdout.trim();
    if (found) return found;
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set FF_CHROMIUM)');
}

export async function launchBrowser() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'ff-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic',
    '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', `--user-data-dir=${userDataDir}`,
  ];
  // Chromium's sandbox refuses to run as root; everyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, userDataDir,
    protocolTimeout: scaled(120000),
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(userDataDir, {recursive: true, force: true});
    },
  };
}

// Performs the page's scripted input as real browser input: touch events
// through the DevTools protocol (one touch point per finger) and the Escape key.
function makeDriver(page, cdp) {
  const fingers = new Map();  // script finger -> {x, y, id}
  let nextId = 1;
  const points = () => [...fingers.values()];
  return async (steps) => {
    for (const step of steps) {
      if (step.type === 'back') {
        await page.keyboard.press('Escape');
        continue;
      }
      if (step.type === 'down') {
        fingers.set(step.finger, {x: step.x, y: step.y, id: nextId++});
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: points()});
      } else if (step.type === 'move' && fingers.has(step.finger)) {
        Object.assign(fingers.get(step.finger), {x: step.x, y: step.y});
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: points()});
      } else if (step.type === 'up' && fingers.has(step.finger)) {
        Object.assign(fingers.get(step.finger), {x: step.x, y: step.y});
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: points()});
        fingers.delete(step.finger);
        const left = points();
        await cdp.send('Input.dispatchTouchEvent',
                       left.length ? {type: 'touchMove', touchPoints: left} : {type: 'touchEnd', touchPoints: []});
      }
    }
  };
}

// Opens the game. options: seed, scene, level, script (text), viewport
// {width, height}, realInput (default true: scripted touches come in as
// real touch events), beforeLoad (run in the page before it loads),
// browser (reuse an open one), expectedErrors (patterns of the console and
// page errors a journey of damaged input provokes on purpose). Any other
// console error or page error makes close() fail.
export async function openGame(site, options = {}) {
  const owned = options.browser ? null : await launchBrowser();
  const browser = options.browser || owned.browser;
  const page = await browser.newPage();
  const problems = [];
  const unexpected = (text) => !(options.expectedErrors || []).some((p) => p.test(text));
  page.on('pageerror', (e) => {
    if (unexpected(e.message)) problems.push(`page error: ${e.message}`);
  });
  page.on('console', (m) => {
    if (m.type() === 'error' && unexpected(m.text())) problems.push(m.text());
  });
  await page.setViewport(options.viewport || {width: 1024, height: 768});
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  if (options.realInput !== false) await page.exposeFunction('ffPerformInput', makeDriver(page, cdp));
  const given = {};
  for (const key of ['seed', 'scene', 'level', 'script']) {
    if (options[key] !== undefined) given[key] = options[key];
  }
  await page.evaluateOnNewDocument((o) => { window.frostfableOptions = o; }, given);
  if (options.beforeLoad) await page.evaluateOnNewDocument(options.beforeLoad);
  await page.goto(site.url + (options.query || ''));

  const game = {
    page,
    cdp,
    problems,
    events: () => page.evaluate(() => window.frostfable.events),
    // Until an event of the log passes `predicate(event, arg)` (run in the
    // page: it names nothing outside), while the game makes progress.
    waitForEvent: async (predicate, quietMs = kStalled, arg = undefined) => {
      await untilInPage(page, `(ff, a) => ff.events.some((e) => (${predicate})(e, a))`, arg, quietMs,
                        `waiting for an event ${predicate}`);
      return (await page.evaluate((src, a) => window.frostfable.events.find(
          (e) => eval(src)(e, a)), predicate.toString(), arg));  // eslint-disable-line no-eval
    },
    // Until the game's clock has reached `seconds` (however fast the machine runs it).
    waitForClock: (seconds) => untilInPage(page, (ff, s) => ff.clock() >= s, seconds, kStalled,
                                           `waiting for the game's clock to reach ${seconds} s`),
    clock: () => page.evaluate(() => window.frostfable.clock()),
    waitForFirstFrame: () => untilInPage(page, (ff) => ff.firstFrameMs !== null, undefined,
                                         2 * kStalled, 'waiting for the first frame'),
    // Until the game has written `name` to its writable directory (a script's dump or screenshot).
    waitForFile: (name) => untilInPage(page, (ff, n) => ff.readFile(n) !== null, name, kStalled,
                                       `waiting for the file ${name}`),
    // A file of the game's writable directory (base64), or null.
    readFile: (name) => page.evaluate((n) => {
      const bytes = window.frostfable.readFile(n);
      if (!bytes) return null;
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return btoa(text);
    }, name),
    close: async () => {
      await page.close();
      if (owned) await owned.close();
      if (problems.length) throw new Error(`console or page errors during the journey:\n${problems.join('\n')}`);
    },
  };
  return game;
}

// Runs the desktop program headless on a script in a fresh folder (more
// options, such as ['--scene', NAME], after it); returns that folder. Its
// writable directory is the folder's out/.
export function runDesktop(script, seed, more = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ff-desktop-'));
  fs.writeFileSync(path.join(dir, 'script.txt'), script);
  execFileSync(path.join(buildDir, 'bin/frostfable'),
               ['--headless', '--seed', String(seed), '--script', 'script.txt', '--writable', 'out',
                '--assets', path.join(buildDir, 'assets'), ...more],
               {cwd: dir, stdio: ['ignore', 'ignore', 'pipe']});
  return dir;
}

// The node of a tree dump (a script's `dump`) whose picture ends with `name`, or null.
export function findPicture(node, name) {
  if (typeof node.picture === 'string' && node.picture.endsWith(name)) return node;
  for (const child of node.children || []) {
    const found = findPicture(child, name);
    if (found) return found;
  }
  return null;
}

// Compares two PNGs (base64) with the browser's own decoder: the mean
// difference per channel (0..255) and the share of pixels whose largest
// channel difference is above `far`.
export async function comparePngs(page, a, b, far = 48) {
  return page.evaluate(async (a, b, far) => {
    const pixels = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                             {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      return {w: bitmap.width, h: bitmap.height, data: ctx.getImageData(0, 0, bitmap.width, bitmap.height).data};
    };
    const p = await pixels(a), q = await pixels(b);
    if (p.w !== q.w || p.h !== q.h) return {sameSize: false, size: [p.w, p.h, q.w, q.h]};
    let sum = 0, farPixels = 0;
    for (let i = 0; i < p.data.length; i += 4) {
      let most = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(p.data[i + c] - q.data[i + c]);
        sum += d;
        most = Math.max(most, d);
      }
      if (most > far) ++farPixels;
    }
    const n = p.data.length / 4;
    return {sameSize: true, size: [p.w, p.h], meanDiff: sum / (n * 3), farShare: farPixels / n};
  }, a, b, far);
}

// The page point (CSS pixels) where a design point (1024 x 768, origin
// bottom-left) appears on the canvas.
export async function designToPage(page, x, y) {
  return page.evaluate((x, y) => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {x: r.left + x / 1024 * r.width, y: r.top + (1 - y / 768) * r.height};
  }, x, y);
}

// A real tap with one finger.
export async function touchTap(cdp, at) {
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: at.x, y: at.y, id: 1}]});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// Screens squeezed to 0.8 about their top centre show layer x at this x.
export function squeezed(x) {
  return 512 + (x - 512) * 0.8;
}
