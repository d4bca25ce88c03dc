'use strict';
// Paper readable: no text on any printed sheet (印刷…, 手順ごとに印刷,
// グラフを印刷…) smaller than 8 points, as Chromium prints the page to PDF
// and poppler's pdftotext -bbox reads each word's box back.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const { openLesson } = require('./browser');

// Each word of the PDF with its box's height in points.
function pdfWords(file) {
  const xml = execFileSync('pdftotext', ['-bbox', '-enc', 'UTF-8', file, '-'], { encoding: 'utf8' });
  const words = [];
  for (const match of xml.matchAll(/<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)<\/word>/g))
    words.push({ text: match[3], height: Number(match[2]) - Number(match[1]) });
  return words;
}

async function printed(page, entry, folder, name) {
  await page.evaluate(() => {
    delete document.documentElement.dataset.printed;
    window.print = () => { document.documentElement.dataset.printed = 'true'; };
  });
  if (entry === 'グラフを印刷…')
    await page.locator('#convergence').click({ button: 'right', position: { x: 30, y: 30 } });
  else
    await page.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 20, y: 20 } });
  await page.getByRole('menuitem', { name: entry, exact: true }).click();
  await page.waitForFunction(() => document.documentElement.dataset.printed);
  await page.emulateMedia({ media: 'print' });
  let pdf;
  try {
    await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
    if (entry !== '手順ごとに印刷')
      await page.waitForFunction(() => document.getElementById('print-picture').complete);
    pdf = await page.pdf({ preferCSSPageSize: true, printBackground: true });
  } finally {
    await page.emulateMedia({ media: 'screen' });
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  }
  const file = path.join(folder, `${name}.pdf`);
  fs.writeFileSync(file, pdf);
  return pdfWords(file);
}

describe('printed sheets: no text under 8 pt', () => {
  let s;
  let folder;
  before(async () => {
    s = await openLesson({ width: 1366, height: 768 });
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cycloid-paper-'));
  });
  after(async () => {
    await s.close();
    fs.rmSync(folder, { recursive: true, force: true });
  });

  for (const n of [12, 50]) {
    for (const [entry, name] of [['印刷…', 'picture'], ['手順ごとに印刷', 'handout'], ['グラフを印刷…', 'plot']]) {
      test(`${name}, n = ${n}`, async () => {
        const { page } = s;
        await page.evaluate((n) => { location.hash = `n=${n}&step=5&cycloid=1&plot=1`; }, n);
        await page.waitForFunction((n) => document.getElementById('picture-description').textContent.includes(`ｎ＝${n}`), n);
        await page.waitForFunction(() => !document.getElementById('convergence').hidden);
        const words = await printed(page, entry, folder, `${name}-${n}`);
        assert.ok(words.length > 5, `${words.length} words`);
        const smallest = words.reduce((a, b) => (b.height < a.height ? b : a));
        console.log(`${name} n = ${n}: ${words.length} words, the smallest ${smallest.text} ${smallest.height.toFixed(2)} pt`);
        assert.ok(smallest.height >= 8, `${smallest.text} at ${smallest.height.toFixed(2)} pt`);
      });
    }
  }
});
