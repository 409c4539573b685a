// The stronger computer's speed in the page, in headless Chromium: the game it plays against
// itself from the set-up, a move at a time, as the benchmark BM_StrongSelfPlay plays it
// natively. Prints each move's processor time on the page's thread (as Chromium counts it, so
// that other work on the machine counts less) and its time on the clock, the slowest and the
// mean, and the positions visited per second; with --nodes, the number of positions the native
// benchmark counted, fails unless the page visits exactly as many. The times are printed for
// the record, never checked.
//   node strong_speed.mjs --site DIR --modules DIR [--level L] [--moves N] [--nodes N]
// Exits 0 when it passes, 1 when it fails, 77 (skipped) when Chromium or the site is missing.

import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { Browsers, Skip, launch, openPage, serve } from './harness.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string' },
    modules: { type: 'string' },
    chromium: { type: 'string', default: Browsers.chromium },
    engine: { type: 'string', default: 'chromium' },
    level: { type: 'string', default: '9' },
    moves: { type: 'string', default: '40' },
    nodes: { type: 'string' },
  },
});

async function main() {
  if (!existsSync(options.chromium)) {
    console.log(`skipped: no Chromium at ${options.chromium}`);
    return Skip;
  }
  if (!options.site || !existsSync(join(options.site, 'orvak.wasm'))) {
    console.log(`skipped: no page was built in ${options.site}`);
    return Skip;
  }
  const require = createRequire(join(options.modules, 'package.json'));
  const puppeteer = require('puppeteer-core');
  const server = await serve(options.site);
  const browser = await launch(puppeteer, options.chromium);
  try {
    const { page, problems } = await openPage(browser, `http://127.0.0.1:${server.address().port}`);
    // The person is to move: the program waits for a key, and its search is free.
    await page.waitForFunction(() => document.getElementById('status').textContent.includes('your move'),
                               { timeout: 15000 });
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
    const threadSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'ThreadTime').value;
    await page.evaluate(() => window.Module._orvak_web_strong_restart());
    const level = Number(options.level);
    const cpu = [];
    const clock = [];
    let nodes = 0;
    for (let move = 0; move < Number(options.moves); ++move) {
      const before = await threadSeconds();
      const { visited, ms } = await page.evaluate((l) => {
        const start = performance.now();
        const visited = window.Module._orvak_web_strong_step(l);
        return { visited, ms: performance.now() - start };
      }, level);
      if (visited === 0) {
        break;
      }
      cpu.push(1000 * (await threadSeconds() - before));
      clock.push(ms);
      nodes += visited;
    }
    const report = (what, times) => {
      const total = times.reduce((a, b) => a + b, 0);
      console.log(`${what}: ${(nodes / total * 1000 / 1e6).toFixed(2)} million positions a second, ` +
                  `mean ${total / times.length | 0} ms, slowest ${Math.max(...times) | 0} ms; ` +
                  `each move: ${times.map((t) => t | 0).join(' ')}`);
    };
    console.log(`level ${level}: ${cpu.length} moves, ${nodes} positions`);
    report('processor time', cpu);
    report('clock time', clock);
    if (problems.length > 0) {
      throw new Error(`the browser reported:\n${problems.join('\n')}`);
    }
    if (options.nodes && nodes !== Number(options.nodes)) {
      throw new Error(`the page visited ${nodes} positions, the native build ${options.nodes}`);
    }
    return 0;
  } catch (error) {
    console.error(`strong_speed: ${error.stack || error}`);
    return 1;
  } finally {
    await browser.close();
    server.close();
  }
}

process.exitCode = await main();
