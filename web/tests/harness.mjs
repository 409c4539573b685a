// What the browser tests share: a static server for the site, headless Chromium or Firefox
// driven through puppeteer-core (Firefox over WebDriver BiDi), the page's console, and the
// picture and text the page exports for tests.

import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { inflateSync } from 'node:zlib';

// The exit status CTest counts as a skipped test.
export const Skip = 77;

// Says by name which check an engine cannot do and why, and gives the status of a skipped test.
export function skipped(engine, check, reason) {
  console.log(`skipped in ${engine}: check ${check}: ${reason}`);
  return Skip;
}

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The browsers the tests drive, as Debian installs them.
export const Browsers = {
  chromium: '/usr/bin/chromium',
  firefox: '/usr/bin/firefox-esr',
};

// Serves the folder on the loopback, on a free port. `server.folder` may be changed to serve
// another build from then on; `server.stop()` ends every connection at once, as a server that
// has gone away.
export function serve(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(server.folder, path === '/' ? 'index.html' : path);
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'Content-Type': Types[extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  server.folder = folder;
  server.stop = () => new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// Every page's viewport: 960 x 720 CSS pixels, and the device pixel ratio from the start.
function viewport(ratio) {
  return { width: 960, height: 720, deviceScaleFactor: ratio || 1 };
}

// Starts the browser: Chromium unless `engine` is 'firefox'; `executable` is its program. A
// `ratio` gives its pages that many device pixels per CSS pixel from the start.
export async function launch(puppeteer, executable, engine = 'chromium', ratio = 0) {
  if (engine === 'firefox') {
    return launchFirefox(puppeteer, executable, ratio);
  }
  const chromium = executable;
  const profile = mkdtempSync(join(tmpdir(), 'orvak-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    '--autoplay-policy=user-gesture-required', '--window-size=960,720',
  ];
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  const browser = await puppeteer.launch({ executablePath: chromium, args, headless: true,
                                           defaultViewport: viewport(ratio) });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
  };
  return browser;
}

async function launchFirefox(puppeteer, firefox, ratio) {
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: firefox, headless: true,
    args: ['--width=960', '--height=720'],
    defaultViewport: viewport(ratio),
    extraPrefsFirefox: {
      // Sound waits for a gesture, as in Chromium.
      'media.autoplay.default': 1,
      'media.autoplay.blocking_policy': 2,
      'app.update.enabled': false,
      'browser.shell.checkDefaultBrowser': false,
    },
  });
  return browser;
}

// Opens the page in test mode and keeps every console message and page error.
export async function openPage(browser, url, setup) {
  const page = await browser.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn' || message.type() === 'warning') {
      problems.push(`console ${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('response', (response) => {
    if (response.status() >= 400) {
      problems.push(`HTTP ${response.status()}: ${response.url()}`);
    }
  });
  if (setup) {
    await setup(page);
  }
  await page.goto(`${url}/index.html?test`);
  await page.waitForFunction(() => window.orvakTest && window.orvakTest.looks() > 0,
                             { timeout: 10000 });
  return { page, problems };
}

// Asks `look` every tenth of a second until it answers with a true value, which it returns;
// an answer that throws (the page between two documents) counts as none.
export async function pollUntil(look, what, timeout) {
  const deadline = Date.now() + timeout;
  for (;;) {
    try {
      const value = await look();
      if (value) {
        return value;
      }
    } catch {
      // The page was between two documents.
    }
    if (Date.now() > deadline) {
      throw new Error(`the page never ${what}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Waits until fn (run in the page) returns a true value, across reloads of the page.
export function waitInPage(page, fn, what, timeout = 15000, ...args) {
  return pollUntil(() => page.evaluate(fn, ...args), what, timeout);
}

// Waits until the site's service worker serves the page and holds its copy of the site: the
// names of the site's caches.
export async function waitForOfflineCopy(page) {
  return waitInPage(page, async () => {
    if (!navigator.serviceWorker.controller) {
      return null;
    }
    const names = await caches.keys();
    return names.length > 0 && (await (await caches.open(names[0])).keys()).length > 0 ? names : null;
  }, 'was served by its service worker');
}

export async function screenText(page) {
  return page.evaluate(() => window.orvakTest.screenText());
}

// The panel's ten columns of each of the 25 rows.
export async function panel(page) {
  return (await screenText(page)).split('\n').slice(0, 25).map((line) => line.slice(0, 10));
}

export async function waitForText(page, pattern, timeout = 15000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const text = (await panel(page)).join('\n');
    if (pattern.test(text)) {
      return text;
    }
    if (Date.now() > deadline) {
      throw new Error(`the panel never showed ${pattern}:\n${text}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Waits until the program is back waiting for a key after what the test just did.
export async function settle(page) {
  const looks = await page.evaluate(() => window.orvakTest.looks());
  await page.waitForFunction((n) => window.orvakTest.looks() > n, { timeout: 15000 }, looks);
}

// The page coordinates of the centre of the board cell at screen column and row 0-9.
export async function cellPoint(page, column, row) {
  const box = await page.$eval('#screen', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return {
    x: box.left + ((80 + 24 * column + 12) * box.width) / 320,
    y: box.top + ((20 * row + 10) * box.height) / 200,
  };
}

// Upright board, Black at the bottom: screen row 8 holds Black's Panthans, row 9 its back row.
export const Keys = {
  right: 'ArrowRight',
  up: 'ArrowUp',
};

export async function press(page, key, modifiers = []) {
  for (const m of modifiers) await page.keyboard.down(m);
  await page.keyboard.press(key);
  for (const m of modifiers.slice().reverse()) await page.keyboard.up(m);
  await settle(page);
}

export async function click(page, column, row) {
  const p = await cellPoint(page, column, row);
  await page.mouse.click(p.x, p.y);
  await settle(page);
}

// A person's move then the computer's answer: both in the move record.
export async function expectAnswered(page, move) {
  await waitForText(page, new RegExp(`1 ${move} *\\n +[A-J][0-9][-x][A-J][0-9]`), 30000);
}

// The move by keys every engine plays: the Panthan in front of Black's left Warrior, one square
// up, and the computer's answer.
export async function playMoveByKeys(page) {
  await press(page, Keys.right);
  await press(page, 'Enter');
  await press(page, Keys.up);
  await press(page, 'Enter');
  await expectAnswered(page, 'B1-B2');
}

// Throws unless the RGBA bytes of the page's 320 x 200 picture after the title are exactly the
// headless back end's opening picture, which orvak-replay (at `replay`) draws; pixels inside
// `except` ({ left, top, right, bottom }, right and bottom outside) are not compared.
export function expectOpeningPicture(actual, replay, except = null) {
  const folder = mkdtempSync(join(tmpdir(), 'orvak-opening-'));
  try {
    const script = join(folder, 'empty.keys');
    const png = join(folder, 'opening.png');
    writeFileSync(script, '');
    execFileSync(replay, ['--png', png, script], { stdio: ['ignore', 'ignore', 'inherit'] });
    const expected = decodePng(readFileSync(png));
    if (expected.width !== 320 || expected.height !== 200) {
      throw new Error(`the headless picture is ${expected.width} x ${expected.height}`);
    }
    if (actual.length !== expected.rgba.length) {
      throw new Error(`the page's picture has ${actual.length} bytes, not ${expected.rgba.length}`);
    }
    let differences = 0;
    let first = -1;
    const skipped = (i) => {
      const x = (i >> 2) % 320;
      const y = Math.floor((i >> 2) / 320);
      return except && x >= except.left && x < except.right && y >= except.top && y < except.bottom;
    };
    for (let i = 0; i < actual.length; ++i) {
      if (actual[i] !== expected.rgba[i] && !skipped(i)) {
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
}

// Decodes the palette (1, 2, 4 or 8 bits a pixel) or 8-bit RGB(A) PNGs the program writes into
// RGBA bytes.
export function decodePng(bytes) {
  let offset = 8;
  let width = 0;
  let height = 0;
  let colourType = 0;
  let depth = 8;
  let palette = null;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      colourType = body[9];
      if (depth !== 8 && colourType !== 3) {
        throw new Error('only 8-bit PNGs are read, or palette pictures');
      }
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 6: 4 }[colourType];
  const raw = inflateSync(Buffer.concat(data));
  // Filters work on whole bytes: a row of packed palette indices is ceil(width * depth / 8).
  const stride = depth === 8 ? width * channels : Math.ceil((width * depth) / 8);
  const lines = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? lines[y * stride + x - channels] : 0;
      const up = y > 0 ? lines[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? lines[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      lines[y * stride + x] = (value + predicted) & 0xff;
    }
  }
  const index = (i) => {
    if (depth === 8) {
      return lines[i];
    }
    const x = i % width;
    const y = Math.floor(i / width);
    const perByte = 8 / depth;
    const byte = lines[y * stride + Math.floor(x / perByte)];
    return (byte >> (8 - depth * ((x % perByte) + 1))) & ((1 << depth) - 1);
  };
  const rgba = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    if (colourType === 3) {
      const p = index(i);
      rgba.set([palette[3 * p], palette[3 * p + 1], palette[3 * p + 2], 255], 4 * i);
    } else if (colourType === 0) {
      rgba.set([lines[i], lines[i], lines[i], 255], 4 * i);
    } else {
      const c = lines.subarray(i * channels, i * channels + channels);
      rgba.set([c[0], c[1], c[2], channels === 4 ? c[3] : 255], 4 * i);
    }
  }
  return { width, height, rgba };
}
