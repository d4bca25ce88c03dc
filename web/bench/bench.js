#!/usr/bin/env node
'use strict';
// Figures of the browser edition, in Debian's headless Chromium, each as a
// ratio to a floor that does only the unavoidable part:
// - drawing the picture after step 5 at n = 50 on a 1920 x 1080 drawing,
//   against a bare page replaying the same recorded canvas operations;
// - from navigation to a usable page, against a bare page that instantiates
//   the same WebAssembly the same way and does nothing else;
// and the file's size, raw and gzipped.
//
//   node bench.js PAGE.html BUILD_DIR
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');
const { ChromiumPath, ChromiumFlags } = require('../tests/browser');

const [pagePath, buildDir] = process.argv.slice(2);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
// Both the fastest and the median of the runs: on a machine shared with
// other work the fastest run says most about the code, the median about
// what a learner may see.
function report(what, runs, floorWhat, floorRuns, limit) {
  const best = Math.min(...runs) / Math.min(...floorRuns);
  const typical = median(runs) / median(floorRuns);
  console.log(`${what}: ${Math.min(...runs).toFixed(2)} ms (median ${median(runs).toFixed(2)}), ${floorWhat} ` +
              `${Math.min(...floorRuns).toFixed(2)} ms (median ${median(floorRuns).toFixed(2)}): ratio ${best.toFixed(2)} ` +
              `(of medians ${typical.toFixed(2)}; floor: at most ${limit})`);
}

const replayJs = fs.readFileSync(path.join(__dirname, '..', 'page', 'replay.js'), 'utf8');

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'cycloid-bench-'));
  const context = await chromium.launchPersistentContext(path.join(work, 'profile'), {
    executablePath: ChromiumPath, headless: true, args: ChromiumFlags, viewport: { width: 1920, height: 1080 },
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(`file://${pagePath}`);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    // A viewport whose drawing is 1920 x 1080.
    const extra = await page.evaluate(() => window.innerHeight - document.getElementById('picture').getBoundingClientRect().height);
    await page.setViewportSize({ width: 1920, height: 1080 + extra });
    await page.fill('#n', '50');
    await page.click('#start');
    await page.evaluate(() => document.getElementById('picture').focus());
    await page.keyboard.press('End');
    await page.waitForFunction(() => document.getElementById('picture').getBoundingClientRect().height === 1080);
    const recorded = await page.evaluate(() => window.cycloidLesson.recorded());
    const size = await page.evaluate(() => [document.getElementById('picture').width, document.getElementById('picture').height]);
    if (size[0] !== 1920 || size[1] !== 1080)
      throw new Error(`the drawing is ${size}, not 1920 x 1080`);

    // Both sides time a round of drawings, each finished by reading a pixel
    // back (the canvas's work is done by then); rounds of the two alternate,
    // and each side's median round counts.
    const timeRound = (target, draw) => target.evaluate(([draw]) => {
      const run = new Function(draw);
      const ctx = document.getElementById('picture').getContext('2d');
      const start = performance.now();
      for (let i = 0; i < 10; ++i) {
        run();
        ctx.getImageData(0, 0, 1, 1);
      }
      return (performance.now() - start) / 10;
    }, [draw]);

    const bareDraw = path.join(work, 'bare-draw.html');
    fs.writeFileSync(bareDraw, `<!DOCTYPE html><html><body style="margin:0">
<canvas id="picture" width="1920" height="1080" style="width:1920px;height:1080px"></canvas>
<script>${replayJs}</script>
<script>const recorded = ${JSON.stringify({ ...recorded, ops: recorded.ops })};
Object.assign(LessonOps, recorded.opCodes);
const ops = new Int32Array(recorded.ops);
const ctx = document.getElementById('picture').getContext('2d');
window.replay = () => replayOps(ctx, ops, recorded.texts, recorded.ratio, recorded.labelAscent, false);
</script></body></html>`);
    const bare = await context.newPage();
    await bare.setViewportSize({ width: 1920, height: 1080 });
    await bare.goto(`file://${bareDraw}`);
    const lessonRounds = [];
    const bareRounds = [];
    for (let round = 0; round < 21; ++round) {
      lessonRounds.push(await timeRound(page, 'window.cycloidLesson.redraw();'));
      bareRounds.push(await timeRound(bare, 'window.replay();'));
    }
    report('drawing, step 5 at n = 50 on 1920 x 1080', lessonRounds, 'bare replay of the same operations', bareRounds,
           1.5);
    await bare.close();

    // n live: the slider moved from 49 to 50 at step 5 with the true
    // cycloid laid over, the whole redraw (the lesson at the new n, its
    // drawing, the page's painting, with and without 収束の様子 shown) as a
    // fraction of a 60 Hz frame.
    const FrameMs = 1000 / 60;
    await page.keyboard.press('C');
    const liveRound = () => page.evaluate(() => {
      const slider = document.getElementById('n-slider');
      const ctx = document.getElementById('picture').getContext('2d');
      const move = (n) => {
        slider.value = String(n);
        slider.dispatchEvent(new Event('input', { bubbles: true }));
        ctx.getImageData(0, 0, 1, 1);
      };
      let total = 0;
      for (let i = 0; i < 10; ++i) {
        move(49);
        const start = performance.now();
        move(50);
        total += performance.now() - start;
      }
      return total / 10;
    });
    for (const [what, key] of [['', null], [', 収束の様子 shown', 'G']]) {
      if (key) {
        await page.evaluate(() => document.getElementById('picture').focus());
        await page.keyboard.press(key);
      }
      const state = await page.evaluate(() => window.cycloidLesson.state());
      if (state.step !== 5 || !state.trueCycloid || state.n !== 50)
        throw new Error(`the lesson is at step ${state.step}, n = ${state.n}, true cycloid ${state.trueCycloid}`);
      const rounds = [];
      for (let round = 0; round < 21; ++round)
        rounds.push(await liveRound());
      console.log(`n live, slider 49 → 50 at step 5 with the true cycloid on 1920 x 1080${what}: ` +
                  `${Math.min(...rounds).toFixed(2)} ms (median ${median(rounds).toFixed(2)}), ` +
                  `${(Math.min(...rounds) / FrameMs).toFixed(2)} of a 16.7 ms frame ` +
                  `(median ${(median(rounds) / FrameMs).toFixed(2)})`);
    }

    // Start-up: navigation to the page's usable mark, against a page that
    // only instantiates the same module, the same way (the page's own
    // starting script, taken from its template).
    const template = fs.readFileSync(path.join(__dirname, '..', 'page', 'index.html'), 'utf8');
    const boot = template.match(/<script>\n(\/\/ The module is compiled here[\s\S]*?)<\/script>/);
    if (!boot)
      throw new Error("the page's template has no starting script");
    const bareStart = path.join(work, 'bare-start.html');
    fs.writeFileSync(bareStart, `<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8"><title>bare</title></head><body>
<script>${fs.readFileSync(path.join(buildDir, 'lesson.js'), 'utf8')}</script>
<script>const LESSON_WASM_BASE64 = "${fs.readFileSync(path.join(buildDir, 'lesson.wasm')).toString('base64')}";</script>
<script>${replayJs}</script>
<script>${boot[1]}</script>
<script>lessonCoreReady.then(() => {
  performance.mark('lesson-usable');
  document.documentElement.dataset.ready = 'true';
});</script></body></html>`);
    const startUp = async (file) => {
      const p = await context.newPage();
      await p.setViewportSize({ width: 1920, height: 1080 });
      await p.goto(`file://${file}`);
      await p.waitForFunction(() => document.documentElement.dataset.ready === 'true');
      const ms = await p.evaluate(() => performance.getEntriesByName('lesson-usable')[0].startTime);
      await p.close();
      return ms;
    };
    const lessonStarts = [];
    const bareStarts = [];
    for (let i = 0; i < 15; ++i) {
      lessonStarts.push(await startUp(pagePath));
      bareStarts.push(await startUp(bareStart));
    }
    report('start-up, navigation to a usable page', lessonStarts, 'bare page instantiating the same WebAssembly',
           bareStarts, 1.3);

    const html = fs.readFileSync(pagePath);
    console.log(`file: ${html.length} bytes (${(html.length / 1024).toFixed(1)} KiB, limit 400 KiB), ` +
                `gzipped ${zlib.gzipSync(html, { level: 9 }).length} bytes`);
  } finally {
    await context.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
