'use strict';
// The lesson in Debian's Chromium, opened from file:// with every other
// request refused: what a learner sees, read back from the page.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { openLesson } = require('./browser');
const { construction, writtenMapping, toPixel } = require('./geometry');
const { colourNear, canvasDigest, inkBox, drawingSize } = require('./pixels');

const Black = [0, 0, 0];
const Lime = [0, 255, 0];
const Fuchsia = [255, 0, 255];
const Blue = [0, 0, 255];
const Red = [255, 0, 0];
const Teal = [0, 128, 128];

const stepOf = (page) => page.evaluate(() => {
  const current = document.querySelectorAll('#procedure li[aria-current="step"]');
  if (current.length > 1)
    return -1;
  return current.length ? Array.from(current[0].parentNode.children).indexOf(current[0]) + 1 : 0;
});

async function startWith(page, n) {
  await page.getByRole('textbox', { name: 'ｎ＝' }).fill(String(n));
  await page.getByRole('button', { name: '開始', exact: true }).click();
}

async function pressNext(page, times = 1) {
  for (let i = 0; i < times; ++i)
    await page.getByRole('button', { name: '次', exact: true }).click();
}

// The points each step draws, in the colour it draws them, for n at the
// given mapping (logical pixels). Later steps may cover earlier ones (Q[0]
// is P[0]): each step is looked for when it is the latest.
function stepPoints(n, mapping) {
  const c = construction(n);
  const px = (p) => toPixel(mapping, p);
  const between = Math.PI / (2 * n);
  const horizontals = [];
  for (let k = 0; k <= n; ++k)
    horizontals.push([between, Math.sin(c.theta[k])]);
  const radii = c.x.map((xk, k) => [xk + Math.cos(c.theta[k]) / 2, Math.sin(c.theta[k]) / 2]);
  const curve = [];
  for (let k = 0; k < 2 * n; ++k)
    curve.push([(c.Q[k][0] + c.Q[k + 1][0]) / 2, (c.Q[k][1] + c.Q[k + 1][1]) / 2]);
  return [
    { step: 1, what: 'ticks on the baseline', rgb: Black, points: c.x.map((x) => px([x, 0])) },
    { step: 2, what: 'semicircle division points', rgb: Lime, points: [...c.leftP, ...c.rightP].map(px) },
    { step: 3, what: 'horizontal lines', rgb: Fuchsia, points: horizontals.map(px) },
    { step: 4, what: 'intersections and their radii', rgb: Blue, points: [...radii, ...c.Q].map(px) },
    { step: 5, what: 'red polyline', rgb: Red, points: [...c.Q, ...curve].map(px) },
  ];
}

async function checkSteps(page, n, mapping, step) {
  for (const expected of stepPoints(n, mapping)) {
    const found = await colourNear(page, expected.points, expected.rgb);
    if (expected.step === step) {
      const missing = expected.points.filter((_, i) => !found[i]);
      assert.deepEqual(missing, [], `step ${step}: ${expected.what} missing at these pixels`);
    } else if (expected.step === step + 1) {
      assert.ok(found.every((f) => !f), `step ${step}: ${expected.what} drawn too early`);
    }
  }
}

describe('the lesson at 1920 x 1080', () => {
  let s;
  before(async () => { s = await openLesson({ width: 1920, height: 1080 }); });
  after(async () => { await s.close(); });

  test('at first: a blank drawing, 次 disabled, nothing current, described as empty', async () => {
    const { page } = s;
    assert.equal(await page.title(), 'サイクロイド（によく似た曲線）を描く方法の説明');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
    assert.equal(await page.getByRole('textbox', { name: 'ｎ＝' }).inputValue(), '12');
    assert.equal(await page.getByRole('button', { name: '開始', exact: true }).isEnabled(), true);
    assert.equal(await page.getByRole('button', { name: '次', exact: true }).isDisabled(), true);
    const img = page.getByRole('img', { name: '作図' });
    assert.equal(await img.count(), 1);
    assert.equal(await img.getAttribute('aria-describedby').then((id) => page.locator(`#${id}`).textContent()),
                 'まだ何も描かれていません');
    assert.equal((await inkBox(page)).count, 0);
    assert.equal(await stepOf(page), 0);
    assert.equal(await page.getByRole('list', { name: '作図の手順' }).getByRole('listitem').count(), 5);
  });

  test('開始 and each 次: the pixels of every step where the geometry puts them, the current step listed', async () => {
    const { page } = s;
    await startWith(page, 12);
    const size = await drawingSize(page);
    const mapping = writtenMapping(size.width, size.height);
    for (let step = 1; step <= 5; ++step) {
      if (step > 1)
        await pressNext(page);
      await checkSteps(page, 12, mapping, step);
      assert.equal(await stepOf(page), step);
      assert.equal(await page.locator('#picture-description').textContent(), `ｎ＝12 の作図，手順 (${step}) まで`);
      assert.equal(await page.getByRole('button', { name: '次', exact: true }).isDisabled(), step === 5);
    }
  });

  test('n = 5 and n = 50 as well', async () => {
    const { page } = s;
    for (const n of [5, 50]) {
      await startWith(page, n);
      await pressNext(page, 4);
      const size = await drawingSize(page);
      await checkSteps(page, n, writtenMapping(size.width, size.height), 5);
    }
  });

  test('a bad n: the report with the desktop\'s exact text; OK or Enter closes it; nothing else changes', async () => {
    const { page } = s;
    await startWith(page, 12);
    await pressNext(page, 2);
    const before = await canvasDigest(page);
    const cases = [
      ['abc', "'abc' は整数ではありません."],
      ['', "'' は整数ではありません."],
      ['7 ', "'7 ' は整数ではありません."],
      ['７', "'７' は整数ではありません."],
      ['2147483648', "'2147483648' は整数ではありません."],
      ['-1', '範囲チェックエラー.'],
      ['256', '範囲チェックエラー.'],
      ['51', '範囲チェックエラー.'],
      ['0', '0 による浮動小数点数除算.'],
    ];
    let useEnter = false;
    for (const [typed, text] of cases) {
      await startWith(page, typed);
      const dialog = page.getByRole('alertdialog');
      await dialog.waitFor({ state: 'visible', timeout: 5000 });
      assert.equal(await page.locator('#report-text').textContent(), text);
      if (useEnter)
        await page.keyboard.press('Enter');
      else
        await dialog.getByRole('button', { name: 'OK' }).click();
      useEnter = !useEnter;
      await dialog.waitFor({ state: 'hidden', timeout: 5000 });
      // Focus comes back to the box once the dialog has closed.
      await page.waitForFunction(() => document.activeElement.id === 'n', null, { timeout: 5000 });
      assert.equal(await canvasDigest(page), before, `the picture changed after ${JSON.stringify(typed)}`);
      assert.equal(await stepOf(page), 3);
      assert.equal(await page.getByRole('button', { name: '次', exact: true }).isEnabled(), true);
    }
  });

  test('keys: the same pictures as 開始 and k times 次', async () => {
    const { page } = s;
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    const reference = [];
    await startWith(page, 12);
    reference[1] = await canvasDigest(page);
    for (let step = 2; step <= 5; ++step) {
      await pressNext(page);
      reference[step] = await canvasDigest(page);
    }
    assert.equal(new Set(reference.slice(1)).size, 5);

    const table = [
      { keys: ['PageDown'], fresh: true, step: 1 },
      { keys: ['ArrowRight', 'ArrowRight'], step: 3 },
      { keys: ['PageDown', 'PageDown', 'PageDown', 'PageDown', 'PageDown', 'PageDown'], step: 5 },
      { keys: ['End'], step: 5 },
      { keys: ['End', 'Home'], step: 1 },
      { keys: ['End', 'PageUp'], step: 4 },
      { keys: ['End', 'ArrowLeft', 'ArrowLeft'], step: 3 },
      { keys: ['Home', 'ArrowLeft', 'PageUp'], step: 1 },
      { keys: ['ArrowRight'], inBox: true, step: 1 },
      { keys: ['PageDown'], inBox: true, step: 2 },
      { keys: ['End'], inBox: true, step: 1 },
    ];
    for (const row of table) {
      if (row.fresh) {
        await page.reload();
        await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
      } else {
        await startWith(page, 12);
      }
      await page.evaluate((inBox) => document.getElementById(inBox ? 'n' : 'picture').focus(), Boolean(row.inBox));
      for (const key of row.keys)
        await page.keyboard.press(key);
      const label = `${row.inBox ? 'in the box: ' : ''}${row.keys.join(' ')}`;
      assert.equal(await stepOf(page), row.step, label);
      assert.equal(await canvasDigest(page), reference[row.step], label);
    }
    // Letters are typed in the box, not taken as commands.
    await page.getByRole('textbox', { name: 'ｎ＝' }).fill('');
    await page.getByRole('textbox', { name: 'ｎ＝' }).focus();
    await page.keyboard.type('fcr');
    assert.equal(await page.getByRole('textbox', { name: 'ｎ＝' }).inputValue(), 'fcr');
    assert.equal(await page.evaluate(() => document.getElementById('menu').hidden), true);
  });
});
