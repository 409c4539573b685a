// The page in WebKit (Debian's WebKitWebDriver driving its MiniBrowser, on an X server of its
// own), one check a run:
//   node webkit.mjs --check NAME --site DIR --modules DIR --replay PATH
// The short set: the opening picture, a move by keys and one by clicks answered, the tone
// reaching Web Audio, a second tab of the page told that the first holds the kept game, and the
// offline reload. Exits 0 when the check passes, 1 when it fails, 77 (skipped) when WebKit, the
// X server or the site is missing (it says which).

import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { expectOpeningPicture, pollUntil, serve, skipped } from './harness.mjs';

const { values: options } = parseArgs({
  options: {
    check: { type: 'string' },
    site: { type: 'string' },
    modules: { type: 'string' },
    replay: { type: 'string' },
    driver: { type: 'string', default: '/usr/bin/WebKitWebDriver' },
    browser: { type: 'string', default: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser' },
    xvfb: { type: 'string', default: '/usr/bin/Xvfb' },
  },
});

const Engine = 'webkit';

// An X server on a display number it picks itself, so that runs beside each other never meet.
function startX() {
  return new Promise((resolve, reject) => {
    const x = spawn(options.xvfb, ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                    { stdio: ['ignore', 'pipe', 'ignore'] });
    let output = '';
    x.stdout.on('data', (data) => {
      output += data;
      if (output.includes('\n')) {
        resolve({ process: x, display: `:${output.trim()}` });
      }
    });
    x.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
  });
}

// A port of the loopback that no one holds just now.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// WebKitWebDriver on a free port of the loopback, on that display. A port taken by another
// program between the look and the driver's start makes the driver end at once; another port
// is tried then. Only a driver still running is taken to have answered.
async function startDriver(display) {
  for (let attempt = 0; attempt < 5; attempt += 1) {
    const port = await freePort();
    const driver = spawn(options.driver, [`--port=${port}`, '--host=127.0.0.1'],
                         { stdio: 'ignore', env: { ...process.env, DISPLAY: display } });
    let ended = false;
    driver.on('exit', () => { ended = true; });
    const url = `http://127.0.0.1:${port}`;
    const deadline = Date.now() + 10000;
    while (!ended) {
      try {
        const response = await fetch(`${url}/status`);
        if (response.ok && !ended) {
          return { process: driver, url };
        }
      } catch {
        // Not listening yet.
      }
      if (Date.now() > deadline) {
        driver.kill();
        throw new Error('WebKitWebDriver never answered');
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  throw new Error('WebKitWebDriver ended at once on five ports');
}

function until(driver, script, what, timeout = 20000) {
  return pollUntil(() => driver.executeScript(script), what, timeout);
}

const Looks = 'return window.orvakTest ? window.orvakTest.looks() : 0';

async function open(driver, url) {
  await driver.get(`${url}/index.html?test`);
  await until(driver, 'return Boolean(window.orvakTest && window.orvakTest.looks() > 0)', 'started');
}

// Runs the action and waits until the program is back waiting for a key.
async function settled(driver, action) {
  const looks = await driver.executeScript(Looks);
  await action();
  await until(driver, `return window.orvakTest.looks() > ${looks}`, 'took the input');
}

async function key(driver, Key, name) {
  await settled(driver, () => driver.actions().sendKeys(Key[name] || name).perform());
}

// A left click on the centre of the board cell at screen column and row 0-9.
async function click(driver, column, row) {
  const point = await driver.executeScript(`
    const r = document.getElementById('screen').getBoundingClientRect();
    return [Math.round(r.left + (80 + 24 * ${column} + 12) * r.width / 320),
            Math.round(r.top + (20 * ${row} + 10) * r.height / 200)];`);
  await settled(driver, () => driver.actions().move({ origin: 'viewport', x: point[0], y: point[1] })
      .press().release().perform());
}

async function answered(driver, move) {
  const pattern = new RegExp(`1 ${move} *\\n +[A-J][0-9][-x][A-J][0-9]`);
  await until(driver, `
    const rows = window.orvakTest.screenText().split('\\n').slice(0, 25).map((l) => l.slice(0, 10));
    return ${pattern}.test(rows.join('\\n'));`, `answered ${move}`, 30000);
}

async function moveByKeys(driver, Key) {
  for (const name of ['ARROW_RIGHT', 'ENTER', 'ARROW_UP', 'ENTER']) {
    await key(driver, Key, name);
  }
  await answered(driver, 'B1-B2');
}

const checks = {
  async opening(driver, Key, server, url) {
    await open(driver, url);
    expectOpeningPicture(await driver.executeScript('return window.orvakTest.picture()'), options.replay);
  },

  async keys(driver, Key, server, url) {
    await open(driver, url);
    await moveByKeys(driver, Key);
  },

  async mouse(driver, Key, server, url) {
    await open(driver, url);
    await click(driver, 1, 8);
    await click(driver, 1, 7);
    await answered(driver, 'B1-B2');
  },

  // A Panthan cannot go three squares: the rejection tone, 440 Hz, reaches Web Audio. The
  // page's AudioContext and every AudioParam change are watched from before the first key makes
  // the context: it must run, set 440 Hz, raise the gain and lower it again.
  async tone(driver, Key, server, url) {
    await open(driver, url);
    await driver.executeScript(`
      const calls = window.orvakAudioCalls = [];
      const Base = window.AudioContext || window.webkitAudioContext;
      class Watched extends Base {
        constructor(...args) {
          super(...args);
          calls.push('context');
          this.addEventListener('statechange', () => calls.push(this.state));
        }
      }
      window.AudioContext = Watched;
      window.webkitAudioContext = Watched;
      const param = AudioParam.prototype;
      const set = param.setValueAtTime;
      param.setValueAtTime = function(value, at) {
        calls.push('set ' + value);
        return set.call(this, value, at);
      };
      const ramp = param.linearRampToValueAtTime;
      param.linearRampToValueAtTime = function(value, at) {
        calls.push(value > 0 ? 'up' : 'down');
        return ramp.call(this, value, at);
      };`);
    await click(driver, 1, 8);
    await click(driver, 1, 5);
    const sounded = `
      const c = window.orvakAudioCalls;
      const at = c.indexOf('set 440');
      const up = c.indexOf('up', at);
      return c[0] === 'context' && c.includes('running') && at > 0 && up > at &&
             c.indexOf('down', up) > up;`;
    await until(driver, sounded, 'sounded the 440 Hz tone through Web Audio', 10000).catch(async (error) => {
      throw new Error(`${error.message}: ${await driver.executeScript('return window.orvakAudioCalls.join(", ")')}`);
    });
  },

  // Two tabs: the second says the kept game is open in the first, which keeps its moves.
  async tabs(driver, Key, server, url) {
    await open(driver, url);
    await click(driver, 1, 8);
    await click(driver, 1, 7);
    await answered(driver, 'B1-B2');
    const first = await driver.getWindowHandle();
    await driver.switchTo().newWindow('tab');
    await open(driver, url);
    await until(driver, `return /kept game is open in another tab/.test(document.getElementById('status').textContent) &&
                                window.orvakTest.spoken().some((line) => /kept game is open in another tab/.test(line))`,
                'told the second tab that the game is kept in the first');
    await driver.switchTo().window(first);
    await click(driver, 3, 8);
    await click(driver, 3, 7);
    await until(driver, `return / D1-D2 /.test(localStorage.getItem('orvak.game'))`, 'kept the first tab\'s move');
  },

  async offline(driver, Key, server, url) {
    await open(driver, url);
    await until(driver, 'return Boolean(navigator.serviceWorker && navigator.serviceWorker.controller)',
                'was served by its service worker');
    await driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      caches.keys().then((names) => caches.open(names[0])).then((c) => c.keys()).then(done, done);`);
    await server.stop();
    await open(driver, url);
    await moveByKeys(driver, Key);
  },
};

async function main() {
  if (!options.check || !options.site || !options.modules || !options.replay || !checks[options.check]) {
    console.error(`usage: node webkit.mjs --check ${Object.keys(checks).join('|')} --site DIR --modules DIR --replay PATH`);
    return 2;
  }
  for (const program of [options.driver, options.browser, options.xvfb]) {
    if (!existsSync(program)) {
      return skipped(Engine, options.check, `no ${program}`);
    }
  }
  if (!existsSync(join(options.site, 'orvak.wasm'))) {
    return skipped(Engine, options.check, `no page was built in ${options.site}`);
  }
  const require = createRequire(join(options.modules, 'package.json'));
  const { Builder, Key } = require('selenium-webdriver');
  const server = await serve(options.site);
  const url = `http://127.0.0.1:${server.address().port}`;
  const x = await startX();
  let webDriver = null;
  let driver = null;
  try {
    webDriver = await startDriver(x.display);
    driver = await new Builder().usingServer(webDriver.url).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: options.browser, args: ['--automation'] },
    }).build();
    await checks[options.check](driver, Key, server, url);
    console.log(`${options.check} in ${Engine}: passed`);
    return 0;
  } catch (error) {
    console.error(`${options.check} in ${Engine}: ${error.stack || error}`);
    return 1;
  } finally {
    await driver?.quit().catch(() => {});
    webDriver?.process.kill();
    x.process.kill();
    await server.stop();
  }
}

process.exitCode = await main();
