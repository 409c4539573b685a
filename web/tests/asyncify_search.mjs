// Whether the page's search runs uninstrumented by Asyncify, as the build's list of functions
// that never sleep means it to: links the page once more, in its build tree, with Asyncify's
// advice on, and fails when a function of the search, the evaluation or the rules is
// instrumented (the move choice around the search calls the hooks that draw, sound and wait,
// and may be). A renamed search function that the list no longer names fails here.
//   node asyncify_search.mjs --tree PAGE_BUILD_TREE
// Exits 0 when the search is left out, 1 when a function of it is instrumented, 77 (skipped)
// when no page build tree is there.

import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

const { values: options } = parseArgs({ options: { tree: { type: 'string' } } });

// The object files whose functions never sleep: each library's, or only those named.
const NeverSleep = [
  { library: 'src/engine/liborvak_engine.a',
    members: ['search.cpp.o', 'evaluate.cpp.o', 'strong_search.cpp.o', 'transposition_table.cpp.o'] },
  { library: 'src/rules/liborvak_rules.a' },
];

// The functions defined in the object files of a library (all, or those named).
function definedFunctions(library, members) {
  let member = '';
  const names = [];
  for (const line of execFileSync('emnm', ['-C', '--defined-only', library], { encoding: 'utf8' }).split('\n')) {
    if (line.endsWith('.o:')) {
      member = line.slice(0, -1);
    } else if (/^\S+ [tTwW] /.test(line) && (!members || members.includes(member))) {
      names.push(baseName(line.replace(/^\S+ [tTwW] /, '')));
    }
  }
  return names;
}

// A function's qualified name without its return type and parameters.
function baseName(name) {
  const plain = name.replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)))
      .replaceAll('(anonymous namespace)', '{anonymous}');
  // The parameters start at the first '(' outside template brackets; the return type ends at
  // the last blank outside them.
  let depth = 0;
  let end = plain.length;
  let start = 0;
  for (let i = 0; i < plain.length; ++i) {
    const c = plain[i];
    if (c === '<') ++depth;
    else if (c === '>') --depth;
    else if (depth === 0 && c === ' ') start = i + 1;
    else if (depth === 0 && c === '(' && i > 0) {
      end = i;
      break;
    }
  }
  return plain.slice(start, end).trim();
}

function main() {
  const page = join(options.tree || '', 'app/web');
  const linkFile = join(page, 'CMakeFiles/orvak_page.dir/link.txt');
  if (!options.tree || !existsSync(linkFile)) {
    console.log(`skipped: no page build tree at ${options.tree}`);
    return 77;
  }
  try {
    execFileSync('emnm', ['--version'], { stdio: 'ignore' });
  } catch {
    console.log('skipped: no emnm (Emscripten) to list the search\'s functions');
    return 77;
  }
  const output = mkdtempSync(join(tmpdir(), 'orvak-asyncify-'));
  try {
    const words = readFileSync(linkFile, 'utf8').trim().split(/\s+/);
    const at = words.indexOf('-o');
    words[at + 1] = join(output, 'orvak.js');
    const advice = execFileSync(words[0], [...words.slice(1), '-sASYNCIFY_ADVISE'],
                                { cwd: page, encoding: 'utf8', maxBuffer: 1 << 26,
                                  env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
    const instrumented = new Set();
    const removed = new Set();
    for (const entry of advice.split(/\[asyncify\] |\n/)) {
      const changes = / can change the state due to /.exec(entry);
      if (changes) instrumented.add(baseName(entry.slice(0, changes.index)));
      const ignored = / is in the remove-list, ignore/.exec(entry);
      if (ignored) removed.add(baseName(entry.slice(0, ignored.index)));
    }
    const functions = NeverSleep.flatMap(
        ({ library, members }) => definedFunctions(join(options.tree, library), members));
    if (functions.length === 0) {
      console.error('no functions of the search or the rules were found');
      return 1;
    }
    const wrong = [...new Set(functions)].filter((name) => instrumented.has(name) && !removed.has(name));
    console.log(`${instrumented.size - removed.size} functions instrumented; left out: ${[...removed].join(', ')}`);
    if (wrong.length > 0) {
      console.error(`Asyncify instruments the search: ${wrong.join(', ')}; the list of functions ` +
                    'that never sleep in app/web/CMakeLists.txt no longer names them');
      return 1;
    }
    return 0;
  } finally {
    rmSync(output, { recursive: true, force: true });
  }
}

process.exitCode = main();
