// The last step of the site's build, run once every other file of the site is in place:
//   node finish_site.mjs SITE [--page INDEX_HTML]
// With --page, writes SITE/index.html from INDEX_HTML: each stylesheet link and script tag marked
// data-inline is replaced by the text of its file, read beside INDEX_HTML (the site then has no
// copy of its own of that file), and the hash of each inline script and style is added to its
// Content-Security-Policy, so that the policy allows them and nothing else inline. Then writes
// SITE/service-worker.js from the template beside this folder: its version is a hash of every
// file of the site, its list every file's path in the site. Each file is written under a
// temporary name and renamed into place, so a failed run leaves no half-written file.

import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, renameSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const WorkerName = 'service-worker.js';
const template = join(dirname(fileURLToPath(import.meta.url)), '..', WorkerName);

function writeSafely(path, text) {
  const temporary = `${path}.${process.pid}.tmp`;
  writeFileSync(temporary, text);
  renameSync(temporary, path);
}

function base64Sha256(text) {
  return `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
}

// The page with the text of each file its data-inline tags name, read from `folder`, in their
// place, and those files' names. A file whose text would end its element early is refused.
export function withInlinedFiles(html, folder) {
  const names = [];
  const inline = (tag, name) => {
    if (!/^[\w.-]+$/.test(name) || name.startsWith('.')) {
      throw new Error(`the page names ${JSON.stringify(name)} to put in it, not a file beside it`);
    }
    const text = readFileSync(join(folder, name), 'utf8');
    if (text.toLowerCase().includes(`</${tag}`)) {
      throw new Error(`${name} holds "</${tag}", which would end its element in the page`);
    }
    names.push(name);
    return `<${tag}>\n${text}</${tag}>`;
  };
  const page = html
      .replace(/<link rel="stylesheet" href="([^"]*)" data-inline>/g,
               (_, name) => inline('style', name))
      .replace(/<script src="([^"]*)" data-inline><\/script>/g,
               (_, name) => inline('script', name));
  if (/<[^>]*\sdata-inline[\s>=]/.test(page.replace(/<!--[\s\S]*?-->/g, ''))) {
    throw new Error('the page has a data-inline tag of another form than <link rel="stylesheet" ' +
                    'href="NAME" data-inline> or <script src="NAME" data-inline></script>');
  }
  return { page, names };
}

// Adds the inline scripts' and styles' hashes to the policy's script-src and style-src.
export function withInlineHashes(html) {
  const hashes = (tag) => [...html.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, 'g'))]
      .map((match) => base64Sha256(match[1]));
  const policy = /(<meta http-equiv="Content-Security-Policy" content=")([^"]*)(")/;
  const found = policy.exec(html);
  if (!found) {
    throw new Error('the page has no Content-Security-Policy');
  }
  const directives = found[2].split(';').map((d) => d.trim()).filter(Boolean).map((directive) => {
    const name = directive.split(/\s+/)[0];
    const extra = name === 'script-src' ? hashes('script') : name === 'style-src' ? hashes('style') : [];
    return [directive, ...extra].join(' ');
  });
  return html.replace(policy, `$1${directives.join('; ')}$3`);
}

// Every file under the folder, as paths from it with '/' between the names.
function filesUnder(folder, prefix = '') {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? filesUnder(path, `${prefix}${name}/`) : [`${prefix}${name}`];
  });
}

export function writeWorker(site) {
  const files = filesUnder(site).filter((name) => name !== WorkerName && !name.endsWith('.tmp')).sort();
  const source = readFileSync(template, 'utf8');
  const hash = createHash('sha256').update(source);
  for (const name of files) {
    hash.update(`${name}\0`).update(readFileSync(join(site, name))).update('\0');
  }
  const version = hash.digest('hex').slice(0, 16);
  const worker = source.replace('@ORVAK_SITE_VERSION@', version)
      .replace('@ORVAK_SITE_FILES@', files.map((name) => JSON.stringify(name)).join(', '));
  writeSafely(join(site, WorkerName), worker);
  return version;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const { values: options, positionals } = parseArgs({
    options: { page: { type: 'string' } },
    allowPositionals: true,
  });
  if (positionals.length !== 1) {
    console.error('usage: node finish_site.mjs SITE [--page INDEX_HTML]');
    process.exit(2);
  }
  const site = positionals[0];
  try {
    if (options.page) {
      const source = readFileSync(options.page, 'utf8');
      const { page, names } = withInlinedFiles(source, dirname(options.page));
      writeSafely(join(site, 'index.html'), withInlineHashes(page));
      // An earlier build's copy of a file now in the page is served no more.
      for (const name of names) {
        rmSync(join(site, name), { force: true });
      }
    }
    console.log(`the site's version is ${writeWorker(site)}`);
  } catch (error) {
    console.error(`finish_site: ${error.message}`);
    process.exit(1);
  }
}
