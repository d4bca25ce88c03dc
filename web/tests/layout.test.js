'use strict';
// The page laid out for what shows it. A phone held upright (390 x 844,
// Chromium's emulation of a mobile browser): the construction spans the
// screen's width, the drawing no taller than it needs, and 収束の様子 and
// なぜ？ lie under it, covering none of it, なぜ？ shown whole as the page
// scrolls. At 1024 x 768 なぜ？ beside the procedure shows every line of
// its text, scrolling inside a box the keyboard reaches where it is
// longer than the procedure.
const { describe, test } = require('node:test');
const assert = require('node:assert/strict');

const { openLesson } = require('./browser');

// The box (CSS pixels, the page's coordinates) of the picture's pixels
// that are not white, and the drawing's.
const constructionBox = (page) => page.evaluate(() => {
  const canvas = document.getElementById('picture');
  const { width, height } = canvas;
  const data = canvas.getContext('2d').getImageData(0, 0, width, height).data;
  let left = width, right = -1, top = height, bottom = -1;
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const i = (y * width + x) * 4;
      if (data[i] < 235 || data[i + 1] < 235 || data[i + 2] < 235) {
        left = Math.min(left, x); right = Math.max(right, x);
        top = Math.min(top, y); bottom = Math.max(bottom, y);
      }
    }
  const box = canvas.getBoundingClientRect();
  const ratio = width / box.width;
  return { left: box.left + left / ratio, right: box.left + (right + 1) / ratio, top: box.top + window.scrollY + top / ratio,
           bottom: box.top + window.scrollY + (bottom + 1) / ratio, canvasBottom: box.bottom + window.scrollY, width: box.width };
});
const boxOf = (page, id) => page.evaluate((id) => {
  const box = document.getElementById(id).getBoundingClientRect();
  return { left: box.left, right: box.right, top: box.top + window.scrollY, bottom: box.bottom + window.scrollY };
}, id);
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

describe('a phone held upright', () => {
  test('390 x 844: the construction across the screen, 収束の様子 and なぜ？ under it', async () => {
    const s = await openLesson({ width: 390, height: 844, touch: true, mobile: true, ratio: 3 });
    try {
      const { page } = s;
      await page.getByRole('button', { name: '開始', exact: true }).tap();
      await page.evaluate(() => document.getElementById('picture').focus());
      for (const key of ['End', 'g', 'w'])
        await page.keyboard.press(key);
      await page.waitForFunction(() => !document.getElementById('convergence').hidden && !document.getElementById('why').hidden);
      const drawn = await constructionBox(page);
      assert.ok(drawn.right - drawn.left >= 0.9 * drawn.width, `the construction ${drawn.right - drawn.left} px of ${drawn.width}`);
      // What lies under it inside the drawing: no more white than the
      // written mapping's quarter of the height to the unit leaves.
      assert.ok(drawn.canvasBottom - drawn.bottom <= 40, `${drawn.canvasBottom - drawn.bottom} px of white under the construction`);
      for (const id of ['convergence', 'why']) {
        const box = await boxOf(page, id);
        assert.ok(!overlap(box, drawn), `${id} ${JSON.stringify(box)} over the construction ${JSON.stringify(drawn)}`);
      }
      // なぜ？ whole, reached by scrolling the page.
      const why = await page.evaluate(() => {
        const element = document.getElementById('why');
        return { scroll: element.scrollHeight, client: element.clientHeight,
                 bottom: element.getBoundingClientRect().bottom + window.scrollY, page: document.documentElement.scrollHeight };
      });
      assert.ok(why.scroll <= why.client + 1, `なぜ？ ${why.scroll} px of text in ${why.client} px`);
      assert.ok(why.bottom <= why.page + 1, `なぜ？ down to ${why.bottom} px on a page ${why.page} px high`);
    } finally {
      await s.close();
    }
  });
});

describe('なぜ？ at 1024 x 768', () => {
  test('every step: all of its text shown, or a box scrolled by the keyboard', async () => {
    const s = await openLesson({ width: 1024, height: 768 });
    try {
      const { page } = s;
      await page.getByRole('button', { name: '開始', exact: true }).click();
      await page.evaluate(() => document.getElementById('picture').focus());
      await page.keyboard.press('w');
      for (let step = 1; step <= 5; ++step) {
        await page.evaluate(() => document.getElementById('picture').focus());
        if (step > 1)
          await page.keyboard.press('PageDown');
        await page.waitForFunction((step) => document.documentElement.dataset.step === String(step), step);
        const shown = await page.evaluate(() => {
          const why = document.getElementById('why');
          const box = why.getBoundingClientRect();
          return { scroll: why.scrollHeight, client: why.clientHeight, bottom: box.bottom, screen: window.innerHeight,
                   overflow: getComputedStyle(why).overflowY, focusable: why.tabIndex >= 0 };
        });
        assert.ok(shown.bottom <= shown.screen, `step ${step}: なぜ？ down to ${shown.bottom} of ${shown.screen}`);
        if (shown.scroll <= shown.client + 1)
          continue;
        assert.ok(['auto', 'scroll'].includes(shown.overflow) && shown.focusable, `step ${step}: ${JSON.stringify(shown)}`);
        // Focused (Tab reaches it), End scrolls it to its last line.
        await page.evaluate(() => document.getElementById('why').focus());
        await page.keyboard.press('End');
        // The browser scrolls smoothly: until the box shows its end (or
        // it never gets there).
        await page.waitForFunction(() => {
          const why = document.getElementById('why');
          return why.scrollTop + why.clientHeight >= why.scrollHeight - 1;
        }, null, { timeout: 5000 }).catch(() => {});
        const end = await page.evaluate(() => {
          const why = document.getElementById('why');
          return { seen: why.scrollTop + why.clientHeight, scroll: why.scrollHeight,
                   step: document.documentElement.dataset.step };
        });
        assert.ok(end.seen >= end.scroll - 1, `step ${step}: scrolled to ${end.seen} of ${end.scroll}`);
        assert.equal(end.step, String(step));
      }
    } finally {
      await s.close();
    }
  });
});
