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
  Browsers, launch, openPage, playMoveByKeys, serve, skipped, waitForOfflineCopy, waitInPage,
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
  if (!existsSync(join(options.site, 'service-worker.js'))) {
    return skipped(engine, options.check, `no site was built in ${options.site}`);
  }
  const require = createRequire(join(options.modules, 'package.json'));
  const puppeteer = require('puppeteer-core');
  const server = await serve(options.site);
  const url = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch(puppeteer, executable, engine);
  try {
    const problems = await checks[options.check](browser, server, url);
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
    await server.stop();
  }
}

process.exitCode = await main();
