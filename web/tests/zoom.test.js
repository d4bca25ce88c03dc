'use strict';
// The browser's own zoom: at 150 % and 200 % the page's CSS pixels are
// that much larger, the window's device pixels the same (emulated as
// Chromium zooms: a CSS viewport smaller by the factor, a device pixel
// ratio larger by it). The picture grows with the zoom rather than
// shrinking: the red curve's height in the canvas's device pixels at
// least what it is at 100 % where the height limits the picture (1366 x
// 768), and all but what the larger labels take where the width does
// (1024 x 768); the page scrolls to the procedure.
const { describe, test } = require('node:test');
const assert = require('node:assert/strict');

const { openLesson } = require('./browser');

// The rows of the canvas holding the red curve's pixels: its height, in
// device pixels.
const curveHeight = (page) => page.evaluate(() => {
  const canvas = document.getElementById('picture');
  const { width, height } = canvas;
  const data = canvas.getContext('2d').getImageData(0, 0, width, height).data;
  let top = height, bottom = -1;
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const i = (y * width + x) * 4;
      if (data[i] > 200 && data[i + 1] < 60 && data[i + 2] < 60) {
        top = Math.min(top, y);
        bottom = Math.max(bottom, y);
        break;
      }
    }
  return bottom - top + 1;
});

async function curveAt(width, height, zoom) {
  const s = await openLesson({ width: Math.round(width / zoom), height: Math.round(height / zoom), ratio: zoom });
  try {
    const { page } = s;
    await page.getByRole('button', { name: '開始', exact: true }).click();
    await page.evaluate(() => document.getElementById('picture').focus());
    await page.keyboard.press('End');
    await page.waitForFunction(() => document.documentElement.dataset.step === '5');
    // Every line of the procedure and the controls reachable by scrolling.
    const reach = await page.evaluate(() => ({
      page: document.documentElement.scrollHeight,
      bottom: Math.max(...['procedure', 'controls'].map((id) => document.getElementById(id).getBoundingClientRect().bottom))
        + window.scrollY,
    }));
    assert.ok(reach.bottom <= reach.page + 1, `the page ${reach.page} px, the procedure to ${reach.bottom} px`);
    return await curveHeight(page);
  } finally {
    await s.close();
  }
}

describe('the browser\'s zoom', () => {
  for (const [width, height, share] of [[1366, 768, 1], [1024, 768, 0.92]]) {
    test(`${width} x ${height}: the picture at 150 % and 200 % as large as at 100 %`, async () => {
      const written = await curveAt(width, height, 1);
      for (const zoom of [1.5, 2]) {
        const zoomed = await curveAt(width, height, zoom);
        assert.ok(zoomed >= share * written, `at ${zoom * 100} % the curve ${zoomed} px high, at 100 % ${written} px`);
      }
    });
  }
});
