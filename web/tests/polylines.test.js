'use strict';
// The picture's lines reach the canvas without points that repeat the one
// before (most of an arc's traced points fall on the pixel of the one
// before), and on the very pixels of the same lines handed over with every
// point repeated: a repeated point draws nothing. At several n and device
// pixel ratios, fractional ones among them (1 only where the engine's
// driver cannot set it), in each engine.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { selectedEngines, openIn, CanSetRatio } = require('./engines');

const Screens = [{ width: 1366, height: 768, ratio: 1 }, { width: 1280, height: 800, ratio: 0.75 },
                 { width: 1440, height: 900, ratio: 1.5 }, { width: 1920, height: 1080, ratio: 2 },
                 { width: 390, height: 844, ratio: 3, mobile: true }];
const Ns = [1, 12, 50];

// 開始 and four times 次 at n, every point the picture's canvas is handed
// watched: how many, and how many repeat the one before in their path.
// Then the page's whole picture replayed onto a canvas of its own that is
// handed every point twice (a path's first point too, as a line to
// itself), and both canvases' pixels compared.
const drawAndCompare = (n) => {
  const at = (id) => document.getElementById(id);
  const picture = at('picture');
  const ctx = picture.getContext('2d');
  const proto = CanvasRenderingContext2D.prototype;
  // A line from a point to itself and no further is a line on one pixel
  // (a dot where the caps are round), not a repeat.
  let last = null;
  let dot = false;
  let points = 0;
  let repeats = 0;
  ctx.moveTo = function (x, y) {
    last = Object.assign([x, y], { moved: true });
    dot = false;
    proto.moveTo.call(this, x, y);
  };
  ctx.lineTo = function (x, y) {
    points += 1;
    if (dot)
      repeats += 1;
    dot = false;
    if (last && last[0] === x && last[1] === y) {
      if (last.moved)
        dot = true;
      else
        repeats += 1;
    }
    last = [x, y];
    proto.lineTo.call(this, x, y);
  };
  try {
    at('n').value = String(n);
    at('start').click();
    for (let i = 0; i < 4; ++i)
      at('next').click();
  } finally {
    delete ctx.moveTo;
    delete ctx.lineTo;
  }
  const { ops, texts, ratio, labelAscent, labelPx } = window.cycloidLesson.recorded();
  const copy = document.createElement('canvas');
  copy.width = picture.width;
  copy.height = picture.height;
  const doubled = copy.getContext('2d');
  doubled.moveTo = function (x, y) {
    proto.moveTo.call(this, x, y);
    proto.lineTo.call(this, x, y);
  };
  doubled.lineTo = function (x, y) {
    proto.lineTo.call(this, x, y);
    proto.lineTo.call(this, x, y);
  };
  window.cycloidLesson.replayOps(doubled, new Int32Array(ops), texts, ratio, labelAscent, false, labelPx);
  const shown = ctx.getImageData(0, 0, picture.width, picture.height).data;
  const again = doubled.getImageData(0, 0, copy.width, copy.height).data;
  let differing = 0;
  for (let i = 0; i < shown.length; i += 4) {
    if (shown[i] !== again[i] || shown[i + 1] !== again[i + 1] || shown[i + 2] !== again[i + 2] ||
        shown[i + 3] !== again[i + 3])
      differing += 1;
  }
  return { step: at('next').disabled ? 5 : 0, points, repeats, differing, size: `${picture.width} x ${picture.height}` };
};

for (const engine of selectedEngines()) for (const screen of Screens) {
  const skip = screen.ratio !== 1 && !CanSetRatio[engine] && `${engine}'s driver cannot set the device pixel ratio`;
  describe(`${engine}: ${screen.width} x ${screen.height} at a pixel ratio of ${screen.ratio}`, { skip }, () => {
    let s;
    before(async () => { s = await openIn(engine, screen); });
    after(async () => { await s?.close(); });

    for (const n of Ns) {
      test(`n = ${n}: no repeated point handed to the canvas, the pixels of the lines with their repeats`, async () => {
        const result = await s.evaluate(drawAndCompare, n);
        assert.equal(result.step, 5, 'the five steps drawn');
        assert.ok(result.points > 4 * n, `the lines' points were watched (${result.points})`);
        assert.equal(result.repeats, 0, `of ${result.points} points handed to the canvas`);
        assert.equal(result.differing, 0, `pixels differing on ${result.size}`);
      });
    }
  });
}
