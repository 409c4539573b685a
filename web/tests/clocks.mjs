// The clocks kept to the hundredth when the page is left or hidden, with the time of day in the
// test's hands: before the page's scripts run, Date.now is replaced by one that stands still at
// the time the test sets (kept in the tab's session storage, so across reloads). A move and the
// computer's answer are made while the time stands still, then the person thinks for 1:55.37.
//   reload: the page reloaded (pagehide) keeps the clocks as they stood, Orange 0 and Black
//           115.37, and the game going on shows and keeps them.
//   hidden: the page hidden (visibilitychange) keeps them at once.
//   node clocks.mjs --check reload|hidden --site DIR --modules DIR [--engine chromium|firefox]
// Exits 0 when the check passes, 1 when it fails, 77 (skipped) when the browser or the site is
// missing.

import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { Browsers, Skip, launch, openPage, playMoveByKeys, serve, settle, skipped,
         waitForText } from './harness.mjs';

const { values: options } = parseArgs({
  options: {
    check: { type: 'string' },
    site: { type: 'string' },
    modules: { type: 'string' },
    engine: { type: 'string', default: 'chromium' },
  },
});

const NowKey = 'orvak.test.now';
const ThinkingMs = 115370;

function expect(condition, message) {
  if (!condition) {
    throw new Error(message);
  }
}

// Ten in the morning today, far from midnight.
function morning() {
  const date = new Date();
  date.setHours(10, 0, 0, 0);
  return date.getTime();
}

// Date.now as the test sets it, from the page's first script on.
async function fakeClock(page, start) {
  await page.evaluateOnNewDocument((key, first) => {
    let storage = null;
    try {
      storage = window.sessionStorage;
    } catch {
      return;
    }
    if (storage.getItem(key) === null) {
      storage.setItem(key, String(first));
    }
    Date.now = () => Number(storage.getItem(key));
  }, NowKey, start);
}

// The clocks of the kept game, to the hundredth: "ORANGE BLACK" in seconds, from its lines of
// whole hundredths.
async function keptClocks(page) {
  const text = await page.evaluate(() => localStorage.getItem('orvak.game')) || '';
  const clock = (name) => {
    const prefix = `${name}-hundredths `;
    const line = text.split('\n').find((l) => l.startsWith(prefix));
    return line ? (Number(line.slice(prefix.length)) / 100).toFixed(2) : 'none';
  };
  return `${clock('clock-orange')} ${clock('clock-black')}`;
}

// A move and its answer with the time standing still, then the person's thinking.
async function think(page, start) {
  await settle(page);
  await playMoveByKeys(page);
  await settle(page);
  const before = await keptClocks(page);
  expect(before === '0.00 0.00', `after the move the clocks kept are ${before}`);
  await page.evaluate((key, now) => sessionStorage.setItem(key, String(now)), NowKey,
                      start + ThinkingMs);
  await waitForText(page, /1:55/);
  await settle(page);
}

const Wanted = '0.00 115.37';

const checks = {
  async reload(page, start) {
    await think(page, start);
    await page.reload();
    await page.waitForFunction(() => window.orvakTest && window.orvakTest.looks() > 0,
                               { timeout: 10000 });
    await settle(page);
    const kept = await keptClocks(page);
    expect(kept === Wanted, `after a reload the clocks kept are ${kept}, not ${Wanted}`);
    await waitForText(page, /Bl  Plr *\n *0:01:55[^]*1 B1-B2/);
  },

  async hidden(page, start) {
    await think(page, start);
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const kept = await keptClocks(page);
    expect(kept === Wanted, `with the page hidden the clocks kept are ${kept}, not ${Wanted}`);
  },
};

async function main() {
  if (!checks[options.check] || !options.site || !options.modules) {
    console.error('usage: node clocks.mjs --check reload|hidden --site DIR --modules DIR ' +
                  '[--engine E]');
    return 2;
  }
  const executable = Browsers[options.engine];
  if (!executable || !existsSync(executable)) {
    return skipped(options.engine, options.check, `no browser at ${executable}`);
  }
  if (!existsSync(join(options.site, 'orvak.wasm'))) {
    console.log(`skipped: no page was built in ${options.site}`);
    return Skip;
  }
  const require = createRequire(join(options.modules, 'package.json'));
  const puppeteer = require('puppeteer-core');
  const server = await serve(options.site);
  const url = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch(puppeteer, executable, options.engine);
  const start = morning();
  try {
    const { page, problems } = await openPage(browser, url, (p) => fakeClock(p, start));
    await checks[options.check](page, start);
    if (problems.length > 0) {
      throw new Error(`the browser reported:\n${problems.join('\n')}`);
    }
    console.log(`${options.check} in ${options.engine}: passed`);
    return 0;
  } catch (error) {
    console.error(`${options.check} in ${options.engine}: ${error.stack || error}`);
    return 1;
  } finally {
    await browser.close();
    server.close();
  }
}

process.exitCode = await main();
