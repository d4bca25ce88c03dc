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
const { openLesson, touchPath } = require('./browser');
const { assertNoScroll } = require('./pixels');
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

// A finger on the drawing while a point is asked: the loupe above it while
// it is down, the point placed where it lifts; a hold still opens the menu
// and a sideways swipe still steps, neither placing anything. Through
// Chromium's own touch input, on its page's fake clock.
describe('a finger placing a point', { skip: !selectedEngines().includes('chromium') && 'Chromium only' }, () => {
  let s;
  before(async () => { s = await openLesson({ width: Width, height: 820, touch: true, fakeClock: true }); });
  after(async () => { await s?.close(); });

  const settle = () => s.page.clock.runFor(50);
  const judged = () => s.page.getByRole('status', { name: '判定', exact: true }).textContent();
  const asked = async () => /[xPQ]\[\d+\]/.exec(await s.page.getByRole('status', { name: '課題', exact: true }).textContent())?.[0];

  test('lifted where the loupe shows; a hold opens the menu; a swipe steps', async () => {
    const { page } = s;
    await page.getByRole('textbox', { name: 'ｎ＝' }).fill(String(N));
    await page.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 30, y: 30 } });
    await page.getByRole('menuitemcheckbox', { name: '練習' }).click();
    await page.getByRole('button', { name: '開始', exact: true }).click();
    await settle();
    assert.equal((await page.evaluate(() => window.cycloidLesson.state())).fittedView, false);
    const box = await page.getByRole('img', { name: '作図' }).boundingBox();
    const mapping = writtenMapping(Math.floor(box.width), Math.floor(box.height));
    const onPage = ([x, y]) => [box.x + mapping.originX + x * mapping.scale, box.y + mapping.originY - y * mapping.scale];

    // Down 0.3 a above x[2], drawn down onto it, lifted there: x[2] is right.
    assert.equal(await asked(), 'x[2]');
    const target = onPage(namedPoint(N, 'x[2]'));
    const above = onPage([namedPoint(N, 'x[2]')[0], 0.3]);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: above[0], y: above[1], id: 1 }] });
    for (const f of [0.25, 0.5, 0.75, 1])
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove',
        touchPoints: [{ x: above[0], y: above[1] + (target[1] - above[1]) * f, id: 1 }] });
    const loupe = await page.evaluate(() => {
      const element = document.getElementById('loupe');
      return element.hidden ? null : element.getBoundingClientRect().toJSON();
    });
    assert.ok(loupe, 'no loupe while the finger is down');
    assert.ok(loupe.bottom < target[1] && loupe.left < target[0] && loupe.right > target[0],
              `the loupe ${JSON.stringify(loupe)} is not above the finger at ${target}`);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
    await settle();
    assert.match(await judged(), /正解/);
    assert.equal(await page.evaluate(() => document.getElementById('loupe').hidden), true);
    assert.equal(await asked(), 'x[4]');

    // A hold still: the menu, nothing placed.
    await touchPath(page, [onPage(namedPoint(N, 'x[4]'))], 700);
    await settle();
    assert.equal(await page.getByRole('menu', { name: '作図のメニュー' }).isVisible(), true);
    await page.keyboard.press('Escape');
    assert.match(await judged(), /x\[2\]/);
    assert.equal(await asked(), 'x[4]');

    // A swipe to the left: 次 while the step's points are not all placed
    // does nothing, and nothing is placed; once they are, it steps.
    const swipe = [0, 1, 2, 3].map((i) => [box.x + box.width * (0.8 - 0.15 * i), box.y + box.height * 0.3]);
    await touchPath(page, swipe);
    await settle();
    assert.equal(await asked(), 'x[4]');
    assert.match(await judged(), /x\[2\]/);
    for (const name of ['x[4]', 'x[9]']) {
      await touchPath(page, [onPage(namedPoint(N, name))]);
      await settle();
      assert.match(await judged(), /正解/, name);
    }
    await touchPath(page, swipe);
    await settle();
    assert.equal(await page.evaluate(() => Number(document.documentElement.dataset.step)), 2);
    assert.deepEqual(s.errors, []);
  });
});

// A phone held upright (touch, a mobile browser) and a tablet: the practice
// at n = 6 fits the screen without scrolling, its task, judgement, form and
// 次 on it, the drawing keeping most of the height; half way (a hint shown)
// and at the summary. LESSON_SCREENSHOTS names a folder to photograph them into.
describe('練習 on a phone and a tablet', { skip: !selectedEngines().includes('chromium') && 'Chromium only' }, () => {
  for (const [name, width, height, mobile] of [['phone', 390, 844, true], ['tablet', 1024, 768, true]]) {
    test(`${name} (${width} x ${height}): everything on the screen, nothing scrolls`, async () => {
      const s = await openLesson({ width, height, ratio: 2, touch: true, mobile });
      try {
        const { page } = s;
        const photo = async (what) => {
          if (process.env.LESSON_SCREENSHOTS)
            await page.screenshot({ path: require('path').join(process.env.LESSON_SCREENSHOTS, `practice-${name}-${what}.png`) });
        };
        const onScreen = async (role, label) => {
          const box = await page.getByRole(role, { name: label, exact: true }).boundingBox();
          assert.ok(box && box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height,
                    `${label} off the screen: ${JSON.stringify(box)}`);
        };
        await page.getByRole('textbox', { name: 'ｎ＝' }).fill(String(N));
        await page.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 30, y: 30 } });
        await page.getByRole('menuitemcheckbox', { name: '練習' }).click();
        await page.getByRole('button', { name: '開始', exact: true }).tap();
        const prompt = page.getByRole('status', { name: '課題', exact: true });
        // Step 1 typed (the first a division too far), then the step's last shown.
        for (let step = 1; step <= 2; ++step) {
          for (let first = true; ; first = false) {
            const asked = /[xPQ]\[\d+\]/.exec(await prompt.textContent());
            if (!asked)
              break;
            const [x, y] = namedPoint(N, asked[0]);
            await page.getByRole('textbox', { name: 'x', exact: true }).fill((first ? x + Math.PI / N : x).toFixed(4));
            await page.getByRole('textbox', { name: 'y', exact: true }).fill(y.toFixed(4));
            await page.getByRole('button', { name: '置く', exact: true }).tap();
            if (first && step === 2)
              break;
          }
          if (step === 1)
            await page.getByRole('button', { name: '次', exact: true }).tap();
        }
        await assertNoScroll(page, width, height);
        for (const [role, label] of [['status', '課題'], ['status', '判定'], ['textbox', 'x'], ['textbox', 'y'],
                                     ['button', '置く'], ['button', '答えを見る'], ['button', '次'], ['img', '作図']])
          await onScreen(role, label);
        const drawing = await page.getByRole('img', { name: '作図' }).boundingBox();
        assert.ok(drawing.height >= height * 0.4, `the drawing is ${drawing.height} of ${height} px high`);
        await photo('step2');
        // Through to the end, every answer left shown.
        for (let step = 2; step < 5; ++step) {
          while (/[xPQ]\[\d+\]/.test(await prompt.textContent()))
            await page.getByRole('button', { name: '答えを見る', exact: true }).tap();
          await page.getByRole('button', { name: '次', exact: true }).tap();
        }
        await assertNoScroll(page, width, height);
        for (const [role, label] of [['status', '判定'], ['textbox', '名前'], ['button', '記録を保存'], ['button', '印刷…']])
          await onScreen(role, label);
        await photo('summary');
        assert.deepEqual(s.errors, []);
      } finally {
        await s.close();
      }
    });
  }
});
