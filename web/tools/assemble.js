#!/usr/bin/env node
'use strict';
// Puts the page together into one self-contained file: the template with
// its styles, the module's script, the WebAssembly as base64, the replay
// code, the failures' reasons and the page's script inlined.
//
//   node assemble.js BUILD_DIR OUTPUT.html
const fs = require('fs');
const path = require('path');

// The page's script, one file a concern (web/page/lesson/).
const PageParts = ['view', 'report', 'install', 'commands', 'menu', 'keys', 'touch', 'export', 'fullscreen', 'live', 'panels', 'main'];

async function main() {
  const [buildDir, output] = process.argv.slice(2);
  if (!buildDir || !output) {
    console.error('usage: assemble.js BUILD_DIR OUTPUT.html');
    process.exit(2);
  }

  const page = path.join(__dirname, '..', 'page');
  const read = (file) => fs.readFileSync(file, 'utf8');
  // Inlined script must not close its element early.
  const script = (text) => text.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');
  // Our own scripts go in without their whole-line comments: those are for
  // whoever reads the sources, and the page parses its scripts at every start.
  const own = (file) => script(read(file).split('\n').filter((line) => !/^\s*\/\//.test(line)).join('\n'));

  const parts = {
    '/*@PAGE_CSS@*/': read(path.join(page, 'page.css')),
    '/*@MODULE_JS@*/': script(read(path.join(buildDir, 'lesson.js'))),
    '/*@WASM_BASE64@*/': fs.readFileSync(path.join(buildDir, 'lesson.wasm')).toString('base64'),
    '/*@REPLAY_JS@*/': own(path.join(page, 'replay.js')),
    '/*@FAILURES_JS@*/': own(path.join(page, 'failures.js')),
    // The page's parts, in the order they are set up.
    '/*@PAGE_JS@*/': PageParts.map((part) => own(path.join(page, 'lesson', `${part}.js`))).join('\n'),
  };
  // The procedure's step texts and the range of n shown by its box, asked of
  // the core here so that the page is laid out with them at once.
  const core = await require(path.join(path.resolve(buildDir), 'lesson.js'))({
    wasmBinary: fs.readFileSync(path.join(buildDir, 'lesson.wasm')),
  });
  const escape = (text) => text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c]));
  parts['<!--@LESSON_TITLE@-->'] = escape(core.lessonTitle());
  parts['<!--@N_RANGE@-->'] = escape(core.nRangeText());
  parts['<!--@PROCEDURE@-->'] = [1, 2, 3, 4, 5].map((k) => `<li>${escape(core.stepText(k))}</li>`).join('');

  let html = read(path.join(page, 'index.html'));
  for (const [marker, text] of Object.entries(parts)) {
    if (!html.includes(marker))
      throw new Error(`the template has no ${marker}`);
    html = html.split(marker).join(text);
  }
  fs.mkdirSync(path.dirname(output), { recursive: true });
  const temporary = `${output}.tmp`;
  fs.writeFileSync(temporary, html);
  fs.renameSync(temporary, output);
  console.log(`${output}: ${Buffer.byteLength(html)} bytes`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
