'use strict';
// The lesson inside a learning platform's sandboxed frame, served from a
// local server: 開始, Enter, 次 and the keys work; saving and printing work
// or a report says in Japanese why they cannot there, never nothing.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');

const { openLesson, PagePath } = require('./browser');
const { selectedEngines, openIn } = require('./engines');
const { serve } = require('./server');

const Embedder = 'この教材を埋め込んでいるページ（学習サイトなど）';
const DownloadsForbidden = `${Embedder}が、枠の中からのダウンロードを許可していません。` +
                           '教材を単独で（新しいタブなどで）開いて保存してください';
const PrintForbidden = `印刷できませんでした: ${Embedder}が、枠の中からの印刷を許可していません。` +
                       '教材を単独で（新しいタブなどで）開いて印刷してください';
const Platform = 'allow-scripts allow-same-origin';

// A platform's page with the lesson in a frame of the given sandbox; the
// platform's page is ready when the lesson in its frame is (or, framing a
// page of another origin, when the frame has loaded).
const platformPage = (src, sandbox) => `<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>学習サイト</title></head>
<body style="margin:0"><h1 style="font-size:16px;margin:4px">第 3 回 サイクロイド</h1>
<iframe id="lesson" src="${src}" sandbox="${sandbox}" style="width:1000px;height:680px;border:0"></iframe>
<script>
const frame = document.getElementById('lesson');
frame.addEventListener('load', () => {
  let inside = null;
  try { inside = frame.contentDocument; } catch (error) { inside = null; }
  if (!inside) { document.documentElement.dataset.ready = 'true'; return; }
  (function watch() {
    const ready = inside.documentElement.dataset.ready;
    if (ready) document.documentElement.dataset.ready = ready; else setTimeout(watch, 20);
  })();
});
</script></body></html>`;

// The lesson's document inside the platform's frame, asked from the
// platform's page (same origin).
const inFrame = {
  focus: (id) => { document.getElementById('lesson').focus(); document.getElementById('lesson').contentDocument.getElementById(id).focus(); return true; },
  selectBox: () => { const box = document.getElementById('lesson').contentDocument.getElementById('n'); box.select(); return true; },
  description: () => document.getElementById('lesson').contentDocument.getElementById('picture-description').textContent,
  step: () => Number(document.getElementById('lesson').contentDocument.documentElement.dataset.step),
  report: () => {
    const inside = document.getElementById('lesson').contentDocument;
    return inside.getElementById('report').open ? inside.getElementById('report-text').textContent : null;
  },
};

// The lesson opened in the platform's frame: its page, the frame's
// locator and frame, the downloads the browser received.
async function openFramed(server, { sandbox, crossOrigin = false, fakeClock = false }) {
  const lessonOrigin = crossOrigin ? server.origin.replace('127.0.0.1', 'localhost') : server.origin;
  const name = `/platform-${Object.keys(server.pages).length + 1}.html`;
  server.pages[name] = platformPage(`${lessonOrigin}/cycloid-lesson.html`, sandbox);
  const s = await openLesson({ width: 1024, height: 768, url: `${server.origin}${name}`, fakeClock,
                               allow: (u) => u.startsWith(`${server.origin}/`) || u.startsWith(`${lessonOrigin}/`) });
  const frame = s.page.frames().find((f) => f.url().endsWith('/cycloid-lesson.html'));
  await frame.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  const downloads = [];
  s.page.on('download', (download) => downloads.push(download));
  return { ...s, inside: s.page.frameLocator('#lesson'), frame, downloads };
}

const stepShown = (frame) => frame.evaluate(() => Number(document.documentElement.dataset.step));
const description = (frame) => frame.evaluate(() => document.getElementById('picture-description').textContent);
const reportText = (frame) => frame.evaluate(() =>
  (document.getElementById('report').open ? document.getElementById('report-text').textContent : null));

async function menuEntry(s, name) {
  await s.inside.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 40, y: 40 } });
  await s.inside.getByRole('menuitem', { name, exact: true }).click();
}

async function closeReport(s) {
  await s.inside.getByRole('button', { name: 'OK' }).click();
  await s.frame.waitForFunction(() => !document.getElementById('report').open);
}

// What needs Chromium's driver (frame locators, downloads), in Chromium runs.
const inChromium = selectedEngines().includes('chromium');

describe('in a sandboxed frame of a learning platform', { skip: !inChromium && 'Chromium only' }, () => {
  let server;
  before(async () => {
    server = await serve(path.dirname(PagePath), {});
  });
  after(async () => { await server?.close(); });

  describe(`sandbox="${Platform}"`, () => {
    let s;
    before(async () => { s = await openFramed(server, { sandbox: Platform }); });
    after(async () => { await s?.close(); });

    test('開始, Enter in ｎ＝, 次 and the keys step the lesson; a bad n is reported and OK closes the report', async () => {
      const { inside, frame, page } = s;
      await inside.getByRole('button', { name: '開始', exact: true }).click();
      assert.equal(await description(frame), 'ｎ＝12 の作図，手順 (1) まで');
      await inside.getByRole('textbox', { name: 'ｎ＝' }).fill('5');
      await inside.getByRole('textbox', { name: 'ｎ＝' }).press('Enter');
      assert.equal(await description(frame), 'ｎ＝5 の作図，手順 (1) まで');
      await inside.getByRole('button', { name: '次', exact: true }).click();
      assert.equal(await stepShown(frame), 2);
      await inside.getByRole('img', { name: '作図' }).focus();
      for (const [key, step] of [['End', 5], ['Home', 1], ['ArrowRight', 2], ['PageDown', 3], ['ArrowLeft', 2],
                                 ['PageUp', 1]]) {
        await page.keyboard.press(key);
        assert.equal(await stepShown(frame), step, key);
      }
      await inside.getByRole('textbox', { name: 'ｎ＝' }).fill('0');
      await inside.getByRole('textbox', { name: 'ｎ＝' }).press('Enter');
      assert.ok((await reportText(frame))?.length > 0, 'no report for n = 0');
      await closeReport(s);
      assert.equal(await stepShown(frame), 1);
      assert.deepEqual(s.errors, []);
    });

    const Refusals = [
      { what: '画像を保存 (PNG)', act: (s) => menuEntry(s, '画像を保存 (PNG)'), text: (base) => `「${base}.png」に保存できませんでした: ${DownloadsForbidden}` },
      { what: 'Ctrl+S', act: (s) => s.page.keyboard.press('Control+s'), text: (base) => `「${base}.png」に保存できませんでした: ${DownloadsForbidden}` },
      { what: 'SVG で保存', act: (s) => menuEntry(s, 'SVG で保存'), text: (base) => `「${base}.svg」に保存できませんでした: ${DownloadsForbidden}` },
      { what: '印刷…', act: (s) => menuEntry(s, '印刷…'), text: () => PrintForbidden },
    ];
    for (const refusal of Refusals) {
      test(`${refusal.what}: the frame forbids it, and a report says so`, async () => {
        const { inside, frame } = s;
        await inside.getByRole('textbox', { name: 'ｎ＝' }).fill('7');
        await inside.getByRole('button', { name: '開始', exact: true }).click();
        await inside.getByRole('button', { name: '次', exact: true }).click();
        await inside.getByRole('img', { name: '作図' }).focus();
        await refusal.act(s);
        await frame.waitForFunction(() => document.getElementById('report').open, null, { timeout: 5000 });
        assert.equal(await reportText(frame), refusal.text('cycloid-n7-step2'));
        await closeReport(s);
        assert.equal(await stepShown(frame), 2);
        assert.equal(s.downloads.length, 0);
      });
    }

    // The address bar shows the platform's page: the report shows the lesson's link, selected, to copy.
    test('リンクをコピー with the clipboard kept from the frame: the link itself shown, selected, and why', async () => {
      const { frame, inside } = s;
      await inside.getByRole('button', { name: '開始', exact: true }).click();
      await frame.evaluate(() => {
        navigator.clipboard.writeText = async () => { throw new DOMException('denied', 'NotAllowedError'); };
      });
      await menuEntry(s, 'リンクをコピー');
      await frame.waitForFunction(() => document.getElementById('report').open, null, { timeout: 5000 });
      assert.equal(await reportText(frame), `リンクをコピーできませんでした: ${Embedder}が、` +
                   '枠の中からのクリップボードへのコピーを許可していません。下の選択してあるリンクをコピーしてください');
      const link = inside.getByRole('textbox', { name: 'リンク' });
      const [value, selected, focused, href] = await link.evaluate((box) =>
        [box.value, box.value.slice(box.selectionStart, box.selectionEnd), document.activeElement === box, location.href]);
      assert.equal(value, href);
      assert.match(href, /\/cycloid-lesson\.html#n=\d+&step=\d/);
      assert.equal(selected, value);
      assert.equal(focused, true);
      await closeReport(s);
      assert.equal(await link.isVisible(), false);
    });

    test('画像をコピー: copied and said so, or a report says why not', async () => {
      const { frame } = s;
      await menuEntry(s, '画像をコピー');
      const outcome = await frame.waitForFunction(() => {
        if (document.getElementById('report').open)
          return { report: document.getElementById('report-text').textContent };
        const status = document.getElementById('status').textContent;
        return status ? { status } : null;
      }, null, { timeout: 10000 }).then((handle) => handle.jsonValue());
      if (outcome.report) {
        assert.match(outcome.report, /^画像をコピーできませんでした: /);
        await closeReport(s);
      } else {
        assert.equal(outcome.status, '画像をコピーしました');
      }
    });
  });

  // Sandbox keywords are read in any case, as the browser reads them.
  for (const sandbox of [`${Platform} allow-downloads allow-modals`, 'ALLOW-SCRIPTS Allow-Same-Origin ALLOW-DOWNLOADS allow-MODALS']) {
  describe(`sandbox="${sandbox}"`, () => {
    let s;
    before(async () => { s = await openFramed(server, { sandbox }); });
    after(async () => { await s?.close(); });

    for (const [entry, name, magic] of [['画像を保存 (PNG)', 'cycloid-n12-step1.png', '\x89PNG'],
                                        ['SVG で保存', 'cycloid-n12-step1.svg', '<?xml']]) {
      test(`${entry}: downloads allowed, the file arrives and nothing is reported`, async () => {
        const { inside, frame, page } = s;
        await inside.getByRole('button', { name: '開始', exact: true }).click();
        const arrived = page.waitForEvent('download', { timeout: 10000 });
        await menuEntry(s, entry);
        const download = await arrived;
        assert.equal(download.suggestedFilename(), name);
        const bytes = require('fs').readFileSync(await download.path());
        assert.equal(bytes.subarray(0, magic.length).toString('latin1'), magic);
        assert.equal(await reportText(frame), null);
      });
    }
  });
  }

  describe('framed by a page of another origin, which the lesson cannot read', () => {
    let s;
    before(async () => { s = await openFramed(server, { sandbox: Platform, crossOrigin: true }); });
    after(async () => { await s?.close(); });

    test('開始 and Enter work; saving says what to look for; 印刷… reports that no print began', async () => {
      const { inside, frame } = s;
      await inside.getByRole('textbox', { name: 'ｎ＝' }).fill('9');
      await inside.getByRole('textbox', { name: 'ｎ＝' }).press('Enter');
      assert.equal(await description(frame), 'ｎ＝9 の作図，手順 (1) まで');
      await menuEntry(s, '画像を保存 (PNG)');
      await frame.waitForFunction(() => document.getElementById('status').textContent, null, { timeout: 5000 });
      assert.equal(await frame.evaluate(() => document.getElementById('status').textContent),
                   `「cycloid-n9-step1.png」をダウンロードします。保存されないときは、${Embedder}が` +
                   'ダウンロードを許可していません。教材を単独で開いて保存してください');
      await menuEntry(s, '印刷…');
      await frame.waitForFunction(() => document.getElementById('report').open, null, { timeout: 10000 });
      assert.equal(await reportText(frame), PrintForbidden);
      await closeReport(s);
      assert.equal(s.downloads.length, 0);
    });
  });
});

describe('framed by a page of another origin, on a clock that moves only when told', { skip: !inChromium && 'Chromium only' }, () => {
  let server;
  let s;
  before(async () => {
    server = await serve(path.dirname(PagePath), {});
    s = await openFramed(server, { sandbox: Platform, crossOrigin: true, fakeClock: true });
  });
  after(async () => {
    await s?.close();
    await server?.close();
  });

  // Told as the print call comes back, not a while later over whatever the user does next.
  test('印刷…: the report that no print began is there at once', async () => {
    const { inside, frame } = s;
    await inside.getByRole('button', { name: '開始', exact: true }).click();
    await menuEntry(s, '印刷…');
    await s.page.clock.runFor(100);
    assert.equal(await reportText(frame), PrintForbidden);
    await closeReport(s);
    assert.equal(await stepShown(frame), 1);
  });
});

// In each engine family, through its own keys: the lesson in the frame.
for (const engine of selectedEngines()) {
  describe(`${engine}: the keys in a sandboxed frame (sandbox="${Platform}")`, () => {
    let server;
    let lesson;
    before(async () => {
      server = await serve(path.dirname(PagePath), { '/platform.html': platformPage('/cycloid-lesson.html', Platform) });
      lesson = await openIn(engine, { width: 1024, height: 768, url: `${server.origin}/platform.html`,
                                      allow: (url) => url.startsWith(`${server.origin}/`) });
    });
    after(async () => {
      await lesson?.close();
      await server?.close();
    });

    test('Enter in ｎ＝, Space on 開始, Enter on 次 and the keys step; Ctrl+S says the frame forbids saving; Enter closes the report', async () => {
      await lesson.evaluate(inFrame.focus, 'n');
      await lesson.evaluate(inFrame.selectBox);
      await lesson.typeText('5');
      await lesson.press('Enter');
      assert.equal(await lesson.evaluate(inFrame.description), 'ｎ＝5 の作図，手順 (1) まで');
      await lesson.evaluate(inFrame.focus, 'picture');
      for (const [key, step] of [['PageDown', 2], ['End', 5], ['ArrowLeft', 4], ['Home', 1], ['ArrowRight', 2]]) {
        await lesson.press(key);
        assert.equal(await lesson.evaluate(inFrame.step), step, key);
      }
      await lesson.evaluate(inFrame.focus, 'start');
      await lesson.press(' ');
      assert.equal(await lesson.evaluate(inFrame.step), 1, 'Space on 開始');
      await lesson.evaluate(inFrame.focus, 'next');
      await lesson.press('Enter');
      assert.equal(await lesson.evaluate(inFrame.step), 2, 'Enter on 次');
      await lesson.evaluate(inFrame.focus, 'picture');
      await lesson.press('Control+s');
      await lesson.waitFor(inFrame.report, undefined, 5000);
      assert.equal(await lesson.evaluate(inFrame.report), `「cycloid-n5-step2.png」に保存できませんでした: ${DownloadsForbidden}`);
      await lesson.press('Enter');
      await lesson.waitFor(() => !document.getElementById('lesson').contentDocument.getElementById('report').open, undefined, 5000);
      assert.equal(await lesson.evaluate(inFrame.step), 2);
      assert.deepEqual(await lesson.pageErrors(), []);
    });
  });
}
