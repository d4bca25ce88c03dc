'use strict';
// A phone held upright (390 x 844, Chromium's touch emulation of a mobile
// browser): a visible button named メニュー opens the picture's menu, which
// fits the screen (scrolling inside it) and names no keys, there being no
// keyboard; the controls stay inside the screen's width. On a desktop's
// browser neither changes: no such button, every key named.
const { describe, test } = require('node:test');
const assert = require('node:assert/strict');

const { openLesson } = require('./browser');

const menuShown = (page) => page.evaluate(() => {
  const menu = document.getElementById('menu');
  const box = menu.getBoundingClientRect();
  const keys = Array.from(menu.querySelectorAll('.menu-key')).filter((key) => key.textContent && key.getClientRects().length);
  return { hidden: menu.hidden, top: box.top, bottom: box.bottom, screen: window.innerHeight,
           scrolls: menu.scrollHeight > menu.clientHeight && getComputedStyle(menu).overflowY === 'auto',
           keys: keys.length, pageWidth: document.documentElement.scrollWidth, width: window.innerWidth };
});

describe('the picture\'s menu on a phone', () => {
  test('390 x 844 upright: メニュー opens it, inside the screen, without keys', async () => {
    const s = await openLesson({ width: 390, height: 844, touch: true, mobile: true, ratio: 3 });
    try {
      const { page } = s;
      await page.getByRole('button', { name: '開始', exact: true }).tap();
      const button = page.getByRole('button', { name: 'メニュー', exact: true });
      assert.ok(await button.isVisible(), 'no visible メニュー button');
      await button.tap();
      await page.waitForFunction(() => !document.getElementById('menu').hidden);
      const shown = await menuShown(page);
      assert.ok(shown.top >= 0 && shown.bottom <= shown.screen, `the menu from ${shown.top} to ${shown.bottom} of ${shown.screen}`);
      assert.ok(shown.scrolls, 'the menu, taller than the screen, does not scroll inside');
      assert.equal(shown.keys, 0);
      assert.ok(shown.pageWidth <= shown.width, `the page ${shown.pageWidth} px wide on a ${shown.width} px screen`);
      // Its entries act as ever.
      await page.getByRole('menuitem', { name: '次の手順', exact: true }).tap();
      await page.waitForFunction(() => document.getElementById('menu').hidden && document.documentElement.dataset.step === '2');
    } finally {
      await s.close();
    }
  });

  test('1366 x 768 with a mouse: no メニュー button, every key named', async () => {
    const s = await openLesson({ width: 1366, height: 768 });
    try {
      const { page } = s;
      await page.getByRole('button', { name: '開始', exact: true }).click();
      assert.equal(await page.getByRole('button', { name: 'メニュー', exact: true }).isVisible(), false);
      await page.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 20, y: 20 } });
      const shown = await menuShown(page);
      assert.ok(shown.keys >= 10, `${shown.keys} keys named`);
    } finally {
      await s.close();
    }
  });
});
