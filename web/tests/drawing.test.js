'use strict';
// A step drawn over the picture before, and a rolling frame over the frame
// before, end on the very pixels of the picture and the frame drawn afresh:
// nothing of an earlier step or frame is left, nothing is missing. At
// ratios 1, 2 and 3 (1 only where the engine's driver cannot set it), with
// and without the true cycloid and thinned labels, in each engine.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { selectedEngines, openIn, CanSetRatio } = require('./engines');

// Every pixel of a canvas, folded into two numbers to compare (any changed
// pixel changes them).
const pixelsOf = (page, id) => page.evaluate((id) => {
  const canvas = document.getElementById(id);
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const words = new Uint32Array(data.buffer);
  let a = 0x811c9dc5;
  let b = 0;
  for (let i = 0; i < words.length; ++i) {
    a = Math.imul(a ^ words[i], 0x01000193);
    b = (b + Math.imul(words[i], i + 1)) | 0;
  }
  return `${a >>> 0}:${b >>> 0}`;
}, id);

const press = (page, id) => page.evaluate((id) => document.getElementById(id).click(), id);
const key = (page, name) => page.evaluate((name) => {
  document.getElementById('picture').focus();
  document.dispatchEvent(new KeyboardEvent('keydown', { key: name, bubbles: true }));
}, name);

// The operations the page hands the picture's canvas, counted per move.
const watchPicture = (page) => page.evaluate(() => {
  window.pictureOps = [];
  window.cycloidLesson.watchReplays((ctx, ops) => {
    if (ctx.canvas.id === 'picture')
      window.pictureOps.push(ops.length);
  });
});
const takeReplays = (page) => page.evaluate(() => window.pictureOps.splice(0));

const Screens = [{ width: 1366, height: 768, ratio: 1 }, { width: 1920, height: 1080, ratio: 2 },
                 { width: 390, height: 844, ratio: 3, mobile: true }];
// What lies over the steps or thins them: the key that switches it, and
// whether a step is still drawn alone with it on.
const Variants = [
  { name: 'as it starts', keys: [], alone: true },
  { name: 'with the true cycloid', keys: ['c'], alone: false },
  { name: 'with labels thinned or all shown (L)', keys: ['l'], alone: true },
  { name: 'with the true cycloid and L', keys: ['c', 'l'], alone: false },
];
const Moves = ['next', 'next', 'next', 'next', 'ArrowLeft', 'next', 'Home', 'next', 'next'];

for (const engine of selectedEngines()) for (const screen of Screens) {
  const skip = screen.ratio !== 1 && !CanSetRatio[engine] && `${engine}'s driver cannot set the device pixel ratio`;
  describe(`${engine}: ${screen.width} x ${screen.height} at a pixel ratio of ${screen.ratio}`, { skip }, () => {
    let s;
    before(async () => { s = await openIn(engine, screen); });
    after(async () => { await s?.close(); });

    for (const variant of Variants) {
      test(`each step, forwards and back, shows the picture drawn afresh, ${variant.name}`, async () => {
        const page = s;
        await page.evaluate(() => { document.getElementById('n').value = '12'; });
        await press(page, 'start');
        for (const name of variant.keys)
          await key(page, name);
        await watchPicture(page);
        for (const move of Moves) {
          if (move === 'next')
            await press(page, 'next');
          else
            await key(page, move);
          const replays = await takeReplays(page);
          const shown = await pixelsOf(page, 'picture');
          await page.evaluate(() => window.cycloidLesson.redraw());
          const [whole] = await takeReplays(page);
          const step = await page.evaluate(() => document.documentElement.dataset.step);
          assert.equal(await pixelsOf(page, 'picture'), shown, `after ${move}, step ${step}`);
          // The step drawn alone where it can be (fewer operations than the
          // whole picture), the picture whole otherwise.
          assert.equal(replays.length, 1, `after ${move}: ${replays.length} replays`);
          const alone = move === 'next' && variant.alone;
          assert.equal(replays[0] < whole, alone, `after ${move}, step ${step}: ${replays[0]} of ${whole} operations`);
        }
        for (const name of variant.keys)
          await key(page, name); // as it was
        assert.deepEqual(await s.pageErrors(), []);
      });
    }

    test('each frame of the rolling circle leaves nothing of the frame before', async () => {
      const page = s;
      await page.evaluate(() => { document.getElementById('n').value = '12'; });
      await press(page, 'start');
      await key(page, 'End');
      // The frames as the page hands them to the layer.
      await page.evaluate(() => {
        window.cycloidLesson.watchReplays((ctx, ops, texts, ratio, ascent) => {
          if (ctx.canvas.id === 'overlay')
            window.lastFrame = { ops: Array.from(ops), texts, ratio, ascent };
        });
        window.replayAlone = window.cycloidLesson.replayOps;
      });
      await key(page, 'r');
      for (let i = 0; i < 4; ++i) {
        await page.evaluate(() => new Promise((resolve) => setTimeout(() => resolve(true), 300)));
        await key(page, ' '); // paused: the frame of this moment
        const shown = await pixelsOf(page, 'overlay');
        // The same frame alone on a fresh layer of the same size.
        await page.evaluate(() => {
          const overlay = document.getElementById('overlay');
          const fresh = document.createElement('canvas');
          fresh.id = 'fresh';
          fresh.width = overlay.width;
          fresh.height = overlay.height;
          document.body.appendChild(fresh);
          const f = window.lastFrame;
          window.replayAlone(fresh.getContext('2d'), new Int32Array(f.ops), f.texts, f.ratio, f.ascent, true);
        });
        const fresh = await pixelsOf(page, 'fresh');
        await page.evaluate(() => document.getElementById('fresh').remove());
        assert.equal(shown, fresh, `frame ${i + 1}: the layer differs from the frame drawn alone`);
        await key(page, ' '); // on again
      }
      await key(page, 'Escape');
      // Stopped: the layer blank again.
      assert.equal(await page.evaluate(() => {
        const overlay = document.getElementById('overlay');
        return new Uint32Array(overlay.getContext('2d').getImageData(0, 0, overlay.width, overlay.height).data.buffer)
          .some((word) => word !== 0);
      }), false, 'the layer is blank once the circle stops');
      assert.deepEqual(await s.pageErrors(), []);
    });
  });
}
