'use strict';
// A tablet and a phone (upright and sideways) in Chromium's touch
// emulation (a mobile browser with its meta viewport and double-tap zoom),
// and a laptop's touch screen, through the browser's own touch input:
// swipes on the drawing step and nowhere leave the lesson, a long press
// opens the picture's menu and its lift chooses nothing, a tap right after
// a swipe counts, a quick second tap on a button is a second press.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { openLesson, touchPath } = require('./browser');

// Phones and a tablet (a mobile browser), and a laptop's touch screen.
const Screens = [[768, 1024, true], [390, 844, true], [844, 390, true], [1366, 768, false]];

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

// One tap at a point.
async function tap(page, [x, y]) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

const centre = (box) => [box.x + box.width / 2, box.y + box.height / 2];
// A swipe across a box at its middle height, rightwards (back, in a
// browser's history) or leftwards.
const across = (box, rightwards) => {
  const points = [0.1, 0.3, 0.5, 0.7, 0.9].map((f) => [box.x + box.width * f, box.y + box.height / 2]);
  return rightwards ? points : points.reverse();
};
// Whatever settles after a touch: two animation frames on the fake clock.
const settle = (page) => page.clock.runFor(50);

for (const [width, height, mobile] of Screens) {
  describe(`touch on a ${mobile ? 'mobile' : 'desktop'} browser at ${width} x ${height}`, () => {
    let s;
    before(async () => {
      s = await openLesson({ width, height, ratio: 2, touch: true, mobile, fakeClock: true });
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

    // Mostly down the drawing (less than one and a half times as wide as tall): no step.
    test('a diagonal swipe does not count, one a little steeper than that either', async () => {
      const { page } = s;
      await page.getByRole('textbox', { name: 'ｎ＝' }).fill('12');
      await page.getByRole('button', { name: '開始', exact: true }).tap();
      await page.getByRole('button', { name: '次', exact: true }).tap();
      const box = await page.getByRole('img', { name: '作図' }).boundingBox();
      const dy = Math.min(box.height * 0.4, 120);
      const [cx, cy] = centre(box);
      for (const [dx, what] of [[dy, 'at 45°'], [-dy, 'at 45°, leftwards'], [dy * 1.4, 'just steeper than 1.5 : 1']]) {
        const points = [0, 1, 2, 3, 4].map((i) => [cx - dx / 2 + (dx * i) / 4, cy - dy / 2 + (dy * i) / 4]);
        await touchPath(page, points);
        await settle(page);
        assert.equal(await step(page), 2, what);
      }
      assert.equal(await page.getByRole('menu').isVisible(), false);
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

    test('no swipe anywhere off the drawing leaves the lesson: the list, the buttons, an open report, an open menu', async () => {
      const { page } = s;
      await page.getByRole('textbox', { name: 'ｎ＝' }).fill('12');
      await page.getByRole('button', { name: '開始', exact: true }).tap();
      // An entry of the lesson's own in the browser's history, which a
      // swipe back would leave (marked in its state: the page keeps its
      // own state in the address's fragment).
      await page.evaluate(() => history.pushState({ here: true }, '', location.href));
      const where = () => page.evaluate(() => (history.state && history.state.here ? '#here' : location.href));
      const regions = [
        { name: 'the procedure', box: () => page.getByRole('list', { name: '作図の手順' }).boundingBox() },
        { name: 'the button bar', box: () => page.locator('#controls').boundingBox() },
        { name: 'an open report', open: async () => {
          await page.getByRole('textbox', { name: 'ｎ＝' }).fill('0');
          await page.getByRole('button', { name: '開始', exact: true }).tap();
          await page.getByRole('alertdialog').waitFor({ state: 'visible', timeout: 5000 });
        }, box: () => page.getByRole('alertdialog').boundingBox(), close: async () => {
          await page.getByRole('button', { name: 'OK' }).tap();
          await page.getByRole('alertdialog').waitFor({ state: 'hidden', timeout: 5000 });
          await page.getByRole('textbox', { name: 'ｎ＝' }).fill('12');
        } },
        { name: 'an open menu', open: async () => {
          const box = await page.getByRole('img', { name: '作図' }).boundingBox();
          await touchPath(page, [[box.x + box.width / 4, box.y + box.height / 4]], 700);
          await page.getByRole('menu').waitFor({ state: 'visible', timeout: 5000 });
        }, box: () => page.getByRole('menu').boundingBox(), close: async () => {
          await page.keyboard.press('Escape');
          await page.getByRole('menu').waitFor({ state: 'hidden', timeout: 5000 });
        } },
      ];
      for (const region of regions) {
        for (const rightwards of [true, false]) {
          const before = await step(page);
          await region.open?.();
          await touchPath(page, across(await region.box(), rightwards));
          await settle(page);
          await page.waitForTimeout(300); // a navigation, had there been one, under way
          assert.equal(await where(), '#here', `${region.name}, ${rightwards ? 'rightwards' : 'leftwards'}`);
          await region.close?.();
          assert.equal(await step(page), before, region.name);
        }
      }
    });

    test('a long press and its lift at several places: the menu open, nothing chosen; a fresh tap chooses', async () => {
      const { page } = s;
      await page.getByRole('textbox', { name: 'ｎ＝' }).fill('12');
      await page.getByRole('button', { name: '開始', exact: true }).tap();
      await page.getByRole('button', { name: '次', exact: true }).tap();
      const box = await page.getByRole('img', { name: '作図' }).boundingBox();
      const menu = page.getByRole('menu');
      let downloads = 0;
      page.on('download', () => { downloads += 1; });
      const state = () => page.evaluate(() => ({
        step: document.documentElement.dataset.step,
        description: document.getElementById('picture-description').textContent,
        report: document.getElementById('report').open,
        status: document.getElementById('status').textContent,
      }));
      for (const [fx, fy] of [[0.3, 0.3], [0.5, 0.97], [0.97, 0.5], [0.97, 0.97]]) {
        const before = await state();
        const at = [box.x + box.width * fx, box.y + box.height * fy];
        await touchPath(page, [at], 700);
        await menu.waitFor({ state: 'visible', timeout: 5000 });
        await settle(page);
        await page.waitForTimeout(200);
        assert.equal(await menu.isVisible(), true, `the menu closed after the lift at ${fx}, ${fy}`);
        assert.deepEqual(await state(), before, `${fx}, ${fy}`);
        await page.keyboard.press('Escape');
        await menu.waitFor({ state: 'hidden', timeout: 5000 });
      }
      assert.equal(downloads, 0);
      await touchPath(page, [[box.x + box.width / 3, box.y + box.height / 3]], 700);
      await menu.waitFor({ state: 'visible', timeout: 5000 });
      await tap(page, centre(await menu.getByRole('menuitem', { name: '次の手順' }).boundingBox()));
      await menu.waitFor({ state: 'hidden', timeout: 5000 });
      assert.equal(await step(page), 3);
    });

    test('a tap right after a swipe counts: a double tap on 次 is two steps, a tap on 開始 starts', async () => {
      const { page } = s;
      await page.getByRole('textbox', { name: 'ｎ＝' }).fill('12');
      await page.getByRole('button', { name: '開始', exact: true }).tap();
      const drawing = await page.getByRole('img', { name: '作図' }).boundingBox();
      const next = centre(await page.getByRole('button', { name: '次', exact: true }).boundingBox());
      const start = centre(await page.getByRole('button', { name: '開始', exact: true }).boundingBox());
      const sequence = [
        ['swipe left', () => touchPath(page, across(drawing, false)), 2],
        ['double tap 次', () => doubleTap(page, next), 4],
        ['swipe right', () => touchPath(page, across(drawing, true)), 3],
        ['tap 次', () => tap(page, next), 4],
        ['swipe right', () => touchPath(page, across(drawing, true)), 3],
        ['tap 開始', () => tap(page, start), 1],
        ['swipe left', () => touchPath(page, across(drawing, false)), 2],
        ['double tap 次', () => doubleTap(page, next), 4],
      ];
      for (const [what, act, expected] of sequence) {
        await act();
        await settle(page);
        await page.waitForFunction((n) => document.documentElement.dataset.step === String(n), expected, { timeout: 5000 })
          .catch(() => {});
        assert.equal(await step(page), expected, what);
      }
    });

    test('no double-tap zoom on the controls: a double tap on 次 steps twice, the page unzoomed', async () => {
      const { page } = s;
      // The menu's entries are there once it has been opened.
      await page.getByRole('img', { name: '作図' }).focus();
      await page.keyboard.press('Shift+F10');
      await page.getByRole('menuitem', { name: '次の手順' }).waitFor({ state: 'visible', timeout: 5000 });
      await page.keyboard.press('Escape');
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

// Two fingers on the drawing, through Chromium's own touch input: each
// point a pair of fingers, the first held for holdMs on the fake clock.
async function twoFingers(page, pairs, holdMs) {
  const cdp = await page.context().newCDPSession(page);
  const at = (pair) => ({ touchPoints: pair.map(([x, y], i) => ({ x, y, id: i + 1 })) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', ...at(pairs[0]) });
  if (holdMs)
    await page.clock.runFor(holdMs);
  for (const pair of pairs.slice(1))
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', ...at(pair) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

for (const [width, height, mobile] of [[390, 844, true], [1366, 768, false]]) {
  describe(`two fingers on the drawing, ${mobile ? 'a phone' : 'a laptop\'s touch screen'} at ${width} x ${height}`, () => {
    let s;
    before(async () => {
      s = await openLesson({ width, height, ratio: 2, touch: true, mobile, fakeClock: true });
    });
    after(async () => { await s.close(); });

    test('a spread, a pinch and a two-finger pan, quick or after a hold: no step, no menu', async () => {
      const { page } = s;
      await page.getByRole('textbox', { name: 'ｎ＝' }).fill('12');
      await page.getByRole('button', { name: '開始', exact: true }).tap();
      await page.getByRole('button', { name: '次', exact: true }).tap();
      await page.getByRole('button', { name: '次', exact: true }).tap();
      assert.equal(await step(page), 3);
      const box = await page.getByRole('img', { name: '作図' }).boundingBox();
      const y = box.y + box.height / 2;
      const x = (f) => box.x + box.width * f;
      const fives = [0, 1, 2, 3, 4];
      const gestures = {
        // The first finger going right (back), the second left (on), and the other way round.
        'a spread, the first finger right': fives.map((i) => [[x(0.45 + i * 0.1), y], [x(0.4 - i * 0.08), y]]),
        'a spread, the first finger left': fives.map((i) => [[x(0.4 - i * 0.08), y], [x(0.45 + i * 0.1), y]]),
        'a pinch': fives.map((i) => [[x(0.1 + i * 0.08), y], [x(0.9 - i * 0.08), y]]),
        'a pan right': fives.map((i) => [[x(0.1 + i * 0.15), y - 40], [x(0.15 + i * 0.15), y + 40]]),
        'a pan left': fives.map((i) => [[x(0.8 - i * 0.15), y - 40], [x(0.85 - i * 0.15), y + 40]]),
      };
      for (const [what, pairs] of Object.entries(gestures)) {
        for (const holdMs of [0, 700]) {
          await twoFingers(page, pairs, holdMs);
          await settle(page);
          await page.clock.runFor(700); // a long press's timer, had one been left running
          assert.equal(await step(page), 3, `${what}, held ${holdMs} ms`);
          assert.equal(await page.getByRole('menu').isVisible(), false, `${what}, held ${holdMs} ms: the menu opened`);
        }
      }
      // One finger afterwards swipes as before.
      await touchPath(page, across(box, false));
      await settle(page);
      assert.equal(await step(page), 4);
    });
  });
}
