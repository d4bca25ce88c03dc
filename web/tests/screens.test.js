'use strict';
// Every screen size the lesson is shown on, at device pixel ratios 1 and 2:
// no scrollbar, the whole construction inside the drawing, crisp one-pixel
// lines; touch; the file itself.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const zlib = require('zlib');

const { openLesson, PagePath, touchPath } = require('./browser');
const { mappingFromCurve } = require('./curve');
const { construction, writtenMapping, toPixel } = require('./geometry');
const { colourNear, inkBox, drawingSize, assertNoScroll } = require('./pixels');

const Red = [255, 0, 0];
const Lime = [0, 255, 0];
const Black = [0, 0, 0];

const Screens = [[1920, 1080], [1366, 768], [1024, 768], [768, 1024], [1180, 820], [390, 844]];

for (const ratio of [1, 2]) {
  describe(`screens at a device pixel ratio of ${ratio}`, () => {
    let s;
    before(async () => { s = await openLesson({ width: 1920, height: 1080, ratio }); });
    after(async () => { await s.close(); });

    for (const [width, height] of Screens) {
      test(`${width} x ${height}: no scrollbar, the whole construction inside the drawing`, async () => {
        const { page } = s;
        // The window is resized under the lesson: it follows.
        await page.setViewportSize({ width, height });
        await page.getByRole('textbox', { name: 'ｎ＝' }).fill('12');
        await page.getByRole('button', { name: '開始', exact: true }).click();
        await page.evaluate(() => document.getElementById('picture').focus());
        await page.keyboard.press('End');
        await page.waitForFunction(([w, h]) => window.innerWidth === w && window.innerHeight === h, [width, height]);
        await page.waitForFunction(() => new Promise((resolve) => requestAnimationFrame(() => resolve(true))));
        await assertNoScroll(page, width, height);
        const size = await drawingSize(page);
        assert.deepEqual([size.deviceWidth, size.deviceHeight], [size.width * ratio, size.height * ratio]);
        assert.ok(size.height >= 150, `drawing only ${size.height} px tall`);
        const mapping = await mappingFromCurve(page, 12);
        assert.ok(mapping, 'the curve is not where any scale about the centre puts it');
        if (width === 1920)
          assert.deepEqual(mapping, writtenMapping(size.width, size.height), 'not as written where it fits');
        // The outer sides of both semicircles drawn (between division points,
        // where no line or label covers them at a readable scale), and no ink
        // touching an edge: nothing cut off.
        if (mapping.scale >= 100) {
          const a = Math.PI / 24;
          const sides = [[-Math.PI + Math.cos(Math.PI + a), Math.sin(Math.PI + a)], [Math.PI + Math.cos(a), Math.sin(a)]];
          assert.ok((await colourNear(page, sides.map((p) => toPixel(mapping, p)), Lime)).every(Boolean),
                    'a semicircle is cut');
        }
        const ink = await inkBox(page);
        const margins = [ink.left, ink.top, ink.width - 1 - ink.right, ink.height - 1 - ink.bottom].map((m) => m / ratio);
        assert.ok(margins.every((m) => m > 0), `ink touches the edge: ${margins}`);
        // Fitted where it does not fit as written: as large as fits.
        if (mapping.scale !== writtenMapping(size.width, size.height).scale)
          assert.ok(Math.min(...margins) <= 12, `whole view not as large as fits: ${margins}`);
        // Buttons reachable on screen.
        for (const name of ['開始', '次']) {
          const box = await page.getByRole('button', { name, exact: true }).boundingBox();
          assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height, name);
        }
        // The range of n shown right of its box, whole, before the slider and
        // 開始, on the box's line.
        const range = page.locator('#n-range');
        assert.ok(await range.isVisible(), 'the range of n is not shown');
        assert.equal(await range.textContent(), '1〜50');
        const [box, shown, slider] = await Promise.all(['#n', '#n-range', '#n-slider'].map((s) => page.locator(s).boundingBox()));
        const whole = await range.evaluate((e) => e.scrollWidth <= e.clientWidth + 1 && e.getBoundingClientRect().width > 0);
        assert.ok(whole, 'the range of n is cut');
        assert.ok(shown.x >= box.x + box.width && shown.x + shown.width <= slider.x, `range at ${JSON.stringify(shown)}`);
        assert.ok(shown.y >= box.y && shown.y + shown.height <= box.y + box.height, `range at ${JSON.stringify(shown)}`);
        assert.ok(shown.x + shown.width <= width && shown.y + shown.height <= height);
      });
    }

    test('a one-pixel line is round(ratio) device pixels wide', async () => {
      const { page } = s;
      await page.setViewportSize({ width: 1920, height: 1080 });
      await page.getByRole('button', { name: '開始', exact: true }).click();
      await page.waitForFunction(() => new Promise((resolve) => requestAnimationFrame(() => resolve(true))));
      const size = await drawingSize(page);
      const mapping = writtenMapping(size.width, size.height);
      // The baseline half way between x[12] and x[13]: a column of device pixels across it.
      const [x, y] = toPixel(mapping, [Math.PI / 24, 0]);
      const column = await page.evaluate(([x, y, ratio]) => {
        const c = document.getElementById('picture');
        const d = c.getContext('2d').getImageData(Math.floor((x + 0.5) * ratio), (y - 3) * ratio, 1, 7 * ratio).data;
        const dark = [];
        for (let i = 0; i < d.length; i += 4)
          dark.push(d[i] < 128);
        return dark;
      }, [x, y, ratio]);
      assert.equal(column.filter(Boolean).length, Math.round(ratio), JSON.stringify(column));
      assert.ok((await colourNear(page, [[x, y]], Black, { radius: 0, strength: 0.9 }))[0]);
    });
  });
}

// A command that comes before the page's first layout has been reported
// (here the size watcher never reports) still draws at the drawing's size.
describe('a command before the first layout', () => {
  let s;
  before(async () => {
    s = await openLesson({
      width: 1920, height: 1080,
      beforeLoad: () => { window.ResizeObserver = class { observe() {} unobserve() {} disconnect() {} }; },
    });
  });
  after(async () => { await s.close(); });

  test('開始 and 4 × 次: the curve as written on the whole drawing', async () => {
    const { page } = s;
    await page.getByRole('button', { name: '開始', exact: true }).click();
    for (let i = 0; i < 4; ++i)
      await page.getByRole('button', { name: '次', exact: true }).click();
    const size = await drawingSize(page);
    assert.deepEqual([size.deviceWidth, size.deviceHeight], [size.width, size.height]);
    assert.ok(size.height >= 500, `drawing only ${size.height} px tall`);
    assert.deepEqual(await mappingFromCurve(page, 12), writtenMapping(size.width, size.height));
  });
});

// Where the module cannot start (no WebAssembly, as in an iPad's lockdown
// mode, or a compile that fails), the page says why in Japanese and its
// controls are off, so that 開始 does not send the form away.
describe('a module that cannot start', () => {
  const cases = [
    { what: 'no WebAssembly', beforeLoad: () => { delete window.WebAssembly; },
      alert: '教材を読み込めませんでした: このブラウザーでは WebAssembly が使えません' },
    { what: 'a failing compile',
      beforeLoad: () => { WebAssembly.Module = function () { throw new WebAssembly.CompileError('bad magic word'); }; },
      alert: '教材を読み込めませんでした: このブラウザーでは教材の計算部分 (WebAssembly) を準備できませんでした' +
             '（ファイルが壊れているか、ブラウザーが古いか制限されています: CompileError）' },
    { what: 'no memory for the module',
      beforeLoad: () => {
        WebAssembly.Module = function () { throw new RangeError('WebAssembly.Memory(): could not allocate memory'); };
        WebAssembly.instantiate = () => Promise.reject(new RangeError('WebAssembly.Memory(): could not allocate memory'));
      },
      alert: '教材を読み込めませんでした: ブラウザーのメモリーが足りません。ほかのタブを閉じてから開き直してください' },
  ];
  for (const c of cases) {
    test(`${c.what}: the reason shown, the controls off, no uncaught error`, async () => {
      const s = await openLesson({ beforeLoad: c.beforeLoad, startFails: true });
      try {
        const { page } = s;
        assert.equal(await page.getByRole('alert').textContent(), c.alert);
        for (const name of ['開始', '次'])
          assert.equal(await page.getByRole('button', { name, exact: true }).isDisabled(), true, name);
        assert.equal(await page.getByRole('textbox', { name: 'ｎ＝' }).isDisabled(), true);
        assert.deepEqual(s.errors, []);
      } finally {
        await s.close();
      }
    });
  }
});

// Older Chromium refuses to compile more than a few KB at once on the
// page's thread: the lesson starts all the same, compiled the other way.
describe('a browser that compiles only small modules at once', () => {
  test('the lesson starts and 開始 draws the first step', async () => {
    const s = await openLesson({
      width: 1366, height: 768,
      beforeLoad: () => {
        WebAssembly.Module = function () {
          throw new RangeError('WebAssembly.Compile is disallowed on the main thread, if the buffer size is larger than 4KB.');
        };
      },
    });
    try {
      const { page } = s;
      await page.getByRole('button', { name: '開始', exact: true }).click();
      assert.equal(await page.getByRole('img', { name: '作図' }).getAttribute('aria-describedby')
        .then((id) => page.evaluate((id) => document.getElementById(id).textContent, id)), 'ｎ＝12 の作図，手順 (1) まで');
      assert.ok((await inkBox(page)).count > 0, 'nothing drawn');
      assert.deepEqual(s.errors, []);
    } finally {
      await s.close();
    }
  });
});

describe('touch', () => {
  let s;
  before(async () => { s = await openLesson({ width: 768, height: 1024, ratio: 2, touch: true, fakeClock: true }); });
  after(async () => { await s.close(); });

  const step = (page) => page.evaluate(() => Number(document.documentElement.dataset.step));

  test('swipe left: the next step (開始 at first); swipe right: back', async () => {
    const { page } = s;
    const box = await page.getByRole('img', { name: '作図' }).boundingBox();
    const y = box.y + box.height / 2;
    const left = [[box.x + 300, y], [box.x + 250, y], [box.x + 200, y], [box.x + 150, y]];
    await touchPath(page, left);
    assert.equal(await step(page), 1);
    await touchPath(page, left);
    await touchPath(page, left);
    assert.equal(await step(page), 3);
    await touchPath(page, [...left].reverse());
    assert.equal(await step(page), 2);
    // A short or vertical stroke does nothing.
    await touchPath(page, [[box.x + 300, y], [box.x + 280, y]]);
    await touchPath(page, [[box.x + 300, y], [box.x + 240, y + 150]]);
    assert.equal(await step(page), 2);
  });

  test('a long press opens the picture\'s menu; buttons are 44 px tall', async () => {
    const { page } = s;
    const box = await page.getByRole('img', { name: '作図' }).boundingBox();
    await touchPath(page, [[box.x + 100, box.y + 100]], 700);
    const menu = page.getByRole('menu');
    await menu.waitFor({ state: 'visible', timeout: 5000 });
    assert.equal(await menu.getByRole('menuitem', { name: '画像を保存 (PNG)' }).getAttribute('aria-disabled'), 'false');
    // The entries shown (文字の大きさ's submenu is closed).
    const short = await page.evaluate(() => Array.from(document.querySelectorAll('#menu button'))
      .filter((item) => !item.closest('[hidden]') && item.getBoundingClientRect().height < 44).map((item) => item.textContent));
    assert.deepEqual(short, [], 'menu entries under 44 px');
    await page.keyboard.press('Escape');
    for (const name of ['開始', '次'])
      assert.ok((await page.getByRole('button', { name, exact: true }).boundingBox()).height >= 44, name);
  });
});

describe('the file', () => {
  test('one self-contained file of at most 400 KiB: nothing loaded from elsewhere', () => {
    const html = fs.readFileSync(PagePath, 'utf8');
    assert.ok(Buffer.byteLength(html) <= 400 * 1024, `${Buffer.byteLength(html)} bytes`);
    assert.doesNotMatch(html, /<script[^>]+src=/i);
    assert.doesNotMatch(html, /<link[^>]+href=/i);
    assert.doesNotMatch(html, /@import|@font-face/i);
    assert.match(html, /<html lang="ja">/);
    // The WebAssembly inside, gzipped in base64 in a data block (gzip's
    // magic number reads H4sI, the module's \0asm).
    const block = html.match(/<script id="lesson-wasm" type="application\/octet-stream">(H4sI[A-Za-z0-9+/]{1000,}={0,2})<\/script>/);
    assert.ok(block, 'the data block');
    assert.equal(zlib.gunzipSync(Buffer.from(block[1], 'base64')).subarray(0, 4).toString('latin1'), '\0asm');
  });

  test('opened from disk it asks for nothing; from a static server it works the same', async () => {
    const fromDisk = await openLesson({ width: 1024, height: 768 });
    try {
      await fromDisk.page.getByRole('button', { name: '開始', exact: true }).click();
      assert.equal(await fromDisk.page.evaluate(() => document.documentElement.dataset.step), '1');
      assert.deepEqual(fromDisk.refused, []);
      assert.deepEqual(fromDisk.errors, []);
    } finally {
      await fromDisk.close();
    }
    const server = http.createServer((request, response) => {
      if (request.url === '/cycloid-lesson.html') {
        response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
        response.end(fs.readFileSync(PagePath));
      } else {
        response.writeHead(404);
        response.end();
      }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const url = `http://127.0.0.1:${server.address().port}/cycloid-lesson.html`;
    const served = await openLesson({ width: 1024, height: 768, url });
    try {
      await served.page.getByRole('button', { name: '開始', exact: true }).click();
      assert.equal(await served.page.evaluate(() => document.documentElement.dataset.step), '1');
      assert.deepEqual(served.refused, []);
      assert.deepEqual(served.errors, []);
    } finally {
      await served.close();
      server.close();
    }
  });
});
