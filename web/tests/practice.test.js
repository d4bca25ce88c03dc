'use strict';
// 練習 in the page, in each engine: the same placements by the mouse, by
// touch (the engine's own touch input) and by the keyboard's cross-hair
// give the same judgements (the 判定 region's text) and the same final
// picture (the canvas read back), through a whole practice at n = 6 to its
// summary. The points asked are read from the 課題 region, their places
// worked out here from the construction's definition (geometry.js), not
// from the program.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { selectedEngines, openIn } = require('./engines');
const { openLesson } = require('./browser');
const { construction, writtenMapping, namedPoint } = require('./geometry');

const N = 6;
// One arrow key moves the cross-hair this far (in units of a), ten with Shift.
const Step = 0.05;
// The drawing is sized so that the mapping as written has 140 pixels to a:
// a keyboard step is then 7 whole pixels, and the three ways can place at
// the very same points.
const Scale = 140;
const Width = 1400;

// Where a point named "x[k]", "P[k]" or "Q[k]" lies, and its mistakes a
// learner makes: another division, the other semicircle, the other
// intersection of the circle around x[k] with the horizontal through P[k].
function place(name) {
  const k = Number(/\d+/.exec(name)[0]);
  const c = construction(N);
  const theta = c.theta[k];
  const right = namedPoint(N, name);
  switch (name[0]) {
  case 'x': return { right, mistake: [c.x[k + 1], 0] };
  case 'P': return { right, mistake: [(k <= N ? Math.PI : -Math.PI) + Math.cos(theta), Math.sin(theta)] };
  default: return { right, mistake: [c.x[k] - Math.cos(theta), Math.sin(theta)] };
  }
}
// A point on the keyboard's grid, nearest to a world point: [steps x, steps y].
const onGrid = ([x, y]) => [Math.round(x / Step), Math.round(y / Step)];

const region = (name) => {
  const element = Array.from(document.querySelectorAll('[role="status"]')).find((e) => e.getAttribute('aria-label') === name);
  return element ? element.textContent : null;
};
const stepShown = () => Number(document.documentElement.dataset.step);
const pictureDigest = async () => {
  const element = document.getElementById('picture');
  const data = element.getContext('2d').getImageData(0, 0, element.width, element.height).data;
  const hash = await crypto.subtle.digest('SHA-256', data);
  return `${element.width}x${element.height}:${Array.from(new Uint8Array(hash), (b) => b.toString(16).padStart(2, '0')).join('')}`;
};
const drawingBox = () => {
  const box = document.getElementById('drawing').getBoundingClientRect();
  return { width: box.width, height: box.height, innerHeight };
};

for (const engine of selectedEngines()) {
  describe(`練習 in ${engine}`, () => {
    let lesson;
    let mapping;
    // What each way of placing gave: the judgements, the summary without its
    // time, the final picture.
    const outcomes = {};

    before(async () => {
      lesson = await openIn(engine, { width: Width, height: 820 });
      // 練習 from the picture's menu, checked from then on.
      await lesson.click('img', '作図', { button: 'right', x: 30, y: 30 });
      await lesson.click('menuitemcheckbox', '練習');
      assert.equal((await lesson.evaluate(() => window.cycloidLesson.state())).checked.practice, true);
      await lesson.fillBox(String(N));
      await lesson.click('button', '開始');
      // The practice's line shown: the drawing made as high as 4 x 140 pixels.
      const box = await lesson.evaluate(drawingBox);
      await lesson.setViewport(Width, box.innerHeight + 4 * Scale - Math.floor(box.height));
      const sized = await lesson.evaluate(drawingBox);
      mapping = writtenMapping(sized.width, sized.height);
      assert.equal(mapping.scale, Scale);
      assert.equal((await lesson.evaluate(() => window.cycloidLesson.state())).fittedView, false,
                   'the construction drawn at its written mapping');
    });
    after(async () => { await lesson?.close(); });

    // A whole practice, each point placed by `put(steps)` at a grid point
    // (steps of the keyboard's cross-hair from the origin); the first point
    // of each step first placed where the classic mistake lies. Returns the
    // judgements in order, or null where the way is not to be had.
    async function practise(put, next) {
      await lesson.click('button', '開始');
      assert.equal(await lesson.evaluate(stepShown), 1);
      const judgements = [];
      const placed = new Set();
      for (let step = 1; step <= 5; ++step) {
        for (let first = true; ; first = false) {
          const asked = /([xPQ]\[\d+\])/g[Symbol.match](await lesson.evaluate(region, '課題')) || [];
          if (step === 3 || step === 5) {
            assert.deepEqual(asked, [], `step ${step} names no point`);
            break;
          }
          if (!asked.length)
            break; // the step's points are placed
          assert.equal(asked.length, 1, 'the task names one point');
          assert.ok(!placed.has(asked[0]), `${asked[0]} asked again after it was placed right`);
          placed.add(asked[0]);
          const spot = place(asked[0]);
          if (first) {
            if (!(await put(onGrid(spot.mistake))))
              return null;
            judgements.push(`${asked[0]}: ${await lesson.evaluate(region, '判定')}`);
          }
          if (!(await put(onGrid(spot.right))))
            return null;
          judgements.push(`${asked[0]}: ${await lesson.evaluate(region, '判定')}`);
        }
        if (step < 5)
          await next();
        else
          break;
      }
      return judgements;
    }

    // The pixel of a grid point, from the drawing's top left.
    const pixelOf = ([sx, sy]) => [mapping.originX + sx * Step * Scale, mapping.originY - sy * Step * Scale]
      .map((v) => Math.round(v));

    const Ways = {
      mouse: {
        put: async (grid) => {
          const [x, y] = pixelOf(grid);
          await lesson.click('img', '作図', { x, y });
          return true;
        },
        next: () => lesson.click('button', '次'),
      },
      touch: {
        put: async (grid) => {
          const [x, y] = pixelOf(grid);
          return lesson.tap('img', '作図', x, y);
        },
        next: () => lesson.click('button', '次'),
      },
      keyboard: (() => {
        // The cross-hair moved from where it is, in steps of ten with Shift.
        let at = [0, 0];
        const move = async (count, less, more) => {
          const key = count < 0 ? less : more;
          for (let i = 0; i < Math.floor(Math.abs(count) / 10); ++i)
            await lesson.press(`Shift+${key}`);
          for (let i = 0; i < Math.abs(count) % 10; ++i)
            await lesson.press(key);
        };
        return {
          start: () => { at = [0, 0]; },
          put: async (grid) => {
            await lesson.evaluate(() => document.getElementById('picture').focus());
            await move(grid[0] - at[0], 'ArrowLeft', 'ArrowRight');
            await move(grid[1] - at[1], 'ArrowDown', 'ArrowUp');
            at = grid;
            await lesson.press('Enter');
            return true;
          },
          next: async () => {
            await lesson.evaluate(() => document.getElementById('picture').focus());
            await lesson.press('PageDown');
          },
        };
      })(),
    };

    for (const [way, { start, put, next }] of Object.entries(Ways)) {
      test(`a whole practice at n = ${N} by ${way}, through to its summary`, async (t) => {
        start?.();
        const judgements = await practise(put, next);
        if (judgements === null) {
          t.skip(`${engine}'s driver gives no touch input`);
          return;
        }
        // Nine points asked, three a step, the first of each placed wrong once.
        assert.equal(judgements.length, 9 + 3);
        assert.equal(await lesson.evaluate(stepShown), 5);
        const summary = await lesson.evaluate(region, '判定');
        assert.match(summary, /6 \/ 9/, summary);
        assert.equal(await lesson.evaluate(() => !document.getElementById('practice-end').hidden), true);
        outcomes[way] = {
          judgements,
          summary: summary.replace(/時間[^，]*/, '時間 …'),
          picture: await lesson.evaluate(pictureDigest),
        };
      });
    }

    test('the three ways give the same judgements and the same picture', (t) => {
      const ways = Object.keys(outcomes);
      if (ways.length < 2) {
        t.skip('fewer than two ways ran');
        return;
      }
      for (const way of ways.slice(1)) {
        assert.deepEqual(outcomes[way].judgements, outcomes[ways[0]].judgements, `${way} against ${ways[0]}`);
        assert.equal(outcomes[way].summary, outcomes[ways[0]].summary, `${way} against ${ways[0]}`);
        assert.equal(outcomes[way].picture, outcomes[ways[0]].picture, `${way}'s picture against ${ways[0]}'s`);
      }
      // Right is right, and every mistake got a hint of its own.
      const judgements = outcomes[ways[0]].judgements;
      for (let i = 0; i < judgements.length; ++i) {
        const firstOfStep = i === 0 || i === 4 || i === 8;
        if (firstOfStep)
          assert.doesNotMatch(judgements[i], /正解/, judgements[i]);
        else
          assert.match(judgements[i], /正解/, judgements[i]);
      }
    });
  });
}

// The record: saved as a PNG under the name that gives n and the score,
// with the learner's name on it, and printed as the same sheet. Downloads
// and a stubbed print dialog need Chromium's driver.
describe('the record of a finished practice', { skip: !selectedEngines().includes('chromium') && 'Chromium only' }, () => {
  let s;
  before(async () => {
    s = await openLesson({ width: 1280, height: 800,
                           beforeLoad: () => { window.print = () => { document.documentElement.dataset.printed = 'true'; }; } });
  });
  after(async () => { await s?.close(); });

  const pngSize = (bytes) => [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
  async function saved(act) {
    const [download] = await Promise.all([s.page.waitForEvent('download'), act()]);
    const file = await download.path();
    return { name: download.suggestedFilename(), bytes: require('fs').readFileSync(file) };
  }

  test('記録を保存 and 印刷…: cycloid-practice-n6-score67.png, the name typed on it, the same sheet printed', async () => {
    const { page } = s;
    await page.getByRole('textbox', { name: 'ｎ＝' }).fill(String(N));
    await page.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 30, y: 30 } });
    await page.getByRole('menuitemcheckbox', { name: '練習' }).click();
    await page.getByRole('button', { name: '開始', exact: true }).click();
    // The first point of each step shown, the others typed where they lie:
    // 6 of 9 right at the first try, a score of 67.
    const prompt = page.getByRole('status', { name: '課題', exact: true });
    for (let step = 1; step < 5; ++step) {
      for (let first = true; ; first = false) {
        const asked = /[xPQ]\[\d+\]/.exec(await prompt.textContent());
        if (!asked)
          break;
        if (first) {
          await page.getByRole('button', { name: '答えを見る', exact: true }).click();
          continue;
        }
        const [x, y] = namedPoint(N, asked[0]);
        await page.getByRole('textbox', { name: 'x', exact: true }).fill(x.toFixed(4));
        await page.getByRole('textbox', { name: 'y', exact: true }).fill(y.toFixed(4));
        await page.getByRole('button', { name: '置く', exact: true }).click();
      }
      assert.equal(await page.getByRole('button', { name: '置く', exact: true }).isDisabled(), true);
      await page.getByRole('button', { name: '次', exact: true }).click();
    }
    // The summary, on the screen and in 判定.
    const summary = page.getByRole('status', { name: '判定', exact: true });
    assert.match(await summary.textContent(), /6 \/ 9/);
    assert.ok(await summary.isVisible());

    const unnamed = await saved(() => page.getByRole('button', { name: '記録を保存', exact: true }).click());
    assert.equal(unnamed.name, 'cycloid-practice-n6-score67.png');
    assert.deepEqual(pngSize(unnamed.bytes), [2800, 1600]);
    await page.getByRole('textbox', { name: '名前', exact: true }).fill('山田 花子');
    // The menu's entry saves the same record.
    await page.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 30, y: 30 } });
    const named = await saved(() => page.getByRole('menuitem', { name: '記録を保存', exact: true }).click());
    assert.equal(named.name, unnamed.name);
    assert.deepEqual(pngSize(named.bytes), [2800, 1600]);
    assert.ok(!named.bytes.equals(unnamed.bytes), 'the name typed is not on the record');
    if (process.env.PRACTICE_RECORD)
      require('fs').writeFileSync(process.env.PRACTICE_RECORD, named.bytes);

    // 印刷… prints the record: the printed sheet's picture is the record.
    await page.getByRole('button', { name: '印刷…', exact: true }).click();
    await page.waitForFunction(() => document.documentElement.dataset.printed === 'true');
    const printed = await page.evaluate(async () => {
      const image = document.getElementById('print-picture');
      await image.decode();
      return [image.naturalWidth, image.naturalHeight, image.src.startsWith('data:image/png')];
    });
    assert.deepEqual(printed, [2800, 1600, true]);
    assert.deepEqual(s.errors, []);
  });
});
