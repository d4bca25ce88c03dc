'use strict';
// 発表用の表示 in the browser at 1024 x 768, a projector's screen, read
// back from the canvas and the page: every line at least 3 pixels wide (the
// red curve wider still), labels 24 pixels high or more with no two
// touching (from the picture saved as SVG), the procedure and なぜ？ at 24
// pixels; as written with the entry off.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');

const { openLesson } = require('./browser');

async function startAt(page, n, step) {
  await page.getByRole('textbox', { name: 'ｎ＝' }).fill(String(n));
  await page.getByRole('button', { name: '開始', exact: true }).click();
  await page.evaluate(() => document.getElementById('picture').focus());
  for (let k = 1; k < step; ++k)
    await page.keyboard.press('PageDown');
}

// The widest run of pixels near the colour (at least half of it over white)
// across the column at the drawing's centre, and the least such run down
// any column of the middle third that holds one: the width of a level line
// through the centre, as its pixels show it.
async function runs(page, rgb) {
  return page.evaluate((rgb) => {
    const canvas = document.getElementById('picture');
    const { width, height } = canvas;
    const data = canvas.getContext('2d').getImageData(0, 0, width, height).data;
    const near = (x, y) => {
      const i = (y * width + x) * 4;
      const p = [data[i], data[i + 1], data[i + 2]];
      // The share of the colour over white, and how far off its blend.
      const d = rgb.map((v) => 255 - v);
      const e = p.map((v) => 255 - v);
      const dd = d.reduce((s, v) => s + v * v, 0);
      const alpha = d.reduce((s, v, c) => s + v * e[c], 0) / dd;
      return alpha >= 0.5 && Math.hypot(...e.map((v, c) => v - alpha * d[c])) <= 60;
    };
    const longestDown = (x) => {
      let best = 0;
      for (let y = 0, run = 0; y < height; ++y) {
        run = near(x, y) ? run + 1 : 0;
        best = Math.max(best, run);
      }
      return best;
    };
    let least = Infinity;
    for (let x = Math.floor(width / 3); x < (2 * width) / 3; ++x) {
      const run = longestDown(x);
      if (run > 0)
        least = Math.min(least, run);
    }
    return { centre: longestDown(Math.floor(width / 2)), least, ratio: width / parseFloat(canvas.style.width) };
  }, rgb);
}

// The labels drawn, from the SVG the menu saves: each a white box and its text.
async function labelBoxes(page) {
  await page.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 20, y: 20 } });
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.getByRole('menu').getByRole('menuitem', { name: 'SVG で保存' }).click()]);
  const svg = fs.readFileSync(await download.path(), 'utf8');
  return page.evaluate((text) => {
    const doc = new DOMParser().parseFromString(text, 'image/svg+xml');
    const boxes = [];
    for (const label of doc.querySelectorAll('text')) {
      const box = label.previousElementSibling;
      if (!/^[xPQ]\d+$/.test(label.textContent) || box?.tagName !== 'rect')
        continue;
      boxes.push({ text: label.textContent, x: Number(box.getAttribute('x')), y: Number(box.getAttribute('y')),
                   width: Number(box.getAttribute('width')), height: Number(box.getAttribute('height')),
                   size: parseFloat(label.getAttribute('font-size') || getComputedStyle(doc.documentElement).fontSize) });
    }
    return boxes;
  }, svg);
}

// Pairs of boxes that share a pixel or lie side by side with none between.
function touching(boxes) {
  const found = [];
  for (let i = 0; i < boxes.length; ++i)
    for (let j = i + 1; j < boxes.length; ++j) {
      const [a, b] = [boxes[i], boxes[j]];
      if (a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height)
        found.push(`${a.text}/${b.text}`);
    }
  return found;
}

const textPixels = (page, selector) => page.evaluate((selector) => {
  const element = document.querySelector(selector);
  return { font: parseFloat(getComputedStyle(element).fontSize), height: element.getBoundingClientRect().height };
}, selector);

describe('発表用の表示 at 1024 x 768', () => {
  let s;
  before(async () => { s = await openLesson({ width: 1024, height: 768 }); });
  after(async () => { await s.close(); });

  for (const presenting of [false, true]) {
    test(presenting ? 'presenting (D): wide lines, large texts' : 'as written', async () => {
      const { page } = s;
      if (presenting) {
        await page.evaluate(() => document.getElementById('picture').focus());
        await page.keyboard.press('d');
        assert.equal(await page.evaluate(() => document.documentElement.dataset.labelSize), '24');
      }
      // n = 5: the baseline alone at step 1; at step 5 the red curve's top
      // lies level over the drawing's centre.
      await startAt(page, 5, 1);
      const baseline = await runs(page, [0, 0, 0]);
      await page.keyboard.press('End');
      const curve = await runs(page, [255, 0, 0]);
      const ratio = baseline.ratio;
      if (presenting) {
        assert.ok(baseline.least >= 3 * ratio, `the baseline ${baseline.least} px`);
        assert.ok(curve.centre >= 6 * ratio, `the curve ${curve.centre} px`);
      } else {
        assert.ok(baseline.least <= 1 * ratio + 1, `the baseline ${baseline.least} px`);
        assert.ok(curve.centre <= 2 * ratio + 1, `the curve ${curve.centre} px`);
      }
      await page.keyboard.press('w');
      await startAt(page, 12, 5);
      const boxes = await labelBoxes(page);
      await page.keyboard.press('Escape');
      assert.ok(boxes.length > 10);
      if (presenting) {
        assert.deepEqual(boxes.filter((box) => box.height < 24).map((box) => box.text), []);
        assert.deepEqual(touching(boxes), []);
      } else {
        assert.ok(boxes.every((box) => box.height < 24));
      }
      const step = await textPixels(page, '#procedure li');
      const why = await textPixels(page, '#why');
      assert.equal(step.font >= 24, presenting, `the procedure at ${step.font} px`);
      assert.equal(why.font >= 24, presenting, `なぜ？ at ${why.font} px`);
      assert.ok(step.height >= step.font);
      await page.keyboard.press('w');
    });
  }
});
