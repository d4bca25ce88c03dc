'use strict';
// Whole view, the true cycloid, the rolling circle, auto-play, the picture's
// menu with its exports and printing.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');

const { openLesson } = require('./browser');
const { construction, writtenMapping, toPixel } = require('./geometry');
const { colourNear, canvasDigest, inkBox, drawingSize } = require('./pixels');

const Red = [255, 0, 0];
const Grey = [80, 80, 80];
const Teal = [0, 128, 128];
const Orange = [255, 128, 0];

async function startWith(page, n) {
  await page.getByRole('textbox', { name: 'ｎ＝' }).fill(String(n));
  await page.getByRole('button', { name: '開始', exact: true }).click();
}

async function focusDrawing(page) {
  await page.evaluate(() => document.getElementById('picture').focus());
}

// The scale of the picture at step 5 found from its pixels: the top of the
// red curve, Q[n] = (0, 1), lies one unit above the centre; then every Q[k]
// must be red at that scale.
async function scaleFromCurve(page, n) {
  const size = await drawingSize(page);
  const originX = Math.floor(size.width / 2);
  const originY = Math.floor(size.height / 2);
  const column = [];
  for (let y = 0; y < originY; ++y)
    column.push([originX, y]);
  const found = await colourNear(page, column, Red, { radius: 0, strength: 0.5 });
  const top = found.indexOf(true);
  assert.ok(top >= 0, 'no red curve above the centre');
  const c = construction(n);
  for (const scale of [originY - top - 1, originY - top, originY - top + 1]) {
    const mapping = { scale, originX, originY };
    const hits = await colourNear(page, c.Q.map((q) => toPixel(mapping, q)), Red);
    if (hits.every(Boolean))
      return mapping;
  }
  assert.fail('the red curve is not at the Q[k] of any scale about the centre');
}

// The largest distance of the true cycloid from the polyline Q[0] ... Q[2n],
// sampled finely: for the caption.
function maxDeviation(n) {
  const { Q } = construction(n);
  const distanceToSegment = ([px, py], [ax, ay], [bx, by]) => {
    const dx = bx - ax;
    const dy = by - ay;
    const t = Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
    return Math.hypot(px - ax - t * dx, py - ay - t * dy);
  };
  let worst = 0;
  const samples = 20000;
  for (let i = 0; i <= samples; ++i) {
    const t = (2 * Math.PI * i) / samples;
    const p = [t - Math.PI - Math.sin(t), -Math.cos(t)];
    let best = Infinity;
    for (let k = 0; k < 2 * n; ++k)
      best = Math.min(best, distanceToSegment(p, Q[k], Q[k + 1]));
    worst = Math.max(worst, best);
  }
  return worst;
}

describe('whole view and the true cycloid', () => {
  let s;
  before(async () => { s = await openLesson({ width: 1920, height: 1080 }); });
  after(async () => { await s.close(); });

  test('F: the whole construction fitted and centred, as large as fits; F again: as written', async () => {
    const { page } = s;
    await startWith(page, 12);
    await focusDrawing(page);
    await page.keyboard.press('End');
    const size = await drawingSize(page);
    const written = await page.evaluate(() => document.getElementById('picture').toDataURL());
    assert.deepEqual(await scaleFromCurve(page, 12), writtenMapping(size.width, size.height));
    await page.keyboard.press('f');
    const whole = await scaleFromCurve(page, 12);
    assert.notEqual(whole.scale, writtenMapping(size.width, size.height).scale);
    const ink = await inkBox(page);
    const margins = [ink.left, ink.top, ink.width - 1 - ink.right, ink.height - 1 - ink.bottom];
    assert.ok(margins.every((m) => m >= 0), `cut off: ${margins}`);
    // As large as fits: at one unit more the sides would not fit.
    assert.ok(Math.min(margins[0], margins[2]) <= 8 || Math.min(margins[1], margins[3]) <= 8,
              `not as large as fits: margins ${margins}`);
    await page.keyboard.press('f');
    assert.equal(await page.evaluate(() => document.getElementById('picture').toDataURL()), written);
  });

  test('C: the dashed true cycloid through every Q[k], the largest deviation in the corner; C again: gone', async () => {
    const { page } = s;
    await startWith(page, 12);
    await focusDrawing(page);
    await page.keyboard.press('End');
    const plain = await canvasDigest(page);
    const size = await drawingSize(page);
    const mapping = writtenMapping(size.width, size.height);
    await page.keyboard.press('c');
    const q = construction(12).Q.map((p) => toPixel(mapping, p));
    const grey = await colourNear(page, q, Grey, { radius: 1, under: [Red] });
    assert.deepEqual(q.filter((_, i) => !grey[i]), [], 'Q[k] not inside a dash');
    // Between dashes the red curve shows through: not every point is grey.
    const along = [];
    for (let i = 0; i <= 400; ++i) {
      const t = (2 * Math.PI * i) / 400;
      along.push(toPixel(mapping, [t - Math.PI - Math.sin(t), -Math.cos(t)]));
    }
    const dashed = await colourNear(page, along, Grey, { radius: 0, strength: 0.6 });
    const share = dashed.filter(Boolean).length / dashed.length;
    assert.ok(share > 0.2 && share < 0.85, `not dashed: ${share}`);
    // The caption: ink in the top-left corner, and its text in the SVG.
    const corner = await page.evaluate(() => {
      const c = document.getElementById('picture');
      const d = c.getContext('2d').getImageData(6, 6, 120, 14).data;
      let ink = 0;
      for (let i = 0; i < d.length; i += 4)
        if (d[i] < 128)
          ++ink;
      return ink;
    });
    assert.ok(corner > 50, 'no caption in the corner');
    const expected = `最大のずれ ${Number(maxDeviation(12).toPrecision(3))} a (n = 12)`;
    const texts = await svgTexts(page);
    assert.ok(texts.includes(expected), `caption: ${texts.filter((t) => t.startsWith('最大')).join()} vs ${expected}`);
    await page.keyboard.press('c');
    assert.equal(await canvasDigest(page), plain);
  });
});

// The SVG the menu saves, downloaded and parsed in the page.
async function downloadFromMenu(page, entry) {
  await page.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 40, y: 40 } });
  const menu = page.getByRole('menu');
  assert.equal(await menu.isVisible(), true);
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        menu.getByRole('menuitem', { name: entry }).click()]);
  const file = await download.path();
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(file) };
}

async function svgTexts(page) {
  const { bytes } = await downloadFromMenu(page, 'SVG で保存');
  return page.evaluate((text) => {
    const doc = new DOMParser().parseFromString(text, 'image/svg+xml');
    if (doc.querySelector('parsererror'))
      throw new Error('SVG does not parse');
    return Array.from(doc.querySelectorAll('text'), (t) => t.textContent);
  }, bytes.toString('utf8'));
}

describe('the picture\'s menu at a device pixel ratio of 2', () => {
  let s;
  before(async () => { s = await openLesson({ width: 1366, height: 768, ratio: 2 }); });
  after(async () => { await s.close(); });

  test('before 開始 the export entries are disabled', async () => {
    const { page } = s;
    await page.getByRole('img', { name: '作図' }).click({ button: 'right' });
    const menu = page.getByRole('menu');
    assert.equal(await menu.isVisible(), true);
    for (const entry of ['画像をコピー', '画像を保存 (PNG)', 'SVG で保存', '印刷…', '円を転がす'])
      assert.equal(await menu.getByRole('menuitem', { name: entry }).getAttribute('aria-disabled'), 'true', entry);
    await page.keyboard.press('Escape');
    assert.equal(await menu.isVisible(), false);
  });

  test('PNG: the drawing at device resolution, named for n and the step', async () => {
    const { page } = s;
    await startWith(page, 12);
    await focusDrawing(page);
    await page.keyboard.press('End');
    const size = await drawingSize(page);
    const { name, bytes } = await downloadFromMenu(page, '画像を保存 (PNG)');
    assert.equal(name, 'cycloid-n12-step5.png');
    assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
    assert.deepEqual([bytes.readUInt32BE(16), bytes.readUInt32BE(20)], [size.width * 2, size.height * 2]);
    assert.deepEqual([size.deviceWidth, size.deviceHeight], [size.width * 2, size.height * 2]);
  });

  test('SVG: the drawing\'s size in CSS pixels, every label as text, the red curve as a line', async () => {
    const { page } = s;
    const size = await drawingSize(page);
    const { name, bytes } = await downloadFromMenu(page, 'SVG で保存');
    assert.equal(name, 'cycloid-n12-step5.svg');
    const parsed = await page.evaluate((text) => {
      const doc = new DOMParser().parseFromString(text, 'image/svg+xml');
      const root = doc.documentElement;
      return {
        error: Boolean(doc.querySelector('parsererror')),
        width: root.getAttribute('width'), height: root.getAttribute('height'),
        texts: Array.from(doc.querySelectorAll('text'), (t) => t.textContent),
        red: doc.querySelectorAll('polyline[stroke="rgb(255,0,0)"]').length,
      };
    }, bytes.toString('utf8'));
    assert.equal(parsed.error, false);
    assert.deepEqual([parsed.width, parsed.height], [String(size.width), String(size.height)]);
    const labels = [];
    for (let k = 0; k <= 24; ++k)
      labels.push(`x${k}`);
    for (let k = 0; k <= 24; ++k)
      labels.push(`P${k}`);
    for (const label of labels)
      assert.ok(parsed.texts.includes(label), `no label ${label}`);
    assert.equal(parsed.red, 24);
  });

  test('Ctrl+S saves the PNG as the menu does', async () => {
    const { page } = s;
    await focusDrawing(page);
    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+s')]);
    assert.equal(download.suggestedFilename(), 'cycloid-n12-step5.png');
  });

  test('画像をコピー: the PNG on the clipboard, or, where the browser refuses, a report saying so', async () => {
    const { page } = s;
    await page.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 40, y: 40 } });
    await page.getByRole('menu').getByRole('menuitem', { name: '画像をコピー' }).click();
    const outcome = page.locator('#status:has-text("画像をコピーしました"), #report[open]');
    await outcome.first().waitFor({ state: 'visible', timeout: 10000 });
    if (await page.getByRole('alertdialog').isVisible()) {
      assert.match(await page.locator('#report-text').textContent(), /^画像をコピーできませんでした/);
      await page.keyboard.press('Enter');
    } else {
      const size = await drawingSize(page);
      await page.context().grantPermissions(['clipboard-read']);
      const copied = await page.evaluate(async () => {
        const [item] = await navigator.clipboard.read();
        const bitmap = await createImageBitmap(await item.getType('image/png'));
        return [bitmap.width, bitmap.height];
      });
      assert.deepEqual(copied, [size.width * 2, size.height * 2]);
    }
  });

  test('the menu from the keyboard: Shift+F10 on the drawing, arrows, Enter', async () => {
    const { page } = s;
    await focusDrawing(page);
    await page.keyboard.press('Shift+F10');
    const menu = page.getByRole('menu');
    await menu.waitFor({ state: 'visible', timeout: 5000 });
    // The first entry has the focus; down to 前の手順 (entries 5 and 6 are 次の手順, 前の手順).
    for (let i = 0; i < 5; ++i)
      await page.keyboard.press('ArrowDown');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), '前の手順');
    await page.keyboard.press('Enter');
    await menu.waitFor({ state: 'hidden', timeout: 5000 });
    assert.equal(await page.evaluate(() => document.documentElement.dataset.step), '4');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'picture');
  });

  test('printing: only the picture and a title line giving n and the step', async () => {
    const { page } = s;
    await focusDrawing(page);
    await page.keyboard.press('End');
    await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
    await page.emulateMedia({ media: 'print' });
    try {
      const shown = await page.evaluate(() => ({
        lesson: getComputedStyle(document.getElementById('lesson')).display,
        title: document.getElementById('print-title').textContent,
        picture: document.getElementById('print-picture').getBoundingClientRect().width,
        complete: document.getElementById('print-picture').complete &&
                  document.getElementById('print-picture').naturalWidth > 0,
      }));
      assert.equal(shown.lesson, 'none');
      assert.match(shown.title, /ｎ＝12，手順 \(5\)/);
      assert.ok(shown.picture > 500, `picture ${shown.picture} wide`);
      assert.equal(shown.complete, true);
    } finally {
      await page.emulateMedia({ media: 'screen' });
    }
  });
});

describe('auto-play and the rolling circle, on a fake clock', () => {
  let s;
  before(async () => { s = await openLesson({ width: 1920, height: 1080, fakeClock: true }); });
  after(async () => { await s.close(); });

  const step = (page) => page.evaluate(() => Number(document.documentElement.dataset.step));

  test('P: the next step every 1.5 s until the last; any key stops it', async () => {
    const { page } = s;
    await startWith(page, 12);
    await focusDrawing(page);
    await page.keyboard.press('p');
    await page.clock.runFor(1500);
    assert.equal(await step(page), 2);
    await page.clock.runFor(4500);
    assert.equal(await step(page), 5);
    await page.keyboard.press('Home');
    await page.keyboard.press('p');
    await page.clock.runFor(1500);
    assert.equal(await step(page), 2);
    await page.keyboard.press('x');
    await page.clock.runFor(4500);
    assert.equal(await step(page), 2);
  });

  test('R: half way, the circle around the centre, its point on top, the path traced; Space pauses; Esc stops', async () => {
    const { page } = s;
    await startWith(page, 12);
    await focusDrawing(page);
    await page.keyboard.press('End');
    const picture = await canvasDigest(page);
    const size = await drawingSize(page);
    const mapping = writtenMapping(size.width, size.height);
    await page.keyboard.press('r');
    await page.clock.runFor(3000);
    const circle = [];
    for (let i = -6; i <= 6; ++i) {
      const a = (i * Math.PI) / 16;
      circle.push(toPixel(mapping, [Math.cos(a), Math.sin(a)]));
    }
    // Frames come every 16 ms of the clock: the circle may stand up to one
    // frame (3.6 px at this scale) short of half way.
    const near = { canvas: 'overlay', radius: 5 };
    const onCircle = await colourNear(page, circle, Teal, near);
    assert.deepEqual(circle.filter((_, i) => !onCircle[i]), [], 'the circle is not around the centre');
    const path = [Math.PI / 3, Math.PI / 2, (2 * Math.PI) / 3].map((t) =>
      toPixel(mapping, [t - Math.PI - Math.sin(t), -Math.cos(t)]));
    assert.ok((await colourNear(page, path, Orange, near)).every(Boolean), 'no traced path');
    assert.ok((await colourNear(page, [toPixel(mapping, [0, 1])], [0, 0, 0], near))[0],
              'no point at the top');
    // Not yet traced: the far half of the cycloid.
    const ahead = toPixel(mapping, [(3 * Math.PI) / 2 - Math.PI + 1, 0]);
    assert.equal((await colourNear(page, [ahead], Orange, near))[0], false);
    await page.keyboard.press(' ');
    const frame = await canvasDigest(page, 'overlay');
    await page.clock.runFor(1000);
    assert.equal(await canvasDigest(page, 'overlay'), frame, 'moved while paused');
    await page.keyboard.press(' ');
    await page.clock.runFor(500);
    assert.notEqual(await canvasDigest(page, 'overlay'), frame, 'did not resume');
    await page.keyboard.press('Escape');
    assert.equal((await inkBox(page, 'overlay')).count, 0);
    assert.equal(await canvasDigest(page), picture, 'the picture under the circle changed');
    // A roll left alone ends by itself after 6 s.
    await page.keyboard.press('r');
    await page.clock.runFor(1000);
    assert.ok((await inkBox(page, 'overlay')).count > 0);
    await page.clock.runFor(5500);
    assert.equal((await inkBox(page, 'overlay')).count, 0);
  });
});
