'use strict';
// Printing, as Chromium prints the page to PDF with its print stylesheet,
// read back with poppler's pdftoppm and pdftotext: one landscape page, the
// red curve with its proportions kept, the title line giving n and the step.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const { openLesson } = require('./browser');

// The procedure's lines, as the lesson writes them.
const StepLines = [
  '(1) 長さ 2πa の水平線を描いて 2n 等分する',
  '(2) 両端 x[0]，x[2n] を中心として，半径 a の半円を描いて，n 等分する',
  '(3) P[k] を通る水平線を描く（k=0,…,2n）',
  '(4) 中心 x[k]，半径 a の円と水平線 P[k] の交点を求める（k=0,…,2n）',
  '(5) 交点を結ぶ',
];

// A binary PPM file, as pdftoppm writes it: its size and RGB bytes.
function readPpm(file) {
  const bytes = fs.readFileSync(file);
  const header = [];
  let at = 0;
  while (header.length < 4) {
    while (/\s/.test(String.fromCharCode(bytes[at])))
      ++at;
    if (bytes[at] === 0x23) { // a comment
      while (bytes[at] !== 0x0a)
        ++at;
      continue;
    }
    let token = '';
    while (!/\s/.test(String.fromCharCode(bytes[at])))
      token += String.fromCharCode(bytes[at++]);
    header.push(token);
  }
  assert.equal(header[0], 'P6');
  assert.equal(header[3], '255');
  return { width: Number(header[1]), height: Number(header[2]), pixels: bytes.subarray(at + 1) };
}

// The box around the red pixels.
function redBox({ width, height, pixels }) {
  let count = 0;
  let left = width, top = height, right = -1, bottom = -1;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const i = (y * width + x) * 3;
      // Red, or red blended with white by antialiasing: much more red than
      // green and blue, green and blue alike.
      const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
      if (r > 200 && g < 150 && b < 150 && Math.abs(g - b) < 40) {
        ++count;
        left = Math.min(left, x);
        right = Math.max(right, x);
        top = Math.min(top, y);
        bottom = Math.max(bottom, y);
      }
    }
  }
  return { count, left, top, right, bottom };
}

// 印刷… from the drawing's menu: the print dialog is asked for only once the
// picture to print has loaded.
describe('印刷… from the menu', () => {
  test('the picture is loaded when the print dialog opens', async () => {
    const s = await openLesson({
      width: 1366, height: 768,
      beforeLoad: () => {
        window.print = () => {
          const image = document.getElementById('print-picture');
          document.documentElement.dataset.printed = `${image.complete} ${image.naturalWidth > 0}`;
        };
      },
    });
    try {
      const { page } = s;
      await page.getByRole('button', { name: '開始', exact: true }).click();
      await page.getByRole('img', { name: '作図' }).click({ button: 'right' });
      await page.getByRole('menuitem', { name: '印刷…', exact: true }).click();
      await page.waitForFunction(() => document.documentElement.dataset.printed);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.printed), 'true true');
    } finally {
      await s.close();
    }
  });
});

describe('printing to PDF', () => {
  let s;
  let folder;
  before(async () => {
    s = await openLesson({ width: 1366, height: 768 });
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cycloid-print-'));
  });
  after(async () => {
    await s.close();
    fs.rmSync(folder, { recursive: true, force: true });
  });

  // From a phone held upright as well: the sheet is landscape all the same.
  for (const [n, screenWidth, screenHeight] of [[12, 1366, 768], [5, 1366, 768], [12, 390, 844]]) {
    test(`n = ${n} at step 5 on a ${screenWidth} x ${screenHeight} screen: one landscape page, the whole curve 2π a wide for 2 a high, the title line`, async () => {
      const { page } = s;
      await page.setViewportSize({ width: screenWidth, height: screenHeight });
      await page.waitForFunction((w) => document.getElementById('picture').style.width === `${w}px`, screenWidth);
      await page.getByRole('textbox', { name: 'ｎ＝' }).fill(String(n));
      await page.getByRole('button', { name: '開始', exact: true }).click();
      await page.evaluate(() => document.getElementById('picture').focus());
      await page.keyboard.press('End');
      await page.emulateMedia({ media: 'print' });
      let pdf;
      try {
        // The page is told it is printed once the print layout holds (as
        // a browser may tell it late): the step printed is the one shown.
        await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
        await page.waitForFunction(() => document.getElementById('print-picture').complete);
        pdf = await page.pdf({ preferCSSPageSize: true, printBackground: true });
      } finally {
        await page.emulateMedia({ media: 'screen' });
      }
      const file = path.join(folder, `n${n}w${screenWidth}.pdf`);
      fs.writeFileSync(file, pdf);

      const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
      assert.match(info, /^Pages:\s+1$/m);
      const [, pageWidth, pageHeight] = info.match(/^Page size:\s+([\d.]+) x ([\d.]+) pts/m).map(Number);
      assert.ok(pageWidth > pageHeight, `not landscape: ${pageWidth} x ${pageHeight} pt`);

      const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
      assert.match(text, new RegExp(`ｎ＝${n}，手順 \\(1\\)〜\\(5\\)`), text);
      // The procedure's lines of the steps drawn under the picture.
      for (const line of StepLines)
        assert.ok(text.replace(/\s+/g, '').includes(line.replace(/\s+/g, '')), `no line ${line} in\n${text}`);

      execFileSync('pdftoppm', ['-r', '100', '-f', '1', '-l', '1', file, path.join(folder, `n${n}w${screenWidth}`)]);
      const ppm = fs.readdirSync(folder).find((name) => name.startsWith(`n${n}w${screenWidth}-`) && name.endsWith('.ppm'));
      const image = readPpm(path.join(folder, ppm));
      assert.ok(image.width > image.height, `raster ${image.width} x ${image.height}`);
      const red = redBox(image);
      assert.ok(red.count > 100, 'no red curve on the page');
      // The curve runs from (-π a, -a) over (0, a) to (π a, -a).
      const width = red.right - red.left + 1;
      const height = red.bottom - red.top + 1;
      const aspect = width / height;
      assert.ok(Math.abs(aspect / Math.PI - 1) <= 0.03, `curve ${width} x ${height} px: ${aspect.toFixed(3)} for π`);
      // As large as the page allows: more than half its width.
      assert.ok(width > image.width / 2, `curve only ${width} of ${image.width} px wide`);
    });
  }
});

// 手順ごとに印刷: one landscape page of five framed panels, each step's line
// above the construction up to that step; the red curve only in the fifth.
describe('手順ごとに印刷', () => {
  // The browser names its PDF after the page's title while it prints.
  test('while it prints, the page is titled with the handout\'s file name; afterwards as before', async () => {
    const s = await openLesson({
      width: 1366, height: 768,
      beforeLoad: () => { window.print = () => { document.documentElement.dataset.printed = 'true'; }; },
    });
    try {
      const { page } = s;
      const title = await page.title();
      await page.getByRole('textbox', { name: 'ｎ＝' }).fill('7');
      await page.getByRole('button', { name: '開始', exact: true }).click();
      await page.getByRole('button', { name: '次', exact: true }).click();
      await page.getByRole('img', { name: '作図' }).click({ button: 'right' });
      await page.getByRole('menuitem', { name: '手順ごとに印刷' }).click();
      await page.waitForFunction(() => document.documentElement.dataset.printed);
      await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
      assert.equal(await page.title(), 'cycloid-n7-handout');
      await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
      assert.equal(await page.title(), title);
    } finally {
      await s.close();
    }
  });

  test('five panels on one landscape page, each with its step\'s line; the red curve in the fifth alone', async () => {
    const s = await openLesson({
      width: 1366, height: 768,
      beforeLoad: () => { window.print = () => { document.documentElement.dataset.printed = 'true'; }; },
    });
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cycloid-handout-'));
    try {
      const { page } = s;
      await page.getByRole('button', { name: '開始', exact: true }).click();
      await page.getByRole('img', { name: '作図' }).click({ button: 'right' });
      await page.getByRole('menuitem', { name: '手順ごとに印刷' }).click();
      await page.waitForFunction(() => document.documentElement.dataset.printed);
      await page.emulateMedia({ media: 'print' });
      let pdf;
      try {
        await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
        pdf = await page.pdf({ preferCSSPageSize: true, printBackground: true });
      } finally {
        await page.emulateMedia({ media: 'screen' });
      }
      const file = path.join(folder, 'handout.pdf');
      fs.writeFileSync(file, pdf);
      const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
      assert.match(info, /^Pages:\s+1$/m);
      const [, pageWidth, pageHeight] = info.match(/^Page size:\s+([\d.]+) x ([\d.]+) pts/m).map(Number);
      assert.ok(pageWidth > pageHeight, `not landscape: ${pageWidth} x ${pageHeight} pt`);
      const text = execFileSync('pdftotext', ['-raw', file, '-'], { encoding: 'utf8' }).replace(/\s+/g, '');
      assert.ok(text.includes('ｎ＝12，手順(1)〜(5)'), text);
      for (const line of StepLines)
        assert.ok(text.includes(line.replace(/\s+/g, '')), `no line ${line}`);
      execFileSync('pdftoppm', ['-r', '60', '-f', '1', '-l', '1', file, path.join(folder, 'handout')]);
      const ppm = fs.readdirSync(folder).find((name) => name.startsWith('handout-') && name.endsWith('.ppm'));
      const image = readPpm(path.join(folder, ppm));
      // The core's layout, as the desktop prints it: two panels a row, three
      // rows; the fifth is the left of the third row.
      const red = redBox(image);
      assert.ok(red.count > 50, 'no red curve');
      assert.ok(red.right < image.width / 2 && red.top > (2 * image.height) / 3,
                `the red curve at ${JSON.stringify(red)} of ${image.width} x ${image.height}`);
      // Five framed panels laid out in the print layout, each holding its picture.
      await page.emulateMedia({ media: 'print' });
      const panels = await page.evaluate(() => Array.from(document.querySelectorAll('#print-panels figure')).map((panel) => {
        const box = panel.getBoundingClientRect();
        const img = panel.querySelector('img');
        return { line: panel.querySelector('figcaption').textContent, width: box.width, loaded: img.complete && img.naturalWidth > 0 };
      }));
      await page.emulateMedia({ media: 'screen' });
      assert.deepEqual(panels.map((panel) => panel.line), StepLines);
      assert.ok(panels.every((panel) => panel.width > 100 && panel.loaded), JSON.stringify(panels));
    } finally {
      await s.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});
