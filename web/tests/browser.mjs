// The page in headless Chromium or Firefox, one check a run:
//   node browser.mjs --check NAME --site DIR --modules DIR [--engine chromium|firefox]
//                    [--chromium PATH | --firefox PATH] [--replay PATH]
// Exits 0 when the check passes, 1 when it fails, 77 (skipped) when the browser or the site is
// missing or the engine cannot do the check (it says which and why).

import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import {
  Browsers, Skip, cellPoint, click, expectAnswered, expectOpeningPicture, launch, openPage, panel,
  playMoveByKeys, press, serve, settle, skipped, waitForText,
} from './harness.mjs';

const { values: options } = parseArgs({
  options: {
    check: { type: 'string' },
    site: { type: 'string' },
    modules: { type: 'string' },
    engine: { type: 'string', default: 'chromium' },
    chromium: { type: 'string', default: Browsers.chromium },
    firefox: { type: 'string', default: Browsers.firefox },
    replay: { type: 'string' },
  },
});

const checks = {
  // After the title the canvas holds exactly the headless back end's opening picture.
  async opening(page) {
    const actual = await page.evaluate(() => window.orvakTest.picture());
    expectOpeningPicture(actual, options.replay);
  },

  // The page's first picture is already the opening board, no black frame before it: all of
  // the opening picture but the cursor's mark on A1, which the person's turn draws once the
  // status line has said whose move it is.
  async firstPicture(page) {
    const first = await page.evaluate(() => window.firstPicture);
    if (!first) {
      throw new Error('no picture was recorded');
    }
    expectOpeningPicture(first, options.replay, { left: 80, top: 160, right: 104, bottom: 180 });
  },

  // A move by keys (the Panthan in front of Black's left Warrior, one square up).
  async keys(page) {
    await playMoveByKeys(page);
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

// Keeps a copy of the pixels of the page's first putImageData, as window.firstPicture.
function recordFirstPicture(page) {
  return page.evaluateOnNewDocument(() => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function(image, ...rest) {
      if (!window.firstPicture) {
        window.firstPicture = Array.from(image.data);
      }
      return put.call(this, image, ...rest);
    };
  });
}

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
    console.error('usage: node browser.mjs --check NAME --site DIR --modules DIR [--engine E] [--replay PATH]');
    return 2;
  }
  const engine = options.engine;
  const executable = options[engine];
  if (!executable) {
    console.error(`unknown engine ${engine}`);
    return 2;
  }
  if (!existsSync(executable)) {
    return skipped(engine, options.check, `no browser at ${executable}`);
  }
  if (!existsSync(join(options.site, 'orvak.wasm'))) {
    return skipped(engine, options.check, `no page was built in ${options.site}`);
  }
  if (options.check === 'touch' && engine !== 'chromium') {
    return skipped(engine, options.check, 'touch emulation is Chromium\'s alone');
  }
  const require = createRequire(join(options.modules, 'package.json'));
  const puppeteer = require('puppeteer-core');
  const server = await serve(options.site);
  const url = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch(puppeteer, executable, engine);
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
      const opened = await openPage(browser, url, options.check === 'firstPicture' ? recordFirstPicture : undefined);
      problems = opened.problems;
      await checks[options.check](opened.page);
    } else {
      console.error(`unknown check ${options.check}`);
      return 2;
    }
    if (problems.length > 0) {
      throw new Error(`the browser reported:\n${problems.join('\n')}`);
    }
    console.log(`${options.check} in ${engine}: passed`);
    return 0;
  } catch (error) {
    console.error(`${options.check} in ${engine}: ${error.stack || error}`);
    return 1;
  } finally {
    await browser.close();
    server.close();
  }
}

process.exitCode = await main();
