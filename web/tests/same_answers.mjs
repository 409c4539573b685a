// orvak-lab built for Node gives the same perft counts and search answers as the native build
// on every benchmark position:
//   node same_answers.mjs --native PATH --node-lab PATH.js --positions DIR [--depth N]
// Exits 0 when every answer matches, 1 otherwise, 77 (skipped) when no Node build exists. The
// time each build took is printed for the record, never checked.

import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

const { values: options } = parseArgs({
  options: {
    native: { type: 'string' },
    'node-lab': { type: 'string' },
    positions: { type: 'string' },
    depth: { type: 'string', default: '3' },
  },
});

function run(command, args, input) {
  const start = process.hrtime.bigint();
  const output = execFileSync(command, args, { input, encoding: 'utf8', maxBuffer: 1 << 24 });
  return { output, ms: Number(process.hrtime.bigint() - start) / 1e6 };
}

function main() {
  if (!options.native || !options['node-lab'] || !options.positions) {
    console.error('usage: node same_answers.mjs --native PATH --node-lab PATH.js --positions DIR');
    return 2;
  }
  if (!existsSync(options['node-lab'])) {
    console.log(`skipped: no Node build at ${options['node-lab']}`);
    return 77;
  }
  const files = readdirSync(options.positions).filter((f) => f.endsWith('.lab')).sort();
  if (files.length === 0) {
    console.error(`no positions in ${options.positions}`);
    return 1;
  }
  let failures = 0;
  let nativeMs = 0;
  let nodeMs = 0;
  for (const file of files) {
    const script = readFileSync(join(options.positions, file), 'utf8');
    const side = /^# to-move ([ob])$/m.exec(script)?.[1];
    if (!side) {
      console.error(`${file}: no "# to-move" line`);
      return 1;
    }
    const input = `${script}\nperft ${side} ${options.depth}\nsearch ${side}\nboard\n`;
    const native = run(options.native, [], input);
    const node = run(process.execPath, [options['node-lab']], input);
    nativeMs += native.ms;
    nodeMs += node.ms;
    if (native.output !== node.output || !/^perft \d+$/m.test(native.output)) {
      failures++;
      console.error(`${file}: native\n${native.output}Node\n${node.output}`);
    } else {
      console.log(`${file}: ${native.output.trim().split('\n').slice(0, 2).join(', ')}`);
    }
  }
  console.log(`${files.length} positions; native ${nativeMs.toFixed(0)} ms, Node ${nodeMs.toFixed(0)} ms`);
  return failures === 0 ? 0 : 1;
}

process.exitCode = main();
