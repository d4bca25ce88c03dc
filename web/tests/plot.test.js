'use strict';
// 収束の様子 taken out of the page, as Chromium's downloads and its PDF
// printing give it: where the plot lies over the picture, its menu on a
// right-click, グラフを保存 (PNG and SVG, read back from the files the
// browser received) and グラフを印刷… (a sheet of its own, read back with
// poppler).
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const { openLesson } = require('./browser');
const { maxDeviation } = require('./curve');

const PlotName = '収束の様子：ｎ と最大のずれのグラフ（両対数）';

// Where the plot lies over a drawing of this size, by the stylesheet's
// first rule: top right, 8 px in, min(46 %, 560 px) by min(62 %, 400 px);
// on a drawing up to 700 px wide across the top, 6 px in, min(48 %, 320 px).
function expectedPlace(width, height) {
  if (width <= 700)
    return { left: 6, top: 6, width: width - 12, height: Math.min(Math.floor(height * 0.48), 320) };
  const w = Math.min(Math.floor(width * 0.46), 560);
  return { left: width - 8 - w, top: 8, width: w, height: Math.min(Math.floor(height * 0.62), 400) };
}

async function openAt(page, fragment) {
  await page.evaluate((f) => { location.hash = f; }, fragment);
  await page.waitForFunction((f) => location.hash === f && window.cycloidLesson.state().step > 0, fragment);
}

async function plotMenu(page) {
  await page.getByRole('img', { name: PlotName }).click({ button: 'right', position: { x: 30, y: 30 } });
  const menu = page.getByRole('menu');
  assert.equal(await menu.isVisible(), true);
  return menu;
}

async function downloadFromPlot(page, entry) {
  const menu = await plotMenu(page);
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        menu.getByRole('menuitem', { name: entry }).click()]);
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
}

// The plot's dots as recorded for the canvas: centres in CSS pixels, by colour.
const recordedMark = () => {
  const { ops } = window.cycloidLesson.plotRecorded();
  const codes = window.cycloidLesson.recorded().opCodes;
  const lengths = { [codes.Clear]: 1, [codes.PenColor]: 4, [codes.PenWidth]: 2, [codes.Dot]: 5, [codes.Text]: 6 };
  let colour = '';
  for (let i = 0; i < ops.length;) {
    if (ops[i] === codes.PenColor)
      colour = ops.slice(i + 1, i + 4).join(',');
    if (ops[i] === codes.Dot && colour === '255,0,0')
      return { x: (ops[i + 1] + ops[i + 3]) / 2, y: (ops[i + 2] + ops[i + 4]) / 2 };
    i += ops[i] === codes.Polyline ? 2 + 2 * ops[i + 1] : lengths[ops[i]];
  }
  return null;
};

describe('収束の様子 over the picture, saved and printed', () => {
  let s;
  let folder;
  before(async () => {
    s = await openLesson({ width: 1366, height: 768, ratio: 2 });
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cycloid-plot-'));
  });
  after(async () => {
    await s.close();
    fs.rmSync(folder, { recursive: true, force: true });
  });

  test('G places the plot where the rule says, frame included, at a desktop\'s and a phone\'s size', async () => {
    const { page } = s;
    await openAt(page, '#n=12&step=5');
    await page.evaluate(() => document.getElementById('picture').focus());
    await page.keyboard.press('g');
    for (const [width, height] of [[1366, 768], [1024, 768], [390, 844]]) {
      await page.setViewportSize({ width, height });
      await page.waitForFunction((w) => document.getElementById('picture').style.width === `${w}px`, width);
      const [drawing, plot] = await page.evaluate(() => [document.getElementById('drawing').getBoundingClientRect().toJSON(),
        document.getElementById('convergence').getBoundingClientRect().toJSON()]);
      // On a phone upright, under the drawing instead, in the page's flow
      // (6 pixels around it), at the size the rule gives a drawing of the
      // screen's height.
      const wanted = width > 700 ? expectedPlace(Math.floor(drawing.width), Math.floor(drawing.height))
        : { ...expectedPlace(Math.floor(drawing.width), height), top: drawing.height + 6 };
      assert.deepEqual({ left: plot.left - drawing.left, top: plot.top - drawing.top, width: plot.width, height: plot.height },
                       wanted, `${width} x ${height}`);
    }
    await page.setViewportSize({ width: 1366, height: 768 });
    await page.waitForFunction(() => document.getElementById('picture').style.width === '1366px');
  });

  test('its entries act only while it is shown; a right-click on it opens the menu', async () => {
    const { page } = s;
    await page.evaluate(() => document.getElementById('picture').focus());
    await page.keyboard.press('g');
    await page.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 40, y: 40 } });
    let menu = page.getByRole('menu');
    for (const entry of ['グラフを保存 (PNG)', 'グラフを保存 (SVG)', 'グラフを印刷…'])
      assert.equal(await menu.getByRole('menuitem', { name: entry }).getAttribute('aria-disabled'), 'true', entry);
    await page.keyboard.press('Escape');
    await page.evaluate(() => document.getElementById('picture').focus());
    await page.keyboard.press('g');
    menu = await plotMenu(page);
    for (const entry of ['グラフを保存 (PNG)', 'グラフを保存 (SVG)', 'グラフを印刷…'])
      assert.equal(await menu.getByRole('menuitem', { name: entry }).getAttribute('aria-disabled'), 'false', entry);
    await page.keyboard.press('Escape');
  });

  test('SVG: the core\'s name, title and texts; 50 points spaced as log n, n = 12 marked in red at its deviation', async () => {
    const { page } = s;
    const { name, bytes } = await downloadFromPlot(page, 'グラフを保存 (SVG)');
    assert.equal(name, 'cycloid-convergence-n12.svg');
    const parsed = await page.evaluate((text) => {
      const doc = new DOMParser().parseFromString(text, 'image/svg+xml');
      const centre = (r) => [Number(r.getAttribute('x')) + Number(r.getAttribute('width')) / 2,
        Number(r.getAttribute('y')) + Number(r.getAttribute('height')) / 2];
      return {
        error: Boolean(doc.querySelector('parsererror')),
        title: doc.querySelector('title')?.textContent,
        texts: Array.from(doc.querySelectorAll('text'), (t) => t.textContent),
        blue: Array.from(doc.querySelectorAll('rect[fill="#0000ff"]'), centre),
        red: Array.from(doc.querySelectorAll('rect[fill="#ff0000"]'), centre),
      };
    }, bytes.toString('utf8'));
    assert.equal(parsed.error, false);
    assert.equal(parsed.title, '収束の様子');
    for (const text of ['ｎ', '最大のずれ（a を 1 として）', '1', '50', '0.0001'])
      assert.ok(parsed.texts.includes(text), `no ${text} in ${parsed.texts.join(' | ')}`);
    assert.ok(parsed.texts.some((t) => t.startsWith('傾き −')), parsed.texts.join(' | '));
    const figure = `ｎ＝12：${Number(maxDeviation(12).toPrecision(3))} a`;
    assert.ok(parsed.texts.includes(figure), `${figure} in ${parsed.texts.join(' | ')}`);
    assert.equal(parsed.blue.length, 50);
    assert.deepEqual(parsed.red, [parsed.blue[11]]);
    const perLog = (parsed.blue[49][0] - parsed.blue[0][0]) / Math.log(50);
    const perDecade = (perLog * Math.log(50) * 1.2) / 1.6 / 4;
    for (const n of [2, 5, 12, 30]) {
      assert.ok(Math.abs(parsed.blue[n - 1][0] - parsed.blue[0][0] - perLog * Math.log(n)) <= 1.5, `n = ${n}: x`);
      const decades = -(parsed.blue[n - 1][1] - parsed.blue[0][1]) / perDecade;
      assert.ok(Math.abs(decades - Math.log10(maxDeviation(n) / maxDeviation(1))) < 0.03, `n = ${n}: ${decades} decades`);
    }
  });

  test('PNG: the core\'s name, the plot as shown at device resolution, red pixels at the mark', async () => {
    const { page } = s;
    const { name, bytes } = await downloadFromPlot(page, 'グラフを保存 (PNG)');
    assert.equal(name, 'cycloid-convergence-n12.png');
    assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
    const [canvasWidth, canvasHeight] = await page.evaluate(() => {
      const canvas = document.getElementById('convergence');
      return [canvas.width, canvas.height];
    });
    assert.deepEqual([bytes.readUInt32BE(16), bytes.readUInt32BE(20)], [canvasWidth, canvasHeight]);
    const mark = await page.evaluate(recordedMark);
    const reds = await page.evaluate(async ({ data, mark }) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const ctx = canvas.getContext('2d');
      ctx.drawImage(image, 0, 0);
      // Ratio 2: the mark's 9 x 9 CSS pixels are 18 x 18 in the file.
      const pixels = ctx.getImageData(Math.round((mark.x - 4) * 2), Math.round((mark.y - 4) * 2), 18, 18).data;
      let count = 0;
      for (let i = 0; i < pixels.length; i += 4)
        count += pixels[i] > 200 && pixels[i + 1] < 60 && pixels[i + 2] < 60;
      return count;
    }, { data: bytes.toString('base64'), mark });
    assert.ok(reds > 200, `${reds} red pixels at the mark`);
  });

  test('グラフを印刷…: the print dialog once the plot is loaded; a landscape sheet of its own with the core\'s title', async () => {
    const { page } = s;
    await page.evaluate(() => {
      window.print = () => {
        const image = document.getElementById('print-picture');
        document.documentElement.dataset.printed = `${image.complete} ${image.naturalWidth > 0}`;
      };
    });
    const menu = await plotMenu(page);
    await menu.getByRole('menuitem', { name: 'グラフを印刷…' }).click();
    await page.waitForFunction(() => document.documentElement.dataset.printed);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.printed), 'true true');
    await page.emulateMedia({ media: 'print' });
    let pdf;
    try {
      await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
      pdf = await page.pdf({ preferCSSPageSize: true, printBackground: true });
    } finally {
      await page.emulateMedia({ media: 'screen' });
      await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    }
    const file = path.join(folder, 'plot.pdf');
    fs.writeFileSync(file, pdf);
    const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
    assert.match(info, /^Pages:\s+1$/m);
    const [, pageWidth, pageHeight] = info.match(/^Page size:\s+([\d.]+) x ([\d.]+) pts/m).map(Number);
    assert.ok(pageWidth > pageHeight, `not landscape: ${pageWidth} x ${pageHeight} pt`);
    const text = execFileSync('pdftotext', ['-raw', file, '-'], { encoding: 'utf8' }).replace(/\s+/g, '');
    assert.ok(text.includes('収束の様子ｎと最大のずれ（両対数）ｎ＝12'), text);
    assert.ok(!text.includes('(1)長さ2πa'), 'the procedure is not on the plot\'s sheet');
    execFileSync('pdftoppm', ['-r', '50', '-f', '1', '-l', '1', file, path.join(folder, 'plot')]);
    const ppm = fs.readdirSync(folder).find((n) => n.startsWith('plot-') && n.endsWith('.ppm'));
    const raw = fs.readFileSync(path.join(folder, ppm));
    const header = raw.toString('latin1', 0, 40).split(/\s+/);
    const [width, height] = [Number(header[1]), Number(header[2])];
    const pixels = raw.subarray(raw.length - width * height * 3);
    let blue = 0, red = 0, blueLeft = width, blueRight = -1;
    for (let i = 0; i < width * height; ++i) {
      const [r, g, b] = [pixels[3 * i], pixels[3 * i + 1], pixels[3 * i + 2]];
      if (b > 180 && r < 90 && g < 90) {
        ++blue;
        blueLeft = Math.min(blueLeft, i % width);
        blueRight = Math.max(blueRight, i % width);
      }
      red += r > 180 && g < 90 && b < 90;
    }
    assert.ok(blue > 50 && red > 5, `blue ${blue}, red ${red}`);
    assert.ok(blueRight - blueLeft > width / 2, `the points span ${blueRight - blueLeft} of ${width}`);
    // Printing the picture afterwards prints the picture again.
    await page.emulateMedia({ media: 'print' });
    try {
      await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
      assert.ok((await page.evaluate(() => document.getElementById('print-title').textContent)).startsWith('サイクロイド'));
    } finally {
      await page.emulateMedia({ media: 'screen' });
    }
  });
});

// The plot as the page last replayed it onto its canvas: the operations,
// the font each text was filled in, and the n axis's length in CSS pixels
// (the longest level black line recorded).
function watchPlot() {
  window.plotReplay = null;
  window.cycloidLesson.watchReplays((ctx, ops) => {
    if (ctx.canvas.id !== 'convergence')
      return;
    const replay = { ops: Array.from(ops), fonts: [] };
    window.plotReplay = replay;
    if (!ctx.watchedFill) {
      const fill = ctx.fillText.bind(ctx);
      ctx.fillText = (...args) => { window.plotReplay?.fonts.push(ctx.font); return fill(...args); };
      ctx.watchedFill = true;
    }
  });
}
function plotShape() {
  const { ops, fonts } = window.plotReplay;
  const codes = window.cycloidLesson.recorded().opCodes;
  const lengths = { [codes.Clear]: 1, [codes.PenColor]: 4, [codes.PenWidth]: 2, [codes.Dot]: 5, [codes.Text]: 6 };
  let colour = '';
  let axis = 0;
  const cells = [];
  for (let i = 0; i < ops.length;) {
    if (ops[i] === codes.PenColor)
      colour = ops.slice(i + 1, i + 4).join(',');
    if (ops[i] === codes.Polyline && colour === '0,0,0' && ops[i + 1] === 2 && ops[i + 3] === ops[i + 5])
      axis = Math.max(axis, Math.abs(ops[i + 4] - ops[i + 2]) + 1);
    if (ops[i] === codes.Text)
      cells.push(ops[i + 4]);
    i += ops[i] === codes.Polyline ? 2 + 2 * ops[i + 1] : lengths[ops[i]];
  }
  return { axis, fonts: [...new Set(fonts.map((f) => Number.parseFloat(f)))], cellHeights: [...new Set(cells)] };
}

describe('収束の様子 at larger label sizes', () => {
  let s;
  before(async () => { s = await openLesson({ width: 1024, height: 768, ratio: 1 }); });
  after(async () => { await s.close(); });

  // The plot's texts take the label size only as far as the plot keeps
  // its shape: its n axis at least two thirds as long as at 12 px, texts
  // drawn, measured (their cells' height) and saved at one size. Measured
  // in Chromium's label font, the n axis of the plot at 1024 x 768 is 231
  // px long at 12 px, 161 at 16 px (70 %), 92 at 20 px and 3 from 24 px
  // on; on a phone 137, then 68 at 16 px (50 %) and 3.
  for (const [width, height, shown] of [[1024, 768, { 16: 16, 20: 16, 24: 16, 32: 16 }],
                                        [390, 844, { 16: 12, 20: 12, 24: 12, 32: 12 }]]) {
    test(`${width} x ${height}: the axes keep their shape, texts drawn, measured and saved at the size chosen`, async () => {
      const { page } = s;
      await page.setViewportSize({ width, height });
      const at = async (labels) => {
        await page.evaluate(watchPlot);
        await page.evaluate((f) => { location.hash = f; }, `#n=12&step=5&labels=${labels}&plot=1`);
        await page.waitForFunction(({ w, px }) => window.plotReplay && window.cycloidLesson.state().labelSize === px
          && window.cycloidLesson.state().step === 5
          && document.getElementById('picture').style.width === `${w}px`, { w: width, px: labels });
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        const shape = await page.evaluate(plotShape);
        const { bytes } = await downloadFromPlot(page, 'グラフを保存 (SVG)');
        const sizes = [...new Set(Array.from(bytes.toString('utf8').matchAll(/<text[^>]*font-size="(\d+)"/g), (m) => Number(m[1])))];
        return { ...shape, svg: sizes };
      };
      const written = await at(12);
      assert.deepEqual([written.fonts, written.cellHeights, written.svg], [[12], [12], [12]]);
      for (const labels of [16, 20, 24, 32]) {
        const plot = await at(labels);
        const row = `${width} x ${height}, labels ${labels}`;
        assert.ok(3 * plot.axis >= 2 * written.axis, `${row}: the n axis ${plot.axis} px, ${written.axis} px at 12 px`);
        const px = shown[labels];
        assert.deepEqual({ fonts: plot.fonts, cells: plot.cellHeights, svg: plot.svg }, { fonts: [px], cells: [px], svg: [px] }, row);
      }
    });
  }
});
