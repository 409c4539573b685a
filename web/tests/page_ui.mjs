// What the page adds around the picture, in headless Chromium, one check a run: the menu and
// the help, the keys it leaves to the browser, the geometry of its buttons, the status after a
// game, the assist layer, the words for a refused Escape, a hint and a game that goes on, the
// switch of the computer that plays, and what axe-core finds about its accessibility.
//   node page_ui.mjs --check NAME --site DIR --modules DIR [--chromium PATH] [--lab ORVAK-LAB]
// (the assist check compares the page's marks with orvak-lab's answers)
// Exits 0 when the check passes, 1 when it fails, 77 (skipped) when Chromium or the site is
// missing.

import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { Skip, cellPoint, click, launch, openPage, panel, serve, settle, waitForText } from './harness.mjs';

const { values: options } = parseArgs({
  options: {
    check: { type: 'string' },
    site: { type: 'string' },
    modules: { type: 'string' },
    chromium: { type: 'string', default: '/usr/bin/chromium' },
    lab: { type: 'string' },
  },
});

// The screen's board cells of a square on the upright board: columns A-J, rows 9 (top) to 0.
function squareCell(square) {
  return { column: square.charCodeAt(0) - 65, row: 9 - Number(square[1]) };
}

async function clickSquare(page, square) {
  const { column, row } = squareCell(square);
  const p = await cellPoint(page, column, row);
  await page.mouse.click(p.x, p.y);
  await settle(page);
}

async function press(page, key, modifiers = []) {
  for (const m of modifiers) await page.keyboard.down(m);
  await page.keyboard.press(key);
  for (const m of modifiers.slice().reverse()) await page.keyboard.up(m);
}

function expect(condition, message) {
  if (!condition) {
    throw new Error(message);
  }
}

// The status line and the title, which say the same.
const statusLine = (page) => page.evaluate(() => ({
  title: document.title,
  line: document.getElementById('status').textContent,
}));

// Waits for the status line to be `words`, and the title with it.
async function expectStatus(page, words, what) {
  await page.waitForFunction((w) => document.getElementById('status').textContent === w &&
                             document.title === w, { timeout: 10000 }, words).catch(async () => {
    throw new Error(`${what}: the status line is ${JSON.stringify(await statusLine(page))}, ` +
                    `not "${words}"`);
  });
}

// Waits for the live region to have said `words`.
async function expectSaid(page, words, what) {
  await page.waitForFunction((w) => window.orvakTest.spoken().includes(w), { timeout: 10000 },
                             words).catch(async () => {
    const said = await page.evaluate(() => window.orvakTest.spoken());
    throw new Error(`${what}: the live region never said "${words}":\n${said.join('\n')}`);
  });
}

const state = (page) => page.evaluate(() => ({
  focused: !document.activeElement || document.activeElement === document.body ? ''
    : document.activeElement.id || document.activeElement.textContent.trim(),
  expanded: document.getElementById('menu-button').getAttribute('aria-expanded'),
  menuShown: !document.getElementById('menu').hidden,
  helpShown: !document.getElementById('help').hidden,
}));

// The board's part of the picture (right of the side panel), where every game key shows: the
// panel's clock ticks each second on its own, and a key that reached the game must not be
// confused with a second that passed.
async function picture(page) {
  return page.evaluate(() => {
    const rgba = window.orvakTest.picture();
    const board = [];
    for (let line = 0; line < 200; ++line) {
      board.push(rgba.slice((line * 320 + 80) * 4, (line + 1) * 320 * 4).join(','));
    }
    return board.join(';');
  });
}

// The full-screen switch counted instead of made, since headless Chromium has no screen.
async function countFullScreen(page) {
  await page.evaluate(() => {
    window.fullScreenSwitches = 0;
    Module.orvakToggleFullScreen = () => { window.fullScreenSwitches++; };
  });
  return () => page.evaluate(() => window.fullScreenSwitches);
}

// The squares of the upright board on which the assist layer's canvas shows the colour
// (0xRRGGBB), by name, sorted; a few stray pixels are no mark.
async function markedSquares(page, rgb) {
  return page.evaluate((colour) => {
    const overlay = document.getElementById('assist');
    if (!overlay) {
      return [];
    }
    // Read from a copy, as the page's own canvas is not made for reading back.
    const copy = document.createElement('canvas');
    copy.width = overlay.width;
    copy.height = overlay.height;
    const context = copy.getContext('2d', { willReadFrequently: true });
    context.drawImage(overlay, 0, 0);
    const data = context.getImageData(0, 0, copy.width, copy.height).data;
    const found = [];
    for (let row = 0; row < 10; ++row) {
      for (let column = 0; column < 10; ++column) {
        let count = 0;
        const x0 = Math.floor(((80 + 24 * column) * overlay.width) / 320);
        const x1 = Math.floor(((80 + 24 * (column + 1)) * overlay.width) / 320);
        const y0 = Math.floor((20 * row * overlay.height) / 200);
        const y1 = Math.floor((20 * (row + 1) * overlay.height) / 200);
        for (let y = y0; y < y1; ++y) {
          for (let x = x0; x < x1; ++x) {
            const at = 4 * (y * overlay.width + x);
            count += data[at + 3] === 255 && data[at] === colour >> 16 &&
                     data[at + 1] === ((colour >> 8) & 255) && data[at + 2] === (colour & 255);
          }
        }
        if (count > 8) {
          found.push(String.fromCharCode(65 + column) + (9 - row));
        }
      }
    }
    return found.sort();
  }, rgb);
}

// Waits until the marks of the colour are on exactly the squares wanted.
async function expectMarks(page, rgb, wanted, what) {
  const want = [...wanted].sort().join(',');
  const deadline = Date.now() + 15000;
  for (;;) {
    const shown = (await markedSquares(page, rgb)).join(',');
    if (shown === want) {
      return;
    }
    expect(Date.now() < deadline, `${what}: marked on "${shown}", want "${want}"`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const TargetColour = 0x22bb22;
const HintColour = 0xff55ff;

async function switchAssist(page) {
  if (await page.$eval('#menu', (menu) => menu.hidden)) {
    await page.click('#menu-button');
  }
  await page.click('[data-action="assist"]');
  return page.$eval('[data-action="assist"]', (b) => b.getAttribute('aria-checked'));
}

const checks = {
  // By keyboard: Shift+Tab reaches the menu button, Enter opens the menu on its first entry,
  // which opens the help with the game's keys and the rules' pictures; Esc goes back to the
  // game, which has the keys again. A double click on the board is no full-screen switch.
  async menuByKeyboard(page) {
    const switches = await countFullScreen(page);
    await press(page, 'Tab', ['Shift']);
    let s = await state(page);
    expect(s.focused === 'menu-button', `Shift+Tab focused ${s.focused}`);
    const before = await picture(page);
    await press(page, 'Enter');
    s = await state(page);
    expect(s.expanded === 'true' && s.menuShown, `Enter did not open the menu: ${JSON.stringify(s)}`);
    expect(s.focused === 'How to play', `the open menu's focus is on ${s.focused}`);
    expect(await picture(page) === before, 'a key for the menu reached the game');
    await press(page, 'Enter');
    s = await state(page);
    expect(s.helpShown && !s.menuShown, `the help did not open: ${JSON.stringify(s)}`);
    await page.waitForFunction(() => {
      const images = [...document.querySelectorAll('#help-text img')];
      return images.length > 0 && images.every((image) => image.complete && image.naturalWidth > 0);
    }, { timeout: 10000 });
    const help = await page.$eval('#help', (e) => e.innerText);
    for (const words of ['Ctrl-L', 'Ctrl-N, Ctrl-Q', 'Ctrl-F', 'Tab', 'Enter', 'Alt+N',
                         'Winning and drawing', 'The Escape', 'Panthan']) {
      expect(help.includes(words), `the help does not say "${words}"`);
    }
    const pictures = await page.$$eval('#help-text img', (images) => images.map((i) => i.alt));
    expect(pictures.length >= 10 && pictures.every((alt) => alt !== ''),
           `the help's pictures: ${JSON.stringify(pictures)}`);
    await press(page, 'Escape');
    s = await state(page);
    expect(!s.helpShown && !s.menuShown && s.focused === 'screen', `Esc left ${JSON.stringify(s)}`);
    await press(page, 'Tab');
    await settle(page);
    expect(await picture(page) !== before, 'after Esc the game did not get Tab');
    const board = await page.$eval('#screen', (canvas) => {
      const r = canvas.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width };
    });
    await page.mouse.click(board.x + board.width / 2, board.y + 10, { clickCount: 2 });
    expect(await switches() === 0, 'a double click switched full screen');
    await page.click('#menu-button');
    await page.click('[data-action="fullScreen"]');
    await press(page, 'F11');
    expect(await switches() === 2, `the menu and F11 gave ${await switches()} switches`);
  },

  // By touch: the menu opens with a tap, and its New game is the game's Ctrl-N.
  async menuByTouch(page) {
    const tap = async (selector) => {
      const r = await (await page.$(selector)).boundingBox();
      await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
    };
    await tap('#menu-button');
    const s = await state(page);
    expect(s.expanded === 'true' && s.menuShown, `a tap did not open the menu: ${JSON.stringify(s)}`);
    await tap('#menu [data-code="14"]');
    await settle(page);
    await waitForText(page, /New game\?/);
    expect((await state(page)).menuShown === false, 'the menu stayed open after New game');
    await page.keyboard.press('n');
    await settle(page);
    expect(!(await panel(page)).join('\n').includes('New game?'), 'N did not answer');
  },

  // A typed move's faults, each told in the live region and beside the field, and a move typed
  // while another piece is held: that one put back, the typed one played.
  async typedMove(page) {
    const type = async (text) => {
      await page.$eval('#move-text', (field) => { field.value = ''; });
      await page.type('#move-text', text);
      await page.keyboard.press('Enter');
      await settle(page);
    };
    const cases = [
      ['k1 e2', 'K1 is not a square: columns A to J, rows 0 to 9'],
      ['E1 E2 E3', 'Type a move as two squares, such as E1 E2'],
      ['e1-e1', 'A move takes two different squares, such as E1 E2'],
      ['E5 E6', 'E5 E6 not played'],
      ['E1 E3', 'E1 E3 not played'],
    ];
    for (const [text, reason] of cases) {
      await type(text);
      await expectSaid(page, reason, `the typed "${text}"`);
      const note = await page.$eval('#move-note', (n) => n.textContent);
      expect(note === reason, `beside the field "${text}" left "${note}"`);
      expect(await page.$eval('#move-text', (f) => f.value) === text, `"${text}" was not kept`);
    }
    // Questions typed instead of a move: a square, a kind of piece.
    await type('e0');
    await expectSaid(page, 'E0, Black Chief', 'the typed square');
    expect(await page.$eval('#move-text', (f) => f.value) === '', 'the question stayed');
    await type('Princesses');
    await expectSaid(page, 'Princesses: Orange E9. Black F0.', 'the typed kind');
    // The piece on E1, picked up by the last text, is held while B1 B2 is typed.
    const held = await page.$eval('#board-words', (w) => w.textContent);
    expect(/the piece on E1 picked up/.test(held), `the board says "${held}"`);
    await type('b1b2');
    await page.waitForFunction(() => window.orvakTest.spoken().some((line) =>
      /^Black Panthan B1 to B2$/.test(line)), { timeout: 10000 }).catch(async () => {
      throw new Error(`the typed move with another piece held was not said:\n` +
                      (await page.evaluate(() => window.orvakTest.spoken())).join('\n'));
    });
    expect(await page.$eval('#move-note', (n) => n.textContent) === '', 'a note stayed');
    expect(await page.$eval('#move-text', (f) => f.value) === '', 'the played text stayed');
    await page.waitForFunction(() => /your move/.test(document.getElementById('status').textContent),
                               { timeout: 30000 });
  },

  // On a touch screen the strip's cursor keys move the cursor and its Enter picks up, as the
  // board's description tells; no button's name in the accessibility tree has a "^".
  async touchCursor(page) {
    const tap = async (name) => {
      const button = await page.$(`#keys button[aria-label="${name}"], #keys button:not([aria-label])`);
      const all = await page.$$('#keys button');
      for (const b of all) {
        if (await b.evaluate((e, n) => (e.getAttribute('aria-label') || e.textContent) === n, name)) {
          const r = await b.boundingBox();
          await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
          await settle(page);
          return;
        }
      }
      throw new Error(`no button ${name} (${Boolean(button)})`);
    };
    const words = () => page.$eval('#board-words', (w) => w.textContent);
    await page.waitForFunction(() => /Cursor on A1/.test(document.getElementById('board-words').textContent),
                               { timeout: 10000 });
    for (const [name, after] of [['Cursor right', 'Cursor on B1'], ['Cursor up', 'Cursor on B2'],
                                 ['Cursor down', 'Cursor on B1'], ['Enter', 'Cursor on B1, the piece on B1 picked up'],
                                 ['Cursor left', 'Cursor on A1, the piece on B1 picked up']]) {
      await tap(name);
      const now = await words();
      expect(now === after, `after ${name} the board says "${now}", not "${after}"`);
    }
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const names = [];
    const walk = (node) => {
      if (node.role === 'button') {
        names.push(node.name);
      }
      (node.children || []).forEach(walk);
    };
    walk(tree);
    const careted = names.filter((name) => /\^/.test(name));
    expect(careted.length === 0, `buttons named with a caret: ${careted.join(', ')}`);
    expect(names.includes('Level') && names.includes('New') && names.includes('Cursor up'),
           `the buttons are named ${names.join(', ')}`);
  },

  // On a touch screen the page names its own buttons, never keys the device lacks: the status
  // line after a game's end and the menu; the help explains the strip's short labels and points
  // at nothing it lacks.
  async touchWords(page) {
    const tap = async (selector) => {
      const r = await (await page.$(selector)).boundingBox();
      await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
    };
    for (const square of ['F0', 'E9']) {
      const { column, row } = squareCell(square);
      const p = await cellPoint(page, column, row);
      await page.touchscreen.tap(p.x, p.y);
      await settle(page);
    }
    await page.waitForFunction(() => /you won/.test(document.title), { timeout: 30000 });
    const line = await page.$eval('#status', (status) => status.textContent);
    expect(/ - \^N New button: new game$/.test(line) && !/Alt\+|Ctrl-/.test(line),
           `the status line names "${line}"`);
    expect(await page.$$eval('#keys button', (buttons) =>
      buttons.some((b) => b.textContent === '^N New' && b.getBoundingClientRect().height > 0)),
           'no ^N New button is shown');
    await tap('#menu-button');
    const menu = await page.$eval('#menu', (m) => m.innerText);
    expect(!/Ctrl-|Alt\+|F11/.test(menu), `the menu names keys:\n${menu}`);
    await tap('[data-action="help"]');
    await page.waitForFunction(() => document.querySelectorAll('#help-text img').length > 0,
                               { timeout: 10000 });
    const help = await page.$eval('#help', (e) => e.innerText);
    for (const words of ['^L Level', '^N New', '^Q Quit', '^S Sides', '^C Colour', '^F Chance',
                         '^T Thoat', '^Z Sound', '(for Ctrl)']) {
      expect(help.includes(words), `the help does not explain "${words}"`);
    }
    expect(!/see below/i.test(help), 'the help says "see below"');
  },

  // The browser's own keys are not cancelled (the game only refuses them); the game's keys
  // are, Ctrl-F among them; and the page may be zoomed.
  async browserKeys(page) {
    const viewport = await page.$eval('meta[name="viewport"]', (m) => m.content);
    expect(!/user-scalable\s*=\s*(no|0)|maximum-scale\s*=\s*1(\.0*)?\b/.test(viewport),
           `the viewport blocks zoom: ${viewport}`);
    // Two fingers zoom anywhere on the page, the picture too (a double tap does not, since taps
    // on the board are its keys).
    const gestures = await page.evaluate(() => ['html', 'body', '#view', '#screen', '#side'].map(
      (selector) => `${selector} ${getComputedStyle(document.querySelector(selector)).touchAction}`));
    expect(gestures.every((g) => /(auto|manipulation|pinch-zoom)$/.test(g)),
           `touch gestures blocked: ${gestures.join(', ')}`);
    const dispatch = (keys) => page.evaluate((list) => list.map((k) => {
      const event = new KeyboardEvent('keydown', { ...k, bubbles: true, cancelable: true });
      document.body.dispatchEvent(event);
      document.body.dispatchEvent(new KeyboardEvent('keyup', { ...k, bubbles: true }));
      return event.defaultPrevented;
    }), keys);
    const browsers = [
      { key: 'F5', code: 'F5' },
      { key: 'r', code: 'KeyR', ctrlKey: true },
      { key: 'R', code: 'KeyR', ctrlKey: true, shiftKey: true },
      { key: 'F12', code: 'F12' },
      { key: 'I', code: 'KeyI', ctrlKey: true, shiftKey: true },
      { key: '-', code: 'Minus', ctrlKey: true },
      { key: '0', code: 'Digit0', ctrlKey: true },
      { key: 'ArrowLeft', code: 'ArrowLeft', altKey: true },
      { key: 'ArrowRight', code: 'ArrowRight', altKey: true },
      { key: 'p', code: 'KeyP', ctrlKey: true },
    ];
    const before = await picture(page);
    const prevented = await dispatch(browsers);
    const cancelled = browsers.filter((k, i) => prevented[i]).map((k) => k.code);
    expect(cancelled.length === 0, `the page cancelled ${cancelled.join(', ')}`);
    await page.waitForFunction(() => window.orvakTest.tones().some((t) => t.hz === 440),
                               { timeout: 5000 });
    expect(await picture(page) === before, 'a browser key changed the game (Ctrl-Shift-I is not Tab)');
    const games = [
      { key: 'f', code: 'KeyF', ctrlKey: true },
      { key: 'Tab', code: 'Tab' },
      { key: 'ArrowUp', code: 'ArrowUp' },
      { key: 'Enter', code: 'Enter' },
      { key: 'z', code: 'KeyZ', ctrlKey: true },
    ];
    const kept = (await dispatch(games)).every((p) => p);
    expect(kept, 'a game key was left to the browser');
  },

  // The menu's assist switch: over the picture, never in it, the discs mark the lab's targets of
  // the Princess picked up, the hint entry frames the lab's search for Black, the switch is
  // remembered in the page's storage for the next visit and turns the marks off again.
  async assist(page) {
    expect(options.lab, 'the assist check needs --lab');
    const lab = execFileSync(options.lab, { input: 'start\nmoves b\nsearch b\n' }).toString();
    const targets = [...lab.matchAll(/F0-([A-J][0-9])/g)].map((m) => m[1]);
    const hint = /^search ([A-J][0-9])-([A-J][0-9])/m.exec(lab).slice(1);
    expect(targets.length > 0, `orvak-lab listed no moves from F0: ${lab}`);
    expect(await page.$eval('[data-action="assist"]', (b) => b.getAttribute('aria-checked')) ===
           'false', 'the assist switch starts on');
    await clickSquare(page, 'F0');
    const picked = await picture(page);
    expect((await markedSquares(page, TargetColour)).length === 0, 'marks while the switch is off');
    expect(await switchAssist(page) === 'true', 'the switch did not turn on');
    await expectMarks(page, TargetColour, targets, 'the Princess\'s targets');
    expect(await picture(page) === picked, 'the marks changed the picture');
    await page.click('[data-action="hint"]');
    await expectMarks(page, HintColour, hint, 'the hint');
    expect(await picture(page) === picked, 'the hint changed the picture');
    const hintWords = `Hint: ${hint[0]}-${hint[1]}`;
    await expectStatus(page, `ORVAK - your move (Black) - ${hintWords}`, 'the hint');
    // Said with its piece: "Hint: Black Thoat G0 to H2".
    await page.waitForFunction((from, to) => window.orvakTest.spoken().some((line) => new RegExp(
      `^Hint: Black [A-Za-z]+ ${from}( to | takes the Orange [A-Za-z]+ on )${to}$`).test(line)),
    { timeout: 10000 }, hint[0], hint[1]).catch(async () => {
      const said = await page.evaluate(() => window.orvakTest.spoken());
      throw new Error(`the hint: the live region never said it:\n${said.join('\n')}`);
    });
    expect(await page.evaluate(() => localStorage.getItem('orvak.assist')) === 'on',
           'the switch is not remembered');

    await page.reload();
    await page.waitForFunction(() => window.orvakTest && window.orvakTest.looks() > 0,
                               { timeout: 10000 });
    expect(await page.$eval('[data-action="assist"]', (b) => b.getAttribute('aria-checked')) ===
           'true', 'the remembered switch is off after a reload');
    await clickSquare(page, 'F0');
    await expectMarks(page, TargetColour, targets, 'the targets after a reload');
    expect(await switchAssist(page) === 'false', 'the switch did not turn off');
    await expectMarks(page, TargetColour, [], 'the targets with the switch off');
  },

  // A short game in words: a move and the computer's answer, the level set, the position
  // asked for, the Escape onto Orange's Princess where the position says she stands, Quit.
  async spoken(page) {
    const said = () => page.evaluate(() => window.orvakTest.spoken());
    const waitToSay = async (pattern, timeout = 30000) => {
      await page.waitForFunction((source) => window.orvakTest.spoken().some((line) => new RegExp(source).test(line)),
                                 { timeout }, pattern.source).catch(async () => {
        throw new Error(`the live region never said ${pattern}:\n${(await said()).join('\n')}`);
      });
    };
    await clickSquare(page, 'B1');
    await clickSquare(page, 'B2');
    await waitToSay(/^Orange [A-Za-z]+ [A-J][0-9] (to|takes your [A-Za-z]+ on) [A-J][0-9]$/);
    await waitToSay(/^Your move$/);
    await press(page, 'l', ['Control']);
    await settle(page);
    await press(page, '+');
    await settle(page);
    await press(page, 'Enter');
    await settle(page);
    await page.click('#menu-button');
    await page.click('[data-action="describe"]');
    await waitToSay(/^Orange: /);
    const position = (await said()).find((line) => line.startsWith('Orange: '));
    const princess = / Princess ([A-J][0-9])[,.]/.exec(position.split('. Black: ')[0]);
    expect(princess, `no Orange Princess in "${position}"`);
    expect(/\. Black: .* Princess F0[,.]/.test(position) && position.endsWith('Black to move.'),
           `the position: ${position}`);
    // The questions the page asks, straight through the program's exported calls.
    await page.evaluate(() => {
      Module._orvak_web_say_square('e'.charCodeAt(0), '0'.charCodeAt(0));
      Module._orvak_web_say_last_move();
      Module._orvak_web_say_escapes();
      Module._orvak_web_say_pieces_of_kind(6);
    });
    await waitToSay(/^E0, Black Chief$/);
    await waitToSay(/^Last move: Orange [A-Za-z]+ [A-J][0-9] /);
    await waitToSay(/^Orange Escape unused, Black Escape unused$/);
    await waitToSay(new RegExp(`^Princesses: Orange ${princess[1]}\\. Black F0\\.$`));
    await clickSquare(page, 'F0');
    await clickSquare(page, princess[1]);
    await waitToSay(/you won/);
    await press(page, 'q', ['Control']);
    await waitForText(page, /Quit game\?/);
    await press(page, 'y');
    await waitToSay(/game over$/);
    // Move entry's words (the squares the cursor crosses, the pieces picked up) aside.
    const lines = (await said()).filter((line) => !line.startsWith('Orange: ') &&
      !/^([A-J][0-9], |Picked up |Put back |Edge of the board$|Last move: |Orange Escape |Princesses: )/
        .test(line));
    const expected = [
      /^Your move$/, /^Black Panthan B1 to B2$/, /^The computer is thinking$/, /^Orange [A-Za-z]+ [A-J][0-9] (to|takes your [A-Za-z]+ on) [A-J][0-9]$/,
      /^Your move$/, /^Level = \(\+\/-\)$/, /^Level 1$/, /^Level 2$/,
      /^Escape$/, new RegExp(`^Black Princess F0 takes the Orange Princess on ${princess[1]}$`),
      /^Princess captured$/, /you won/,
      /^Quit game\? \(Y\/N\)$/, /game over$/,
    ];
    expect(lines.length === expected.length && expected.every((pattern, i) => pattern.test(lines[i])),
           `the live region said:\n${lines.join('\n')}`);
  },

  // The menu's fair Escape switch: on, the Princess's Escape from F0 onto Orange's Princess on
  // E9 is refused with the low tone and in words, in the status line and the live region, and
  // the game goes on; the switch is remembered across a reload, where the game starts with it.
  async fairEscape(page) {
    const words = 'Escape refused: the fair Escape may not capture the Princess or the Chief';
    const refused = async () => {
      const tones = (await page.evaluate(() => window.orvakTest.tones())).length;
      const said = (await page.evaluate(() => window.orvakTest.spoken()))
        .filter((line) => line === words).length;
      await clickSquare(page, 'F0');
      await clickSquare(page, 'E9');
      await page.waitForFunction((n) => window.orvakTest.tones().some(
        (t, i) => i >= n && t.hz === 440), { timeout: 10000 }, tones);
      await expectStatus(page, `ORVAK - your move (Black) - ${words}`, 'after F0xE9');
      await page.waitForFunction((w, n) => window.orvakTest.spoken().filter(
        (line) => line === w).length > n, { timeout: 10000 }, words, said).catch(() => {
        throw new Error(`the live region did not say "${words}" after F0xE9`);
      });
    };
    await page.click('#menu-button');
    await page.click('[data-action="fairEscape"]');
    expect(await page.$eval('[data-action="fairEscape"]', (b) => b.getAttribute('aria-checked')) ===
           'true', 'the fair Escape switch did not turn on');
    await press(page, 'Escape');
    await refused();
    await page.reload();
    await page.waitForFunction(() => window.orvakTest && window.orvakTest.looks() > 0,
                               { timeout: 10000 });
    expect(await page.$eval('[data-action="fairEscape"]', (b) => b.getAttribute('aria-checked')) ===
           'true', 'the fair Escape switch is not remembered');
    await refused();
  },

  // Take back from the menu with its switch on: the last move and the computer's answer go, the
  // board and the record are those after the first pair again, the kept game is that game's
  // with its count of take backs, and the status line says so; the switch is remembered, and
  // with it off Backspace only draws the low tone.
  async takeBack(page) {
    const record = async () => (await panel(page)).slice(8, 21).join('\n');
    // The board, right of the panel's ten columns, whose clocks run on meanwhile.
    const board = async () => (await page.evaluate(() => window.orvakTest.picture()))
      .filter((_, i) => (i >> 2) % 320 >= 80).join(',');
    const kept = () => page.evaluate(() => localStorage.getItem('orvak.game'));
    const aria = () => page.$eval('[data-action="takeBack"]', (b) => b.getAttribute('aria-checked'));
    const menuEntry = async (selector) => {
      if (await page.$eval('#menu', (menu) => menu.hidden)) {
        await page.click('#menu-button');
      }
      await page.click(selector);
    };
    await menuEntry('[data-action="takeBack"]');
    expect(await aria() === 'true', 'the take back switch did not turn on');
    await press(page, 'Escape');
    await clickSquare(page, 'B1');
    await clickSquare(page, 'B2');
    await waitForText(page, /1 B1-B2\s*\|?\n\s+[A-J][0-9]-[A-J][0-9]/);
    await settle(page);
    const onePair = { record: await record(), board: await board(), kept: await kept() };
    await clickSquare(page, 'C1');
    await clickSquare(page, 'C2');
    await waitForText(page, /2 C1-C2\s*\|?\n\s+[A-J][0-9]-[A-J][0-9]/);
    await settle(page);
    await menuEntry('[data-code="8"]');
    await expectStatus(page, 'ORVAK - your move (Black) - ' +
                       "Your last move and the computer's answer are taken back", 'after Take back');
    await settle(page);
    expect(await record() === onePair.record, `after Take back the record is\n${await record()}`);
    expect(await board() === onePair.board, 'after Take back the board is not that of the first pair');
    const keptNow = await kept();
    expect(keptNow.includes('\ntaken-back 1\n'), `the kept game does not count it:\n${keptNow}`);
    expect(keptNow.replace('taken-back 1\n', '') === onePair.kept,
           `the kept game is not the first pair's:\n${keptNow}\nbut\n${onePair.kept}`);
    await expectSaid(page, "Your last move and the computer's answer are taken back", 'the take back');
    await page.reload();
    await page.waitForFunction(() => window.orvakTest && window.orvakTest.looks() > 0,
                               { timeout: 10000 });
    expect(await aria() === 'true', 'the take back switch is not remembered');
    await menuEntry('[data-action="takeBack"]');
    expect(await aria() === 'false', 'the take back switch did not turn off');
    await press(page, 'Escape');
    await settle(page);
    await clickSquare(page, 'C1');
    await clickSquare(page, 'C2');
    await waitForText(page, /2 C1-C2\s*\|?\n\s+[A-J][0-9]-[A-J][0-9]/);
    await settle(page);
    const twoPairs = await record();
    const tones = (await page.evaluate(() => window.orvakTest.tones())).length;
    await press(page, 'Backspace');
    await page.waitForFunction((n) => window.orvakTest.tones().some(
      (t, i) => i >= n && t.hz === 440), { timeout: 10000 }, tones);
    await settle(page);
    expect(await record() === twoPairs, 'with take back off Backspace changed the record');
  },

  // The menu's switch between the classic and the strong computer during a game: said in the
  // live region, in the kept game at once (before the next move), remembered across a reload,
  // where the kept game goes on against the strong computer, and switched back the same way.
  async strongSwitch(page) {
    const kept = (p) => p.evaluate(() => localStorage.getItem('orvak.game') || '');
    const flip = async (p, on, words) => {
      await p.click('#menu-button');
      await p.click('[data-action="strongOpponent"]');
      expect(await p.$eval('[data-action="strongOpponent"]', (b) => b.getAttribute('aria-checked')) ===
             String(on), `the strong computer's switch did not turn ${on ? 'on' : 'off'}`);
      await press(p, 'Escape');
      await expectSaid(p, words, 'the switch');
      await p.waitForFunction((want) => (localStorage.getItem('orvak.game') || '')
        .includes('\nopponent strong\n') === want, { timeout: 10000 }, on).catch(async () => {
        throw new Error(`the kept game ${on ? 'lacks' : 'still has'} the strong computer:\n` +
                        await kept(p));
      });
    };
    await clickSquare(page, 'B1');
    await clickSquare(page, 'B2');
    await waitForText(page, /1 B1-B2\s*\|?\n\s+[A-J][0-9]-[A-J][0-9]/);
    await settle(page);
    await flip(page, true, 'The strong computer plays');
    await page.reload();
    await page.waitForFunction(() => window.orvakTest && window.orvakTest.looks() > 0,
                               { timeout: 10000 });
    expect(await page.$eval('[data-action="strongOpponent"]', (b) => b.getAttribute('aria-checked')) ===
           'true', 'the strong computer\'s switch is not remembered');
    await clickSquare(page, 'C1');
    await clickSquare(page, 'C2');
    await waitForText(page, /2 C1-C2\s*\|?\n\s+[A-J][0-9]-[A-J][0-9]/);
    await settle(page);
    expect((await kept(page)).includes('\nopponent strong\n'),
           `the game went on without the strong computer:\n${await kept(page)}`);
    await flip(page, false, 'The classic computer plays');
  },

  // The game in progress survives a reload and the page closed and opened again in the same
  // profile: the same move record, and the game goes on; the menu saves it as a file and opens
  // that file again; a finished game is not continued; a junk kept game is moved aside as
  // orvak.game.bad, named in the status line, and a new game starts.
  async continued(page) {
    const record = async (p) => (await panel(p)).slice(8, 21).join('\n');
    await clickSquare(page, 'B1');
    await clickSquare(page, 'B2');
    await waitForText(page, /1 B1-B2\s*\|?\n\s+[A-J][0-9]-[A-J][0-9]/);
    await settle(page);
    const played = await record(page);
    const reopen = async (p) => {
      await p.waitForFunction(() => window.orvakTest && window.orvakTest.looks() > 0,
                              { timeout: 10000 });
      await settle(p);
    };
    await page.reload();
    await reopen(page);
    expect(await record(page) === played, `after a reload the record is\n${await record(page)}`);
    const goesOn = 'ORVAK - your move (Black) - The kept game goes on; Alt+N: new game';
    await expectStatus(page, goesOn, 'after a reload');
    const url = page.url().replace(/\/index\.html.*$/, '');
    const browser = page.browser();
    await page.close();
    const again = (await openPage(browser, url)).page;
    await settle(again);
    expect(await record(again) === played,
           `after the page was closed and opened the record is\n${await record(again)}`);
    await expectStatus(again, goesOn, 'after the page was opened again');
    await clickSquare(again, 'C1');
    await clickSquare(again, 'C2');
    await waitForText(again, /2 C1-C2/);
    await settle(again);
    // Said once: the next turn has its own words alone.
    await expectStatus(again, 'ORVAK - your move (Black)', 'after the first move of the kept game');
    const twoMoves = await record(again);

    // The menu saves the game as a file and opens it again, after a new game.
    const menuEntry = async (action) => {
      if (await again.$eval('#menu', (menu) => menu.hidden)) {
        await again.click('#menu-button');
      }
      await again.click(`[data-action="${action}"]`);
    };
    await again.evaluate(() => {
      HTMLAnchorElement.prototype.click = function() { window.orvakSavedFile = this.href; };
    });
    await menuEntry('saveGame');
    const file = await again.evaluate(async () => (await fetch(window.orvakSavedFile)).text());
    expect(file.startsWith('orvak saved game ') && /B1-B2 .*C1-C2/.test(file),
           `the saved file holds:\n${file}`);
    const saved = join(mkdtempSync(join(tmpdir(), 'orvak-saved-')), 'game.txt');
    writeFileSync(saved, file);
    await press(again, 'n', ['Control']);
    await waitForText(again, /New game\?/);
    await press(again, 'y');
    await settle(again);
    const [chooser] = await Promise.all([again.waitForFileChooser(), menuEntry('openGame')]);
    await Promise.all([again.waitForNavigation(), chooser.accept([saved])]);
    await reopen(again);
    expect(await record(again) === twoMoves, `the opened file's record is\n${await record(again)}`);

    // The Escape onto Orange's Chief ends the game (drawn): a reload starts a new one.
    await again.evaluate(() => localStorage.removeItem('orvak.game'));
    await again.reload();
    await reopen(again);
    await clickSquare(again, 'F0');
    await clickSquare(again, 'F9');
    await again.waitForFunction(() => /drawn/i.test(document.title), { timeout: 30000 });
    await again.reload();
    await reopen(again);
    expect(!/[A-J][0-9][-x][A-J][0-9]/.test(await record(again)), 'a finished game went on');

    await again.evaluate(() => localStorage.setItem('orvak.game', 'not a saved game'));
    await again.reload();
    await reopen(again);
    const aside = await again.evaluate(() => ({
      bad: localStorage.getItem('orvak.game.bad'),
      line: document.getElementById('status').textContent,
    }));
    expect(aside.bad === 'not a saved game', `the junk kept game was not kept aside: ${aside.bad}`);
    expect(/cannot be continued/.test(aside.line), `the status line says "${aside.line}"`);
    expect(!/[A-J][0-9][-x][A-J][0-9]/.test(await record(again)), 'the junk game did not start anew');
  },

  // A review from the menu: the moves beside the picture as a list of buttons with the moves'
  // names, the one shown marked aria-current; a click on a move shows the game as it stood
  // then, and the status line says which; Forward and F10's Esc go on from there, and the game
  // comes back as it stood. A text that is no saved game is refused with its reason.
  async review(page) {
    await clickSquare(page, 'B1');
    await clickSquare(page, 'B2');
    await waitForText(page, /1 B1-B2\s*\|?\n\s+[A-J][0-9]-[A-J][0-9]/);
    await page.waitForFunction(() => /your move/.test(document.title), { timeout: 10000 });
    await settle(page);
    // The board's part of the picture, right of the panel, whose clock goes on in the game.
    const board = () => page.evaluate(() => {
      const width = window.orvakSharpScale.picture.width;
      return window.orvakTest.picture().filter((_, i) => (i >> 2) % width >= width / 4).join(',');
    });
    const inPlay = await board();
    await page.click('#menu-button');
    await page.click('[data-action="review"]');
    await expectStatus(page, 'ORVAK - Review: move 2 of 2 - Home, Left, Right, End: first, ' +
                       'back, forward, last; Esc: leave the review', 'the review begins at its end');
    await settle(page);
    const moves = () => page.evaluate(() => Array.from(
      document.querySelectorAll('#review:not([hidden]) ol#review-moves > li > button'),
      (button) => ({ words: button.textContent, label: button.getAttribute('aria-label'),
                     current: button.getAttribute('aria-current') })));
    let list = await moves();
    expect(list.length === 3 && list[0].words === 'Set-up' && list[1].words === '1. B1-B2' &&
           /^1\.\.\. [A-J][0-9][-x][A-J][0-9]$/.test(list[2].words) &&
           list[1].label === 'Move 1: B1-B2',
           `the list of moves is ${JSON.stringify(list)}`);
    expect(list.map((m) => m.current).join() === ',,step', `aria-current: ${JSON.stringify(list)}`);
    const atEnd = await picture(page);
    // What a screen reader walks: a list of buttons named by their moves.
    const flat = JSON.stringify(await page.accessibility.snapshot({ interestingOnly: false }));
    expect(/"role":"list"/.test(flat) && /"role":"button",[^{}]*"name":"Move 1: B1-B2"/.test(flat),
           'the moves are no list of buttons in the accessibility tree');

    await page.click('#review-moves [data-moment="0"]');
    await expectStatus(page, 'ORVAK - Review: move 0 of 2 - Home, Left, Right, End: first, ' +
                       'back, forward, last; Esc: leave the review', 'a click on the set-up');
    await settle(page);
    list = await moves();
    expect(list.map((m) => m.current).join() === 'step,,', `aria-current: ${JSON.stringify(list)}`);
    const atStart = await picture(page);
    expect(atStart !== atEnd, 'the set-up shows the picture of the last move');
    await page.click('[data-action="reviewForward"]');
    await expectStatus(page, 'ORVAK - Review: move 1 of 2 - Home, Left, Right, End: first, ' +
                       'back, forward, last; Esc: leave the review', 'Forward');
    await press(page, 'End');
    await expectStatus(page, 'ORVAK - Review: move 2 of 2 - Home, Left, Right, End: first, ' +
                       'back, forward, last; Esc: leave the review', 'End');
    await settle(page);
    expect(await picture(page) === atEnd, 'End shows another picture than the review began with');

    await press(page, 'Escape');
    await page.waitForFunction(() => document.getElementById('review').hidden &&
                               /your move/.test(document.title), { timeout: 10000 });
    await settle(page);
    expect(await board() === inPlay, 'the game is not shown as it stood after the review');
    const refused = await page.evaluate(() => window.orvakReviewText('junk'));
    expect(refused.length > 0 && (await page.$eval('#review', (r) => r.hidden)),
           `a text that is no game is reviewed: '${refused}'`);
    // F10 reviews the game too.
    await press(page, 'F10');
    await expectStatus(page, 'ORVAK - Review: move 2 of 2 - Home, Left, Right, End: first, ' +
                       'back, forward, last; Esc: leave the review', 'F10');
  },

  // The list of games in the menu: after a won, a lost, a drawn and an abandoned game (and one
  // left before any move, which is not listed), a table of real text, newest first, with a
  // button to save each game to a file and one to delete it; the newest of a smaller bound
  // stay; a storage that refuses a game is told in the status line and the live region, the
  // list stays as it was and the game goes on; a game replaced by a saved game opened from the
  // menu is listed as abandoned.
  async games(page) {
    const newGame = async () => {
      await press(page, 'n', ['Control']);
      await waitForText(page, /New game\?/);
      await press(page, 'y');
      await page.waitForFunction(() => /your move/.test(document.title), { timeout: 10000 });
      await settle(page);
    };
    const escapeOnto = async (to, words) => {
      await clickSquare(page, 'F0');
      await clickSquare(page, to);
      await page.waitForFunction((source) => new RegExp(source, 'i').test(document.title),
                                 { timeout: 30000 }, words.source);
    };
    const openList = async () => {
      if (await page.$eval('#menu', (menu) => menu.hidden)) {
        await page.click('#menu-button');
      }
      await page.click('[data-action="games"]');
    };
    // Closing the list changes the side panel, and the picture is laid out again in the next
    // frames: a click before then can land on another square.
    const closeList = async () => {
      await page.click('[data-action="closeGames"]');
      await page.evaluate(() => new Promise((resolve) => {
        requestAnimationFrame(() => requestAnimationFrame(resolve));
      }));
      await settle(page);
    };
    const rows = () => page.evaluate(() => Array.from(
      document.querySelectorAll('#games:not([hidden]) #games-table:not([hidden]) tbody tr'),
      (row) => Array.from(row.cells, (cell) => cell.textContent)));
    const results = async () => (await rows()).map((row) => `${row[1]} ${row[2]}`).join(', ');

    await openList();
    expect(await page.$eval('#games-none', (none) => !none.hidden && none.textContent) ===
           'No game has ended yet.', 'an empty list does not say so');
    await closeList();

    await escapeOnto('E9', /you won/);
    await newGame();
    await escapeOnto('E7', /computer won/);
    await newGame();
    await escapeOnto('F9', /drawn/);
    await newGame();
    await clickSquare(page, 'B1');
    await clickSquare(page, 'B2');
    await waitForText(page, /1 B1-B2\s*\|?\n\s+[A-J][0-9]-[A-J][0-9]/);
    await settle(page);
    await newGame();
    await newGame();
    await openList();
    const listed = await results();
    expect(listed === 'abandoned 2, drawn 1, lost 2, won 1', `the list holds ${listed}`);
    const table = await page.evaluate(() => {
      const t = document.getElementById('games-table');
      return {
        caption: t.caption && t.caption.textContent,
        heads: Array.from(t.tHead.rows[0].cells, (cell) => `${cell.scope}:${cell.textContent}`),
        date: t.tBodies[0].rows[0].cells[0].textContent,
        labels: Array.from(t.tBodies[0].rows[0].querySelectorAll('button'),
                           (button) => button.getAttribute('aria-label')),
      };
    });
    expect(/newest first/.test(table.caption), `the table's caption is ${table.caption}`);
    expect(table.heads.join() === 'col:Ended,col:Result,col:Moves,col:File,col:Link,col:Delete,col:Review',
           `the table's heads are ${table.heads}`);
    expect(/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/.test(table.date), `a game's date is ${table.date}`);
    expect(table.labels.join('|') === `Save to a file: the game of ${table.date}, abandoned, 2 moves|` +
           `Copy a link: the game of ${table.date}, abandoned, 2 moves|` +
           `Delete: the game of ${table.date}, abandoned, 2 moves|` +
           `Review: the game of ${table.date}, abandoned, 2 moves`, `the buttons say ${table.labels}`);
    // What a screen reader walks: a table with its rows and cells.
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const flat = JSON.stringify(tree);
    expect(/"role":"table"/.test(flat) && /"role":"row"/.test(flat) && /"name":"abandoned"/.test(flat),
           'the list is no table in the accessibility tree');

    await page.evaluate(() => {
      HTMLAnchorElement.prototype.click = function() {
        window.orvakSavedFile = { href: this.href, name: this.download };
      };
    });
    await page.click('#games tbody tr:first-child [data-action="saveListed"]');
    const file = await page.evaluate(async () => ({
      name: window.orvakSavedFile.name,
      text: await (await fetch(window.orvakSavedFile.href)).text(),
    }));
    expect(file.text.startsWith('orvak saved game ') && /moves B1-B2 /.test(file.text) &&
           /^orvak-\d{8}-\d{6}-\d{4}\.txt$/.test(file.name),
           `the saved file ${file.name} holds:\n${file.text}`);
    await page.click('#games tbody tr:first-child [data-action="deleteListed"]');
    expect(await results() === 'drawn 1, lost 2, won 1', `after a delete the list holds ${await results()}`);
    await closeList();

    // A smaller bound: the oldest beyond it go as the next game is listed.
    await page.evaluate(() => window.orvakTest.mostGames(2));
    await escapeOnto('E9', /you won/);
    await openList();
    expect(await results() === 'won 1, drawn 1', `with a bound of 2 the list holds ${await results()}`);
    await closeList();

    // The storage refuses the next game, as a full one does.
    await page.evaluate(() => {
      const setItem = window.orvakSetItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function(key, value) {
        if (key.startsWith('orvak.games.')) {
          throw new DOMException('full', 'QuotaExceededError');
        }
        return setItem.call(this, key, value);
      };
    });
    await newGame();
    await escapeOnto('E9', /you won/);
    const note = "The last game is not in the list of games: the browser's storage refused it";
    const line = await page.$eval('#status', (status) => status.textContent);
    expect(line.endsWith(` - ${note}`) && /you won/.test(line), `the status line says "${line}"`);
    await expectSaid(page, note, 'the refused game');
    await openList();
    expect(await results() === 'won 1, drawn 1', `after the refusal the list holds ${await results()}`);
    await closeList();
    await newGame();
    await clickSquare(page, 'B1');
    await clickSquare(page, 'B2');
    await waitForText(page, /1 B1-B2\s*\|?\n\s+[A-J][0-9]-[A-J][0-9]/);
    await settle(page);

    // A saved game opened in its place: the game it replaces is listed as abandoned.
    await page.evaluate(() => { Storage.prototype.setItem = window.orvakSetItem; });
    const saved = join(mkdtempSync(join(tmpdir(), 'orvak-listed-')), 'game.txt');
    writeFileSync(saved, file.text);
    if (await page.$eval('#menu', (menu) => menu.hidden)) {
      await page.click('#menu-button');
    }
    const [chooser] = await Promise.all([page.waitForFileChooser(),
                                         page.click('[data-action="openGame"]')]);
    await Promise.all([page.waitForNavigation(), chooser.accept([saved])]);
    await page.waitForFunction(() => window.orvakTest && window.orvakTest.looks() > 0,
                               { timeout: 10000 });
    await settle(page);
    await openList();
    expect(await results() === 'abandoned 2, won 1',
           `after a saved game was opened the list holds ${await results()}`);
  },

  // The won, lost and drawn ends by the person's Escape on the first move: onto Orange's
  // Princess, next to Orange's Panthans, onto Orange's Chief. Each shows in the title and in
  // the status line, and Ctrl-N Y starts the next game.
  async endings(page) {
    const ends = [
      { to: 'E9', words: /you won/i },
      { to: 'E7', words: /computer won/i },
      { to: 'F9', words: /drawn/i },
    ];
    for (const [i, end] of ends.entries()) {
      await clickSquare(page, 'F0');
      await clickSquare(page, end.to);
      await page.waitForFunction((source) => new RegExp(source, 'i').test(document.title),
                                 { timeout: 30000 }, end.words.source);
      const shown = await page.evaluate(() => ({
        title: document.title,
        line: document.getElementById('status').textContent,
        visible: document.getElementById('status').getBoundingClientRect().height > 0,
      }));
      expect(shown.line === shown.title && shown.visible,
             `after ${end.to} the status line shows "${shown.line}", the title "${shown.title}"`);
      expect(/ - Alt\+N: new game$/.test(shown.title),
             `after ${end.to} the status names no key the page has: "${shown.title}"`);
      if (i + 1 < ends.length) {
        await press(page, 'n', ['Control']);
        await waitForText(page, /New game\?/);
        await press(page, 'y');
        await page.waitForFunction(() => /your move/.test(document.title), { timeout: 10000 });
        await settle(page);
      }
    }
  },
};

// The search's warm-up leaves no trace in the game: the same kept game continued once with the
// page's warm-up kept from running and once with it run many times over gets the same answer to
// the same move, and keeps the same random state and moves.
const KeptGame = ['orvak saved game 1', 'side-to-move b', 'person b', 'computer o', 'level 2',
  'thoat-at-start on', 'thoat on', 'sound on', 'board upright', 'escapes -', 'forces-low 0',
  'opening on', 'moves-played 2', 'clock-orange 10.25', 'clock-black 3.5',
  'random 0123456789abcdef', 'message none', 'moves B1-B2 B8-B7', 'end', ''].join('\n');

async function warmUp(browser, url) {
  const problems = [];
  const answer = async (warmed) => {
    const opened = await openPage(browser, url, async (p) => {
      await p.evaluateOnNewDocument((text, run) => {
        localStorage.setItem('orvak.game', text);
        if (!run) {
          window.requestIdleCallback = () => 0;
        }
      }, KeptGame, warmed);
    });
    problems.push(...opened.problems);
    const page = opened.page;
    await page.waitForFunction(() => window.orvakFirstFrameMs !== undefined, { timeout: 10000 });
    if (warmed) {
      const moves = await page.evaluate(() => {
        const found = new Set();
        for (let i = 0; i < 20; ++i) {
          found.add(Module._orvak_web_warm_up());
        }
        return [...found];
      });
      expect(moves.length === 1 && moves[0] > 0, `the warm-up's searches gave ${moves}`);
    }
    await clickSquare(page, 'C1');
    await clickSquare(page, 'C2');
    await waitForText(page, /2 C1-C2\s*\|?\n\s+[A-J][0-9][-x][A-J][0-9]/, 30000);
    await settle(page);
    const kept = await page.evaluate(() => localStorage.getItem('orvak.game'));
    await page.evaluate(() => localStorage.clear());
    await page.close();
    return kept.split('\n').filter((line) => /^(random|moves|opening|side-to-move) /.test(line))
      .join('\n');
  };
  const without = await answer(false);
  const warmed = await answer(true);
  expect(/^moves B1-B2 B8-B7 C1-C2 [A-J][0-9][-x][A-J][0-9]$/m.test(without),
         `the game was not continued and answered:\n${without}`);
  expect(warmed === without, `warmed up, the game went\n${warmed}\nand without\n${without}`);
  return problems;
}

// No violation of WCAG 2 A or AA (to 2.2) or of axe-core's best practices that it finds, with the
// game begun, the menu open, the help open, the game over, the list of games open, a bad typed
// move told, and with the touch screen's keys.
async function accessibility(browser, url) {
  const source = readFileSync(join(options.modules, 'node_modules', 'axe-core', 'axe.min.js'), 'utf8');
  const faults = [];
  const audit = async (page, where) => {
    const found = await page.evaluate(async (code) => {
      if (!window.axe) {
        (0, eval)(code);
      }
      const result = await window.axe.run(document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa',
                                         'best-practice'] },
        resultTypes: ['violations'],
      });
      return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join('; ')})`);
    }, source);
    faults.push(...found.map((f) => `${where}: ${f}`));
  };
  const { page, problems } = await openPage(browser, url);
  await audit(page, 'the game');
  await page.click('#menu-button');
  await audit(page, 'the open menu');
  await page.click('[data-action="help"]');
  await page.waitForFunction(() => document.querySelectorAll('#help-text img').length > 0,
                             { timeout: 10000 });
  await audit(page, 'the help');
  await page.click('[data-action="closeHelp"]');
  await page.type('#move-text', 'E1 E2 E3');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('move-note').textContent !== '');
  await audit(page, 'a bad typed move');
  // The Escape onto Orange's Princess, which wins at once.
  for (const [column, row] of [[5, 9], [4, 0]]) {
    await click(page, column, row);
  }
  await page.waitForFunction(() => /you won/.test(document.getElementById('status').textContent),
                             { timeout: 30000 });
  await audit(page, 'the game over');
  await page.click('#menu-button');
  await page.click('[data-action="games"]');
  await page.waitForFunction(() => !document.getElementById('games').hidden);
  await audit(page, 'the list of games');
  await page.evaluate(() => localStorage.clear());
  const touch = await openPage(browser, url, async (p) => {
    await p.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
  });
  await audit(touch.page, 'the touch screen');
  expect(faults.length === 0, `axe-core found:\n${faults.join('\n')}`);
  return [...problems, ...touch.problems];
}

// Every button beside the picture whole on the screen, at least 44 pixels tall, and clear of
// the picture, on phones and tablets both ways up, with the menu closed and open.
async function geometry(browser, url) {
  const sizes = [[390, 844], [844, 390], [768, 1024], [1024, 768], [360, 640]];
  const { page, problems } = await openPage(browser, url, async (p) => {
    await p.setViewport({ width: sizes[0][0], height: sizes[0][1], hasTouch: true, isMobile: true });
  });
  const faults = [];
  for (const [width, height] of sizes) {
    await page.setViewport({ width, height, hasTouch: true, isMobile: true });
    for (const open of [false, true]) {
      const found = await page.evaluate(async (menuOpen) => {
        if (document.getElementById('menu').hidden === menuOpen) {
          document.getElementById('menu-button').click();
        }
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        const screen = document.getElementById('screen').getBoundingClientRect();
        const wrong = [];
        let shown = 0;
        for (const button of document.querySelectorAll('#side button')) {
          const r = button.getBoundingClientRect();
          if (r.width === 0 && r.height === 0) {
            continue;
          }
          shown++;
          const name = button.textContent.trim();
          const inside = r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.5 &&
                         r.bottom <= innerHeight + 0.5;
          const overPicture = r.left < screen.right && r.right > screen.left &&
                              r.top < screen.bottom && r.bottom > screen.top;
          if (!inside || r.height < 44 || overPicture) {
            wrong.push(`${name} at ${Math.round(r.left)},${Math.round(r.top)} ` +
                       `${Math.round(r.width)}x${Math.round(r.height)}`);
          }
        }
        return { wrong, shown, screenWidth: screen.width };
      }, open);
      const where = `${width}x${height} menu ${open ? 'open' : 'closed'}`;
      if (found.shown < (open ? 4 : 16)) {
        faults.push(`${where}: only ${found.shown} buttons shown`);
      }
      if (found.screenWidth < 240) {
        faults.push(`${where}: the picture is ${found.screenWidth} wide`);
      }
      faults.push(...found.wrong.map((w) => `${where}: ${w}`));
    }
  }
  expect(faults.length === 0, `buttons out of place:\n${faults.join('\n')}`);
  return problems;
}

async function main() {
  if (!options.check || !options.site || !options.modules) {
    console.error('usage: node page_ui.mjs --check NAME --site DIR --modules DIR [--chromium PATH]');
    return 2;
  }
  if (!existsSync(options.chromium)) {
    console.log(`skipped: no Chromium at ${options.chromium}`);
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
  const browser = await launch(puppeteer, options.chromium);
  try {
    let problems;
    if (options.check === 'warmUp') {
      problems = await warmUp(browser, url);
    } else if (options.check === 'geometry') {
      problems = await geometry(browser, url);
    } else if (options.check === 'accessibility') {
      problems = await accessibility(browser, url);
    } else if (checks[options.check]) {
      const touch = ['menuByTouch', 'touchWords', 'touchCursor'].includes(options.check);
      const opened = await openPage(browser, url, touch ? async (p) => {
        await p.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true });
      } : undefined);
      problems = opened.problems;
      await checks[options.check](opened.page);
    } else {
      console.error(`unknown check ${options.check}`);
      return 2;
    }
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
