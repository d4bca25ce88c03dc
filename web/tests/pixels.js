'use strict';
// Reading the drawing's pixels back in the page.
const assert = require('node:assert/strict');

// For each logical pixel, whether a pixel of the colour (or of the colour
// blended by antialiasing with white or one of the other colours given as
// `under`, at least `strength` of it) lies within `radius` device pixels of
// the logical pixel's centre on the canvas.
async function colourNear(page, points, rgb, { radius = 2, strength = 0.35, canvas = 'picture', under = [] } = {}) {
  return page.evaluate(({ points, rgb, radius, strength, canvas, under }) => {
    const element = document.getElementById(canvas);
    const ratio = element.width / parseFloat(element.style.width);
    const data = element.getContext('2d').getImageData(0, 0, element.width, element.height).data;
    const backgrounds = canvas === 'picture' ? [[255, 255, 255], ...under] : null;
    const blendOf = (p, background) => {
      const d = rgb.map((v, c) => background[c] - v);
      const e = p.map((v, c) => background[c] - v);
      const dd = d.reduce((s, v) => s + v * v, 0);
      const alpha = d.reduce((s, v, c) => s + v * e[c], 0) / dd;
      if (alpha < strength || alpha > 1.15)
        return false;
      const off = e.map((v, c) => v - alpha * d[c]);
      return Math.hypot(...off) <= 50;
    };
    const match = (i) => {
      const p = [data[i], data[i + 1], data[i + 2]];
      if (!backgrounds) {
        // The overlay is transparent: the colour itself, with any coverage.
        return data[i + 3] >= 255 * strength && p.every((v, c) => Math.abs(v - rgb[c]) <= 60);
      }
      return backgrounds.some((background) => blendOf(p, background));
    };
    return points.map(([x, y]) => {
      const cx = Math.floor((x + 0.5) * ratio);
      const cy = Math.floor((y + 0.5) * ratio);
      for (let dy = -radius; dy <= radius; ++dy) {
        for (let dx = -radius; dx <= radius; ++dx) {
          const px = cx + dx;
          const py = cy + dy;
          if (px < 0 || py < 0 || px >= element.width || py >= element.height)
            continue;
          if (match((py * element.width + px) * 4))
            return true;
        }
      }
      return false;
    });
  }, { points, rgb, radius, strength, canvas, under });
}

// A digest of every pixel of the canvas, to compare two pictures.
async function canvasDigest(page, canvas = 'picture') {
  return page.evaluate(async (canvas) => {
    const element = document.getElementById(canvas);
    const data = element.getContext('2d').getImageData(0, 0, element.width, element.height).data;
    const hash = await crypto.subtle.digest('SHA-256', data);
    return `${element.width}x${element.height}:` +
      Array.from(new Uint8Array(hash), (b) => b.toString(16).padStart(2, '0')).join('');
  }, canvas);
}

// How many pixels are not white (picture) or not transparent (overlay), and
// the device-pixel box around them.
async function inkBox(page, canvas = 'picture') {
  return page.evaluate((canvas) => {
    const element = document.getElementById(canvas);
    const { width, height } = element;
    const data = element.getContext('2d').getImageData(0, 0, width, height).data;
    let count = 0;
    let left = width, top = height, right = -1, bottom = -1;
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const i = (y * width + x) * 4;
        // The picture lies on the drawing's white background: a clear pixel
        // shows white.
        const ink = canvas === 'picture'
          ? data[i + 3] > 0 && (data[i] < 250 || data[i + 1] < 250 || data[i + 2] < 250)
          : data[i + 3] > 0;
        if (ink) {
          ++count;
          if (x < left) left = x;
          if (x > right) right = x;
          if (y < top) top = y;
          if (y > bottom) bottom = y;
        }
      }
    }
    return { count, left, top, right, bottom, width, height };
  }, canvas);
}

// The drawing's size in CSS pixels and the canvas's in device pixels.
async function drawingSize(page) {
  return page.evaluate(() => {
    const element = document.getElementById('picture');
    const box = element.getBoundingClientRect();
    return { width: Math.round(box.width), height: Math.round(box.height),
             deviceWidth: element.width, deviceHeight: element.height };
  });
}

// Asserts that neither the document nor its body scrolls in a viewport of
// the given size.
async function assertNoScroll(page, width, height) {
  const scroll = await page.evaluate(() => ({
    width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight,
    bodyWidth: document.body.scrollWidth, bodyHeight: document.body.scrollHeight,
  }));
  assert.ok(scroll.width <= width && scroll.height <= height && scroll.bodyWidth <= width &&
            scroll.bodyHeight <= height, `scrolls: ${JSON.stringify(scroll)}`);
}

module.exports = { colourNear, canvasDigest, inkBox, drawingSize, assertNoScroll };
