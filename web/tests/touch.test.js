'use strict';
// A tablet and a phone (upright and sideways) in Chromium's touch
// emulation (a mobile browser with its meta viewport and double-tap zoom):
// swipes step, a long press opens the picture's menu, a quick second tap on
// a button is a second press.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { openLesson, touchPath } = require('./browser');

const Screens = [[768, 1024], [390, 844], [844, 390]];

// Two taps at one point, the second straight after the first.
async function doubleTap(page, [x, y]) {
  const cdp = await page.context().newCDPSession(page);
  for (let i = 0; i < 2; ++i) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  await cdp.detach();
}

const step = (page) => page.evaluate(() => Number(document.documentElement.dataset.step));

for (const [width, height] of Screens) {
  describe(`touch on a mobile browser at ${width} x ${height}`, () => {
    let s;
    before(async () => {
      s = await openLesson({ width, height, ratio: 2, touch: true, mobile: true, fakeClock: true });
    });
    after(async () => { await s.close(); });

    test('swipe left: 開始, then the next step; swipe right: back', async () => {
      const { page } = s;
      const box = await page.getByRole('img', { name: '作図' }).boundingBox();
      const y = box.y + box.height / 2;
      const x0 = box.x + box.width * 0.75;
      const left = [0, 1, 2, 3].map((i) => [x0 - i * box.width * 0.15, y]);
      await touchPath(page, left);
      assert.equal(await step(page), 1);
      await touchPath(page, left);
      await touchPath(page, left);
      assert.equal(await step(page), 3);
      await touchPath(page, [...left].reverse());
      assert.equal(await step(page), 2);
      assert.equal(await page.evaluate(() => visualViewport.scale), 1);
    });

    test('a long press on the drawing opens its menu, with ラベルを間引く and 全画面', async () => {
      const { page } = s;
      const box = await page.getByRole('img', { name: '作図' }).boundingBox();
      await touchPath(page, [[box.x + box.width / 3, box.y + box.height / 3]], 700);
      const menu = page.getByRole('menu');
      await menu.waitFor({ state: 'visible', timeout: 5000 });
      for (const name of ['ラベルを間引く', '全画面'])
        assert.equal(await menu.getByRole('menuitemcheckbox', { name }).isVisible(), true, name);
      const inside = await menu.boundingBox();
      assert.ok(inside.x >= 0 && inside.y >= 0 && inside.x + inside.width <= width && inside.y + inside.height <= height,
                `the menu is off the screen: ${JSON.stringify(inside)}`);
      await page.keyboard.press('Escape');
      await menu.waitFor({ state: 'hidden', timeout: 5000 });
    });

    test('no double-tap zoom on the controls: a double tap on 次 steps twice, the page unzoomed', async () => {
      const { page } = s;
      const actions = await page.evaluate(() =>
        Array.from(document.querySelectorAll('#controls button, #controls input, #menu button, #report button'),
                   (element) => `${element.id || element.dataset.command}:${getComputedStyle(element).touchAction}`));
      assert.deepEqual(actions.filter((a) => !a.endsWith(':manipulation')), []);
      await page.getByRole('textbox', { name: 'ｎ＝' }).fill('12');
      await page.getByRole('button', { name: '開始', exact: true }).tap();
      assert.equal(await step(page), 1);
      const next = await page.getByRole('button', { name: '次', exact: true }).boundingBox();
      await doubleTap(page, [next.x + next.width / 2, next.y + next.height / 2]);
      await page.waitForFunction(() => document.documentElement.dataset.step === '3', null, { timeout: 5000 });
      assert.equal(await page.evaluate(() => visualViewport.scale), 1);
    });
  });
}
