// The kept game in the site's storage, one check a run: a saved game opened from the menu is
// checked before it replaces anything and the game it replaces can be had back; every write the
// storage refuses is told; a bad kept game is set aside without overwriting an earlier one; and
// two tabs never write over each other's game.
//   node storage.mjs --check NAME --site DIR --modules DIR [--engine chromium|firefox]
// Exits 0 when the check passes, 1 when it fails, 77 (skipped) when the browser or the site is
// missing.

import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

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

// The screen's board cell of a square on the upright board: columns A-J, rows 9 (top) to 0.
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
// The turns of a saved game's text.
const turns = (text) => (/\nmoves ([^\n]*(?:\nmoves [^\n]*)*)/.exec(text ?? '')?.[1] ?? '')
  .replace(/moves /g, '').split(/\s+/).filter(Boolean);

// The same game but for the clocks, which run on until the game is handed over.
const withoutClocks = (text) => (text ?? '').replace(/\nclock-[a-z-]+ [0-9.e+-]+/g, '');
const sameGame = (a, b) => a !== null && withoutClocks(a) === withoutClocks(b);

// Waits until the status line and the spoken panel both say `pattern`.
async function expectTold(page, pattern, what) {
  await pollUntil(async () => pattern.test(await statusLine(page)) &&
                              (await spoken(page)).some((line) => pattern.test(line)),
                  `told ${what}`, 15000).catch(async (error) => {
    throw new Error(`${error.message}: the status line says "${await statusLine(page)}", ` +
                    `the spoken panel:\n${(await spoken(page)).join('\n')}`);
  });
}

async function reopen(page) {
  await page.waitForFunction(() => window.orvakTest && window.orvakTest.looks() > 0,
                             { timeout: 10000 });
  await settle(page);
}

async function menuEntry(page, action) {
  if (await page.$eval('#menu', (menu) => menu.hidden)) {
    await page.click('#menu-button');
  }
  await page.click(`[data-action="${action}"]`);
}

const entryShown = (page, action) => page.$eval(
  `[data-action="${action}"]`, (button) => !button.parentElement.hidden);

// The menu's "Save the game to a file": the text it would download.
async function savedFile(page) {
  await page.evaluate(() => {
    window.orvakSavedFile = null;
    HTMLAnchorElement.prototype.click = function() { window.orvakSavedFile = this.href; };
  });
  await menuEntry(page, 'saveGame');
  return page.evaluate(async () => (await fetch(window.orvakSavedFile)).text());
}

// In every document of the page: the storage's writes fail as the tab's own storage says
// ("orvak-test-fail": a pattern of the keys whose writes fail, and, with "after", only once a
// kept game holding that move has been written), as a full storage does.
async function storageThatFails(page) {
  await page.evaluateOnNewDocument(() => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function(key, value) {
      if (this === window.localStorage) {
        const rule = JSON.parse(sessionStorage.getItem('orvak-test-fail') || 'null');
        if (rule && new RegExp(rule.keys).test(key) &&
            (!rule.after || sessionStorage.getItem('orvak-test-armed'))) {
          throw new DOMException('the quota has been exceeded', 'QuotaExceededError');
        }
        setItem.call(this, key, value);
        if (rule && rule.after && key === 'orvak.game' && String(value).includes(rule.after)) {
          sessionStorage.setItem('orvak-test-armed', 'yes');
        }
        return;
      }
      setItem.call(this, key, value);
    };
  });
}
const failWrites = (page, rule) => page.evaluate((r) => {
  sessionStorage.removeItem('orvak-test-armed');
  if (r) {
    sessionStorage.setItem('orvak-test-fail', JSON.stringify(r));
  } else {
    sessionStorage.removeItem('orvak-test-fail');
  }
}, rule);

async function chooseFile(page, path) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), menuEntry(page, 'openGame')]);
  await chooser.accept([path]);
}

const checks = {
  // A file that is no game to go on with changes nothing and the page says why; one that is
  // replaces the game, which is kept as the replaced game, and the menu brings that back.
  async openGame(page, folder) {
    await play(page, 'B1', 'B2', 1);
    const game = await kept(page);
    const played = await record(page);
    const illegal = game.replace('B1-B2', 'B1-B5');
    const refused = [
      { name: 'notes.txt', text: 'not a saved game\n', why: /no saved game|orvak saved game/ },
      { name: 'illegal.txt', text: illegal, why: /turn 1: not a legal move/ },
      { name: 'large.txt', text: `${game}${' '.repeat(300 * 1024)}`, why: /larger than 256 KiB/ },
    ];
    for (const file of refused) {
      const path = join(folder, file.name);
      writeFileSync(path, file.text);
      await chooseFile(page, path);
      await expectTold(page, new RegExp(`The file ${file.name.replace('.', '\\.')} was not opened: `),
                       `that ${file.name} was refused`);
      const line = await statusLine(page);
      expect(file.why.test(line), `${file.name}: the status line says "${line}"`);
      await settle(page);
      expect(await kept(page) === game, `${file.name} changed the kept game to:\n${await kept(page)}`);
      expect(await record(page) === played, `${file.name} changed the record:\n${await record(page)}`);
    }
    // The refusal passes once the game goes on, and the game goes on kept.
    await play(page, 'C1', 'C2', 2);
    expect(!/was not opened/.test(await statusLine(page)), 'the refusal stayed after a move');
    const before = await kept(page);
    const beforeRecord = await record(page);
    expect(turns(before).length === 4, `the kept game after two moves:\n${before}`);

    // An accepted file: a game of one move, D1-D2, and its answer, opened in place of the game.
    const other = game.replace(/\nmoves [^\n]*/, '\nmoves D1-D2').replace(/side-to-move [ob]/, 'side-to-move o')
      .replace(/moves-played [0-9]+/, 'moves-played 1');
    const path = join(folder, 'other.txt');
    writeFileSync(path, other);
    await Promise.all([page.waitForNavigation(), chooseFile(page, path)]);
    await reopen(page);
    await expectTold(page, /Going on with the game in other\.txt/, 'the opened file');
    expect(turns(await kept(page))[0] === 'D1-D2', `the kept game after opening:\n${await kept(page)}`);
    expect(sameGame(await kept(page, 'orvak.game.replaced'), before),
           `the replaced game is kept as:\n${await kept(page, 'orvak.game.replaced')}`);
    expect(/1 D1-D2/.test(await record(page)), `the opened game's record:\n${await record(page)}`);
    expect(await entryShown(page, 'backToReplaced'), 'no way back to the replaced game');

    // Back to the replaced game: the game left goes in its place.
    const left = await kept(page);
    await Promise.all([page.waitForNavigation(), menuEntry(page, 'backToReplaced')]);
    await reopen(page);
    expect(await record(page) === beforeRecord, `back to the replaced game:\n${await record(page)}`);
    expect(sameGame(await kept(page), before), `the kept game after going back:\n${await kept(page)}`);
    const keys = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('orvak.game.replaced')));
    expect(keys.length === 1 && sameGame(await kept(page, keys[0]), left),
           `the game left is kept as ${keys.join(', ')}: ${await kept(page, keys[0])}`);
  },

  // The storage full after the person's move is kept: the computer's answer cannot be, and the
  // person is told that the game is no longer being kept; the menu's file still has the game as
  // it stands. Room again: told it is kept again; full once more: told once more. A switch the
  // storage cannot remember is told too.
  async storageFull(page) {
    await failWrites(page, { keys: '^orvak\\.', after: 'B1-B2' });
    await play(page, 'B1', 'B2', 1);
    await expectTold(page, /The game is no longer being kept: .*storage.*full/, 'the game is not kept');
    const stored = turns(await kept(page));
    expect(stored.length === 1 && stored[0] === 'B1-B2', `the storage holds ${stored.join(' ')}`);
    const file = turns(await savedFile(page));
    expect(file.length === 2 && file[0] === 'B1-B2', `the saved file holds ${file.join(' ')}`);

    await menuEntry(page, 'assist');
    await expectTold(page, /The Assist switch holds for this visit only/, 'the switch is not remembered');
    expect(await page.$eval('[data-action="assist"]', (b) => b.getAttribute('aria-checked')) === 'true',
           'the switch did not switch for this visit');
    await menuEntry(page, 'assist');
    await page.click('#menu-button');

    await failWrites(page, null);
    await play(page, 'C1', 'C2', 2);
    await pollUntil(async () => (await spoken(page)).includes('The game is being kept again.'),
                    'said the game is kept again', 15000);
    expect(!/no longer being kept/.test(await statusLine(page)), 'the notice stayed after a write');
    expect(turns(await kept(page)).length === 4, `the storage holds ${await kept(page)}`);

    const told = (await spoken(page)).filter((line) => /no longer being kept/.test(line)).length;
    await failWrites(page, { keys: '^orvak\\.game$' });
    await play(page, 'D1', 'D2', 3);
    await pollUntil(async () => (await spoken(page)).filter((line) => /no longer being kept/.test(line))
      .length === told + 1, 'told again that the game is not kept', 15000);
    expect(/no longer being kept/.test(await statusLine(page)), 'the status line does not say it again');
  },

  // A kept game that cannot go on goes to the first free name of orvak.game.bad, .bad.1 ...,
  // never over an earlier one; when it cannot be set aside (every name taken, the storage
  // full) it stays, the person is told, and the new game is not written over it.
  async badAside(page, folder, browser, url) {
    const junk = 'not a saved game';
    const cases = [
      { taken: ['orvak.game.bad'], aside: 'orvak.game.bad.1' },
      { taken: ['orvak.game.bad', 'orvak.game.bad.1', 'orvak.game.bad.3'], aside: 'orvak.game.bad.2' },
      { taken: Array.from({ length: 1000 }, (_, i) => (i ? `orvak.game.bad.${i}` : 'orvak.game.bad')),
        why: /every name up to orvak\.game\.bad\.999 is taken/ },
      { taken: [], fail: '^orvak\\.game\\.bad', why: /storage for this site is full/ },
    ];
    for (const [i, c] of cases.entries()) {
      // Set up from a page of the site without the game, which would keep its own on leaving.
      const where = `case ${i + 1}`;
      // The game page left behind keeps its game as it goes, and a browser may write that after
      // the next page has begun: set up again until the storage holds what was set.
      await page.goto(`${url}/help.html`);
      await failWrites(page, null);
      await pollUntil(() => page.evaluate(async (taken, text) => {
        localStorage.clear();
        taken.forEach((key) => localStorage.setItem(key, `earlier ${key}`));
        localStorage.setItem('orvak.game', text);
        await new Promise((resolve) => setTimeout(resolve, 500));
        return localStorage.getItem('orvak.game') === text && localStorage.length === taken.length + 1;
      }, c.taken, junk), `${where}: the storage set up`, 15000);
      await failWrites(page, c.fail ? { keys: c.fail } : null);
      await page.goto(`${url}/index.html?test`);
      await reopen(page);
      const earlier = await page.evaluate((taken) => taken.every((key) => localStorage.getItem(key) === `earlier ${key}`),
                                          c.taken);
      expect(earlier, `${where}: an earlier game set aside was written over`);
      if (c.aside) {
        expect(await kept(page, c.aside) === junk, `${where}: ${c.aside} holds ${await kept(page, c.aside)}`);
        await expectTold(page, new RegExp(`cannot be continued: .*kept as ${c.aside.replace(/\./g, '\\.')} `),
                         `${where}: where the kept game went`);
        continue;
      }
      await expectTold(page, /cannot be continued: .*could not be set aside/, `${where}: it stays`);
      expect(c.why.test(await statusLine(page)), `${where}: the status line says "${await statusLine(page)}"`);
      expect(!/kept as/.test(await statusLine(page)), `${where}: a success that did not happen`);
      await play(page, 'B1', 'B2', 1);
      expect(await kept(page) === junk, `${where}: the new game was kept over it: ${await kept(page)}`);
      expect(/not kept/.test(await statusLine(page)), `${where}: the status line forgot: "${await statusLine(page)}"`);
    }
  },

  // Two tabs of the page: the second says the kept game is open in the first and plays on from
  // it keeping nothing, while the first keeps its own game move by move; the second takes the kept
  // game over from the menu, its own game kept as the replaced game, and the first, told, writes
  // no more.
  async twoTabs(page, folder, browser, url) {
    await play(page, 'B1', 'B2', 1);
    const second = (await openPage(browser, url)).page;
    await settle(second);
    await expectTold(second, /This game is not kept: the kept game is open in another tab/, 'the second tab');
    expect(await record(second) === await record(page), `the second tab goes on with\n${await record(second)}`);
    await play(second, 'C1', 'C2', 2);
    await play(page, 'D1', 'D2', 2);
    await play(second, 'E1', 'E2', 3);
    const first = turns(await kept(page));
    expect(first.length === 4 && first[0] === 'B1-B2' && first[2] === 'D1-D2',
           `the kept game holds ${first.join(' ')}`);
    const own = await savedFile(second);
    expect(turns(own)[2] === 'C1-C2' && turns(own)[4] === 'E1-E2', `the second tab's file:\n${own}`);
    expect(await entryShown(second, 'takeOver') && !(await entryShown(page, 'takeOver')),
           'the menu offers the take-over in the wrong tab');

    await Promise.all([second.waitForNavigation(), menuEntry(second, 'takeOver')]);
    await reopen(second);
    await expectTold(page, /another tab has taken the kept game over/, 'the first tab');
    const firstRecord = await record(page);
    expect(await record(second) === firstRecord, `the second tab took over\n${await record(second)}`);
    expect(sameGame(await kept(second, 'orvak.game.replaced'), own),
           `the second tab's own game is kept as\n${await kept(second, 'orvak.game.replaced')}`);
    const taken = await kept(second);
    await play(page, 'F1', 'F2', 3);
    // The second tab, hidden meanwhile, may write its clocks; the first tab writes nothing.
    expect(sameGame(await kept(second), taken), `the first tab wrote after it was taken over:\n${await kept(second)}`);
    await play(second, 'G1', 'G2', 3);
    expect(turns(await kept(second))[4] === 'G1-G2', `the kept game:\n${await kept(second)}`);
  },
};

async function main() {
  if (!options.check || !options.site || !options.modules || !checks[options.check]) {
    console.error('usage: node storage.mjs --check NAME --site DIR --modules DIR [--engine ENGINE]');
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
  const folder = mkdtempSync(join(tmpdir(), 'orvak-storage-'));
  try {
    const { page, problems } = await openPage(browser, url, storageThatFails);
    await settle(page);
    await checks[options.check](page, folder, browser, url);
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
    rmSync(folder, { recursive: true, force: true });
  }
}

process.exitCode = await main();
