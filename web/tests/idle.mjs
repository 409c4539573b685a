// How much the page works while it waits for a key, in front and in a background tab: not a
// test, a measurement.
//   node idle.mjs --site DIR --modules DIR [--chromium PATH] [--seconds N]
// Prints the main thread's task and script time over N seconds (20 unless told) with the page
// in front and again with another tab in front, from the DevTools protocol's page metrics.

import { createRequire } from 'node:module';
import { join, resolve as absolute } from 'node:path';
import { parseArgs } from 'node:util';

import { launch, openPage, serve, settle } from './harness.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string' },
    modules: { type: 'string' },
    chromium: { type: 'string', default: '/usr/bin/chromium' },
    seconds: { type: 'string', default: '20' },
  },
});

const require = createRequire(join(absolute(options.modules), 'package.json'));
const puppeteer = require('puppeteer-core');
const seconds = Number(options.seconds);

async function busy(page) {
  const metrics = await page.metrics();
  return { task: metrics.TaskDuration, script: metrics.ScriptDuration };
}

async function measure(page, where) {
  const before = await busy(page);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = await busy(page);
  const share = (value) => ((100 * value) / seconds).toFixed(3);
  console.log(`${where}: tasks ${share(after.task - before.task)} % and scripts ` +
              `${share(after.script - before.script)} % of the main thread over ${seconds} s`);
}

const server = await serve(options.site);
const browser = await launch(puppeteer, options.chromium);
try {
  const url = `http://127.0.0.1:${server.address().port}`;
  const { page } = await openPage(browser, url);
  await page.keyboard.press('Enter');
  await settle(page);
  await measure(page, 'in front');
  const other = await browser.newPage();
  await other.bringToFront();
  const hidden = await page.evaluate(() => document.visibilityState);
  await measure(page, `behind another tab (the page is ${hidden})`);
} finally {
  await browser.close();
  server.close();
}
