// The page as an installable app that plays offline, in headless Chromium or Firefox, one check
// a run:
//   node app.mjs --check NAME --site DIR --modules DIR [--engine chromium|firefox]
//                [--chromium PATH | --firefox PATH]
// Exits 0 when the check passes, 1 when it fails, 77 (skipped) when the browser or the site is
// missing (it says which).

import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { writeWorker } from '../tools/finish_site.mjs';
import {
  Browsers, decodePng, launch, openPage, playMoveByKeys, serve, skipped, waitForOfflineCopy, waitInPage,
} from './harness.mjs';

const { values: options } = parseArgs({
  options: {
    check: { type: 'string' },
    site: { type: 'string' },
    modules: { type: 'string' },
    engine: { type: 'string', default: 'chromium' },
    chromium: { type: 'string', default: Browsers.chromium },
    firefox: { type: 'string', default: Browsers.firefox },
  },
});

// A second build of the site: the same files, each page file marked as build 2, and a service
// worker made for them by the build's own step.
function secondBuild(site) {
  const folder = mkdtempSync(join(tmpdir(), 'orvak-build-2-'));
  cpSync(site, folder, { recursive: true });
  const page = join(folder, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace('<head>', '<head>\n<meta name="orvak-build" content="2">'));
  const script = join(folder, 'orvak.js');
  writeFileSync(script, `window.orvakBuild = 2;\n${readFileSync(script, 'utf8')}`);
  return { folder, version: writeWorker(folder) };
}

// Which build each file of the running page came from: 1 or 2, for the page and its script.
async function builds(page) {
  return page.evaluate(() => {
    const meta = document.querySelector('meta[name="orvak-build"]');
    return { page: meta ? Number(meta.content) : 1, script: window.orvakBuild || 1 };
  });
}

// Where the picture's edges lie in a screenshot of `width` x `height` RGBA pixels whose picture
// fills the rectangle from left, top of areaWidth x areaHeight screen pixels: each picture
// pixel's colour is read at its centre; wherever two neighbours differ, the edge between them is
// found to a fraction of a screen pixel (a blended pixel counts by how far it is from one colour
// to the other). Gives the worst distance of an edge from where an even scale puts it, and the
// shortest and longest run of screen pixels per picture pixel between two edges of a line.
function measureEdges(shot, area) {
  const at = (x, y) => 4 * (y * shot.width + x);
  const px = shot.rgba;
  const sx = area.width / 320;
  const sy = area.height / 200;
  const column = (x) => Math.floor(area.left + x * sx);
  const row = (y) => Math.floor(area.top + y * sy);
  const same = (a, b) => px[a] === px[b] && px[a + 1] === px[b + 1] && px[a + 2] === px[b + 2];
  const share = (c, a, b) => {
    let channel = 0;
    for (let i = 1; i < 3; ++i) {
      if (Math.abs(px[a + i] - px[b + i]) > Math.abs(px[a + channel] - px[b + channel])) channel = i;
    }
    const t = (px[c + channel] - px[b + channel]) / (px[a + channel] - px[b + channel]);
    return Math.min(1, Math.max(0, t));
  };
  let worst = 0;
  let edges = 0;
  let shortest = Infinity;
  let longest = 0;
  for (const down of [true, false]) {
    const lines = down ? 320 : 200;
    const length = down ? 200 : 320;
    const scale = down ? sy : sx;
    for (let line = 0; line < lines; ++line) {
      let last = null;
      for (let i = 0; i + 1 < length; ++i) {
        const x = column(down ? line + 0.5 : i + 0.5);
        const y = row(down ? i + 0.5 : line + 0.5);
        const x1 = down ? x : column(i + 1.5);
        const y1 = down ? row(i + 1.5) : y;
        const a = at(x, y);
        const b = at(x1, y1);
        if (same(a, b)) continue;
        const from = down ? y : x;
        const to = down ? y1 : x1;
        let edge = from;
        for (let p = from; p <= to; ++p) {
          edge += share(down ? at(x, p) : at(p, y), a, b);
        }
        const ideal = down ? area.top + (i + 1) * sy : area.left + (i + 1) * sx;
        worst = Math.max(worst, Math.abs(edge - ideal));
        ++edges;
        if (last) {
          const run = (edge - last.edge) / (i - last.i);
          shortest = Math.min(shortest, run / scale);
          longest = Math.max(longest, run / scale);
        }
        last = { edge, i };
      }
    }
  }
  return { worst, edges, shortest, longest };
}

// The device pixel ratios the screen is checked at, and how far an edge may lie from its place
// (in screen pixels), as the desktop window is checked.
const Ratios = [1, 1.25, 1.5, 2, 3];
const EdgeTolerance = 0.25;

const checks = {
  // One visit; the server goes away; a reload still loads the game, and a move is answered.
  async offline(browser, server, url) {
    const opened = await openPage(browser, url);
    await waitForOfflineCopy(opened.page);
    await server.stop();
    await opened.page.reload();
    await waitInPage(opened.page, () => window.orvakTest && window.orvakTest.looks() > 0,
                     'started again without the server');
    await playMoveByKeys(opened.page);
    return opened.problems;
  },

  // A new build on the server: the next visit moves to it whole (page and script from one
  // build), and the copy of the old build is deleted.
  async update(browser, server, url) {
    const opened = await openPage(browser, url);
    const before = await waitForOfflineCopy(opened.page);
    const first = await builds(opened.page);
    if (first.page !== 1 || first.script !== 1) {
      throw new Error(`the first visit ran ${JSON.stringify(first)}`);
    }
    const second = secondBuild(options.site);
    try {
      server.folder = second.folder;
      await opened.page.goto(`${url}/index.html?test`);
      const names = await waitInPage(opened.page, async () => {
        const meta = document.querySelector('meta[name="orvak-build"]');
        const names = await caches.keys();
        return meta && window.orvakTest && window.orvakTest.looks() > 0 && names.length === 1
            ? names : null;
      }, 'moved to the second build with only its copy kept', 20000);
      const now = await builds(opened.page);
      if (now.page !== 2 || now.script !== 2) {
        throw new Error(`the page mixes builds: ${JSON.stringify(now)}`);
      }
      if (!names[0].endsWith(second.version) || before.includes(names[0])) {
        throw new Error(`the copies were ${before}, now ${names}, the second build ${second.version}`);
      }
      await playMoveByKeys(opened.page);
    } finally {
      rmSync(second.folder, { recursive: true, force: true });
    }
    return opened.problems;
  },

  // The policy allows the page's own files and nothing else: the game runs with a clean
  // console, and a script put into the page afterwards is refused.
  async csp(browser, server, url) {
    const opened = await openPage(browser, url);
    const policy = await opened.page.evaluate(
        () => document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content);
    for (const wanted of [/default-src 'self'/, /script-src 'self' 'wasm-unsafe-eval'/, /object-src 'none'/]) {
      if (!wanted.test(policy || '')) {
        throw new Error(`the policy lacks ${wanted}: ${policy}`);
      }
    }
    if (/unsafe-inline|'unsafe-eval'|\*/.test(policy)) {
      throw new Error(`the policy allows too much: ${policy}`);
    }
    await playMoveByKeys(opened.page);
    if (opened.problems.length > 0) {
      return opened.problems;
    }
    const refused = await opened.page.evaluate(() => new Promise((resolve) => {
      document.addEventListener('securitypolicyviolation', (event) => resolve(event.violatedDirective));
      const script = document.createElement('script');
      script.textContent = 'window.orvakInjected = true;';
      document.head.appendChild(script);
      setTimeout(() => resolve(window.orvakInjected ? 'ran' : 'no report'), 3000);
    }));
    if (!/^script-src/.test(refused)) {
      throw new Error(`an inline script put into the page: ${refused}`);
    }
    return [];
  },

  // At every device pixel ratio the canvas has the screen's own pixels and each picture pixel
  // comes out the same size: a table of the ratio, the canvas in CSS and device pixels, the
  // run of screen pixels per picture pixel against the even scale, and the worst edge. Each
  // ratio is a browser started with a screen of that ratio.
  async dpr(puppeteer, executable, engine, server, url) {
    const table = ['ratio  CSS pixels   device pixels  run/even min-max  worst edge'];
    const failures = [];
    const problems = [];
    for (const ratio of Ratios) {
      const browser = await launch(puppeteer, executable, engine, ratio);
      try {
        const opened = await openPage(browser, url);
        const page = opened.page;
        const box = await waitInPage(page, () => {
          const canvas = document.getElementById('screen');
          const rect = canvas.getBoundingClientRect();
          return { ratio: devicePixelRatio, left: rect.left, top: rect.top, width: rect.width,
                   height: rect.height, deviceWidth: canvas.width, deviceHeight: canvas.height };
        }, 'showed its canvas');
        const shot = decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
        const scale = shot.width / (await page.evaluate(() => innerWidth));
        // The canvas's device pixels where the browser paints them: its box as the page sees it,
        // give or take the device pixel or two a browser may round its place by.
        let found = null;
        for (let dy = -2; dy <= 2; ++dy) {
          for (let dx = -2; dx <= 2; ++dx) {
            const area = { left: Math.round(box.left * ratio) + dx, top: Math.round(box.top * ratio) + dy,
                           width: box.deviceWidth, height: box.deviceHeight };
            const edges = measureEdges(shot, area);
            if (!found || edges.worst < found.worst) found = edges;
          }
        }
        table.push(`${String(box.ratio).padEnd(6)} ` +
                   `${`${box.width.toFixed(1)}x${box.height.toFixed(1)}`.padEnd(12)} ` +
                   `${`${box.deviceWidth}x${box.deviceHeight}`.padEnd(14)} ` +
                   `${found.shortest.toFixed(3)}-${found.longest.toFixed(3)}`.padEnd(18) +
                   ` ${found.worst.toFixed(2)} px of ${found.edges} edges`);
        if (box.ratio !== ratio || Math.abs(scale - ratio) > 0.01 ||
            box.deviceWidth !== Math.round(box.width * ratio) || found.edges === 0 ||
            found.worst > EdgeTolerance) {
          failures.push(`at ratio ${ratio} (the page saw ${box.ratio}, the shot ${scale})`);
        }
        problems.push(...opened.problems);
      } finally {
        await browser.close();
      }
    }
    console.log(table.join('\n'));
    if (failures.length > 0) {
      throw new Error(`picture pixels of uneven size ${failures.join(', ')}`);
    }
    return problems;
  },

  // The manifest names the app, starts it in the site and gives its three icons at their sizes.
  async manifest(browser, server, url) {
    const opened = await openPage(browser, url);
    const found = await opened.page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const manifest = await (await fetch(link.href)).json();
      const sizes = [];
      for (const icon of manifest.icons) {
        const image = new Image();
        image.src = new URL(icon.src, link.href).href;
        await image.decode();
        sizes.push(`${image.naturalWidth}x${image.naturalHeight} ${icon.sizes} ${icon.purpose}`);
      }
      return { manifest, sizes, start: new URL(manifest.start_url, link.href).href };
    });
    const m = found.manifest;
    const wanted = ['192x192 192x192 any', '512x512 512x512 any', '512x512 512x512 maskable'];
    if (m.name !== 'ORVAK' || m.short_name !== 'ORVAK' || m.display !== 'standalone' ||
        !m.background_color || !m.theme_color || found.start !== `${url}/` ||
        JSON.stringify(found.sizes) !== JSON.stringify(wanted)) {
      throw new Error(`the manifest: ${JSON.stringify(found)}`);
    }
    return opened.problems;
  },
};

async function main() {
  if (!options.check || !options.site || !options.modules || !checks[options.check]) {
    console.error(`usage: node app.mjs --check ${Object.keys(checks).join('|')} --site DIR --modules DIR [--engine E]`);
    return 2;
  }
  const engine = options.engine;
  const executable = options[engine];
  if (!executable || !existsSync(executable)) {
    return skipped(engine, options.check, `no browser at ${executable}`);
  }
  if (!existsSync(join(options.site, 'orvak.wasm'))) {
    return skipped(engine, options.check, `no site was built in ${options.site}`);
  }
  const require = createRequire(join(options.modules, 'package.json'));
  const puppeteer = require('puppeteer-core');
  const server = await serve(options.site);
  const url = `http://127.0.0.1:${server.address().port}`;
  if (options.check === 'dpr') {
    return finish(() => checks.dpr(puppeteer, executable, engine, server, url), null, server);
  }
  const browser = await launch(puppeteer, executable, engine);
  return finish(() => checks[options.check](browser, server, url), browser, server);
}

// Runs the check and reports it; closes the browser and the server.
async function finish(check, browser, server) {
  const engine = options.engine;
  try {
    const problems = await check();
    if (problems.length > 0) {
      throw new Error(`the browser reported:\n${problems.join('\n')}`);
    }
    console.log(`${options.check} in ${engine}: passed`);
    return 0;
  } catch (error) {
    console.error(`${options.check} in ${engine}: ${error.stack || error}`);
    return 1;
  } finally {
    await browser?.close();
    await server.stop();
  }
}

process.exitCode = await main();
