'use strict';
// The module as the page holds it: gzipped in base64, unpacked by the
// browser's DecompressionStream, or where a browser has none (Firefox
// before 113, Safari before 16.4) by the page's own inflateGzip, which
// gives every byte zlib packed: stored, fixed and dynamic blocks, empty
// and repeating input, the module itself; and a member cut short or
// malformed throws. A browser without DecompressionStream (nor
// Uint8Array.fromBase64) starts the lesson and draws the same pixels.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const zlib = require('zlib');

const { openLesson, PagePath } = require('./browser');

const inflater = vm.createContext({});
vm.runInContext(fs.readFileSync(path.join(__dirname, '..', 'page', 'inflate.js'), 'utf8'), inflater);
const inflateGzip = (bytes) => Buffer.from(inflater.inflateGzip(new Uint8Array(bytes)));

// The module's bytes as the page holds them.
const pageWasm = () => {
  const html = fs.readFileSync(PagePath, 'utf8');
  const block = html.match(/<script id="lesson-wasm" type="application\/octet-stream">([A-Za-z0-9+/=]+)<\/script>/);
  assert.ok(block, 'the data block');
  return Buffer.from(block[1], 'base64');
};

describe('inflateGzip', () => {
  const random = crypto.createHash('sha512');
  const noise = Buffer.concat(Array.from({ length: 2000 }, (_, i) => random.copy().update(String(i)).digest()));
  const inputs = [
    ['nothing', Buffer.alloc(0)],
    ['one byte', Buffer.from('x')],
    ['text repeating far back', Buffer.from('サイクロイド cycloid '.repeat(5000))],
    ['noise (stored blocks at level 0 and where packing gains nothing)', noise],
    ['noise and text', Buffer.concat([noise.subarray(0, 50000), Buffer.from('0123456789'.repeat(3000)), noise])],
  ];
  test('gives back every byte zlib packed, at levels 0, 1 and 9', () => {
    const module = zlib.gunzipSync(pageWasm());
    for (const [what, bytes] of [...inputs, ['the page\'s module', module]])
      for (const level of [0, 1, 9])
        assert.ok(inflateGzip(zlib.gzipSync(bytes, { level })).equals(bytes), `${what}, level ${level}`);
  });
  test('the page\'s own member: the module', () => {
    assert.ok(inflateGzip(pageWasm()).subarray(0, 4).equals(Buffer.from('\0asm', 'latin1')));
  });
  test('a member cut short, malformed, or not gzip throws', () => {
    const packed = zlib.gzipSync(inputs[4][1], { level: 9 });
    const cut = Buffer.from(packed.subarray(0, packed.length >> 1));
    const broken = Buffer.from(packed);
    broken[10] |= 0x06; // block type 3, which does not exist
    for (const [what, bytes] of [['cut short', Buffer.concat([cut, packed.subarray(packed.length - 4)])],
                                 ['block type 3', broken], ['not gzip', Buffer.from('\0asm\x01\0\0\0', 'latin1')]])
      assert.throws(() => inflateGzip(bytes), { message: /gzip/ }, what);
  });
});

describe('a browser without DecompressionStream', () => {
  let usual;
  let bare;
  before(async () => {
    usual = await openLesson({ width: 1366, height: 768 });
    bare = await openLesson({ width: 1366, height: 768, beforeLoad: () => {
      delete window.DecompressionStream;
      delete Uint8Array.fromBase64;
    } });
  });
  after(async () => {
    await usual?.close();
    await bare?.close();
  });

  test('starts the lesson and draws the same pixels', async () => {
    const picture = (page) => page.evaluate(async () => {
      const at = (id) => document.getElementById(id);
      at('n').value = '12';
      at('start').click();
      for (let i = 0; i < 4; ++i)
        at('next').click();
      const canvas = at('picture');
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const digest = await crypto.subtle.digest('SHA-256', pixels);
      return { step: document.documentElement.dataset.step, size: [canvas.width, canvas.height],
               digest: Array.from(new Uint8Array(digest)).join() };
    });
    assert.equal(await bare.page.evaluate(() => typeof DecompressionStream), 'undefined');
    const expected = await picture(usual.page);
    assert.equal(expected.step, '5');
    assert.deepEqual(await picture(bare.page), expected);
    assert.deepEqual(bare.errors, []);
  });
});
