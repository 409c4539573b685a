// The page's help from the README: the part between its two page-help marks, as an HTML
// fragment, with the pictures it shows copied beside it.
//   node help_text.mjs README PICTURES SITE
// writes SITE/help.html and SITE/pictures/NAME.png for each picture the part shows (read
// from the PICTURES folder). A README without the marks, or a picture that is missing, is an
// error, and nothing is written.

import { copyFileSync, existsSync, mkdirSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';

const Start = '<!-- The page\'s help: from here -->';
const End = '<!-- The page\'s help: to here -->';

function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

// The pictures a fragment refers to, as docs/pictures/NAME.png, become pictures/NAME.png.
function pictureName(source, pictures) {
  const name = basename(source);
  if (!/^[a-z0-9-]+\.png$/.test(name) || !source.startsWith('docs/pictures/')) {
    throw new Error(`the help shows a picture that is not one of docs/pictures: ${source}`);
  }
  pictures.add(name);
  return `pictures/${name}`;
}

// Code spans, bold and italic; everything else as text.
function inline(text) {
  return text.split(/(`[^`]*`)/).map((part) => {
    if (part.startsWith('`') && part.endsWith('`') && part.length > 1) {
      return `<code>${escapeHtml(part.slice(1, -1))}</code>`;
    }
    return escapeHtml(part)
      .replace(/\*\*([^*]+)\*\*/g, '<strong>$1</strong>')
      .replace(/\*([^*]+)\*/g, '<em>$1</em>');
  }).join('');
}

function image(line, pictures) {
  const markdown = /^!\[([^\]]*)\]\(([^)]+)\)$/.exec(line);
  if (markdown) {
    return `<p><img src="${pictureName(markdown[2], pictures)}" alt="${escapeHtml(markdown[1])}"></p>`;
  }
  const html = /^<img src="([^"]+)"((?: width="\d+")?) alt="([^"]*)">$/.exec(line);
  if (html) {
    return `<p><img src="${pictureName(html[1], pictures)}"${html[2]} alt="${escapeHtml(html[3])}"></p>`;
  }
  throw new Error(`a picture the help cannot read: ${line}`);
}

function cells(line) {
  return line.replace(/^\|/, '').replace(/\|$/, '').split('|').map((cell) => inline(cell.trim()));
}

function table(lines) {
  const head = cells(lines[0]).map((cell) => `<th scope="col">${cell}</th>`).join('');
  const body = lines.slice(2).map((line) => `<tr>${cells(line).map((cell) => `<td>${cell}</td>`).join('')}</tr>`);
  return `<table>\n<thead><tr>${head}</tr></thead>\n<tbody>\n${body.join('\n')}\n</tbody>\n</table>`;
}

function list(lines) {
  const items = [];
  for (const line of lines) {
    if (line.startsWith('- ')) {
      items.push(line.slice(2));
    } else {
      items[items.length - 1] += ` ${line.trim()}`;
    }
  }
  return `<ul>\n${items.map((item) => `<li>${inline(item)}</li>`).join('\n')}\n</ul>`;
}

// One block of lines between blank lines.
function block(lines, pictures) {
  const first = lines[0];
  const heading = /^(#{2,4}) (.*)$/.exec(first);
  if (heading) {
    const level = heading[1].length;
    return `<h${level}>${inline(heading[2])}</h${level}>`;
  }
  if (first.startsWith('|')) {
    return table(lines);
  }
  if (first.startsWith('- ')) {
    return list(lines);
  }
  if (first.startsWith('![') || first.startsWith('<img ')) {
    return lines.map((line) => image(line, pictures)).join('\n');
  }
  return `<p>${inline(lines.join(' '))}</p>`;
}

function helpFragment(readme) {
  const from = readme.indexOf(Start);
  const to = readme.indexOf(End);
  if (from < 0 || to < from) {
    throw new Error('the README has no part marked for the page\'s help');
  }
  const pictures = new Set();
  const blocks = readme.slice(from + Start.length, to).split(/\n\s*\n/)
    .map((text) => text.split('\n').filter((line) => line.trim() !== ''))
    .filter((lines) => lines.length > 0)
    .map((lines) => block(lines, pictures));
  return { html: `${blocks.join('\n')}\n`, pictures: [...pictures] };
}

function main([readmePath, picturesDir, site]) {
  if (!readmePath || !picturesDir || !site) {
    console.error('usage: node help_text.mjs README PICTURES SITE');
    return 2;
  }
  try {
    const { html, pictures } = helpFragment(readFileSync(readmePath, 'utf8'));
    for (const name of pictures) {
      if (!existsSync(join(picturesDir, name))) {
        throw new Error(`the help shows ${name}, which is not in ${picturesDir}`);
      }
    }
    mkdirSync(join(site, 'pictures'), { recursive: true });
    for (const name of pictures) {
      copyFileSync(join(picturesDir, name), join(site, 'pictures', name));
    }
    // The fragment last and whole: its time stamp says the pictures are in place.
    const partial = join(site, 'help.html.partial');
    writeFileSync(partial, html);
    renameSync(partial, join(site, 'help.html'));
    return 0;
  } catch (error) {
    console.error(`help_text: ${error.message}`);
    return 1;
  }
}

process.exitCode = main(process.argv.slice(2));
