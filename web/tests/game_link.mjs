// A game sent as a link, one check a run: a link made of a game played opens, in a browser of
// its own, the same game, offered and taken only on the person's word; a link of a game that
// is over joins the list of games and is reviewed; a link that is bad or altered is refused
// with its reason and the game in progress goes on untouched.
//   node game_link.mjs --check NAME --site DIR --modules DIR [--engine chromium|firefox]
// Exits 0 when the check passes, 1 when it fails, 77 (skipped) when the browser or the site is
// missing.

import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { deflateSync } from 'node:zlib';

import { Browsers, Skip, cellPoint, launch, openPage, panel, pollUntil, serve, settle,
         waitForText } from './harness.mjs';

const { values: options } = parseArgs({
  options: {
    check: { type: 'string' },
    site: { type: 'string' },
    modules: { type: 'string' },
    engine: { type: 'string', default: 'chromium' },
  },
});

function expect(condition, message) {
  if (!condition) {
    throw new Error(message);
  }
}

async function clickSquare(page, square) {
  const p = await cellPoint(page, square.charCodeAt(0) - 65, 9 - Number(square[1]));
  await page.mouse.click(p.x, p.y);
  await settle(page);
}

// The person's move by clicks and the computer's answer after it, as move `number`.
async function play(page, from, to, number) {
  await page.bringToFront();
  await clickSquare(page, from);
  await clickSquare(page, to);
  await waitForText(page, new RegExp(`${number} ${from}-${to}\\s*\\|?\\n\\s+[A-J][0-9][-x][A-J][0-9]`),
                    30000);
  await settle(page);
}

const record = async (page) => (await panel(page)).slice(8, 21).join('\n');
const kept = (page, key = 'orvak.game') => page.evaluate((k) => localStorage.getItem(k), key);
const statusLine = (page) => page.$eval('#status', (line) => line.innerText);
const spoken = (page) => page.evaluate(() => window.orvakTest.spoken());
const turns = (text) => (/\nmoves ([^\n]*(?:\nmoves [^\n]*)*)/.exec(text ?? '')?.[1] ?? '')
  .replace(/moves /g, '').split(/\s+/).filter(Boolean);
// The same game but for the clocks, which run on until the game is handed over.
const withoutClocks = (text) => (text ?? '').replace(/\nclock-[a-z-]+ [0-9.e+-]+/g, '');
const sameGame = (a, b) => a !== null && withoutClocks(a) === withoutClocks(b);
const shown = (page, id) => page.$eval(`#${id}`, (box) => !box.hidden);
const listed = (page) => page.evaluate(() => Object.keys(localStorage)
  .filter((key) => key.startsWith('orvak.games.')).map((key) => JSON.parse(localStorage.getItem(key))));

// Waits until the status line and the spoken panel both say `pattern`.
async function expectTold(page, pattern, what) {
  await pollUntil(async () => pattern.test(await statusLine(page)) &&
                              (await spoken(page)).some((line) => pattern.test(line)),
                  `told ${what}`, 15000).catch(async (error) => {
    throw new Error(`${error.message}: the status line says "${await statusLine(page)}", ` +
                    `the spoken panel:\n${(await spoken(page)).join('\n')}`);
  });
}

async function menuEntry(page, action) {
  if (await page.$eval('#menu', (menu) => menu.hidden)) {
    await page.click('#menu-button');
  }
  await page.click(`[data-action="${action}"]`);
}

// The link the page shows in its field once it has made one.
async function shownLink(page, url, title) {
  const link = await pollUntil(() => page.$eval('#link-field', (field) => field.value),
                               'showed a link', 15000);
  expect(link.startsWith(`${url}/index.html?test#game=`), `the link is ${link}`);
  await expectTold(page, /The link to the game is (copied|in the field)/, 'that the link was made');
  const selected = await page.$eval('#link-field', (field) =>
    document.activeElement === field && field.selectionStart === 0 &&
    field.selectionEnd === field.value.length);
  expect(selected, 'the link is not selected in its field');
  const heading = await page.$eval('#link-title', (h) => h.textContent);
  expect(heading === title, `the link's heading is "${heading}"`);
  return link;
}

// A page of a browser context of its own, with storage of its own, that has started its game.
async function freshPage(browser, url) {
  const context = await browser.createBrowserContext();
  const { page, problems } = await openPage(context, url);
  await settle(page);
  return { context, page, problems };
}

// Opens `link` in `page` as a new document and waits until its game is on the screen.
async function openLink(page, link) {
  await page.goto('about:blank');
  await page.goto(link);
  await page.waitForFunction(() => window.orvakTest && window.orvakTest.looks() > 0,
                             { timeout: 10000 });
  await settle(page);
}

const letters = (bytes) => Buffer.from(bytes).toString('base64url');

const checks = {
  // A game of two moves, made into a link and opened in a browser context of its own, where a
  // game of its own is in progress: the game is offered, nothing changes until the person takes
  // it, and then the page goes on with the same game, the game it replaced kept.
  async roundTrip(page, browser, url) {
    await play(page, 'B1', 'B2', 1);
    await play(page, 'C1', 'C2', 2);
    const game = await kept(page);
    const played = await record(page);
    await menuEntry(page, 'copyLink');
    const link = await shownLink(page, url, 'A link to this game');

    const other = await freshPage(browser, url);
    try {
      const second = other.page;
      await play(second, 'D1', 'D2', 1);
      const own = await kept(second);
      const ownRecord = await record(second);
      await openLink(second, link);
      await expectTold(second, /The link holds a game that goes on, after 4 moves/, 'the offer');
      expect(await shown(second, 'linked'), 'the offer is not shown');
      expect(await second.evaluate(() => location.hash) === '', 'the fragment stayed in the address');
      expect(sameGame(await kept(second), own), `the offer changed the kept game:\n${await kept(second)}`);
      expect(await record(second) === ownRecord, `the offer changed the game:\n${await record(second)}`);

      await Promise.all([second.waitForNavigation(), second.click('[data-action="continueLinked"]')]);
      await second.waitForFunction(() => window.orvakTest && window.orvakTest.looks() > 0,
                                   { timeout: 10000 });
      await settle(second);
      await expectTold(second, /Going on with the game of the link/, 'the linked game goes on');
      expect(await record(second) === played, `the linked game's record:\n${await record(second)}`);
      expect(sameGame(await kept(second), game), `the linked game is kept as:\n${await kept(second)}`);
      expect(sameGame(await kept(second, 'orvak.game.replaced'), own),
             `the replaced game:\n${await kept(second, 'orvak.game.replaced')}`);
      const list = await listed(second);
      expect(list.length === 1 && list[0].result === 'abandoned' && turns(list[0].text)[0] === 'D1-D2',
             `the list of games: ${JSON.stringify(list)}`);
      expect(await second.evaluate(() => location.hash) === '', 'the fragment came back');
      if (other.problems.length > 0) {
        throw new Error(`the second page reported:\n${other.problems.join('\n')}`);
      }
    } finally {
      await other.context.close();
    }
  },

  // A game won at once (the Princess's Escape onto the enemy Princess), its link taken from the
  // list of games and opened elsewhere: the game joins that list there and is reviewed at its
  // last move, the game in progress goes on.
  async over(page, browser, url) {
    await clickSquare(page, 'F0');
    await clickSquare(page, 'E9');
    await page.waitForFunction(() => /you won/i.test(document.title), { timeout: 30000 });
    await menuEntry(page, 'games');
    await page.click('#games tbody [data-action="linkListed"]');
    const link = await shownLink(page, url, 'A link to a game played');
    const won = (await listed(page))[0];

    const other = await freshPage(browser, url);
    try {
      const second = other.page;
      await play(second, 'D1', 'D2', 1);
      const own = await kept(second);
      await openLink(second, link);
      await expectTold(second, /The link holds a game that is over \(won, 1 move\)/, 'the game over');
      await second.waitForFunction(() => !document.getElementById('review').hidden &&
                                   document.getElementById('review-where').textContent ===
                                   'Move 1 of 1', { timeout: 10000 }).catch(() => {
        throw new Error('the linked game is not reviewed at its last move');
      });
      const list = await listed(second);
      expect(list.length === 1 && list[0].text === won.text && list[0].result === 'won' &&
             list[0].moves === 1, `the list of games: ${JSON.stringify(list)}`);
      expect(sameGame(await kept(second), own), `the game in progress changed:\n${await kept(second)}`);
      expect(!(await shown(second, 'linked')), 'a game that is over was offered to go on');
    } finally {
      await other.context.close();
    }
  },

  // Links that are cut short, altered or made up: each refused with its reason, nothing offered,
  // the game in progress as it was, the fragment gone.
  async altered(page, browser, url) {
    await play(page, 'B1', 'B2', 1);
    await menuEntry(page, 'copyLink');
    const link = await shownLink(page, url, 'A link to this game');
    await page.click('[data-action="closeLink"]');
    const game = await kept(page);
    const played = await record(page);
    const base = link.slice(0, link.indexOf('#game=') + '#game='.length);
    const good = link.slice(base.length);
    const middle = Math.floor(good.length / 2);
    const changed = good.slice(0, middle) + (good[middle] === 'A' ? 'B' : 'A') + good.slice(middle + 1);
    const illegal = game.replace('B1-B2', 'B1-B5');
    const cases = [
      { name: 'truncated', letters: good.slice(0, good.length - 8), why: /does not unpack/ },
      { name: 'one letter changed', letters: changed, why: /does not unpack|not a saved game|line [0-9]+|turn [0-9]+/ },
      { name: 'not base64url', letters: 'not+base64/at*all', why: /not base64url/ },
      { name: 'bad length', letters: good.slice(0, 4 * Math.floor(good.length / 4) - 3), why: /not base64url/ },
      { name: 'no compression', letters: letters(Buffer.from(game)), why: /does not unpack/ },
      { name: 'junk', letters: letters(deflateSync('<img src=x onerror=alert(1)>\nnot a game\n')),
        why: /not a saved game/ },
      { name: 'not text', letters: letters(deflateSync(Buffer.from([0xff, 0xfe, 0x80, 0x0a]))), why: /not text/ },
      { name: 'too large', letters: letters(deflateSync(Buffer.alloc(8 * 1024 * 1024, 'orvak '))),
        why: /larger than 256 KiB/ },
      { name: 'too long', letters: 'A'.repeat(600 * 1024), why: /longer than a link to any game/ },
      { name: 'illegal move', letters: letters(deflateSync(illegal)), why: /turn 1: not a legal move/ },
      { name: 'empty', letters: '', why: /holds no game/ },
    ];
    for (const c of cases) {
      await openLink(page, base + c.letters);
      await expectTold(page, /The link was not opened: /, `${c.name}: the refusal`);
      const line = await statusLine(page);
      expect(c.why.test(line), `${c.name}: the status line says "${line}"`);
      expect(await page.evaluate(() => location.hash) === '', `${c.name}: the fragment stayed`);
      expect(!(await shown(page, 'linked')), `${c.name}: a game was offered`);
      expect(!(await page.evaluate(() => window.orvakAlerted)), `${c.name}: something ran`);
      expect(await record(page) === played, `${c.name}: the game changed:\n${await record(page)}`);
      expect(sameGame(await kept(page), game), `${c.name}: the kept game changed:\n${await kept(page)}`);
      expect((await listed(page)).length === 0, `${c.name}: a game was listed`);
    }
    // A link pasted into the address of the page already open changes only its fragment.
    await page.evaluate(() => { location.hash = '#game=not+base64'; });
    await expectTold(page, /The link was not opened: it is not base64url text/, 'the pasted link refused');
    expect(await page.evaluate(() => location.hash) === '', 'the pasted fragment stayed');
    expect(sameGame(await kept(page), game), `the pasted link changed the kept game:\n${await kept(page)}`);
    // The good link still opens after all that, and "Not now" leaves the game as it was.
    await openLink(page, link);
    await expectTold(page, /The link holds a game that goes on, after 2 moves/, 'the good link');
    await page.click('#linked [data-action="closeLink"]');
    expect(!(await shown(page, 'linked')), 'the offer stayed after "Not now"');
    expect(sameGame(await kept(page), game), `"Not now" changed the kept game:\n${await kept(page)}`);
    expect(await record(page) === played, `"Not now" changed the game:\n${await record(page)}`);
  },
};

async function main() {
  if (!options.check || !options.site || !options.modules || !checks[options.check]) {
    console.error('usage: node game_link.mjs --check NAME --site DIR --modules DIR [--engine ENGINE]');
    return 2;
  }
  const executable = Browsers[options.engine];
  if (!executable || !existsSync(executable)) {
    console.log(`skipped: no ${options.engine} at ${executable}`);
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
  const browser = await launch(puppeteer, executable, options.engine);
  try {
    // Whatever a link might make the page run would call alert: it is caught and marked.
    const { page, problems } = await openPage(browser, url, (p) => p.evaluateOnNewDocument(() => {
      window.alert = () => { window.orvakAlerted = true; };
    }));
    await settle(page);
    await checks[options.check](page, browser, url);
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
