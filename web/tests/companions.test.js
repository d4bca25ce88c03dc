'use strict';
// Whole view, the true cycloid, the rolling circle, auto-play, the picture's
// menu with its exports and printing.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');

const { openLesson } = require('./browser');
const { writtenMapping, toPixel } = require('./geometry');
const { colourNear, canvasDigest, inkBox, drawingSize } = require('./pixels');
const { maxDeviation } = require('./curve');

const Red = [255, 0, 0];
const Teal = [0, 128, 128];
const Orange = [255, 128, 0];

async function startWith(page, n) {
  await page.getByRole('textbox', { name: 'ｎ＝' }).fill(String(n));
  await page.getByRole('button', { name: '開始', exact: true }).click();
}

async function focusDrawing(page) {
  await page.evaluate(() => document.getElementById('picture').focus());
}

// Whole view and the true cycloid on the canvas are checked in every engine
// (lesson.test.js); here what needs Chromium's downloads: the caption as the
// saved SVG writes it.
describe('the true cycloid in the saved picture', () => {
  let s;
  before(async () => { s = await openLesson({ width: 1920, height: 1080 }); });
  after(async () => { await s.close(); });

  test('C: the SVG writes the largest deviation as text; C again: gone from it', async () => {
    const { page } = s;
    await startWith(page, 12);
    await focusDrawing(page);
    await page.keyboard.press('End');
    await page.keyboard.press('c');
    const expected = `最大のずれ ${Number(maxDeviation(12).toPrecision(3))} a (n = 12)`;
    const texts = await svgTexts(page);
    assert.ok(texts.includes(expected), `caption: ${texts.filter((t) => t.startsWith('最大')).join()} vs ${expected}`);
    await page.keyboard.press('c');
    assert.ok(!(await svgTexts(page)).some((t) => t.startsWith('最大のずれ')));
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
      assert.equal(await menu.getByRole('menuitem', { name: entry, exact: true }).getAttribute('aria-disabled'), 'true', entry);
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
        // The red curve's segments: the subpaths stroked in red.
        red: Array.from(doc.querySelectorAll('g[stroke="#ff0000"] path'),
                        (path) => (path.getAttribute('d').match(/M/g) ?? []).length).reduce((a, b) => a + b, 0),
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
    // The first entry has the focus; down to 前の手順 (entries 6 and 7 are 次の手順, 前の手順).
    for (let i = 0; i < 6; ++i)
      await page.keyboard.press('ArrowDown');
    assert.equal(await page.evaluate(() => document.activeElement.querySelector('.menu-label').textContent), '前の手順');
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
      assert.match(shown.title, /ｎ＝12，手順 \(1\)〜\(5\)/);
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
    await page.clock.runFor(1499);
    assert.equal(await step(page), 1, 'stepped before 1.5 s');
    await page.clock.runFor(1);
    assert.equal(await step(page), 2);
    await page.clock.runFor(2999);
    assert.equal(await step(page), 3, 'not 1.5 s between steps');
    await page.clock.runFor(1501);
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

// The focus is never lost: 次 pressed from the keyboard to the last step
// hands it to the drawing; a report on something other than n gives it back
// to where the user was.
describe('the focus from the keyboard', () => {
  let s;
  before(async () => { s = await openLesson({ width: 1366, height: 768, beforeLoad: () => { delete window.ClipboardItem; } }); });
  after(async () => { await s.close(); });

  const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
  const step = (page) => page.evaluate(() => Number(document.documentElement.dataset.step));

  test('Enter on 次 to the last step: the focus on the drawing, where ← goes back', async () => {
    const { page } = s;
    await startWith(page, 12);
    await page.getByRole('button', { name: '次', exact: true }).focus();
    for (let i = 0; i < 4; ++i)
      await page.keyboard.press('Enter');
    assert.equal(await step(page), 5);
    assert.equal(await focused(page), 'picture');
    await page.keyboard.press('ArrowLeft');
    assert.equal(await step(page), 4);
  });

  test('a refused copy chosen from the drawing\'s menu: after OK the focus is on the drawing again', async () => {
    const { page } = s;
    await focusDrawing(page);
    await page.keyboard.press('Shift+F10');
    await page.getByRole('menu').waitFor({ state: 'visible', timeout: 5000 });
    assert.equal(await page.evaluate(() => document.activeElement.querySelector('.menu-label').textContent), '画像をコピー');
    await page.keyboard.press('Enter');
    await page.getByRole('alertdialog').waitFor({ state: 'visible', timeout: 5000 });
    await page.keyboard.press('Enter');
    await page.getByRole('alertdialog').waitFor({ state: 'hidden', timeout: 5000 });
    assert.equal(await focused(page), 'picture');
  });
});
