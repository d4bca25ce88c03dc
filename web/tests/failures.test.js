'use strict';
// Each failure the browser may hand the page, injected, and the Japanese
// text the page then shows, the lesson going on: no canvas, a picture that
// cannot be encoded, no object URL for a file, an overlong n pasted or put
// into the box.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { openLesson } = require('./browser');

const NoCanvas = '図を描けませんでした: このブラウザーでは図を描く機能 (canvas) が使えません' +
                 '（無効にされているか、ブラウザーのメモリーが足りません）';
const NoImage = '図を PNG 画像にできませんでした（図が大きすぎるか、ブラウザーのメモリーが足りません）';
const NoCanvasImage = 'このブラウザーでは図を描く機能 (canvas) が使えないため、PNG 画像を作れません' +
                      '（無効にされているか、ブラウザーのメモリーが足りません）。「SVG で保存」で保存してください';
const NoFile = 'ブラウザーが保存するファイルを用意できませんでした（ブラウザーのメモリーが足りない可能性があります）';
const saveFailed = (name, reason) => `「${name}」に保存できませんでした: ${reason}`;

const reportText = (page) => page.evaluate(() =>
  (document.getElementById('report').open ? document.getElementById('report-text').textContent : null));
const stepShown = (page) => page.evaluate(() => Number(document.documentElement.dataset.step));

async function waitForReport(page) {
  await page.waitForFunction(() => document.getElementById('report').open, null, { timeout: 10000 });
  return reportText(page);
}

async function closeReport(page) {
  await page.getByRole('button', { name: 'OK' }).click();
  await page.waitForFunction(() => !document.getElementById('report').open);
}

async function menuEntry(page, name) {
  await page.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 40, y: 40 } });
  await page.getByRole('menuitem', { name, exact: true }).click();
}

async function startWith(page, n) {
  await page.getByRole('textbox', { name: 'ｎ＝' }).fill(String(n));
  await page.getByRole('button', { name: '開始', exact: true }).click();
}

describe('a browser without a canvas', () => {
  let s;
  before(async () => {
    s = await openLesson({ width: 1366, height: 768,
                           beforeLoad: () => { HTMLCanvasElement.prototype.getContext = function () { return null; }; } });
  });
  after(async () => { await s?.close(); });

  test('開始: the report says why nothing is drawn; 次 goes on; SVG で保存 still saves; R says so again', async () => {
    const { page, errors } = s;
    await startWith(page, 6);
    assert.equal(await waitForReport(page), NoCanvas);
    await closeReport(page);
    assert.equal(await stepShown(page), 1);
    await page.getByRole('button', { name: '次', exact: true }).click();
    assert.equal(await stepShown(page), 2);
    assert.equal(await page.evaluate(() => document.getElementById('picture-description').textContent),
                 'ｎ＝6 の作図，手順 (2) まで');
    const arrived = page.waitForEvent('download', { timeout: 10000 });
    await menuEntry(page, 'SVG で保存');
    const download = await arrived;
    assert.equal(download.suggestedFilename(), 'cycloid-n6-step2.svg');
    assert.match(require('fs').readFileSync(await download.path(), 'utf8'), /<svg[\s>]/);
    await page.getByRole('img', { name: '作図' }).focus();
    await page.keyboard.press('r');
    assert.equal(await waitForReport(page), NoCanvas);
    await closeReport(page);
    assert.deepEqual(errors, []);
  });

  // Without a canvas its PNG would be blank: nothing is saved or copied, the report says why.
  test('画像を保存 (PNG) and 画像をコピー: nothing blank saved or copied, the report says why', async () => {
    const { page, errors, context } = s;
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await page.evaluate(() => {
      window.copiedImages = 0;
      navigator.clipboard.write = async (items) => {
        for (const item of items)
          await item.getType('image/png');
        window.copiedImages += 1;
      };
    });
    let downloads = 0;
    page.on('download', () => { downloads += 1; });
    const state = await page.evaluate(() => window.cycloidLesson.state());
    const name = `cycloid-n${state.n}-step${state.step}.png`;
    for (const [entry, text] of [['画像を保存 (PNG)', saveFailed(name, NoCanvasImage)],
                                 ['画像をコピー', `画像をコピーできませんでした: ${NoCanvasImage}`]]) {
      await menuEntry(page, entry);
      assert.equal(await waitForReport(page), text, entry);
      await closeReport(page);
    }
    assert.equal(await page.evaluate(() => document.getElementById('status').textContent), '');
    assert.equal(await page.evaluate(() => window.copiedImages), 0);
    assert.equal(downloads, 0);
    assert.deepEqual(errors, []);
  });
});

describe('the canvas gone in the middle of the lesson', () => {
  let s;
  before(async () => { s = await openLesson({ width: 1366, height: 768 }); });
  after(async () => { await s?.close(); });

  test('次 and → after it: the report says why nothing is drawn, the lesson goes on, no error', async () => {
    const { page, errors } = s;
    await startWith(page, 7);
    await page.evaluate(() => { HTMLCanvasElement.prototype.getContext = function () { return null; }; });
    await page.getByRole('button', { name: '次', exact: true }).click();
    assert.equal(await waitForReport(page), NoCanvas);
    await closeReport(page);
    assert.equal(await stepShown(page), 2);
    await page.getByRole('img', { name: '作図' }).focus();
    await page.keyboard.press('ArrowRight');
    assert.equal(await stepShown(page), 3);
    assert.equal(await page.evaluate(() => document.getElementById('picture-description').textContent),
                 'ｎ＝7 の作図，手順 (3) まで');
    assert.deepEqual(errors, []);
  });
});

describe('saving and copying, the browser failing', () => {
  let s;
  before(async () => {
    s = await openLesson({ width: 1366, height: 768 });
    await s.context.grantPermissions(['clipboard-read', 'clipboard-write']);
  });
  after(async () => { await s?.close(); });

  const NoBlob = () => { HTMLCanvasElement.prototype.toBlob = function (done) { setTimeout(() => done(null)); }; };
  const NoUrl = () => { URL.createObjectURL = () => { throw new DOMException('out of memory', 'QuotaExceededError'); }; };
  const Failures = [
    { what: '画像を保存 (PNG), the picture not encoded', make: NoBlob, entry: '画像を保存 (PNG)',
      text: saveFailed('cycloid-n8-step3.png', NoImage) },
    { what: '画像を保存 (PNG), no object URL', make: NoUrl, entry: '画像を保存 (PNG)',
      text: saveFailed('cycloid-n8-step3.png', NoFile) },
    { what: 'SVG で保存, no object URL', make: NoUrl, entry: 'SVG で保存',
      text: saveFailed('cycloid-n8-step3.svg', NoFile) },
    { what: '画像をコピー, the picture not encoded', make: NoBlob, entry: '画像をコピー',
      text: `画像をコピーできませんでした: ${NoImage}` },
  ];
  for (const failure of Failures) {
    test(`${failure.what}: the report gives the reason in Japanese, the lesson goes on`, async () => {
      const { page, errors } = s;
      await page.reload();
      await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
      await startWith(page, 8);
      await page.getByRole('button', { name: '次', exact: true }).click();
      await page.getByRole('button', { name: '次', exact: true }).click();
      await page.evaluate(failure.make);
      let downloaded = false;
      page.once('download', () => { downloaded = true; });
      await menuEntry(page, failure.entry);
      assert.equal(await waitForReport(page), failure.text);
      await closeReport(page);
      await page.getByRole('button', { name: '次', exact: true }).click();
      assert.equal(await stepShown(page), 4);
      assert.equal(downloaded, false);
      assert.deepEqual(errors, []);
    });
  }
});

describe('an overlong n', () => {
  let s;
  before(async () => {
    s = await openLesson({ width: 1366, height: 768 });
    await s.context.grantPermissions(['clipboard-read', 'clipboard-write']);
  });
  after(async () => { await s?.close(); });

  // 20 million characters pasted into ｎ＝, or 100,000 put in by a script
  // (which the box's limit does not stop): the box keeps its first 64 and
  // the report quotes no more.
  const Ways = [
    { how: 'pasted', put: async (page) => {
      await page.evaluate((length) => navigator.clipboard.writeText('7'.repeat(length)), 20_000_000);
      await page.getByRole('textbox', { name: 'ｎ＝' }).fill('');
      await page.getByRole('textbox', { name: 'ｎ＝' }).focus();
      await page.keyboard.press('Control+v');
    } },
    { how: 'put in by a script', put: (page) => page.evaluate((length) => {
      document.getElementById('n').value = '7'.repeat(length);
    }, 100_000) },
  ];
  for (const way of Ways) {
    test(`${way.how}: cut to 64 characters, 開始 reports it as a bad n and the page goes on`, async () => {
      const { page, errors } = s;
      await way.put(page);
      await page.getByRole('button', { name: '開始', exact: true }).click();
      assert.equal(await page.evaluate(() => document.getElementById('n').value), '7'.repeat(64));
      // The limit is the core's view's, as the page took it when it started.
      assert.equal(await page.evaluate(() => document.getElementById('n').maxLength), 64);
      assert.equal(await page.evaluate(() => window.cycloidLesson.state().numberBoxMaxLength), 64);
      const text = await waitForReport(page);
      assert.ok(text.includes('7'.repeat(64)) && !text.includes('7'.repeat(65)), text.slice(0, 200));
      await closeReport(page);
      await startWith(page, 5);
      assert.equal(await stepShown(page), 1);
      assert.deepEqual(errors, []);
    });
  }
});

// The failures are the core's texts, in the language the page is shown in:
// a copy the browser refuses, said first in Japanese, then again after each
// switch of the language, in the new one.
describe('a refusal after the language is switched', () => {
  let s;
  before(async () => {
    s = await openLesson({ width: 1366, height: 768 });
    await s.context.grantPermissions(['clipboard-read', 'clipboard-write']);
  });
  after(async () => { await s?.close(); });

  const Languages = [
    { name: '日本語', tag: 'ja', drawing: '作図', copy: '画像をコピー',
      text: '画像をコピーできませんでした: このブラウザーでは画像のクリップボードへのコピーが許可されていません。' +
            '「画像を保存 (PNG)」で保存してください' },
    { name: 'English', tag: 'en', drawing: 'Construction', copy: 'Copy picture',
      text: 'Could not copy the picture: This browser does not allow copying pictures to the clipboard. ' +
            'Use “Save picture (PNG)” instead' },
    { name: 'Português', tag: 'pt-BR', drawing: 'Construção', copy: 'Copiar figura',
      text: 'Não foi possível copiar a figura: Este navegador não permite copiar figuras para a área de ' +
            'transferência. Use “Salvar figura (PNG)”' },
    { name: '中文（简体）', tag: 'zh-Hans', drawing: '作图', copy: '复制图片',
      text: '无法复制图片：此浏览器不允许将图片复制到剪贴板。请使用“保存图片（PNG）”保存' },
  ];

  test('画像をコピー refused by the browser: the report in Japanese, then in each language chosen', async () => {
    const { page, errors } = s;
    await startWith(page, 8);
    await page.evaluate(() => {
      navigator.clipboard.write = async () => { throw new DOMException('Write permission denied.', 'NotAllowedError'); };
    });
    let shownIn = Languages[0];
    for (const language of [...Languages, Languages[0]]) {
      if (language !== shownIn) {
        await page.getByRole('img', { name: shownIn.drawing }).click({ button: 'right', position: { x: 40, y: 40 } });
        await page.getByRole('menuitem', { name: '言語 / Language', exact: true }).click();
        await page.getByRole('menuitemradio', { name: language.name, exact: true }).click();
        await page.waitForFunction((tag) => document.documentElement.lang === tag, language.tag);
        shownIn = language;
      }
      await page.getByRole('img', { name: language.drawing }).click({ button: 'right', position: { x: 40, y: 40 } });
      await page.getByRole('menuitem', { name: language.copy, exact: true }).click();
      assert.equal(await waitForReport(page), language.text, language.name);
      await closeReport(page);
    }
    assert.deepEqual(errors, []);
  });
});
