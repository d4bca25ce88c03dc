'use strict';
// The lesson in every engine family (Chromium, Firefox, WebKit: see
// engines.js; LESSON_ENGINES picks some), opened from file://: what a
// learner sees, read back from the page. The same table of checks runs in
// each engine.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { selectedEngines, openIn, CanSetRatio } = require('./engines');
const { construction, writtenMapping, toPixel } = require('./geometry');
const { colourNear, canvasDigest, inkBox, drawingSize, assertNoScroll } = require('./pixels');
const { mappingFromCurve, maxDeviation } = require('./curve');

const Black = [0, 0, 0];
const Lime = [0, 255, 0];
const Fuchsia = [255, 0, 255];
const Blue = [0, 0, 255];
const Red = [255, 0, 0];
const Grey = [80, 80, 80];

const stepOf = (lesson) => lesson.evaluate(() => {
  const current = document.querySelectorAll('#procedure li[aria-current="step"]');
  if (current.length > 1)
    return -1;
  return current.length ? Array.from(current[0].parentNode.children).indexOf(current[0]) + 1 : 0;
});

const disabled = (lesson, id) => lesson.evaluate((id) => document.getElementById(id).disabled, id);

async function startWith(lesson, n) {
  await lesson.fillBox(String(n));
  await lesson.click('button', '開始');
}

async function pressNext(lesson, times = 1) {
  for (let i = 0; i < times; ++i)
    await lesson.click('button', '次');
}

const focusDrawing = (lesson) => lesson.evaluate(() => document.getElementById('picture').focus());

// The points each step draws, in the colour it draws them, for n at the
// given mapping (logical pixels). Later steps may cover earlier ones (Q[0]
// is P[0]): each step is looked for when it is the latest.
function stepPoints(n, mapping) {
  const c = construction(n);
  const px = (p) => toPixel(mapping, p);
  const between = Math.PI / (2 * n);
  const horizontals = [];
  for (let k = 0; k <= n; ++k)
    horizontals.push([between, Math.sin(c.theta[k])]);
  const radii = c.x.map((xk, k) => [xk + Math.cos(c.theta[k]) / 2, Math.sin(c.theta[k]) / 2]);
  const curve = [];
  for (let k = 0; k < 2 * n; ++k)
    curve.push([(c.Q[k][0] + c.Q[k + 1][0]) / 2, (c.Q[k][1] + c.Q[k + 1][1]) / 2]);
  return [
    { step: 1, what: 'ticks on the baseline', rgb: Black, points: c.x.map((x) => px([x, 0])) },
    { step: 2, what: 'semicircle division points', rgb: Lime, points: [...c.leftP, ...c.rightP].map(px) },
    { step: 3, what: 'horizontal lines', rgb: Fuchsia, points: horizontals.map(px) },
    { step: 4, what: 'intersections and their radii', rgb: Blue, points: [...radii, ...c.Q].map(px) },
    { step: 5, what: 'red polyline', rgb: Red, points: [...c.Q, ...curve].map(px) },
  ];
}

async function checkSteps(lesson, n, mapping, step) {
  for (const expected of stepPoints(n, mapping)) {
    const found = await colourNear(lesson, expected.points, expected.rgb);
    if (expected.step === step) {
      const missing = expected.points.filter((_, i) => !found[i]);
      assert.deepEqual(missing, [], `step ${step}: ${expected.what} missing at these pixels`);
    } else if (expected.step === step + 1) {
      assert.ok(found.every((f) => !f), `step ${step}: ${expected.what} drawn too early`);
    }
  }
}

const reportOpen = () => document.getElementById('report').open;
const reportClosed = () => !document.getElementById('report').open;

// What 画像をコピー shows: the status line, or the report.
const copyOutcome = () => {
  if (document.getElementById('report').open)
    return { report: document.getElementById('report-text').textContent };
  const status = document.getElementById('status').textContent;
  return status ? { status } : null;
};
const SaveInstead = '「画像を保存 (PNG)」で保存してください';
const NoClipboard = `画像をコピーできませんでした: このブラウザーには画像をクリップボードにコピーする機能がありません。${SaveInstead}`;

for (const engine of selectedEngines()) {
  describe(`${engine}: the lesson at 1920 x 1080`, () => {
    let s;
    before(async () => { s = await openIn(engine, { width: 1920, height: 1080 }); });
    after(async () => { if (s) await s.close(); });

    test('at first: a blank drawing, 次 disabled, nothing current, described as empty', async (t) => {
      t.diagnostic(`${engine} ${s.version}`);
      assert.equal(await s.evaluate(() => document.title), 'サイクロイド（によく似た曲線）を描く方法の説明');
      assert.equal(await s.evaluate(() => document.documentElement.lang), 'ja');
      assert.deepEqual(await s.ids('textbox', 'ｎ＝'), ['n']);
      assert.equal(await s.evaluate(() => document.getElementById('n').value), '12');
      assert.deepEqual(await s.ids('button', '開始'), ['start']);
      assert.equal(await disabled(s, 'start'), false);
      assert.deepEqual(await s.ids('button', '次'), ['next']);
      assert.equal(await disabled(s, 'next'), true);
      assert.deepEqual(await s.ids('img', '作図'), ['picture']);
      const describedBy = await s.attribute('img', '作図', 'aria-describedby');
      assert.equal(await s.evaluate((id) => document.getElementById(id).textContent, describedBy),
                   'まだ何も描かれていません');
      assert.equal((await inkBox(s)).count, 0);
      assert.equal(await stepOf(s), 0);
      assert.deepEqual(await s.ids('list', '作図の手順'), ['procedure']);
      assert.equal(await s.evaluate(() => document.querySelectorAll('#procedure > li').length), 5);
    });

    test('開始 with the default 12: the first step', async () => {
      await s.click('button', '開始');
      assert.equal(await stepOf(s), 1);
      assert.equal(await s.evaluate(() => document.getElementById('picture-description').textContent),
                   'ｎ＝12 の作図，手順 (1) まで');
      const size = await drawingSize(s);
      await checkSteps(s, 12, writtenMapping(size.width, size.height), 1);
    });

    test('開始 and each 次: the pixels of every step where the geometry puts them, the current step listed', async () => {
      await startWith(s, 12);
      const size = await drawingSize(s);
      const mapping = writtenMapping(size.width, size.height);
      for (let step = 1; step <= 5; ++step) {
        if (step > 1)
          await pressNext(s);
        await checkSteps(s, 12, mapping, step);
        assert.equal(await stepOf(s), step);
        assert.equal(await s.evaluate(() => document.getElementById('picture-description').textContent),
                     `ｎ＝12 の作図，手順 (${step}) まで`);
        assert.equal(await disabled(s, 'next'), step === 5);
      }
    });

    test('n = 5 and n = 50 as well', async () => {
      for (const n of [5, 50]) {
        await startWith(s, n);
        await pressNext(s, 4);
        const size = await drawingSize(s);
        await checkSteps(s, n, writtenMapping(size.width, size.height), 5);
      }
    });

    test('a bad n: the report with the desktop\'s exact text; OK or Enter closes it; nothing else changes', async () => {
      await startWith(s, 12);
      await pressNext(s, 2);
      const before = await canvasDigest(s);
      const cases = [
        ['abc', "'abc' は整数ではありません."],
        ['', "'' は整数ではありません."],
        ['7 ', "'7 ' は整数ではありません."],
        ['７', "'７' は整数ではありません."],
        ['"7"', "'\"7\"' は整数ではありません."],
        ['1\\2', "'1\\2' は整数ではありません."],
        ['2147483648', "'2147483648' は整数ではありません."],
        ['-1', '範囲チェックエラー.'],
        ['256', '範囲チェックエラー.'],
        ['51', '範囲チェックエラー.'],
        ['0', '0 による浮動小数点数除算.'],
      ];
      let useEnter = false;
      for (const [typed, text] of cases) {
        await startWith(s, typed);
        await s.waitFor(reportOpen, undefined, 5000);
        assert.deepEqual(await s.ids('alertdialog', 'サイクロイドの作図'), ['report'], `the report for ${typed}`);
        assert.equal(await s.evaluate(() => document.getElementById('report-text').textContent), text);
        if (useEnter)
          await s.press('Enter');
        else
          await s.click('button', 'OK');
        useEnter = !useEnter;
        await s.waitFor(reportClosed, undefined, 5000);
        // Focus comes back to the box once the dialog has closed.
        await s.waitFor(() => document.activeElement.id === 'n', undefined, 5000);
        assert.equal(await canvasDigest(s), before, `the picture changed after ${JSON.stringify(typed)}`);
        assert.equal(await stepOf(s), 3);
        assert.equal(await disabled(s, 'next'), false);
      }
      // Pasted into the box (typed, a tab moves the focus on): a tab is shown
      // as it is; what would not show, or would turn the sentence around, by
      // a mark; a long text cut after 64 characters.
      const pasted = [
        ['a\tb', "'a\tb' は整数ではありません."],
        ['1\u00012', "'1␁2' は整数ではありません."],
        ['12\u202E34', "'12\\u202E34' は整数ではありません."],
        ['\u2067x\u2069\u200B', "'\\u2067x\\u2069\\u200B' は整数ではありません."],
        ['\u202E'.repeat(64), `'${'\\u202E'.repeat(10)}…' は整数ではありません.`],
      ];
      for (const [value, text] of pasted) {
        await s.evaluate((value) => { document.getElementById('n').value = value; }, value);
        await s.click('button', '開始');
        await s.waitFor(reportOpen, undefined, 5000);
        assert.equal(await s.evaluate(() => document.getElementById('report-text').textContent), text, JSON.stringify(value));
        await s.click('button', 'OK');
        await s.waitFor(reportClosed, undefined, 5000);
        assert.equal(await canvasDigest(s), before);
      }
    });

    test('keys: the same pictures as 開始 and k times 次', async () => {
      await s.reload();
      const reference = [];
      await startWith(s, 12);
      reference[1] = await canvasDigest(s);
      for (let step = 2; step <= 5; ++step) {
        await pressNext(s);
        reference[step] = await canvasDigest(s);
      }
      assert.equal(new Set(reference.slice(1)).size, 5);

      const table = [
        { keys: ['PageDown'], fresh: true, step: 1 },
        { keys: ['ArrowRight', 'ArrowRight'], step: 3 },
        { keys: ['PageDown', 'PageDown', 'PageDown', 'PageDown', 'PageDown', 'PageDown'], step: 5 },
        { keys: ['End'], step: 5 },
        { keys: ['End', 'Home'], step: 1 },
        { keys: ['End', 'PageUp'], step: 4 },
        { keys: ['End', 'ArrowLeft', 'ArrowLeft'], step: 3 },
        { keys: ['Home', 'ArrowLeft', 'PageUp'], step: 1 },
        { keys: ['ArrowRight'], inBox: true, step: 1 },
        { keys: ['PageDown'], inBox: true, step: 2 },
        { keys: ['End'], inBox: true, step: 1 },
      ];
      for (const row of table) {
        if (row.fresh)
          await s.reload();
        else
          await startWith(s, 12);
        await s.evaluate((inBox) => document.getElementById(inBox ? 'n' : 'picture').focus(), Boolean(row.inBox));
        for (const key of row.keys)
          await s.press(key);
        const label = `${row.inBox ? 'in the box: ' : ''}${row.keys.join(' ')}`;
        assert.equal(await stepOf(s), row.step, label);
        assert.equal(await canvasDigest(s), reference[row.step], label);
      }
      // Letters are typed in the box, not taken as commands.
      await s.fillBox('');
      await s.typeText('fcr');
      assert.equal(await s.evaluate(() => document.getElementById('n').value), 'fcr');
      assert.equal(await s.evaluate(() => document.getElementById('menu').hidden), true);
    });

    test('a procedure line clicked: nothing before 開始; after, its step as 開始 and 次 give it', async () => {
      await s.reload();
      // Line k clicked on its text, a little in from its left end.
      const clickLine = async (k) => {
        const at = await s.evaluate((k) => {
          const list = document.getElementById('procedure').getBoundingClientRect();
          const line = document.querySelectorAll('#procedure > li')[k - 1].getBoundingClientRect();
          return { x: Math.round(line.left - list.left + 24), y: Math.round(line.top - list.top + line.height / 2) };
        }, k);
        await s.click('list', '作図の手順', at);
      };
      const description = () => s.evaluate(() => document.getElementById('picture-description').textContent);
      await clickLine(3);
      assert.equal(await stepOf(s), 0);
      assert.equal(await description(), 'まだ何も描かれていません');
      assert.equal(await disabled(s, 'next'), true);
      assert.equal((await inkBox(s)).count, 0);
      assert.equal(await s.evaluate(() => location.hash), '');

      const reference = [];
      await startWith(s, 12);
      reference[1] = await canvasDigest(s);
      for (let step = 2; step <= 5; ++step) {
        await pressNext(s);
        reference[step] = await canvasDigest(s);
      }
      await startWith(s, 12);
      // From step 1, each line in turn; the line of the step shown again last.
      for (const step of [4, 1, 5, 2, 2]) {
        await clickLine(step);
        const label = `line ${step}`;
        assert.equal(await stepOf(s), step, label);
        assert.equal(await canvasDigest(s), reference[step], label);
        assert.equal(await disabled(s, 'next'), step === 5, label);
        assert.equal(await description(), `ｎ＝12 の作図，手順 (${step}) まで`, label);
        // Told as the keys tell it, and the address keeps the step.
        await s.waitFor((step) => {
          const line = document.querySelectorAll('#procedure > li')[step - 1].textContent.trim();
          return document.getElementById('announcement').textContent === `手順 ${line}` &&
                 new URLSearchParams(location.hash.slice(1)).get('step') === String(step);
        }, step, 5000);
      }
    });

    test('F: the whole construction fitted and centred, as large as fits; F again: as written', async () => {
      await startWith(s, 12);
      await focusDrawing(s);
      await s.press('End');
      const size = await drawingSize(s);
      const written = await canvasDigest(s);
      assert.deepEqual(await mappingFromCurve(s, 12), writtenMapping(size.width, size.height));
      await s.press('f');
      const whole = await mappingFromCurve(s, 12);
      assert.ok(whole, 'the red curve is not at the Q[k] of any scale about the centre');
      assert.notEqual(whole.scale, writtenMapping(size.width, size.height).scale);
      const ink = await inkBox(s);
      const margins = [ink.left, ink.top, ink.width - 1 - ink.right, ink.height - 1 - ink.bottom];
      assert.ok(margins.every((m) => m >= 0), `cut off: ${margins}`);
      assert.ok(Math.min(margins[0], margins[2]) <= 8 || Math.min(margins[1], margins[3]) <= 8,
                `not as large as fits: margins ${margins}`);
      await s.press('f');
      assert.equal(await canvasDigest(s), written);
    });

    test('C: the dashed true cycloid through every Q[k], the largest deviation in the corner; C again: gone', async () => {
      await startWith(s, 12);
      await focusDrawing(s);
      await s.press('End');
      const plain = await canvasDigest(s);
      const size = await drawingSize(s);
      const mapping = writtenMapping(size.width, size.height);
      await s.press('c');
      const q = construction(12).Q.map((p) => toPixel(mapping, p));
      const grey = await colourNear(s, q, Grey, { radius: 1, under: [Red] });
      assert.deepEqual(q.filter((_, i) => !grey[i]), [], 'Q[k] not inside a dash');
      const along = [];
      for (let i = 0; i <= 400; ++i) {
        const t = (2 * Math.PI * i) / 400;
        along.push(toPixel(mapping, [t - Math.PI - Math.sin(t), -Math.cos(t)]));
      }
      const dashed = await colourNear(s, along, Grey, { radius: 0, strength: 0.6 });
      const share = dashed.filter(Boolean).length / dashed.length;
      assert.ok(share > 0.2 && share < 0.85, `not dashed: ${share}`);
      const corner = await s.evaluate(() => {
        const d = document.getElementById('picture').getContext('2d').getImageData(6, 6, 120, 14).data;
        let ink = 0;
        for (let i = 0; i < d.length; i += 4)
          if (d[i] < 128)
            ++ink;
        return ink;
      });
      assert.ok(corner > 50, 'no caption in the corner');
      // The caption's text as the picture wrote it.
      const expected = `最大のずれ ${Number(maxDeviation(12).toPrecision(3))} a (n = 12)`;
      const texts = await s.evaluate(() => window.cycloidLesson.recorded().texts);
      assert.ok(texts.includes(expected), `caption: ${texts.filter((t) => t.startsWith('最大')).join()} vs ${expected}`);
      await s.press('c');
      assert.equal(await canvasDigest(s), plain);
    });

    test('the picture\'s menu: a right click opens it where clicked, its entries enabled as the lesson allows', async () => {
      await s.reload();
      const entries = ['画像をコピー', '画像を保存 (PNG)', 'SVG で保存', '印刷…', '次の手順', '前の手順', '最初の手順', '最後の手順',
                       '円を転がす'];
      const checkboxes = ['自動再生', '全体を表示', '本当のサイクロイドを重ねる'];
      const menuState = async () => {
        const state = {};
        for (const entry of entries)
          state[entry] = await s.attribute('menuitem', entry, 'aria-disabled');
        for (const entry of checkboxes)
          state[entry] = await s.attribute('menuitemcheckbox', entry, 'aria-disabled');
        return state;
      };
      const openAt = async (x, y) => {
        await s.click('img', '作図', { button: 'right', x, y });
        await s.waitFor(() => !document.getElementById('menu').hidden, undefined, 5000);
        assert.equal((await s.ids('menu', '作図のメニュー')).length, 1);
        const [picture, menu] = await s.evaluate(() => ['picture', 'menu'].map((id) => {
          const box = document.getElementById(id).getBoundingClientRect();
          return [box.left, box.top];
        }));
        assert.deepEqual(menu.map(Math.round), [picture[0] + x, picture[1] + y].map(Math.round), 'not where clicked');
      };
      const closeWithEscape = async () => {
        await s.press('Escape');
        await s.waitFor(() => document.getElementById('menu').hidden, undefined, 5000);
      };
      await openAt(40, 40);
      const no = 'true';
      const yes = 'false';
      assert.deepEqual(await menuState(), {
        画像をコピー: no, '画像を保存 (PNG)': no, 'SVG で保存': no, '印刷…': no, 次の手順: no, 前の手順: no,
        最初の手順: no, 最後の手順: no, 円を転がす: no, 自動再生: no, 全体を表示: yes, 本当のサイクロイドを重ねる: yes,
      });
      await closeWithEscape();
      await startWith(s, 12);
      await pressNext(s, 2);
      await openAt(120, 80);
      assert.deepEqual(await menuState(), {
        画像をコピー: yes, '画像を保存 (PNG)': yes, 'SVG で保存': yes, '印刷…': yes, 次の手順: yes, 前の手順: yes,
        最初の手順: yes, 最後の手順: yes, 円を転がす: yes, 自動再生: yes, 全体を表示: yes, 本当のサイクロイドを重ねる: yes,
      });
      // An entry chosen with the mouse does what it says and closes the menu.
      await s.click('menuitem', '最後の手順');
      await s.waitFor(() => document.getElementById('menu').hidden, undefined, 5000);
      assert.equal(await stepOf(s), 5);
      await openAt(40, 40);
      assert.equal(await s.attribute('menuitem', '次の手順', 'aria-disabled'), no);
      assert.equal(await s.attribute('menuitem', '最後の手順', 'aria-disabled'), no);
      await closeWithEscape();
    });

    test('the menu from the keyboard: Shift+F10 on the drawing, arrows, Enter', async () => {
      await startWith(s, 12);
      await focusDrawing(s);
      await s.press('End');
      await s.press('Shift+F10');
      await s.waitFor(() => !document.getElementById('menu').hidden, undefined, 5000);
      // 画像をコピー, 画像を保存 (PNG), SVG で保存, 印刷…, 手順ごとに印刷, 次の手順 (disabled at the last step), 前の手順.
      for (let i = 0; i < 6; ++i)
        await s.press('ArrowDown');
      assert.equal(await s.evaluate(() => document.activeElement.querySelector('.menu-label').textContent), '前の手順');
      await s.press('Enter');
      await s.waitFor(() => document.getElementById('menu').hidden, undefined, 5000);
      assert.equal(await stepOf(s), 4);
      assert.equal(await s.evaluate(() => document.activeElement.id), 'picture');
    });

    test('画像をコピー: the PNG handed to the clipboard and the status line says so', async () => {
      await s.reload();
      await startWith(s, 12);
      // What the page hands the browser, recorded on its way.
      await s.evaluate(() => {
        const write = navigator.clipboard.write.bind(navigator.clipboard);
        window.handedToClipboard = [];
        navigator.clipboard.write = (items) => {
          const written = write(items);
          for (const item of items) {
            for (const type of item.types) {
              window.handedToClipboard.push(item.getType(type).then(createImageBitmap)
                .then((bitmap) => [type, bitmap.width, bitmap.height]));
            }
          }
          return written;
        };
      });
      await s.click('img', '作図', { button: 'right', x: 40, y: 40 });
      await s.click('menuitem', '画像をコピー');
      assert.deepEqual(await s.waitFor(copyOutcome, undefined, 10000), { status: '画像をコピーしました' });
      const size = await drawingSize(s);
      assert.deepEqual(await s.evaluate(() => Promise.all(window.handedToClipboard)),
                       [['image/png', size.deviceWidth, size.deviceHeight]]);
      // Read back where the engine lets a test read the clipboard.
      if (s.clipboardImageSize)
        assert.deepEqual(await s.clipboardImageSize(), [size.deviceWidth, size.deviceHeight]);
    });

    const CopyRefusals = [
      { where: 'the browser has no ClipboardItem', make: () => { delete window.ClipboardItem; }, text: NoClipboard },
      { where: 'the browser has no asynchronous clipboard', make: () => {
        Object.defineProperty(Navigator.prototype, 'clipboard', { get: () => undefined, configurable: true });
      }, text: NoClipboard },
      { where: 'the browser refuses the write', make: () => {
        navigator.clipboard.write = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
      }, text: `画像をコピーできませんでした: このブラウザーでは画像のクリップボードへのコピーが許可されていません。${SaveInstead}` },
    ];
    for (const refusal of CopyRefusals) {
      test(`画像をコピー where ${refusal.where}: a report says so in Japanese, and nothing else changes`, async () => {
        await s.reload();
        await startWith(s, 12);
        await pressNext(s, 4);
        const before = await canvasDigest(s);
        await s.evaluate(refusal.make);
        await s.click('img', '作図', { button: 'right', x: 40, y: 40 });
        await s.click('menuitem', '画像をコピー');
        assert.deepEqual(await s.waitFor(copyOutcome, undefined, 10000), { report: refusal.text });
        await s.press('Enter');
        await s.waitFor(reportClosed, undefined, 5000);
        assert.equal(await canvasDigest(s), before);
        assert.equal(await stepOf(s), 5);
      });
    }

    for (const [width, height] of [[1366, 768], [1024, 768]]) {
      test(`${width} x ${height}: no scrollbar, the whole construction inside the drawing, the buttons on screen`, async () => {
        await s.setViewport(width, height);
        try {
          await startWith(s, 12);
          await focusDrawing(s);
          await s.press('End');
          await assertNoScroll(s, width, height);
          const size = await drawingSize(s);
          assert.deepEqual([size.deviceWidth, size.deviceHeight], [size.width, size.height]);
          const mapping = await mappingFromCurve(s, 12);
          assert.ok(mapping, 'the curve is not where any scale about the centre puts it');
          const ink = await inkBox(s);
          const margins = [ink.left, ink.top, ink.width - 1 - ink.right, ink.height - 1 - ink.bottom];
          assert.ok(margins.every((m) => m > 0), `ink touches the edge: ${margins}`);
          if (mapping.scale !== writtenMapping(size.width, size.height).scale)
            assert.ok(Math.min(...margins) <= 12, `whole view not as large as fits: ${margins}`);
          const boxes = await s.evaluate(() => ['start', 'next'].map((id) => {
            const box = document.getElementById(id).getBoundingClientRect();
            return [box.left, box.top, box.right, box.bottom];
          }));
          for (const [left, top, right, bottom] of boxes)
            assert.ok(left >= 0 && top >= 0 && right <= width && bottom <= height, `a button off screen: ${boxes}`);
        } finally {
          await s.setViewport(1920, 1080);
        }
      });
    }

    // As a report's close handler may: the caret moved to the end just
    // after the box is selected.
    test('the box for n filled whole though the caret moves after its selection', async () => {
      await s.evaluate(() => {
        const box = document.getElementById('n');
        box.value = '1234';
        box.addEventListener('select', () => setTimeout(() => box.setSelectionRange(box.value.length, box.value.length)),
                             { once: true });
      });
      await s.fillBox('2147483648');
      assert.equal(await s.evaluate(() => document.getElementById('n').value), '2147483648');
      await s.fillBox('12');
    });

    // The module compiles under the page's policy without letting the page
    // evaluate text as script: WebAssembly alone is allowed its compile.
    test('the page\'s policy: WebAssembly compiled, no eval allowed', async () => {
      const policy = await s.evaluate(() => document.querySelector('meta[http-equiv="Content-Security-Policy"]').content);
      const scripts = /script-src ([^;]*)/.exec(policy)[1].trim().split(/\s+/);
      assert.deepEqual(scripts.sort(), ["'unsafe-inline'", "'wasm-unsafe-eval'"]);
      assert.equal(await s.evaluate(() => document.documentElement.dataset.ready), 'true');
    });

    test('no errors in the page', async () => {
      assert.deepEqual(await s.pageErrors(), []);
    });

    test('nothing asked of the network', {
      skip: engine === 'webkit' && 'WebDriver classic tells of no request',
    }, () => {
      assert.deepEqual(s.refused, []);
    });
  });

  describe(`${engine}: the lesson at a device pixel ratio of 2`, () => {
    let s;
    before(async () => {
      if (CanSetRatio[engine])
        s = await openIn(engine, { width: 1920, height: 1080, ratio: 2 });
    });
    after(async () => { if (s) await s.close(); });

    test('the canvas at device resolution; a one-pixel line two device pixels wide; steps 1 and 5 where the geometry puts them', {
      skip: !CanSetRatio[engine] && `${engine}'s driver cannot set the device pixel ratio`,
    }, async () => {
      assert.equal(await s.evaluate(() => devicePixelRatio), 2);
      await startWith(s, 12);
      const size = await drawingSize(s);
      assert.deepEqual([size.deviceWidth, size.deviceHeight], [size.width * 2, size.height * 2]);
      const mapping = writtenMapping(size.width, size.height);
      await checkSteps(s, 12, mapping, 1);
      // The baseline half way between x[12] and x[13]: a column of device pixels across it.
      const [x, y] = toPixel(mapping, [Math.PI / 24, 0]);
      const column = await s.evaluate(([x, y]) => {
        const d = document.getElementById('picture').getContext('2d').getImageData(Math.floor((x + 0.5) * 2), (y - 3) * 2, 1, 14).data;
        const dark = [];
        for (let i = 0; i < d.length; i += 4)
          dark.push(d[i] < 128);
        return dark;
      }, [x, y]);
      assert.equal(column.filter(Boolean).length, 2, JSON.stringify(column));
      await focusDrawing(s);
      await s.press('End');
      await checkSteps(s, 12, mapping, 5);
    });
  });
}
