'use strict';
// 全画面 from the picture's menu and F11: the page fills the screen and the
// drawing follows; again leaves. Where the browser refuses, the user is
// told so.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');

const { openLesson, PagePath } = require('./browser');
const { construction, writtenMapping, toPixel } = require('./geometry');
const { colourNear, canvasDigest, drawingSize } = require('./pixels');

const Red = [255, 0, 0];

const fullscreen = (page) => page.evaluate(() => document.fullscreenElement?.tagName ?? null);

async function fromMenu(page) {
  await page.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 40, y: 40 } });
  const entry = page.getByRole('menu').getByRole('menuitemcheckbox', { name: '全画面' });
  const checked = await entry.getAttribute('aria-checked');
  await entry.click();
  return checked;
}

// Every Q[k] red where the geometry puts it for a drawing of this size.
async function curveAsWritten(page) {
  const size = await drawingSize(page);
  const points = construction(12).Q.map((q) => toPixel(writtenMapping(size.width, size.height), q));
  const found = await colourNear(page, points, Red);
  return points.filter((_, i) => !found[i]);
}

async function startAtLast(page) {
  await page.getByRole('textbox', { name: 'ｎ＝' }).fill('12');
  await page.getByRole('button', { name: '開始', exact: true }).click();
  await page.evaluate(() => document.getElementById('picture').focus());
  await page.keyboard.press('End');
}

describe('full screen', () => {
  let s;
  before(async () => { s = await openLesson({ width: 1024, height: 640 }); });
  after(async () => { await s.close(); });

  test('the menu\'s 全画面: the page full screen, the drawing refitted to the screen and redrawn; again: back', async () => {
    const { page } = s;
    await startAtLast(page);
    const small = await drawingSize(page);
    const smallPicture = await canvasDigest(page);
    assert.equal(await fromMenu(page), 'false');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    assert.equal(await fullscreen(page), 'HTML');
    // Headless Chromium keeps its window as it was: the screen the page now
    // fills is given to it as a window would be.
    await page.setViewportSize({ width: 1920, height: 1080 });
    // The canvas is sized and drawn in one go.
    await page.waitForFunction((height) => parseFloat(document.getElementById('picture').style.height) > height,
                               small.height);
    const large = await drawingSize(page);
    assert.equal(large.width, 1920);
    assert.ok(large.height > small.height + 300, `${small.height} -> ${large.height}`);
    assert.deepEqual([large.deviceWidth, large.deviceHeight], [large.width, large.height]);
    assert.deepEqual(await curveAsWritten(page), [], 'the curve is not redrawn for the full screen at these pixels');
    // Checked in the menu now; choosing it again leaves full screen.
    assert.equal(await fromMenu(page), 'true');
    await page.waitForFunction(() => document.fullscreenElement === null);
    await page.setViewportSize({ width: 1024, height: 640 });
    await page.waitForFunction((height) => parseFloat(document.getElementById('picture').style.height) === height,
                               small.height);
    assert.equal(await canvasDigest(page), smallPicture, 'not the picture it was before full screen');
    assert.deepEqual(s.errors, []);
  });

  test('F11 enters and leaves full screen where the browser leaves the key to the page', async () => {
    const { page } = s;
    await page.evaluate(() => document.getElementById('picture').focus());
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement === null);
    assert.equal(await page.getByRole('alertdialog').isVisible(), false);
  });
});

describe('full screen refused', () => {
  let server;
  let s;
  before(async () => {
    // The server forbids full screen to its pages, as an embedding site may.
    server = http.createServer((request, response) => {
      response.writeHead(200, { 'content-type': 'text/html; charset=utf-8', 'permissions-policy': 'fullscreen=()' });
      response.end(fs.readFileSync(PagePath));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    s = await openLesson({ width: 1024, height: 640, url: `http://127.0.0.1:${server.address().port}/cycloid-lesson.html` });
  });
  after(async () => {
    await s?.close();
    server?.close();
  });

  test('the menu\'s 全画面 and F11 report in Japanese that the browser will not', async () => {
    const { page } = s;
    await startAtLast(page);
    const dialog = page.getByRole('alertdialog');
    for (const how of ['menu', 'F11']) {
      if (how === 'menu') {
        await fromMenu(page);
      } else {
        await page.evaluate(() => document.getElementById('picture').focus());
        await page.keyboard.press('F11');
      }
      await dialog.waitFor({ state: 'visible', timeout: 5000 });
      assert.match(await page.locator('#report-text').textContent(), /^全画面表示にできませんでした/, how);
      assert.equal(await fullscreen(page), null);
      await page.keyboard.press('Enter');
      await dialog.waitFor({ state: 'hidden', timeout: 5000 });
    }
  });
});
