// The page in headless Chromium, one check a run:
//   node browser.mjs --check NAME --site DIR --modules DIR --chromium PATH [--replay PATH]
// Exits 0 when the check passes, 1 when it fails, 77 (skipped) when Chromium or the site is
// missing.

import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import {
  Skip, cellPoint, decodePng, launch, openPage, panel, serve, settle, waitForText,
} from './harness.mjs';

const { values: options } = parseArgs({
  options: {
    check: { type: 'string' },
    site: { type: 'string' },
    modules: { type: 'string' },
    chromium: { type: 'string', default: '/usr/bin/chromium' },
    replay: { type: 'string' },
  },
});

// Upright board, Black at the bottom: screen row 8 holds Black's Panthans, row 9 its back row.
const Keys = {
  right: 'ArrowRight',
  up: 'ArrowUp',
};

async function press(page, key, modifiers = []) {
  for (const m of modifiers) await page.keyboard.down(m);
  await page.keyboard.press(key);
  for (const m of modifiers.slice().reverse()) await page.keyboard.up(m);
  await settle(page);
}

async function click(page, column, row) {
  const p = await cellPoint(page, column, row);
  await page.mouse.click(p.x, p.y);
  await settle(page);
}

// A person's move then the computer's answer: both in the move record.
async function expectAnswered(page, move) {
  await waitForText(page, new RegExp(`1 ${move} *\\n +[A-J][0-9][-x][A-J][0-9]`), 30000);
}

const checks = {
  // After the title the canvas holds exactly the headless back end's opening picture.
  async opening(page) {
    const folder = mkdtempSync(join(tmpdir(), 'orvak-opening-'));
    try {
      const script = join(folder, 'empty.keys');
      const png = join(folder, 'opening.png');
      writeFileSync(script, '');
      execFileSync(options.replay, ['--png', png, script], { stdio: ['ignore', 'ignore', 'inherit'] });
      const expected = decodePng(readFileSync(png));
      const actual = await page.evaluate(() => window.orvakTest.picture());
      if (expected.width !== 320 || expected.height !== 200) {
        throw new Error(`the headless picture is ${expected.width} x ${expected.height}`);
      }
      let differences = 0;
      let first = -1;
      for (let i = 0; i < actual.length; ++i) {
        if (actual[i] !== expected.rgba[i]) {
          differences++;
          if (first < 0) first = i;
        }
      }
      if (differences > 0) {
        const pixel = first >> 2;
        throw new Error(`${differences} bytes differ, the first at x ${pixel % 320}, y ${Math.floor(pixel / 320)}`);
      }
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  },

  // A move by keys (the Panthan in front of Black's left Warrior, one square up).
  async keys(page) {
    await press(page, Keys.right);
    await press(page, 'Enter');
    await press(page, Keys.up);
    await press(page, 'Enter');
    await expectAnswered(page, 'B1-B2');
  },

  // The same move by two clicks on the board.
  async mouse(page) {
    await click(page, 1, 8);
    await click(page, 1, 7);
    await expectAnswered(page, 'B1-B2');
  },

  // A Panthan cannot go three squares: the rejection tone, 440 Hz for 250 ms.
  async illegal(page) {
    await click(page, 1, 8);
    await click(page, 1, 5);
    await page.waitForFunction(() => window.orvakTest.tones().some((t) => t.hz === 0), { timeout: 5000 });
    const tones = await page.evaluate(() => window.orvakTest.tones());
    const at = tones.findIndex((t) => t.hz === 440);
    if (at < 0 || at + 1 >= tones.length || tones[at + 1].hz !== 0) {
      throw new Error(`no 440 Hz tone and silence: ${JSON.stringify(tones)}`);
    }
    const ms = tones[at + 1].at - tones[at].at;
    if (ms < 245 || ms > 1000) {
      throw new Error(`the 440 Hz tone lasted ${ms} ms`);
    }
  },

  // Tab turns the board over and back; Ctrl-N asks about a new game.
  async browserKeys(page) {
    const before = await page.evaluate(() => window.orvakTest.picture());
    await press(page, 'Tab');
    const turned = await page.evaluate(() => window.orvakTest.picture());
    if (turned.every((v, i) => v === before[i])) {
      throw new Error('Tab did not turn the board');
    }
    await press(page, 'Tab');
    await press(page, 'n', ['Control']);
    await waitForText(page, /New game\?/);
    await press(page, 'n');
    const rows = await panel(page);
    if (rows.join('\n').includes('New game?')) {
      throw new Error('N did not close the question');
    }
  },

  // Ctrl-Q, Y: the program ends and the page says so, in its title and its status line.
  async quit(page) {
    await press(page, 'q', ['Control']);
    await waitForText(page, /Quit game\?/);
    await page.keyboard.press('y');
    await page.waitForFunction(
      () => /game over/i.test(document.title) &&
            document.getElementById('status').textContent === document.title,
      { timeout: 5000 });
  },
};

// With a coarse pointer the button strip stands beside the picture; taps and its buttons play.
async function touch(browser, url) {
  const { page, problems } = await openPage(browser, url, async (p) => {
    await p.setViewport({ width: 900, height: 500, hasTouch: true, isMobile: true });
  });
  const coarse = await page.evaluate(() => matchMedia('(pointer: coarse)').matches);
  if (!coarse) {
    throw new Error('touch emulation gave no coarse pointer');
  }
  const boxes = await page.evaluate(() => {
    const box = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width };
    };
    return { screen: box('screen'), keys: box('keys') };
  });
  if (boxes.keys.width === 0 || boxes.keys.left < boxes.screen.right) {
    throw new Error(`the strip is not beside the picture: ${JSON.stringify(boxes)}`);
  }
  const tap = async (column, row) => {
    const p = await cellPoint(page, column, row);
    await page.touchscreen.tap(p.x, p.y);
    await settle(page);
  };
  const button = async (label) => {
    const buttons = await page.$$('#keys button');
    for (const b of buttons) {
      if ((await b.evaluate((e) => e.textContent)) === label) {
        const r = await b.boundingBox();
        await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
        await settle(page);
        return;
      }
    }
    throw new Error(`no button ${label}`);
  };
  // The Tab button turns the board over and back.
  await button('Tab');
  await button('Tab');
  await tap(1, 8);
  await tap(1, 7);
  await expectAnswered(page, 'B1-B2');
  await button('^N New');
  await waitForText(page, /New game\?/);
  await button('N');
  return problems;
}

async function main() {
  if (!options.check || !options.site || !options.modules) {
    console.error('usage: node browser.mjs --check NAME --site DIR --modules DIR [--chromium PATH] [--replay PATH]');
    return 2;
  }
  if (!existsSync(options.chromium)) {
    console.log(`skipped: no Chromium at ${options.chromium}`);
    return Skip;
  }
  if (!existsSync(join(options.site, 'orvak.wasm'))) {
    console.log(`skipped: no page was built in ${options.site}`);
    return Skip;
  }
  const require = createRequire(join(options.modules, 'package.json'));
  const puppeteer = require('puppeteer-core');
  const server = await serve(options.site);
  const url = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch(puppeteer, options.chromium);
  try {
    let problems;
    if (options.check === 'touch') {
      problems = await touch(browser, url);
    } else if (options.check === 'console') {
      // A whole short game's worth of page: load, a move, the answer, a new game.
      const opened = await openPage(browser, url);
      problems = opened.problems;
      await checks.keys(opened.page);
      await press(opened.page, 'n', ['Control']);
      await press(opened.page, 'y');
      await settle(opened.page);
    } else if (checks[options.check]) {
      const opened = await openPage(browser, url);
      problems = opened.problems;
      await checks[options.check](opened.page);
    } else {
      console.error(`unknown check ${options.check}`);
      return 2;
    }
    if (problems.length > 0) {
      throw new Error(`the browser reported:\n${problems.join('\n')}`);
    }
    console.log(`${options.check}: passed`);
    return 0;
  } catch (error) {
    console.error(`${options.check}: ${error.stack || error}`);
    return 1;
  } finally {
    await browser.close();
    server.close();
  }
}

process.exitCode = await main();
