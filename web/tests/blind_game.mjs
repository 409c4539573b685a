// A whole game played as a blind player plays it, from the opening to its result, seeing
// nothing but the live region (what a screen reader says) and the accessibility tree (the
// focused widget, its name and description): never a pixel, never the page's own state. The
// first move by the cursor keys, led by the board's description of where the cursor is; then
// the pieces' places asked for through the menu, and the second move typed in the field (a
// text that is no move first, which has to be told why). Writes the transcript of all it heard
// and saw to --transcript when given.
//   node blind_game.mjs --site DIR --modules DIR [--engine chromium|firefox] [--transcript PATH]
// Exits 0 when the game reached its result, 1 when something was not as a player needs it, 77
// (skipped) when the browser or the site is missing.

import { existsSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { Browsers, launch, openPage, pollUntil, serve, skipped } from './harness.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string' },
    modules: { type: 'string' },
    engine: { type: 'string', default: 'chromium' },
    chromium: { type: 'string', default: Browsers.chromium },
    firefox: { type: 'string', default: Browsers.firefox },
    transcript: { type: 'string' },
  },
});

const transcript = [];
function note(line) {
  transcript.push(line);
}

// What the game's live region (the spoken words; the review has one of its own) has said, line by
// line.
function liveLines(page) {
  return page.evaluate(() => {
    const region = document.getElementById('spoken');
    return Array.from(region.children, (line) => line.textContent);
  });
}

// The focused widget as the accessibility tree has it: role, name and description. Chromium
// hands the tree over; Firefox through WebDriver BiDi only finds nodes by role and name in its
// tree, so there the three are read from what the page declares and the role and name then
// held to the node Firefox's tree finds by them, which has to be the focused one.
async function focused(page, engine) {
  if (engine === 'firefox') {
    const declared = await declaredFocus(page);
    if (declared.role === '') {
      return declared;
    }
    const quoted = declared.name.replace(/[\\"]/g, '\\$&');
    const node = await page.$(`aria/${quoted}[role="${declared.role}"]`);
    const same = node ? await node.evaluate((e) => e === document.activeElement) : false;
    return same ? declared : { role: 'not in the tree', name: declared.name, description: '' };
  }
  if (engine === 'chromium') {
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const find = (node) => {
      if (node.focused && node.role !== 'RootWebArea') {
        return node;
      }
      for (const child of node.children || []) {
        const found = find(child);
        if (found) {
          return found;
        }
      }
      return null;
    };
    const node = find(tree);
    return node ? { role: node.role, name: node.name || '', description: node.description || '' }
                : { role: '', name: '', description: '' };
  }
  return declaredFocus(page);
}

function declaredFocus(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    if (!element || element === document.body) {
      return { role: '', name: '', description: '' };
    }
    const implicit = { BUTTON: 'button', INPUT: 'textbox' };
    const words = (ids) => (ids || '').split(/\s+/).filter(Boolean)
      .map((id) => document.getElementById(id)?.textContent.trim() || '').join(' ');
    const label = element.labels && element.labels.length > 0 ? element.labels[0].textContent.trim() : '';
    return {
      role: element.getAttribute('role') || implicit[element.tagName] || '',
      name: element.getAttribute('aria-label') || label || element.textContent.trim(),
      description: words(element.getAttribute('aria-describedby')),
    };
  });
}

// Everything new in the live region since the last look, into the transcript.
async function hear(page, heard) {
  const lines = await liveLines(page);
  // The region keeps its newest lines; what came after the last one heard is new.
  let start = 0;
  if (heard.last !== null) {
    const at = lines.lastIndexOf(heard.last);
    start = at >= 0 ? at + 1 : 0;
  }
  for (const line of lines.slice(start)) {
    note(`said: ${line}`);
    heard.all.push(line);
  }
  if (lines.length > 0) {
    heard.last = lines[lines.length - 1];
  }
}

async function untilSaid(page, heard, pattern, what, timeout = 30000) {
  await pollUntil(async () => {
    await hear(page, heard);
    return heard.all.some((line) => pattern.test(line));
  }, what, timeout);
  return heard.all.find((line) => pattern.test(line));
}

function expect(condition, message) {
  if (!condition) {
    throw new Error(message);
  }
}

async function press(page, key, engine, shift = false) {
  if (shift) {
    await page.keyboard.down('Shift');
  }
  await page.keyboard.press(key);
  if (shift) {
    await page.keyboard.up('Shift');
  }
  const now = await focused(page, engine);
  note(`key ${shift ? 'Shift+' : ''}${key}: focus ${now.role} "${now.name}"` +
       (now.description ? ` (${now.description})` : ''));
  return now;
}

// The cursor's square from the board's description, "Cursor on E1...".
function cursorOf(widget) {
  const found = /Cursor on ([A-J][0-9])/.exec(widget.description);
  return found ? found[1] : '';
}

async function untilDescribed(page, engine, pattern, what) {
  let widget;
  await pollUntil(async () => {
    widget = await focused(page, engine);
    return pattern.test(widget.description);
  }, what, 10000);
  return widget;
}

// The cursor led to `target` by the arrow keys, each step checked in the board's description.
async function cursorTo(page, engine, target) {
  for (let step = 0; step < 30; ++step) {
    const at = cursorOf(await focused(page, engine));
    expect(at !== '', 'the board does not say where the cursor is');
    if (at === target) {
      return;
    }
    const key = at[0] < target[0] ? 'ArrowRight' : at[0] > target[0] ? 'ArrowLeft'
      : at[1] < target[1] ? 'ArrowUp' : 'ArrowDown';
    await press(page, key, engine);
    await untilDescribed(page, engine, new RegExp(`Cursor on (?!${at})`), `the cursor to leave ${at}`);
  }
  throw new Error(`the cursor never reached ${target}`);
}

async function play(page, engine) {
  const heard = { all: [], last: null };
  await untilSaid(page, heard, /^Your move$/, 'the game to begin with the person\'s move');
  const board = await untilDescribed(page, engine, /Cursor on/, 'the board to tell its cursor');
  note(`focus at the start: ${board.role} "${board.name}" (${board.description})`);
  expect(board.role === 'application', `the focus is on ${board.role} "${board.name}", not the board`);

  // The first move by the cursor keys: the Panthan on B1 one square up.
  await cursorTo(page, engine, 'B1');
  await press(page, 'Enter', engine);
  await untilDescribed(page, engine, /picked up/, 'the Panthan to be picked up');
  await press(page, 'ArrowUp', engine);
  await press(page, 'Enter', engine);
  await untilSaid(page, heard, /^Black Panthan B1 to B2$/, 'the move by keys to be said');
  await untilSaid(page, heard, /^Orange /, 'the computer\'s reply to be said', 60000);
  await untilSaid(page, heard, /^Your move$/, 'the person\'s second move to be asked for');
  const turns = heard.all.filter((line) => line === 'Your move').length;
  expect(turns === 2, `"Your move" was said ${turns} times`);

  // Where the pieces stand, from the menu: Shift+Tab to its button, Enter, down to the entry.
  let now = await press(page, 'Tab', engine, true);
  expect(now.name === 'Menu', `Shift+Tab went to ${now.role} "${now.name}"`);
  now = await press(page, 'Enter', engine);
  expect(now.role === 'menuitem', `the open menu's focus is on ${now.role} "${now.name}"`);
  now = await press(page, 'ArrowDown', engine);
  expect(/where the pieces stand/.test(now.name), `ArrowDown went to "${now.name}"`);
  now = await press(page, 'Enter', engine);
  expect(now.role === 'application', `after the menu the focus is on ${now.role} "${now.name}"`);
  const position = await untilSaid(page, heard, /^Orange: /, 'the position to be said');
  const orangePrincess = /^Orange:.*?Princess ([A-J][0-9])/.exec(position)[1];
  const blackPrincess = /Black:.*?Princess ([A-J][0-9])/.exec(position)[1];

  // The second move typed: the field is the next stop after the menu's button.
  await press(page, 'Tab', engine, true);
  now = await press(page, 'Tab', engine);
  expect(now.role === 'textbox' && now.name === 'Type a move',
         `the field is not next after the menu button: ${now.role} "${now.name}"`);
  await page.keyboard.type('up');
  await press(page, 'Enter', engine);
  await untilSaid(page, heard, /^Type a move as two squares/, 'a text that is no move to be told why');
  now = await focused(page, engine);
  expect(/Type a move as two squares/.test(now.description),
         `the field's description is "${now.description}"`);
  // The text stays to be put right; it goes whole.
  for (let i = 0; i < 2; ++i) {
    await page.keyboard.press('Backspace');
  }
  // The Princess's Escape onto Orange's Princess, in lower case with a hyphen.
  const typed = `${blackPrincess}-${orangePrincess}`.toLowerCase();
  note(`typed: ${typed}`);
  await page.keyboard.type(typed);
  await press(page, 'Enter', engine);
  await untilSaid(page, heard, new RegExp(`^Black Princess ${blackPrincess} .*${orangePrincess}$`),
                  'the typed move to be said');
  await untilSaid(page, heard, /you won/, 'the result to be said');
}

async function main() {
  if (!options.site || !options.modules) {
    console.error('usage: node blind_game.mjs --site DIR --modules DIR [--engine E] [--transcript PATH]');
    return 2;
  }
  const engine = options.engine;
  const executable = options[engine];
  if (!executable) {
    console.error(`unknown engine ${engine}`);
    return 2;
  }
  if (!existsSync(executable)) {
    return skipped(engine, 'blind game', `no browser at ${executable}`);
  }
  if (!existsSync(join(options.site, 'orvak.wasm'))) {
    return skipped(engine, 'blind game', `no page was built in ${options.site}`);
  }
  const require = createRequire(join(options.modules, 'package.json'));
  const puppeteer = require('puppeteer-core');
  const server = await serve(options.site);
  const url = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch(puppeteer, executable, engine);
  let status = 0;
  try {
    const { page, problems } = await openPage(browser, url);
    try {
      await play(page, engine);
      expect(problems.length === 0, `the browser reported:\n${problems.join('\n')}`);
      console.log(`blind game in ${engine}: passed`);
    } finally {
      await page.evaluate(() => localStorage.clear()).catch(() => {});
      await page.close();
    }
  } catch (error) {
    console.error(`blind game in ${engine}: ${error.stack || error}`);
    status = 1;
  } finally {
    await browser.close();
    server.close();
    if (options.transcript) {
      writeFileSync(options.transcript, `${transcript.join('\n')}\n`);
    }
    if (status !== 0) {
      console.error(transcript.slice(-30).join('\n'));
    }
  }
  return status;
}

process.exitCode = await main();
