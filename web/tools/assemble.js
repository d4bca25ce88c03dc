#!/usr/bin/env node
'use strict';
// Puts the page together into one self-contained file: the template with
// its styles, the module's script, the WebAssembly gzipped in base64 (in a
// data block: see the template) and the page's script inlined. The module's
// script is emscripten's, minified here as a whole (its names are its own,
// nothing reads them, and the page parses it at every start). The page's script is its ES modules
// (web/page/lesson/main.js and what it imports) bundled by esbuild into
// one classic script, without the sources' comments and indentation: those
// are for whoever reads the sources, and the page parses its script at
// every start. Names are kept as written, for a readable error's stack.
//
//   node assemble.js BUILD_DIR OUTPUT.html
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const esbuild = require('esbuild');

// The page's modules as one script.
function bundlePage(entry) {
  const result = esbuild.buildSync({
    entryPoints: [entry],
    bundle: true,
    format: 'iife',
    // The browsers the page runs in read the sources' syntax as it is.
    target: 'esnext',
    charset: 'utf8',
    minifyWhitespace: true,
    legalComments: 'none',
    write: false,
    logLevel: 'silent',
  });
  return result.outputFiles[0].text;
}

// The module's script (emscripten's glue), minified.
function minifyModule(text) {
  return esbuild.transformSync(text, { minify: true, target: 'esnext', charset: 'utf8', legalComments: 'none' }).code;
}

// The WebAssembly as the page holds it: gzipped, in base64 (see the template).
function packWasm(bytes) {
  return zlib.gzipSync(bytes, { level: 9 }).toString('base64');
}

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

  const parts = {
    '/*@PAGE_CSS@*/': read(path.join(page, 'page.css')),
    '/*@MODULE_JS@*/': script(minifyModule(read(path.join(buildDir, 'lesson.js')))),
    '/*@WASM_BASE64@*/': packWasm(fs.readFileSync(path.join(buildDir, 'lesson.wasm'))),
    '/*@INFLATE_JS@*/': script(minifyModule(read(path.join(page, 'inflate.js')))),
    '/*@PAGE_JS@*/': script(bundlePage(path.join(page, 'lesson', 'main.js'))),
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
