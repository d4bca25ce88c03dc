'use strict';
// Crowded labels thinned out: on a phone at first, by L or the menu's
// ラベルを間引く anywhere; the picture on wider screens as it was. The labels
// are read from the SVG the menu saves: each a white box and its text.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');

const { openLesson } = require('./browser');
const { canvasDigest } = require('./pixels');

async function startAtLast(page, n) {
  await page.getByRole('textbox', { name: 'ｎ＝' }).fill(String(n));
  await page.getByRole('button', { name: '開始', exact: true }).click();
  await page.evaluate(() => document.getElementById('picture').focus());
  await page.keyboard.press('End');
}

async function openMenu(page) {
  await page.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 20, y: 20 } });
  return page.getByRole('menu');
}

async function thinningChecked(page) {
  const menu = await openMenu(page);
  const checked = await menu.getByRole('menuitemcheckbox', { name: 'ラベルを間引く' }).getAttribute('aria-checked');
  await page.keyboard.press('Escape');
  return checked;
}

// The labels drawn, from the saved SVG: text and box, by row (the baseline's
// x labels, the P labels of the left and of the right semicircle).
async function labelRows(page) {
  const menu = await openMenu(page);
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        menu.getByRole('menuitem', { name: 'SVG で保存' }).click()]);
  const svg = fs.readFileSync(await download.path(), 'utf8');
  return page.evaluate((text) => {
    const doc = new DOMParser().parseFromString(text, 'image/svg+xml');
    const middle = Number(doc.documentElement.getAttribute('width')) / 2;
    const rows = { x: [], left: [], right: [] };
    for (const label of doc.querySelectorAll('text')) {
      const box = label.previousElementSibling;
      if (!/^[xP]\d+$/.test(label.textContent) || box?.tagName !== 'rect')
        continue;
      const cell = { text: label.textContent, x: Number(box.getAttribute('x')), y: Number(box.getAttribute('y')),
                     width: Number(box.getAttribute('width')), height: Number(box.getAttribute('height')) };
      if (cell.text.startsWith('x'))
        rows.x.push(cell);
      else
        rows[cell.x + cell.width / 2 < middle ? 'left' : 'right'].push(cell);
    }
    return rows;
  }, svg);
}

// Pairs of cells of one row that share a pixel.
function overlaps(row) {
  const found = [];
  for (let i = 0; i < row.length; ++i) {
    for (let j = i + 1; j < row.length; ++j) {
      const [a, b] = [row[i], row[j]];
      if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
        found.push(`${a.text}/${b.text}`);
    }
  }
  return found;
}

const count = (rows) => rows.x.length + rows.left.length + rows.right.length;

describe('labels on a phone (390 x 844), n = 50', () => {
  let s;
  before(async () => { s = await openLesson({ width: 390, height: 844 }); });
  after(async () => { await s.close(); });

  test('thinned at first: no two labels of a row overlap, the ends and the middle kept; L shows them all, L again thins', async () => {
    const { page } = s;
    await startAtLast(page, 50);
    assert.equal(await thinningChecked(page), 'true');
    const thinned = await labelRows(page);
    const thinnedPicture = await canvasDigest(page);
    for (const [name, row] of Object.entries(thinned))
      assert.deepEqual(overlaps(row), [], `${name} row`);
    const texts = [...thinned.x, ...thinned.left, ...thinned.right].map((cell) => cell.text);
    for (const kept of ['x0', 'x50', 'x100', 'P0', 'P50', 'P100'])
      assert.ok(texts.includes(kept), `${kept} thinned out`);

    await page.evaluate(() => document.getElementById('picture').focus());
    await page.keyboard.press('l');
    assert.equal(await thinningChecked(page), 'false');
    const all = await labelRows(page);
    // Every label: x0 ... x100, P0 ... P100 with P50 on both sides.
    assert.deepEqual([all.x.length, all.left.length + all.right.length], [101, 102]);
    assert.ok(overlaps(all.x).length > 0, 'the labels of the baseline do not crowd at all');
    assert.ok(count(thinned) < count(all) / 2, `${count(thinned)} of ${count(all)} labels kept`);
    assert.notEqual(await canvasDigest(page), thinnedPicture);

    await page.evaluate(() => document.getElementById('picture').focus());
    await page.keyboard.press('L');
    assert.equal(await thinningChecked(page), 'true');
    assert.equal(await canvasDigest(page), thinnedPicture);
  });

  test('the choice holds when the screen turns: wider, still as chosen', async () => {
    const { page } = s;
    // Chosen thinned above; all labels chosen now, then a narrow screen again.
    await page.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 20, y: 20 } });
    await page.getByRole('menu').getByRole('menuitemcheckbox', { name: 'ラベルを間引く' }).click();
    assert.equal(await thinningChecked(page), 'false');
    await page.setViewportSize({ width: 844, height: 390 });
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForFunction(() => document.getElementById('picture').style.width === '390px');
    assert.equal(await thinningChecked(page), 'false');
  });
});

// A phone held sideways: wide, but its drawing so short that the labels
// crowd as on a narrow one.
describe('labels on a phone held sideways (844 x 390), n = 12', () => {
  test('thinned at first: no two labels of a row overlap', async () => {
    const s = await openLesson({ width: 844, height: 390 });
    try {
      await startAtLast(s.page, 12);
      assert.equal(await thinningChecked(s.page), 'true');
      for (const [name, row] of Object.entries(await labelRows(s.page)))
        assert.deepEqual(overlaps(row), [], `${name} row`);
    } finally {
      await s.close();
    }
  });
});

describe('labels on wider screens, n = 50: every label, as before', () => {
  for (const [width, height] of [[1920, 1080], [1366, 768], [1024, 768], [768, 1024]]) {
    test(`${width} x ${height}`, async () => {
      const s = await openLesson({ width, height });
      try {
        await startAtLast(s.page, 50);
        assert.equal(await thinningChecked(s.page), 'false');
        const rows = await labelRows(s.page);
        assert.deepEqual([rows.x.length, rows.left.length + rows.right.length], [101, 102]);
      } finally {
        await s.close();
      }
    });
  }
});
