// What the browser tests share: a static server for the site, headless Chromium driven through
// puppeteer-core, the page's console, and the picture and text the page exports for tests.

import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { inflateSync } from 'node:zlib';

// The exit status CTest counts as a skipped test.
export const Skip = 77;

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};

// Serves the folder on the loopback, on a free port.
export function serve(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(folder, path === '/' ? 'index.html' : path);
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'Content-Type': Types[extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

export async function launch(puppeteer, chromium) {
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
                                           defaultViewport: { width: 960, height: 720 } });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
  };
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
