'use strict';
// The procedure's lines tapped, through Chromium's own touch input on a
// phone, a tablet (mobile browsers with their meta viewport) and a
// laptop's touch screen: nothing before 開始; after, a step's line goes to
// its step, a quick tap on another line straight after counts too, and
// the page stays unzoomed.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { openLesson, touchPath } = require('./browser');

const Screens = [[390, 844, true], [768, 1024, true], [1366, 768, false]];

// What the page shows of the step: the list's current line, 次, the
// picture's description.
const shown = (page) => page.evaluate(() => {
  const items = Array.from(document.querySelectorAll('#procedure > li'));
  return {
    current: items.findIndex((item) => item.getAttribute('aria-current') === 'step') + 1,
    nextDisabled: document.getElementById('next').disabled,
    description: document.getElementById('picture-description').textContent,
  };
});

// Line k's middle, a little in from its left end, in page coordinates.
const lineAt = (page, k) => page.evaluate((k) => {
  const line = document.querySelectorAll('#procedure > li')[k - 1].getBoundingClientRect();
  return [line.left + Math.min(24, line.width / 2), line.top + line.height / 2];
}, k);

for (const [width, height, mobile] of Screens) {
  describe(`the procedure tapped on a ${mobile ? 'mobile' : 'desktop'} browser at ${width} x ${height}`, () => {
    let s;
    before(async () => {
      s = await openLesson({ width, height, ratio: 2, touch: true, mobile });
    });
    after(async () => { await s.close(); });

    test('before 開始 nothing; after, each line tapped shows its step', async () => {
      const { page } = s;
      // The address as the page wrote it last (at most once a frame).
      const address = async () => {
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        return page.evaluate(() => location.hash);
      };
      const opened = await address();
      await touchPath(page, [await lineAt(page, 3)]);
      assert.deepEqual(await shown(page), { current: 0, nextDisabled: true, description: 'まだ何も描かれていません' });
      assert.equal(await address(), opened);

      await page.getByRole('textbox', { name: 'ｎ＝' }).fill('12');
      await page.getByRole('button', { name: '開始', exact: true }).tap();
      for (const step of [4, 5, 1, 3]) {
        await touchPath(page, [await lineAt(page, step)]);
        assert.deepEqual(await shown(page),
                         { current: step, nextDisabled: step === 5, description: `ｎ＝12 の作図，手順 (${step}) まで` },
                         `line ${step}`);
        await page.waitForFunction((step) => new URLSearchParams(location.hash.slice(1)).get('step') === String(step), step);
      }
      // Two lines tapped one straight after the other: both count, no zoom.
      await touchPath(page, [await lineAt(page, 2)]);
      await touchPath(page, [await lineAt(page, 5)]);
      assert.equal((await shown(page)).current, 5);
      assert.equal(await page.evaluate(() => visualViewport.scale), 1);
      await page.waitForFunction(() => new URLSearchParams(location.hash.slice(1)).get('step') === '5');
      assert.deepEqual(s.errors, []);
    });
  });
}
