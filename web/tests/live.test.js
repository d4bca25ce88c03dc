'use strict';
// n live, the lesson as a link, 収束の様子 and なぜ？, in every engine family
// (LESSON_ENGINES picks some): the picture after the slider or ↑/↓ pixel for
// pixel the one 開始 at that n gives with the same steps; fragments good,
// partial and bad, loaded and reloaded; リンクをコピー; the plot's points
// against a deviation worked out here from the curve itself; the
// explanation following the step.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { selectedEngines, openIn } = require('./engines');
const { canvasDigest } = require('./pixels');
const { maxDeviation } = require('./curve');

const stepOf = (s) => s.evaluate(() => Number(document.documentElement.dataset.step));
const boxN = (s) => s.evaluate(() => document.getElementById('n').value);
const sliderN = (s) => s.evaluate(() => document.getElementById('n-slider').value);
const statusText = (s) => s.evaluate(() => document.getElementById('status').textContent);
const state = (s) => s.evaluate(() => {
  const st = window.cycloidLesson.state();
  return { step: st.step, n: st.n, cycloid: st.trueCycloid, labels: st.labelSize, thin: st.labelsThinned,
           whole: st.wholeView };
});

// The slider moved as a user moves it: its value set, its input event sent.
const slideTo = (s, n) => s.evaluate((n) => {
  const slider = document.getElementById('n-slider');
  slider.value = String(n);
  slider.dispatchEvent(new Event('input', { bubbles: true }));
}, n);

async function startAt(s, n, steps) {
  await s.fillBox(String(n));
  await s.click('button', '開始');
  for (let i = 1; i < steps; ++i)
    await s.click('button', '次');
  assert.equal(await stepOf(s), steps);
}

// The address's fragment once it says what is expected (the page writes it
// at its next animation frame), or after a while as it then stands.
const addressWhenWritten = async (s, expected) => {
  await s.waitFor((want) => location.hash === want, expected, 5000).catch(() => {});
  return s.evaluate(() => location.hash);
};

// The address's fragment set (after the page has written what it had
// waiting, at the next animation frame), then the page reloaded with it.
async function openWith(s, fragment) {
  await s.evaluate((fragment) => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
    history.replaceState(null, '', `${location.pathname}${fragment}`);
    resolve(true);
  }))), fragment);
  await s.reload({ keepAddress: true });
}

// The plot's dots (centres, logical pixels) by colour, and its texts.
const plotDots = () => {
  const { ops, texts } = window.cycloidLesson.plotRecorded();
  const codes = window.cycloidLesson.recorded().opCodes;
  const lengths = { [codes.Clear]: 1, [codes.PenColor]: 4, [codes.PenWidth]: 2, [codes.Dot]: 5, [codes.Text]: 6 };
  const dots = [];
  let colour = '0,0,0';
  for (let i = 0; i < ops.length;) {
    if (ops[i] === codes.PenColor)
      colour = ops.slice(i + 1, i + 4).join(',');
    if (ops[i] === codes.Dot)
      dots.push({ colour, x: (ops[i + 1] + ops[i + 3]) / 2, y: (ops[i + 2] + ops[i + 4]) / 2 });
    i += ops[i] === codes.Polyline ? 2 + 2 * ops[i + 1] : lengths[ops[i]];
  }
  return { dots, texts };
};

// What なぜ？ names in the picture, as recorded for the canvas: the light
// grey line (its ends, logical pixels) and the labels Q0 ... in the order
// drawn; the lowest point of the lime radii and the outermost points of
// the lime arcs; the canvas's pixel a few pixels in from the line's left end.
const whyNames = (s) => s.evaluate(() => {
  const { ops, texts, opCodes: codes, ratio } = window.cycloidLesson.recorded();
  const lengths = { [codes.Clear]: 1, [codes.PenColor]: 4, [codes.PenWidth]: 2, [codes.Dot]: 5, [codes.Text]: 6 };
  let colour = '0,0,0';
  let ground = null;
  let lowest = -Infinity, leftmost = Infinity, rightmost = -Infinity;
  const names = [];
  for (let i = 0; i < ops.length;) {
    if (ops[i] === codes.PenColor)
      colour = ops.slice(i + 1, i + 4).join(',');
    if (ops[i] === codes.Polyline) {
      const points = [];
      for (let j = 0; j < ops[i + 1]; ++j)
        points.push([ops[i + 2 + 2 * j], ops[i + 3 + 2 * j]]);
      if (colour === '185,185,185')
        ground = { x1: points[0][0], y1: points[0][1], x2: points.at(-1)[0], y2: points.at(-1)[1] };
      if (colour === '0,255,0')
        for (const [x, y] of points) {
          lowest = Math.max(lowest, y);
          leftmost = Math.min(leftmost, x);
          rightmost = Math.max(rightmost, x);
        }
    }
    if (ops[i] === codes.Text && /^Q[0-9]+$/.test(texts[ops[i + 5]]))
      names.push(texts[ops[i + 5]]);
    i += ops[i] === codes.Polyline ? 2 + 2 * ops[i + 1] : lengths[ops[i]];
  }
  let groundPixel = null;
  if (ground) {
    const canvas = document.getElementById('picture');
    const d = canvas.getContext('2d').getImageData(Math.floor((ground.x1 + 3.5) * ratio), Math.floor((ground.y1 + 0.5) * ratio), 1, 1).data;
    groundPixel = `${d[0]},${d[1]},${d[2]}`;
  }
  return { ground, names, lowest, leftmost, rightmost, groundPixel };
});

for (const engine of selectedEngines()) {
  describe(`${engine}: n live, links, the error against n, why`, () => {
    let s;
    before(async () => { s = await openIn(engine, { width: 1366, height: 768 }); });
    after(async () => { if (s) await s.close(); });

    test('the slider before 開始 sets only the box; after it, the same step at the new n, pixel for pixel', async () => {
      await openWith(s, '');
      await slideTo(s, 9);
      assert.equal(await boxN(s), '9');
      assert.equal(await stepOf(s), 0);
      for (const [from, to, steps] of [[6, 20, 4], [12, 3, 2], [20, 50, 5]]) {
        await startAt(s, from, steps);
        await slideTo(s, to);
        assert.equal(await stepOf(s), steps);
        assert.equal(await boxN(s), String(to));
        const live = await canvasDigest(s);
        await startAt(s, from === 6 ? 7 : 6, 1); // another picture in between
        await startAt(s, to, steps);
        assert.equal(await canvasDigest(s), live, `n ${from} → ${to} at step ${steps}`);
      }
    });

    test('the slider and the box for n: named and described with the range of n, the box limited, as the core\'s view says', async () => {
      const shown = await s.evaluate(() => {
        const box = document.getElementById('n');
        const slider = document.getElementById('n-slider');
        return { slider: slider.getAttribute('aria-label'), min: slider.min, max: slider.max, maxLength: box.maxLength,
                 hint: document.getElementById(box.getAttribute('aria-describedby')).textContent };
      });
      assert.deepEqual(shown, { slider: 'ｎ をスライダーで変える（1 から 50）', min: '1', max: '50', maxLength: 64,
                                hint: '1 から 50 までの整数' });
    });

    test('the slider follows a typed n; a text it has no n for leaves it at the n drawn, and a refused 開始 there', async () => {
      const rows = [
        // typed, the slider then and after Enter (開始 from the box), the n drawn after
        ['20', '20', 20],
        ['57', '12', 12],
        ['0', '12', 12],
        ['abc', '12', 12],
        // An n the core does not read (a full-width space before it): as 'abc'.
        ['\u30007', '12', 12],
      ];
      for (const [typed, slider, drawn] of rows) {
        await openWith(s, '');
        await startAt(s, 12, 2);
        await s.fillBox(typed);
        assert.equal(await sliderN(s), slider, `${typed} typed`);
        await s.press('Enter');
        if (drawn !== Number(typed)) {
          await s.waitFor(() => document.getElementById('report').open, undefined, 5000);
          assert.equal(await sliderN(s), slider, `${typed}: the report open`);
          await s.click('button', 'OK');
          await s.waitFor(() => !document.getElementById('report').open, undefined, 5000);
        }
        assert.equal(await sliderN(s), slider, `${typed} after 開始`);
        assert.equal((await state(s)).n, drawn, typed);
      }
      // A text put into the box by a script (no input event), the slider at
      // 5 from the typing before it, then refused: the slider at the n drawn.
      await s.fillBox('5');
      assert.equal(await sliderN(s), '5');
      await s.evaluate(() => { document.getElementById('n').value = '57'; });
      await s.press('Enter');
      await s.waitFor(() => document.getElementById('report').open, undefined, 5000);
      assert.equal(await sliderN(s), '12');
      await s.click('button', 'OK');
      await s.waitFor(() => !document.getElementById('report').open, undefined, 5000);
    });

    test('a drag faster than the drawing: a frame draws its first n, then the last n shows, as 開始 at it', async () => {
      // A checksum of the picture's pixels, taken at once (no await between
      // the slider's events and the look at the canvas).
      const pictureSum = () => {
        const canvas = document.getElementById('picture');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let sum = 0;
        for (let i = 0; i < data.length; ++i)
          sum = (sum * 31 + data[i]) % 1000000007;
        return sum;
      };
      await startAt(s, 20, 5);
      const first = await s.evaluate(pictureSum);
      await startAt(s, 37, 5);
      const last = await canvasDigest(s);
      await startAt(s, 12, 5);
      const during = await s.evaluate(() => {
        const slider = document.getElementById('n-slider');
        for (let n = 20; n <= 37; ++n) {
          slider.value = String(n);
          slider.dispatchEvent(new Event('input', { bubbles: true }));
        }
        const canvas = document.getElementById('picture');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let sum = 0;
        for (let i = 0; i < data.length; ++i)
          sum = (sum * 31 + data[i]) % 1000000007;
        return sum;
      });
      assert.equal(during, first, 'within the frame only its first value is drawn');
      await s.waitFor(() => document.getElementById('n').value === '37');
      assert.equal(await canvasDigest(s), last);
      assert.equal(await sliderN(s), '37');
      assert.equal(await stepOf(s), 5);
      // A command given while a value waits comes after it.
      const started = await s.evaluate(() => {
        const slider = document.getElementById('n-slider');
        for (const n of [40, 41]) {
          slider.value = String(n);
          slider.dispatchEvent(new Event('input', { bubbles: true }));
        }
        document.getElementById('start').click();
        const now = window.cycloidLesson.state();
        return [now.n, now.step];
      });
      assert.deepEqual(started, [41, 1]);
      assert.equal(await boxN(s), '41');
    });

    test('↑/↓ in the box: n one up or down, the same step drawn as 開始 would', async () => {
      await startAt(s, 6, 4);
      await s.evaluate(() => document.getElementById('n').focus());
      await s.press('ArrowUp');
      await s.press('ArrowUp');
      assert.equal(await boxN(s), '8');
      assert.equal(await sliderN(s), '8');
      assert.equal(await stepOf(s), 4);
      const up = await canvasDigest(s);
      await s.press('ArrowDown');
      assert.equal(await boxN(s), '7');
      const down = await canvasDigest(s);
      await startAt(s, 8, 4);
      assert.equal(await canvasDigest(s), up);
      await startAt(s, 7, 4);
      assert.equal(await canvasDigest(s), down);
    });

    test('a fragment opens the lesson as it says, and a reload keeps it; a bad one opens at the start with a note', async () => {
      const rows = [
        // fragment, step, n, true cycloid, label size, thinned, whole view, the note holds (empty: none)
        ['#n=6&step=4&cycloid=1', 4, 6, true, 12, false, false, ''],
        ['#n=6&step=4&cycloid=1&labels=20&thin=1&whole=1', 4, 6, true, 20, true, true, ''],
        ['#n=30', 1, 30, false, 12, false, false, ''],
        ['#step=5&n=3', 5, 3, false, 12, false, false, ''],
        ['#cycloid=1', 0, 0, true, 12, false, false, ''],
        ['#n=60&step=2', 0, 0, false, 12, false, false, 'n'],
        ['#step=3', 0, 0, false, 12, false, false, 'step'],
        ['#n=6&step=9', 0, 0, false, 12, false, false, 'step'],
        ['#n=6&colour=red', 0, 0, false, 12, false, false, 'colour'],
        ['#n=6&n=7', 0, 0, false, 12, false, false, 'n'],
        ['#labels=13', 0, 0, false, 12, false, false, 'labels'],
        ['#%E3%81%82', 0, 0, false, 12, false, false, 'あ'],
      ];
      for (const [fragment, step, n, cycloid, labels, thin, whole, note] of rows) {
        await openWith(s, fragment);
        const expected = { step, n, cycloid, labels, thin, whole };
        assert.deepEqual(await state(s), expected, fragment);
        const said = await statusText(s);
        if (note) {
          assert.ok(said.includes(note) && /[ぁ-んァ-ヶ一-龠]/.test(said), `${fragment}: "${said}"`);
          assert.equal(await s.evaluate(() => document.getElementById('report').open), false);
        } else {
          assert.equal(said, '', fragment);
        }
        if (step)
          assert.equal(await boxN(s), String(n), fragment);
        const picture = step ? await canvasDigest(s) : null;
        const kept = await s.evaluate(() => location.hash);
        await s.reload({ keepAddress: true });
        assert.deepEqual(await state(s), expected, `${fragment} reloaded`);
        assert.equal(await s.evaluate(() => location.hash), kept);
        if (step)
          assert.equal(await canvasDigest(s), picture, `${fragment} reloaded`);
        if (note)
          assert.equal(kept, '', `${fragment}: the address then says the lesson's start`);
      }
    });

    test('a hostile fragment: the note quotes it with what would not show made visible, and cut when long', async () => {
      const rows = [
        // fragment, the whole note
        ['#n=6&%E2%80%AEabc', 'リンクの「\\u202Eabc」はわかりません。最初から始めます'],
        ['#n=%E2%81%A71%E2%81%A9', 'リンクの「n=\\u20671\\u2069」は使えません（n は 1 から 50 まで）。最初から始めます'],
        ['#n=1%012', 'リンクの「n=1␁2」は使えません（n は 1 から 50 まで）。最初から始めます'],
        [`#${'x'.repeat(100000)}`, `リンクの「${'x'.repeat(64)}…」はわかりません。最初から始めます`],
        [`#n=${'%E2%80%AE'.repeat(1000)}`, `リンクの「n=${'\\u202E'.repeat(10)}…」は使えません（n は 1 から 50 まで）。最初から始めます`],
      ];
      for (const [fragment, note] of rows) {
        await openWith(s, fragment);
        assert.deepEqual(await state(s), { step: 0, n: 0, cycloid: false, labels: 12, thin: false, whole: false });
        const said = await statusText(s);
        assert.equal(said, note, fragment.slice(0, 80));
        assert.doesNotMatch(said, /[\u0000-\u001f\u202a-\u202e\u2066-\u2069]/u, fragment.slice(0, 80));
      }
    });

    test('a fragment typed into the address bar opens the lesson as it says, without a reload; a bad one at the start with a note', async () => {
      // What the lesson shows opened afresh with each fragment, to compare against.
      const rows = [
        // fragment, step, n, true cycloid, label size, thinned, whole view, the note holds (empty: none)
        ['#n=6&step=4&cycloid=1', 4, 6, true, 12, false, false, ''],
        ['#n=30&labels=20&whole=1', 1, 30, false, 20, false, true, ''],
        ['#cycloid=1', 0, 0, true, 12, false, false, ''],
        ['#n=60&step=2', 0, 0, false, 12, false, false, 'n'],
        ['#n=6&colour=red', 0, 0, false, 12, false, false, 'colour'],
      ];
      const typed = (fragment) => s.evaluate((fragment) => { location.hash = fragment; }, fragment);
      for (const [fragment, step, n, cycloid, labels, thin, whole, note] of rows) {
        await openWith(s, fragment);
        const fresh = step ? await canvasDigest(s) : null;
        // Another lesson under way (n = 12 at step 2, the plot shown), then the fragment typed.
        await openWith(s, '');
        await startAt(s, 12, 2);
        await s.evaluate(() => document.getElementById('picture').focus());
        await s.press('G');
        await s.evaluate(() => {
          window.notReloaded = true;
          document.getElementById('status').textContent = '';
        });
        await typed(fragment);
        const expected = { step, n, cycloid, labels, thin, whole };
        await s.waitFor((want) => {
          const st = window.cycloidLesson.state();
          return st.step === want.step && st.n === want.n && st.trueCycloid === want.cycloid;
        }, expected, 10000);
        assert.equal(await s.evaluate(() => window.notReloaded === true), true, `${fragment}: the page was reloaded`);
        assert.deepEqual(await state(s), expected, fragment);
        // Opened afresh: the plot the lesson before showed is gone with it.
        assert.equal(await s.evaluate(() => document.getElementById('convergence').hidden), true, fragment);
        if (note) {
          await s.waitFor(() => document.getElementById('status').textContent !== '', undefined, 5000);
          const said = await statusText(s);
          assert.ok(said.includes(note) && /[ぁ-んァ-ヶ一-龠]/.test(said), `${fragment}: "${said}"`);
          assert.equal(await s.evaluate(() => document.getElementById('report').open), false);
          assert.equal(await s.evaluate(() => location.hash), '', `${fragment}: the address then says the lesson's start`);
        } else {
          assert.equal(await statusText(s), '', fragment);
        }
        if (step) {
          assert.equal(await boxN(s), String(n), fragment);
          assert.equal(await canvasDigest(s), fresh, `${fragment}: the picture as a fresh page draws it`);
        } else {
          assert.equal(await boxN(s), '12', fragment);
          // Nothing drawn: the picture of n = 12 at step 2 is gone.
          const inked = await s.evaluate(() => {
            const canvas = document.getElementById('picture');
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            for (let i = 0; i < data.length; i += 4)
              if (data[i + 3] !== 0 && (data[i] < 250 || data[i + 1] < 250 || data[i + 2] < 250))
                return true;
            return false;
          });
          assert.equal(inked, false, `${fragment}: the picture before is still drawn`);
        }
      }
    });

    test('the fragment follows the lesson without new history entries', async () => {
      await openWith(s, '');
      const length = await s.evaluate(() => history.length);
      await startAt(s, 6, 3);
      assert.equal(await addressWhenWritten(s, '#n=6&step=3'), '#n=6&step=3');
      await s.evaluate(() => document.getElementById('picture').focus());
      await s.press('C');
      await slideTo(s, 10);
      assert.equal(await addressWhenWritten(s, '#n=10&step=3&cycloid=1'), '#n=10&step=3&cycloid=1');
      assert.equal(await s.evaluate(() => history.length), length);
    });

    test('a step taken in the frame the page is left in is in the address it is come back to',
         { skip: engine !== 'chromium' && 'leaving and coming back is driven in Chromium' }, async () => {
      await openWith(s, '');
      await startAt(s, 6, 2);
      assert.equal(await addressWhenWritten(s, '#n=6&step=2'), '#n=6&step=2');
      // No animation frame comes between 次 and leaving: the address waiting
      // for one is written as the page goes.
      await s.evaluate(() => {
        window.heldFrames = [window.requestAnimationFrame, window.cancelAnimationFrame];
        window.requestAnimationFrame = () => 1;
        window.cancelAnimationFrame = () => {};
        document.getElementById('next').click();
      });
      assert.equal(await s.evaluate(() => location.hash), '#n=6&step=2');
      await s.leaveAndReturn();
      await s.evaluate(() => {
        if (window.heldFrames) // the same page kept while away
          [window.requestAnimationFrame, window.cancelAnimationFrame] = window.heldFrames;
      });
      assert.equal(await s.evaluate(() => location.hash), '#n=6&step=3');
      assert.equal(await stepOf(s), 3);
    });

    test('リンクをコピー puts the address with its fragment on the clipboard, or says why not', async () => {
      await openWith(s, '#n=6&step=2');
      await s.evaluate(() => {
        window.copiedLink = null;
        navigator.clipboard.writeText = async (text) => { window.copiedLink = text; };
      });
      await s.evaluate(() => window.cycloidLesson.commands()); // the table is there
      await s.click('img', '作図', { button: 'right', x: 40, y: 40 });
      await s.click('menuitem', 'リンクをコピー');
      await s.waitFor(() => window.copiedLink !== null, undefined, 5000);
      const [copied, href] = await s.evaluate(() => [window.copiedLink, location.href]);
      assert.equal(copied, href);
      assert.ok(copied.endsWith('#n=6&step=2'), copied);
      assert.equal(await statusText(s), 'リンクをコピーしました');
      // 次 and リンクをコピー in one go, before any animation frame: the link copied says step 3.
      await s.click('img', '作図', { button: 'right', x: 40, y: 40 });
      await s.evaluate(() => {
        window.copiedLink = null;
        document.getElementById('next').click();
        Array.from(document.querySelectorAll('[role="menuitem"]')).find((item) => item.textContent.includes('リンクをコピー')).click();
      });
      await s.waitFor(() => window.copiedLink !== null, undefined, 5000);
      assert.ok((await s.evaluate(() => window.copiedLink)).endsWith('#n=6&step=3'), await s.evaluate(() => window.copiedLink));
      await s.evaluate(() => {
        navigator.clipboard.writeText = async () => { throw new DOMException('denied', 'NotAllowedError'); };
      });
      await s.click('img', '作図', { button: 'right', x: 40, y: 40 });
      await s.click('menuitem', 'リンクをコピー');
      await s.waitFor(() => document.getElementById('status').textContent.includes('できませんでした'), undefined, 5000);
    });

    test('G shown while the slider moves: the plot at each n pixel for pixel as drawn afresh at that n', async () => {
      const plotDigest = () => canvasDigest(s, 'convergence');
      const afresh = async (n) => {
        await openWith(s, `#n=${n}&step=5`);
        await s.evaluate(() => document.getElementById('picture').focus());
        await s.press('G');
        return plotDigest();
      };
      const expected = { 37: await afresh(37), 3: await afresh(3) };
      await openWith(s, '#n=20&step=5');
      await s.evaluate(() => document.getElementById('picture').focus());
      await s.press('G');
      const at20 = await plotDigest();
      for (const n of [37, 3]) {
        await slideTo(s, n);
        await s.waitFor((n) => document.getElementById('n').value === String(n), n);
        assert.equal(await plotDigest(), expected[n], `slid to ${n}`);
      }
      assert.notEqual(expected[37], at20);
      await s.press('G');
    });

    test('G: the plot\'s points are the deviations worked out from the curve; the mark follows n', async () => {
      await openWith(s, '#n=6&step=5');
      await s.evaluate(() => document.getElementById('picture').focus());
      assert.equal(await s.evaluate(() => document.getElementById('convergence').hidden), true);
      await s.press('G');
      assert.equal(await s.evaluate(() => document.getElementById('convergence').hidden), false);
      const { dots, texts } = await s.evaluate(plotDots);
      const blue = dots.filter((dot) => dot.colour === '0,0,255');
      const red = dots.filter((dot) => dot.colour === '255,0,0');
      assert.equal(blue.length, 50);
      assert.equal(red.length, 1);
      // n on a log scale across the width, the deviation's decades up the
      // height (four over 1.2 units of 1.6 for the width).
      const scale = (blue[49].x - blue[0].x) / 1.6;
      const perDecade = (scale * 1.2) / 4;
      for (const n of [2, 3, 6, 12, 25, 50]) {
        const expectedX = blue[0].x + (scale * 1.6 * Math.log(n)) / Math.log(50);
        assert.ok(Math.abs(blue[n - 1].x - expectedX) <= 1.5, `n = ${n}: x`);
        const drawn = -(blue[n - 1].y - blue[0].y) / perDecade;
        const computed = Math.log10(maxDeviation(n) / maxDeviation(1));
        assert.ok(Math.abs(drawn - computed) < 0.03, `n = ${n}: ${drawn} against ${computed} decades`);
      }
      assert.deepEqual([red[0].x, red[0].y], [blue[5].x, blue[5].y]);
      assert.ok(texts.some((t) => t.startsWith('ｎ＝6：')), texts.join(' | '));
      await slideTo(s, 20);
      const moved = await s.evaluate(plotDots);
      const mark = moved.dots.filter((dot) => dot.colour === '255,0,0');
      const point20 = moved.dots.filter((dot) => dot.colour === '0,0,255')[19];
      assert.deepEqual([mark[0].x, mark[0].y], [point20.x, point20.y]);
      assert.ok(moved.texts.some((t) => t.startsWith('ｎ＝20：')));
      // The mark is on the canvas: red pixels around it.
      const reds = await s.evaluate(([x, y]) => {
        const canvas = document.getElementById('convergence');
        const r = canvas.width / canvas.getBoundingClientRect().width;
        const data = canvas.getContext('2d').getImageData(Math.round((x - 4) * r), Math.round((y - 4) * r), Math.round(9 * r), Math.round(9 * r)).data;
        let count = 0;
        for (let i = 0; i < data.length; i += 4)
          count += data[i] > 200 && data[i + 1] < 80 && data[i + 2] < 80;
        return count;
      }, [point20.x, point20.y]);
      assert.ok(reds > 20, `${reds} red pixels at the mark`);
      await s.evaluate(() => document.getElementById('picture').focus());
      await s.press('G');
      assert.equal(await s.evaluate(() => document.getElementById('convergence').hidden), true);
    });

    test('W: the explanation of the step shown beside the procedure, changing with the step', async () => {
      await openWith(s, '#n=6&step=4');
      assert.equal(await s.evaluate(() => document.getElementById('why').hidden), true);
      const plain = await whyNames(s);
      await s.evaluate(() => document.getElementById('picture').focus());
      await s.press('W');
      // The statements as shown, whole, line by line.
      const shown = () => s.evaluate(() => Array.from(document.getElementById('why').children, (line) => line.textContent).join('\n'));
      assert.equal(await shown(), [
        'なぜ？ (4)',
        '中心 x[k]，半径 a の円は，θ = kπ/n だけ転がったときの円そのものです。',
        '交点 Q[k] は，P[k] を水平に aθ（k ≥ n では左へ a(2π − θ)）ずらした点で，',
        '出発点（x[0] の真下の地面）から測ると',
        '　x = a(θ − sin θ)，y = a(1 − cos θ)',
        'つまり Q[k] は本当のサイクロイドの上にちょうどのっています。',
        '円と水平線の交点はふつう 2 つあり，使うのは P[k] のある側（k < n では中心の左，k > n では中心の右）の点です。もう一方はサイクロイドの上にありません。',
        'k = 0, n, 2n では水平線が円に接していて，交点は 1 つだけです。',
      ].join('\n'));
      // The picture names what it speaks of: the ground, a light line under
      // the steps, level with the semicircles' lowest points P0 and P12 (the
      // ends of their first radii), reaching their outer ends; Q0 ... Q12.
      const named = await whyNames(s);
      assert.deepEqual([plain.ground, plain.names], [null, []]);
      assert.ok(named.ground, 'no ground line');
      assert.equal(named.ground.y1, named.ground.y2);
      assert.equal(named.ground.y1, named.lowest);
      assert.ok(named.ground.x1 < named.leftmost + 2 && named.ground.x2 > named.rightmost - 2, JSON.stringify(named));
      assert.deepEqual(named.names, Array.from({ length: 13 }, (_, k) => `Q${k}`));
      assert.equal(named.groundPixel, '185,185,185');
      await s.press('PageDown');
      const five = await shown();
      // The figure it gives for this n, against the deviation worked out here.
      const figure = Number(/最大のずれは ([0-9.]+) a です。$/.exec(five)[1]);
      assert.ok(Math.abs(figure - maxDeviation(6)) / maxDeviation(6) < 0.01, `${figure}`);
      assert.equal(five, [
        'なぜ？ (5)',
        '赤い折れ線は，サイクロイドの上の点 Q[0], …, Q[2n] を結んだもの（内接する折れ線）です。',
        '点と点のあいだでは，線分は曲線より少し下（地面の側）を通ります。',
        'Q[k] の間隔は頂上 Q[n] の近くでいちばん広く，ずれがいちばん大きいのも Q[n] の両隣の線分です。',
        '頂上の近くで曲線は半径 4a の円にほぼ重なり，その線分の長さはおよそ 2πa/n なので，',
        'ずれの大きさはおよそ (2πa/n)²/(8·4a) = π²a/(8n²)（n ≥ 6 で 2% 以内）：n を 2 倍にするとずれはほぼ 1/4 になります。',
        'だから収束の様子の両対数のグラフでは，n が大きいところで点が傾き −2 の直線に並びます。',
        'ｎ＝6 では最大のずれは 0.0338 a です。',
      ].join('\n'));
      // Beside the procedure at this size.
      const [procedure, box] = await s.evaluate(() => [document.getElementById('procedure').getBoundingClientRect().toJSON(),
        document.getElementById('why').getBoundingClientRect().toJSON()]);
      assert.ok(box.left >= procedure.right - 1 && Math.abs(box.top - procedure.top) < 2, JSON.stringify([procedure, box]));
      await s.press('W');
      assert.equal(await s.evaluate(() => document.getElementById('why').hidden), true);
    });

    test('W and G are in the link: the address keeps why=1 and plot=1, a reload shows both again', async () => {
      const shown = () => s.evaluate(() => [document.getElementById('why').hidden, document.getElementById('convergence').hidden]);
      await openWith(s, '');
      await startAt(s, 6, 2);
      await s.evaluate(() => document.getElementById('picture').focus());
      await s.press('W');
      assert.equal(await addressWhenWritten(s, '#n=6&step=2&why=1'), '#n=6&step=2&why=1');
      await s.press('G');
      assert.equal(await addressWhenWritten(s, '#n=6&step=2&why=1&plot=1'), '#n=6&step=2&why=1&plot=1');
      await s.reload({ keepAddress: true });
      assert.deepEqual(await shown(), [false, false]);
      assert.equal(await statusText(s), '');
      const why = await s.evaluate(() => document.getElementById('why').innerText);
      assert.ok(why.startsWith('なぜ？ (2)'), why);
      await openWith(s, '#plot=1');
      assert.deepEqual(await shown(), [true, false]);
      assert.equal(await statusText(s), '');
    });

    test('a small drawing thins its labels by itself: the link leaves that out, a choice made is kept', async () => {
      await openWith(s, '');
      await s.setViewport(844, 390); // a phone held sideways: the drawing too short for every label
      try {
        await startAt(s, 12, 2);
        assert.equal((await state(s)).thin, true);
        assert.equal(await addressWhenWritten(s, '#n=12&step=2'), '#n=12&step=2');
        await s.evaluate(() => document.getElementById('picture').focus());
        await s.press('L');
        await s.press('L');
        assert.equal((await state(s)).thin, true);
        assert.equal(await addressWhenWritten(s, '#n=12&step=2&thin=1'), '#n=12&step=2&thin=1');
      } finally {
        await s.setViewport(1366, 768);
      }
    });

    test('a fragment typed in the same moment as a command opens as it says, not written over', async () => {
      await openWith(s, '');
      await startAt(s, 12, 2);
      // 次, and the fragment typed as the page's next animation frame comes,
      // before the page writes its address at it (and before its hashchange).
      await s.evaluate(() => {
        requestAnimationFrame(() => { location.hash = '#n=7&step=4'; });
        document.getElementById('next').click();
      });
      await s.waitFor(() => window.cycloidLesson.state().n === 7, undefined, 5000).catch(() => {});
      assert.deepEqual([(await state(s)).n, await stepOf(s)], [7, 4]);
      assert.equal(await addressWhenWritten(s, '#n=7&step=4'), '#n=7&step=4');
      assert.equal(await boxN(s), '7');
    });
  });
}
