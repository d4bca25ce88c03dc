'use strict';
// The page acting through the core's command table, in every engine family
// (LESSON_ENGINES picks some): the key list (F1, キー操作) row by row
// against the table the module exports, each menu entry's key, label sizes
// read back from the canvas's pixels, the screen reader's announcements and
// the key rules the table decides (Space in the box while the circle rolls,
// modifiers stopping auto-play, → before 開始, the menu key).
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { selectedEngines, openIn } = require('./engines');
const { maxDeviation } = require('./curve');

const stepOf = (s) => s.evaluate(() => Number(document.documentElement.dataset.step));
const focusDrawing = (s) => s.evaluate(() => document.getElementById('picture').focus());
const menuOpen = () => !document.getElementById('menu').hidden;
const menuClosed = () => document.getElementById('menu').hidden;

async function startWith(s, n) {
  await s.fillBox(String(n));
  await s.click('button', '開始');
}

async function openMenu(s) {
  await s.click('img', '作図', { button: 'right', x: 40, y: 40 });
  await s.waitFor(menuOpen, undefined, 5000);
}

// The shown key of every entry of the menu, by its label.
const menuKeys = () => Object.fromEntries(Array.from(document.querySelectorAll('#menu > button')).map((item) => [
  item.querySelector('.menu-label').textContent, item.querySelector('.menu-key')?.textContent ?? '']));

// The height (device pixels) of the dark ink inside the first label's cell
// on the canvas, the cell placed where the recording says.
const firstLabelInk = () => {
  const recorded = window.cycloidLesson.recorded();
  const { ops, opCodes: codes, ratio } = recorded;
  const lengths = { [codes.Clear]: 1, [codes.PenColor]: 4, [codes.PenWidth]: 2, [codes.Dot]: 5, [codes.Text]: 6 };
  for (let i = 0; i < ops.length;) {
    if (ops[i] === codes.Text) {
      const [left, top, width, height] = ops.slice(i + 1, i + 5).map((v) => Math.round(v * ratio));
      const data = document.getElementById('picture').getContext('2d').getImageData(left, top, width, height).data;
      let first = -1;
      let last = -1;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          const at = (y * width + x) * 4;
          if (data[at] < 110 && data[at + 1] < 110 && data[at + 2] < 110) {
            if (first < 0)
              first = y;
            last = y;
          }
        }
      }
      return { text: recorded.texts[ops[i + 5]], ink: first < 0 ? 0 : last - first + 1 };
    }
    i += ops[i] === codes.Polyline ? 2 + 2 * ops[i + 1] : lengths[ops[i]];
  }
  return null;
};


for (const engine of selectedEngines()) {
  describe(`${engine}: the command table in the page`, () => {
    let s;
    before(async () => { s = await openIn(engine, { width: 1366, height: 768 }); });
    after(async () => { if (s) await s.close(); });

    test('F1 opens the key list (not the browser\'s help), its rows the table\'s; Esc closes it', async () => {
      await s.reload();
      await focusDrawing(s);
      await s.evaluate(() => {
        window.f1Prevented = null;
        window.addEventListener('keydown', (event) => {
          if (event.key === 'F1')
            window.f1Prevented = event.defaultPrevented;
        });
      });
      await s.press('F1');
      await s.waitFor(() => document.getElementById('keylist').open, undefined, 5000);
      assert.equal(await s.evaluate(() => window.f1Prevented), true);
      const shown = await s.evaluate(() => Array.from(document.querySelectorAll('#keylist tbody tr'))
        .map((row) => ({ keys: row.cells[0].textContent, what: row.cells[1].textContent })));
      const table = await s.evaluate(() => window.cycloidLesson.keyListRows());
      assert.deepEqual(shown, table);
      assert.ok(shown.length > 0);
      // Its captions are the view's (the rows' and captions' words are the
      // core's rows): the title names the dialog, the headers the columns.
      const captions = await s.evaluate(() => {
        const list = document.getElementById('keylist');
        return { title: list.querySelector('#keylist-title').textContent,
                 name: document.getElementById(list.getAttribute('aria-labelledby')).textContent,
                 headers: Array.from(list.querySelectorAll('thead th')).map((th) => th.textContent),
                 close: document.getElementById('keylist-close').textContent,
                 view: window.cycloidLesson.state().keyList };
      });
      assert.deepEqual(captions.view, { title: 'キー操作', keysHeader: 'キー', whatHeader: '操作', close: '閉じる' });
      assert.equal(captions.title, captions.view.title);
      assert.equal(captions.name, captions.view.title);
      assert.deepEqual(captions.headers, [captions.view.keysHeader, captions.view.whatHeader]);
      assert.equal(captions.close, captions.view.close);
      await s.press('Escape');
      await s.waitFor(() => !document.getElementById('keylist').open, undefined, 5000);
      assert.equal(await s.evaluate(() => document.activeElement.id), 'picture');
    });

    test('キー操作 in the menu opens the key list as well', async () => {
      await openMenu(s);
      await s.click('menuitem', 'キー操作');
      await s.waitFor(() => document.getElementById('keylist').open, undefined, 5000);
      await s.press('Escape');
      await s.waitFor(() => !document.getElementById('keylist').open, undefined, 5000);
    });

    test('each menu entry shows its key; 文字の大きさ opens the label sizes', async () => {
      await s.reload();
      await startWith(s, 12);
      await openMenu(s);
      assert.deepEqual(await s.evaluate(menuKeys), {
        画像をコピー: 'Ctrl+C', '画像を保存 (PNG)': 'Ctrl+S', 'SVG で保存': '', '印刷…': 'Ctrl+P', 手順ごとに印刷: '',
        次の手順: 'PageDown', 前の手順: 'PageUp', 最初の手順: 'Home', 最後の手順: 'End', 自動再生: 'P', 全体を表示: 'F',
        ラベルを間引く: 'L', 文字の大きさ: '▸', 全画面: 'F11', 本当のサイクロイドを重ねる: 'C', 円を転がす: 'R', 収束の様子: 'G',
        'グラフを保存 (PNG)': '', 'グラフを保存 (SVG)': '', 'グラフを印刷…': '', 'なぜ？': 'W', リンクをコピー: '', キー操作: 'F1',
        発表用の表示: 'D', 色覚に配慮した配色: '',
        練習: 'T', 答えを見る: '', 記録を保存: '',
        '言語 / Language': '▸',
      });
      await s.click('menuitem', '文字の大きさ');
      await s.waitFor(() => !document.getElementById('menu-sizes').hidden, undefined, 5000);
      const sizes = await s.evaluate(() => Array.from(document.querySelectorAll('#menu-sizes [role="menuitemradio"]'))
        .map((item) => [item.textContent, item.getAttribute('aria-checked')]));
      assert.deepEqual(sizes, [['12 ピクセル', 'true'], ['16 ピクセル', 'false'], ['20 ピクセル', 'false'],
                               ['24 ピクセル', 'false'], ['32 ピクセル', 'false']]);
      await s.click('menuitemradio', '20 ピクセル');
      await s.waitFor(menuClosed, undefined, 5000);
      assert.equal(await s.evaluate(() => document.documentElement.dataset.labelSize), '20');
      await focusDrawing(s);
      await s.press('0');
      assert.equal(await s.evaluate(() => document.documentElement.dataset.labelSize), '12');
    });

    test('＋/－/0 on the drawing: the labels drawn at that size, read back from the canvas', async () => {
      await s.reload();
      await startWith(s, 12);
      await focusDrawing(s);
      const at12 = await s.evaluate(firstLabelInk);
      assert.ok(at12 && at12.ink > 4, `no label ink at 12 px: ${JSON.stringify(at12)}`);
      // Ctrl+＋, Ctrl+－ and Ctrl+0 are the browser's zoom: the page
      // leaves them alone, and the labels as they are.
      await s.evaluate(() => {
        window.zoomKeysPrevented = [];
        document.addEventListener('keydown', (event) => {
          if (event.ctrlKey && event.key !== 'Control')
            window.zoomKeysPrevented.push(event.defaultPrevented);
        });
      });
      for (const key of ['Control+=', 'Control+-', 'Control+0'])
        await s.press(key);
      assert.deepEqual(await s.evaluate(() => window.zoomKeysPrevented), [false, false, false]);
      assert.equal(await s.evaluate(() => document.documentElement.dataset.labelSize), '12');
      // ＋ as = comes too.
      await s.press('=');
      await s.press('+');
      await s.press('=');
      assert.equal(await s.evaluate(() => document.documentElement.dataset.labelSize), '24');
      const at24 = await s.evaluate(firstLabelInk);
      assert.equal(at24.text, at12.text);
      const ratio = at24.ink / at12.ink;
      assert.ok(ratio > 1.6 && ratio < 2.4, `ink ${at12.ink} px at 12, ${at24.ink} px at 24`);
      await s.press('-');
      assert.equal(await s.evaluate(() => document.documentElement.dataset.labelSize), '20');
      await s.press('0');
      assert.equal(await s.evaluate(() => document.documentElement.dataset.labelSize), '12');
      assert.equal((await s.evaluate(firstLabelInk)).ink, at12.ink);
      // Nothing smaller than the written size.
      await s.press('-');
      assert.equal(await s.evaluate(() => document.documentElement.dataset.labelSize), '12');
    });

    test('Command+＋ and Command+0 on Apple\'s machines are the browser\'s zoom, as Ctrl+＋ elsewhere; Meta keys the system\'s', async () => {
      const labelSize = () => document.documentElement.dataset.labelSize;
      await s.reload();
      await startWith(s, 12);
      await focusDrawing(s);
      await s.press('Meta+=');
      assert.equal(await s.evaluate(labelSize), '12');
      await s.evaluate(() => {
        Object.defineProperty(Navigator.prototype, 'platform', { get: () => 'MacIntel', configurable: true });
      });
      await s.press('Meta+=');
      await s.press('Meta+0');
      assert.equal(await s.evaluate(labelSize), '12');
    });

    test('全体を表示 refitted to the label size: the construction smaller, every label inside the drawing', async () => {
      await s.reload();
      await startWith(s, 12);
      await focusDrawing(s);
      await s.press('End');
      await s.press('F');
      // The semicircles' green, left to right, and every ink's box.
      const extent = () => {
        const canvas = document.getElementById('picture');
        const { width, height } = canvas;
        const data = canvas.getContext('2d').getImageData(0, 0, width, height).data;
        let greenLeft = width, greenRight = -1, left = width, right = -1, top = height, bottom = -1;
        for (let y = 0; y < height; ++y) {
          for (let x = 0; x < width; ++x) {
            const i = (y * width + x) * 4;
            if (data[i + 1] > 200 && data[i] < 100 && data[i + 2] < 100) {
              greenLeft = Math.min(greenLeft, x);
              greenRight = Math.max(greenRight, x);
            }
            if (data[i] < 250 || data[i + 1] < 250 || data[i + 2] < 250) {
              left = Math.min(left, x);
              right = Math.max(right, x);
              top = Math.min(top, y);
              bottom = Math.max(bottom, y);
            }
          }
        }
        return { green: greenRight - greenLeft, left, right, top, bottom, width, height };
      };
      const at12 = await s.evaluate(extent);
      for (let i = 0; i < 4; ++i)
        await s.press('=');
      assert.equal(await s.evaluate(() => document.documentElement.dataset.labelSize), '32');
      const at32 = await s.evaluate(extent);
      assert.ok(at32.green < at12.green * 0.99, `the construction ${at12.green} px wide at 12, ${at32.green} px at 32`);
      assert.ok(at32.left > 0 && at32.top > 0 && at32.right < at32.width - 1 && at32.bottom < at32.height - 1,
                `ink at the drawing's edge: ${JSON.stringify(at32)}`);
      await s.press('0');
      await s.press('F');
    });

    test('announcements: each step\'s line, and with the true cycloid its largest deviation', async () => {
      await s.reload();
      await startWith(s, 12);
      await focusDrawing(s);
      const lines = await s.evaluate(() => Array.from(document.querySelectorAll('#procedure li')).map((li) => li.textContent));
      for (let step = 2; step <= 4; ++step) {
        await s.press('PageDown');
        await s.waitFor((line) => document.getElementById('announcement').textContent === `手順 ${line}`, lines[step - 1], 5000);
      }
      const figure = maxDeviation(12).toPrecision(3);
      await s.press('C');
      const expected = `本当のサイクロイドを重ねました。手順 ${lines[3]}。本当のサイクロイドとの最大のずれ ${figure} a`;
      await s.waitFor((text) => document.getElementById('announcement').textContent === text, expected, 5000);
      await s.press('Home');
      await s.waitFor((text) => document.getElementById('announcement').textContent === text,
                      `手順 ${lines[0]}。本当のサイクロイドとの最大のずれ ${figure} a`, 5000);
      // Each announcement is written a frame after the region is cleared
      // (so that the same words are said again): waited for.
      const announced = (pattern) => s.waitFor((source) => new RegExp(source).test(document.getElementById('announcement').textContent),
                                               pattern.source, 5000);
      await s.press('F');
      await announced(/^(全体を表示します|元の表示に戻します)。手順 \(1\)/);
      await s.press('L');
      await announced(/^ラベルを(間引いて|すべて)表示します。手順 \(1\)/);
      await s.press('=');
      await announced(/^文字の大きさ 16 ピクセル。手順 \(1\)/);
      assert.equal(await s.evaluate(() => document.getElementById('announcement').getAttribute('aria-live')), 'polite');
    });

    // What the live region held, change by change: the same words twice
    // are told twice only when the region is emptied between them.
    const recordAnnouncements = () => {
      window.announced = [];
      const region = document.getElementById('announcement');
      new MutationObserver(() => window.announced.push(region.textContent))
        .observe(region, { childList: true, characterData: true, subtree: true });
    };
    const announcedAfter = (s, count) => s.waitFor((count) => window.announced.filter(Boolean).length >= count &&
                                                     window.announced[window.announced.length - 1] !== '', count, 8000)
      .then(() => s.evaluate(() => window.announced));

    test('開始 twice: told twice, the region emptied between', async () => {
      await s.reload();
      await s.evaluate(recordAnnouncements);
      await startWith(s, 12);
      await announcedAfter(s, 1);
      await s.click('button', '開始');
      const line = await s.evaluate(() => document.querySelector('#procedure li').textContent);
      assert.deepEqual((await announcedAfter(s, 2)).slice(-3), [`手順 ${line}`, '', `手順 ${line}`]);
    });

    test('auto-play: each step it shows is told', async () => {
      await s.reload();
      await startWith(s, 12);
      await s.waitFor(() => document.getElementById('announcement').textContent !== '', undefined, 5000);
      await focusDrawing(s);
      await s.evaluate(recordAnnouncements);
      await s.press('P');
      const lines = await s.evaluate(() => Array.from(document.querySelectorAll('#procedure li')).map((li) => li.textContent));
      const told = await announcedAfter(s, 2);
      assert.deepEqual(told.filter(Boolean).slice(0, 2), [`手順 ${lines[1]}`, `手順 ${lines[2]}`]);
      await s.press('Escape');
    });

    // The slider is n's: its own keys move n, the step shown stays.
    test('the slider\'s keys: →/← one n, Home the smallest, End the largest, the step kept', async () => {
      await s.reload();
      await startWith(s, 12);
      await focusDrawing(s);
      await s.press('PageDown');
      await s.press('PageDown');
      await s.evaluate(() => document.getElementById('n-slider').focus());
      const shown = () => s.evaluate(() => [window.cycloidLesson.state().n, Number(document.documentElement.dataset.step),
                                            document.getElementById('n').value]);
      for (const [key, n] of [['ArrowRight', 13], ['ArrowLeft', 12], ['ArrowUp', 13], ['ArrowDown', 12], ['Home', 1],
                              ['End', 50]]) {
        await s.press(key);
        await s.waitFor((n) => window.cycloidLesson.state().n === n, n, 5000).catch(() => {});
        assert.deepEqual(await shown(), [n, 3, String(n)], key);
      }
    });

    test('the menu\'s arrows wrap: ↑ on the first entry goes to the last, ↓ on the last to the first', async () => {
      await s.reload();
      await startWith(s, 12);
      await openMenu(s);
      const entries = await s.evaluate(() => Array.from(document.querySelectorAll('#menu > button')).map((item) => item.textContent));
      const focused = () => s.evaluate(() => document.activeElement.textContent);
      await s.press('Home');
      assert.equal(await focused(), entries[0]);
      await s.press('ArrowUp');
      assert.equal(await focused(), entries[entries.length - 1]);
      await s.press('ArrowDown');
      assert.equal(await focused(), entries[0]);
      await s.press('Escape');
    });

    test('→ before the first 開始 does nothing; PageDown starts', async () => {
      await s.reload();
      await focusDrawing(s);
      await s.press('ArrowRight');
      assert.equal(await stepOf(s), 0);
      await s.press('PageDown');
      assert.equal(await stepOf(s), 1);
    });

    test('a key with Ctrl, Alt or Shift stops auto-play', async () => {
      for (const chord of ['Shift+P', 'Control+X', 'Alt+F']) {
        await s.reload();
        await startWith(s, 12);
        await focusDrawing(s);
        await s.press('P');
        assert.equal(await s.evaluate(() => window.cycloidLesson.state().autoPlaying), true);
        await s.press(chord);
        assert.equal(await s.evaluate(() => window.cycloidLesson.state().autoPlaying), false, chord);
      }
    });

    test('Space in the box for n pauses the rolling circle (and types nothing)', async () => {
      await s.reload();
      await startWith(s, 12);
      await focusDrawing(s);
      await s.press('R');
      assert.equal(await s.evaluate(() => window.cycloidLesson.state().rolling), true);
      await s.evaluate(() => document.getElementById('n').focus());
      await s.press(' ');
      assert.equal(await s.evaluate(() => window.cycloidLesson.state().rollingPaused), true);
      assert.equal(await s.evaluate(() => document.getElementById('n').value), '12');
      await s.press('Escape');
      assert.equal(await s.evaluate(() => window.cycloidLesson.state().rolling), false);
    });

    if (engine === 'chromium') {
      test('Ctrl+C outside the box for n copies the picture; in the box it is the box\'s', async () => {
        await s.reload();
        await startWith(s, 12);
        await s.evaluate(() => document.getElementById('n').focus());
        await s.press('Control+C');
        assert.equal(await s.evaluate(() => document.getElementById('status').textContent), '');
        await focusDrawing(s);
        await s.press('Control+C');
        await s.waitFor(() => document.getElementById('status').textContent === '画像をコピーしました', undefined, 10000);
        const size = await s.evaluate(() => [document.getElementById('picture').width, document.getElementById('picture').height]);
        assert.deepEqual(await s.clipboardImageSize(), size);
      });
    }

    if (engine === 'chromium') { // the others' drivers have no menu key
      test('the menu key opens the picture\'s menu from a button too, not in the box for n', async () => {
        await s.reload();
        await startWith(s, 12);
        await s.evaluate(() => document.getElementById('start').focus());
        await s.press('ContextMenu');
        await s.waitFor(menuOpen, undefined, 5000);
        await s.press('Escape');
        await s.waitFor(menuClosed, undefined, 5000);
        await s.evaluate(() => document.getElementById('n').focus());
        await s.press('ContextMenu');
        assert.equal(await s.evaluate(menuOpen), false);
      });
    }
  });
}
