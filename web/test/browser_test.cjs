// Plays the browser build in headless Chromium as a player would: loads the page, waits for the
// main menu, taps Play, takes a head start and steers it by tilting, swipes, double-taps a shield,
// reloads and finds the profile kept. The game is read through the same `dump state` and
// `dump prefs` JSON the scenarios use. Prints "N passed, N failed" and exits 1 on any failure.
//
// Usage: node web/test/browser_test.cjs --game build/web --native build/debug/updraft
//          [--shots DIR] [--figures FILE]
// Chromium is Debian's (/usr/bin/chromium, or $CHROMIUM); puppeteer-core comes from $UPDRAFT_NODE_MODULES.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { startServer } = require('../serve.cjs');

const args = parseArguments(process.argv.slice(2));
const moduleFolder = path.resolve(process.env.UPDRAFT_NODE_MODULES || path.join(__dirname, 'node_modules'));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const gravity = 9.80665;
const results = { passed: 0, failed: 0 };

function parseArguments(list) {
  const out = { shots: null, figures: null };
  for (let i = 0; i < list.length; i += 2) {
    const key = list[i].replace(/^--/, '');
    if (!['game', 'native', 'shots', 'figures'].includes(key) || list[i + 1] === undefined) {
      console.error(`browser test: unknown or incomplete option '${list[i]}'`);
      process.exit(2);
    }
    out[key] = list[i + 1];
  }
  if (!out.game || !out.native) {
    console.error('browser test: give --game FOLDER (the browser build) and --native BINARY (the desktop game)');
    process.exit(2);
  }
  return out;
}

function check(name, ok, detail) {
  ok ? results.passed++ : results.failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${ok || detail === undefined ? '' : ': ' + detail}`);
  return ok;
}

const pause = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

// The profile the run starts from, written by the desktop game from a scenario: the two builds
// share one file format, so this is also a check that a desktop profile reads in the browser.
function seedProfile() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'updraft-web-seed-'));
  execFileSync(args.native, ['--headless', '--profile', folder, '--script', path.join(__dirname, 'seed_profile.txt')],
               { env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' }, stdio: 'inherit' });
  const bytes = fs.readFileSync(path.join(folder, 'profile.db'));
  fs.rmSync(folder, { recursive: true, force: true });
  return [...bytes];
}

// Runs in the page before its scripts: it never hears that it is being left.
function deafToLeaving() {
  const leaving = ['pagehide', 'visibilitychange', 'beforeunload', 'unload'];
  for (const target of [window, document]) {
    const add = target.addEventListener.bind(target);
    target.addEventListener = (type, listener, options) => {
      if (!leaving.includes(type)) add(type, listener, options);
    };
  }
}

// One phone: a page at its size with touch and an accelerometer the test can lean.
class Phone {
  constructor(browser, width, height, notch, profileBytes) {
    this.browser = browser;
    this.width = width;
    this.height = height;
    this.notch = notch;
    this.profileBytes = profileBytes;
    this.errors = [];
  }

  async open(url, { deafToLeaving = false } = {}) {
    this.page = await this.browser.newPage();
    if (deafToLeaving) await this.page.evaluateOnNewDocument(deafToLeaving);
    this.page.on('pageerror', (error) => {
      // A page kept from hearing that it is left throws this one where the browser expected its
      // listener; it is the test's doing, not the game's.
      if (deafToLeaving && error.message === 'true is not a function') return;
      this.errors.push(error.message);
    });
    this.page.on('console', (message) => { if (message.type() === 'error') this.errors.push(message.text()); });
    await this.page.setViewport({ width: this.width, height: this.height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    this.cdp = await this.page.createCDPSession();
    await this.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: this.notch, topMax: this.notch } });
    // Chromium sends devicemotion only when every sensor it reads for it is there.
    for (const type of ['accelerometer', 'linear-acceleration', 'gyroscope', 'gravity'])
      await this.cdp.send('Emulation.setSensorOverrideEnabled', { enabled: true, type, metadata: { available: true } });
    await this.page.bringToFront();
    await this.lean(0);
    await this.page.evaluateOnNewDocument((bytes) => {
      window.updraftPrepareProfile = (FS, root) => {
        const folder = root + '/Updraft/updraft';
        if (FS.analyzePath(folder + '/profile.db').exists) return;
        FS.mkdirTree(folder);
        FS.writeFile(folder + '/profile.db', new Uint8Array(bytes));
      };
    }, this.profileBytes);
    return this.load(() => this.page.goto(url));
  }

  // Milliseconds from the navigation to the first frame of the main menu.
  async load(navigate) {
    await navigate();
    const handle = await this.page.waitForFunction(() => {
      if (!window.Module || !Module.calledRun || !Module._UpdraftDumpState) return false;
      const state = JSON.parse(Module.UTF8ToString(Module._UpdraftDumpState()));
      return state && state.menus.includes('mainMenu') && performance.now();
    }, { polling: 'raf', timeout: 30000 });
    return handle.jsonValue();
  }

  // A tab that dies without a word (the phone's system ends the browser) has no pagehide and no
  // visibilitychange: in its place, a tab whose page never hears them is closed, so only the copy
  // made after each saved change can have kept the profile. Then the game is opened again.
  async dieAndReopen(url) {
    await this.page.close();
    return this.open(url);
  }

  audioState() {
    return this.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
  }

  state() { return this.page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._UpdraftDumpState()))); }
  prefs() { return this.page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._UpdraftDumpPrefs()))); }

  // Waits until `test(state)` holds, up to `seconds`; the last state either way.
  async until(test, seconds) {
    const end = Date.now() + seconds * 1000;
    let state = await this.state();
    while (!test(state) && Date.now() < end) {
      await pause(0.05);
      state = await this.state();
    }
    return state;
  }

  // Viewport fractions, as the scenarios' taps are. A finger rests a few frames on the glass.
  async tap(fx, fy) {
    await this.page.touchscreen.touchStart(fx * this.width, fy * this.height);
    await pause(0.06);
    await this.page.touchscreen.touchEnd();
  }

  async swipe(fromX, toX, fy) {
    const y = fy * this.height;
    await this.page.touchscreen.touchStart(fromX * this.width, y);
    for (let step = 1; step <= 6; step++) {
      await this.page.touchscreen.touchMove((fromX + (toX - fromX) * step / 6) * this.width, y);
      await pause(0.016);
    }
    await this.page.touchscreen.touchEnd();
  }

  // A phone face up, rolled by `sine` of its tilt (positive: right edge down), as the standard's
  // accelerometer reads it: +1 g away from the earth.
  async lean(sine) {
    const xyz = { x: -sine * gravity, y: 0, z: Math.sqrt(Math.max(0, 1 - sine * sine)) * gravity };
    const still = { x: 0, y: 0, z: 0 };
    for (const [type, reading] of [['accelerometer', xyz], ['gravity', xyz], ['linear-acceleration', still], ['gyroscope', still]])
      await this.cdp.send('Emulation.setSensorOverrideReadings', { type, reading: { xyz: reading } });
  }

  async shot(name) {
    if (!args.shots) return;
    fs.mkdirSync(args.shots, { recursive: true });
    await this.page.screenshot({ path: path.join(args.shots, `${name}_${this.width}x${this.height}.png`) });
  }

  // Real time per game frame while playing, from the page's own main loop hooks.
  async frameMilliseconds(seconds) {
    await this.page.evaluate(() => {
      window.frameTimes = [];
      Module.preMainLoop = () => { window.frameStart = performance.now(); };
      Module.postMainLoop = () => { window.frameTimes.push(performance.now() - window.frameStart); };
    });
    await pause(seconds);
    return this.page.evaluate(() => {
      const times = window.frameTimes.slice().sort((a, b) => a - b);
      Module.preMainLoop = Module.postMainLoop = undefined;
      const at = (q) => Math.round(10 * times[Math.min(times.length - 1, Math.floor(q * times.length))]) / 10;
      return { frames: times.length, median: at(0.5), p95: at(0.95) };
    });
  }
}

// A first session on one phone: a run with a shield and a swipe, the tab closed mid-run and opened
// again, a second run with a head start steered by tilting, and the tab opened once more.
async function playThrough(browser, url, [width, height, notch], profileBytes, figures) {
  console.log(`-- a phone of ${width} x ${height}, its notch ${notch} pixels tall`);
  const phone = new Phone(browser, width, height, notch, profileBytes);
  const loadMs = await phone.open(url, { deafToLeaving: true });
  figures[`load_ms_${width}x${height}`] = Math.round(loadMs);
  const given = await phone.page.evaluate(() => Module.arguments.join(' '));
  check('the notch reaches the game in its own pixels', given === `--size ${width}x${height} --safe-top ${notch * 2}`, given);
  let state = await phone.state();
  check('the main menu shows', state.menus.includes('mainMenu') && !state.playing, JSON.stringify(state.menus));
  const prefs = await phone.prefs();
  check('the profile laid down before start is read', prefs.HeadStarts === 2 && prefs.Shields === 2, JSON.stringify(prefs));
  const loadingHidden = await phone.page.$eval('#loading', (e) => getComputedStyle(e).display === 'none');
  check('the loading screen is gone', loadingHidden);
  await pause(1);
  await phone.shot('web_menu');

  state = await startRun(phone);
  // (Whether it waited for the touch is the browser's rule; headless Chromium may not wait.)
  const sound = await phone.audioState();
  check('the sound plays once the player has touched the screen', sound === 'running', sound);
  // The first tap closes the head-start offer, the second makes the double tap.
  await phone.tap(0.5, 0.6);
  await pause(0.15);
  await phone.tap(0.5, 0.6);
  state = await phone.until((s) => s.player.isShield, 2);
  check('a double tap raises a shield', state.player.isShield, JSON.stringify(state.player));
  await phone.swipe(0.5, 0.15, 0.6);
  state = await phone.until((s) => s.player.placex === -1.5, 2);
  check('a swipe to the left moves the character one column left', state.player.placex === -1.5, JSON.stringify(state.player));
  await pause(0.5);
  await phone.shot('web_run');

  // The tab dies mid-run and is opened again: the shield taken must stay taken.
  await phone.dieAndReopen(url);
  let saved = await phone.prefs();
  check('the profile survives the tab dying mid-run', saved.Shields === 1 && saved.HeadStarts === 2 &&
        saved.FirstTimeLaunch === 2, JSON.stringify(saved));

  await startRun(phone);
  await phone.tap(0.449, 0.507);  // Use
  state = await phone.until((s) => s.player.boost, 3);
  check('a tap on Use starts the head start\'s boost', state.player.boost, JSON.stringify(state.player));
  await phone.lean(0.6);
  state = await phone.until((s) => s.player.x > 1.0, 3);
  check('tilting the phone right steers the boost right', state.player.x > 1.0 && state.player.x <= 1.5, `x ${state.player.x}`);
  await phone.shot('web_boost');
  await phone.lean(-0.9);
  state = await phone.until((s) => s.player.x < -1.0, 3);
  check('tilting it left steers the boost left', state.player.x < -1.0 && state.player.x >= -1.5, `x ${state.player.x}`);
  figures[`frame_ms_${width}x${height}`] = await phone.frameMilliseconds(2);
  await phone.lean(0);
  await phone.load(() => phone.page.reload());
  saved = await phone.prefs();
  check('the head start used stays used after a reload', saved.HeadStarts === 1 && saved.Shields === 1, JSON.stringify(saved));
  check('no page errors', phone.errors.length === 0, phone.errors.join(' | '));
  await phone.page.close();
}

// Taps Play on the main menu and waits for the run, with its head-start offer.
async function startRun(phone) {
  await pause(0.5);
  await phone.tap(0.5, 0.446);
  const state = await phone.until((s) => s.playing && s.menus.includes('headStartMenu') && !s.menus.includes('mainMenu'), 3);
  check('a tap on Play starts a run and offers the head start', state.playing && state.menus.includes('headStartMenu'),
        JSON.stringify(state.menus));
  return state;
}

function fileSizes(folder, figures) {
  for (const name of ['updraft.wasm', 'updraft.js', 'updraft.data']) {
    const bytes = fs.readFileSync(path.join(folder, name));
    figures[`${name}_kb`] = Math.round(bytes.length / 1024);
    figures[`${name}_gzip_kb`] = Math.round(require('zlib').gzipSync(bytes, { level: 9 }).length / 1024);
  }
}

async function main() {
  let puppeteer;
  try {
    puppeteer = require(path.join(moduleFolder, 'puppeteer-core'));
  } catch (error) {
    console.error(`browser test: puppeteer-core is not in ${moduleFolder} (scripts/web installs it): ${error.message}`);
    process.exit(1);
  }
  if (!fs.existsSync(chromium)) {
    console.error(`browser test: no Chromium at ${chromium}; install Debian's chromium package (scripts/web does) or set CHROMIUM`);
    process.exit(1);
  }
  const profileBytes = seedProfile();
  const figures = {};
  fileSizes(args.game, figures);
  const server = await new Promise((resolve) => {
    const s = startServer(args.game, '127.0.0.1', 0, () => resolve(s));
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  try {
    // Each phone is a browser of its own: its storage starts empty, and a tab that dies takes
    // nothing else with it.
    // A notched phone and one without (sizes in CSS pixels, at two device pixels each).
    for (const [width, height, notch] of [[390, 844, 47], [360, 800, 0]]) {
      const browser = await puppeteer.launch({
        executablePath: chromium, headless: true,
        args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
      });
      try {
        await playThrough(browser, url, [width, height, notch], profileBytes, figures);
      } catch (error) {
        check(`the play-through at ${width} x ${height} runs to its end`, false, error.message);
      } finally {
        await browser.close();
      }
    }
  } finally {
    server.close();
  }
  console.log('figures: ' + JSON.stringify(figures));
  if (args.figures) fs.writeFileSync(args.figures, JSON.stringify(figures, null, 2) + '\n');
  console.log(`${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(`browser test: ${error.stack || error}`);
  console.log(`${results.passed} passed, ${results.failed + 1} failed`);
  process.exit(1);
});
