// The picture and the status line wholly on the screen, at the sizes of desktops, laptops,
// tablets and phones both ways up, in headless Chromium or Firefox: each size in a page opened
// at that size, once the status line says whose move it is, again after the end of a game (the
// Escape onto Orange's Princess, which wins on the first move) and with the menu open.
//   node layout.mjs --site DIR --modules DIR [--engine chromium|firefox]
//                   [--chromium PATH | --firefox PATH]
// Exits 0 when every size passes, 1 when one fails, 77 (skipped) when the browser or the site
// is missing.

import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { Browsers, cellPoint, launch, openPage, pollUntil, serve, settle, skipped } from './harness.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string' },
    modules: { type: 'string' },
    engine: { type: 'string', default: 'chromium' },
    chromium: { type: 'string', default: Browsers.chromium },
    firefox: { type: 'string', default: Browsers.firefox },
  },
});

// Width and height in CSS pixels; `touch` sizes are also tried as a phone or tablet with a
// coarse pointer (its button strip beside or below the picture), where the engine can. A `zoom`
// size is a 1280 x 720 window zoomed to 200 % and 400 %: as many device pixels, each CSS pixel
// two or four of them.
const Sizes = [
  // Desktops and laptops, and a monitor turned upright.
  [1920, 1080], [1536, 864], [1366, 768], [1280, 720], [1440, 900], [2560, 1440], [1080, 1920],
  // Tablets and phones, both ways up.
  [1024, 768, 'touch'], [768, 1024, 'touch'], [1180, 820, 'touch'], [820, 1180, 'touch'],
  [844, 390, 'touch'], [390, 844, 'touch'], [640, 360, 'touch'], [360, 640, 'touch'],
  // A laptop's window zoomed in.
  [640, 360, 'zoom', 2], [320, 180, 'zoom', 4],
];

// What is out of place on the page as it is now: the canvas and the status line inside the
// viewport, the line below the picture and saying something, the picture 4:3 and as large as
// the room the line leaves it, the menu button and the live region on the screen; with the menu
// closed and the page zoomed, the picture wider than the side beside it.
function misplaced(zoomed) {
  return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
    const rect = (id) => document.getElementById(id).getBoundingClientRect();
    const screen = rect('screen');
    const status = rect('status');
    const view = rect('view');
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    // A box may start on the nearest device pixel, a fraction of one away.
    const slack = 1 / (window.devicePixelRatio || 1);
    const inside = (r) => r.left >= -0.01 && r.top >= -0.01 && r.right <= width + 0.01 &&
                          r.bottom <= height + 0.01;
    const show = (r) => `${r.left.toFixed(2)},${r.top.toFixed(2)} to ${r.right.toFixed(2)},` +
                        `${r.bottom.toFixed(2)}`;
    const wrong = [];
    if (!inside(screen)) {
      wrong.push(`the picture lies at ${show(screen)}, outside ${width}x${height}`);
    }
    if (document.getElementById('status').textContent === '' || status.height === 0) {
      wrong.push('the status line is empty');
    } else if (!inside(status)) {
      wrong.push(`the status line lies at ${show(status)}, outside ${width}x${height}`);
    } else if (status.top < screen.bottom - slack) {
      wrong.push(`the status line (${show(status)}) overlaps the picture (${show(screen)})`);
    }
    if (Math.abs(screen.width * 3 - screen.height * 4) > 4) {
      wrong.push(`the picture is ${screen.width}x${screen.height}, not 4:3`);
    }
    const fits = Math.min(view.width, ((view.height - status.height) * 4) / 3);
    if (screen.width < fits - 2) {
      wrong.push(`the picture is ${screen.width.toFixed(2)} wide where ${fits.toFixed(2)} fit`);
    }
    if (!inside(rect('menu-button'))) {
      wrong.push(`the menu button lies at ${show(rect('menu-button'))}`);
    }
    if (!inside(rect('spoken'))) {
      wrong.push(`the live region lies at ${show(rect('spoken'))}`);
    }
    const side = rect('side');
    if (zoomed && document.getElementById('menu').hidden && side.width >= screen.width) {
      wrong.push(`the side (${side.width.toFixed(2)} wide) takes more than the picture ` +
                 `(${screen.width.toFixed(2)})`);
    }
    resolve(wrong);
  })));
}

// Each fault of one size at one moment, named by both.
async function look(page, where, faults, zoomed) {
  const wrong = await page.evaluate(misplaced, zoomed);
  faults.push(...wrong.map((w) => `${where}: ${w}`));
}

async function checkSize(browser, url, [width, height, kind, zoom], asTouch) {
  const viewport = { width, height, hasTouch: asTouch, isMobile: asTouch,
                     deviceScaleFactor: zoom || 1 };
  const { page, problems } = await openPage(browser, url, (p) => p.setViewport(viewport));
  const name = `${width}x${height}${asTouch ? ' touch' : ''}${zoom ? ` (zoomed to ${zoom * 100} %)` : ''}`;
  const faults = [];
  try {
    await page.waitForFunction(() => /your move/.test(document.getElementById('status').textContent),
                               { timeout: 10000 });
    await look(page, `${name}, your move`, faults, Boolean(zoom));
    for (const [column, row] of [[5, 9], [4, 0]]) {
      const p = await cellPoint(page, column, row);
      await page.mouse.click(p.x, p.y);
      await settle(page);
    }
    await page.waitForFunction(() => /you won/.test(document.getElementById('status').textContent),
                               { timeout: 30000 });
    await look(page, `${name}, game won`, faults, Boolean(zoom));
    await page.click('#menu-button');
    await pollUntil(() => page.$eval('#menu', (menu) => !menu.hidden), 'opened its menu', 5000);
    await look(page, `${name}, game won, menu open`, faults, Boolean(zoom));
    await page.evaluate(() => localStorage.clear());
  } finally {
    await page.close();
  }
  return { faults, problems };
}

async function main() {
  if (!options.site || !options.modules) {
    console.error('usage: node layout.mjs --site DIR --modules DIR [--engine E]');
    return 2;
  }
  const engine = options.engine;
  const executable = options[engine];
  if (!executable) {
    console.error(`unknown engine ${engine}`);
    return 2;
  }
  if (!existsSync(executable)) {
    return skipped(engine, 'layout', `no browser at ${executable}`);
  }
  if (!existsSync(join(options.site, 'orvak.wasm'))) {
    return skipped(engine, 'layout', `no page was built in ${options.site}`);
  }
  const require = createRequire(join(options.modules, 'package.json'));
  const puppeteer = require('puppeteer-core');
  const server = await serve(options.site);
  const url = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch(puppeteer, executable, engine);
  try {
    const faults = [];
    const problems = [];
    for (const size of Sizes) {
      const ways = [false];
      if (size[2] === 'touch') {
        if (engine === 'chromium') {
          ways.push(true);
        } else {
          console.log(`skipped in ${engine}: ${size[0]}x${size[1]} as a touch screen: ` +
                      'touch emulation is Chromium\'s alone');
        }
      }
      for (const asTouch of ways) {
        const found = await checkSize(browser, url, size, asTouch);
        faults.push(...found.faults);
        problems.push(...found.problems);
      }
    }
    if (problems.length > 0) {
      faults.push(`the browser reported:\n${problems.join('\n')}`);
    }
    if (faults.length > 0) {
      throw new Error(`out of place:\n${faults.join('\n')}`);
    }
    console.log(`layout in ${engine}: passed at ${Sizes.length} sizes`);
    return 0;
  } catch (error) {
    console.error(`layout in ${engine}: ${error.stack || error}`);
    return 1;
  } finally {
    await browser.close();
    server.close();
  }
}

process.exitCode = await main();
