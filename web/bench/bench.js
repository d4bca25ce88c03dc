#!/usr/bin/env node
'use strict';
// Figures of the browser edition, in Debian's headless Chromium, each as a
// ratio to a floor that does only the unavoidable part:
// - drawing the picture after step 5 at n = 50 on a 1920 x 1080 drawing,
//   against a bare page replaying the same recorded canvas operations;
// - from navigation to a usable page, against a bare page that instantiates
//   the same WebAssembly the same way and does nothing else;
// - at pixel ratio 2 on a 1920 x 1080 screen and 3 on a 390 x 844 phone:
//   開始 + 4 x 次 at n = 50 against a bare canvas drawing each step over the
//   one before, and one frame of the rolling circle against a bare canvas
//   replaying the same frame (and against a quarter of a 60 Hz frame);
// - against a page written by hand (web/bench/handwritten.html: one
//   canvas drawing the same construction straight with the canvas's own
//   lines, arcs and text, no library), what a user might pick instead:
//   開始 + 4 x 次 at n = 50 at ratios 1 to 3, and start-up;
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

// Each side is timed as the tab in front, as a learner sees the page:
// Chromium gives a tab behind another less of the machine (here the page
// opened first, behind its floor, took about half as long again for the
// very same canvas work). The tab brought to the front, two of its frames
// let pass, then timed.
async function inFront(target, time) {
  await target.bringToFront();
  await target.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(() => resolve(true)))));
  return time();
}

// The page's replay (an ES module) as a classic script for the bare pages:
// LessonOps and replayOps as globals.
const replayJs = `${require('esbuild').buildSync({
  entryPoints: [path.join(__dirname, '..', 'page', 'replay.js')], bundle: true, format: 'iife', globalName: 'LessonReplay',
  target: 'esnext', charset: 'utf8', write: false,
}).outputFiles[0].text}\nconst { LessonOps, replayOps, opsBounds } = LessonReplay;`;

// The screens of the rows at high pixel ratios: a desktop at ratio 2 and a
// phone at ratio 3.
const HighRatioScreens = [
  { name: 'ratio 2, 1920 x 1080', width: 1920, height: 1080, ratio: 2, mobile: false },
  { name: 'ratio 3, 390 x 844', width: 390, height: 844, ratio: 3, mobile: true },
];
// A quarter of a frame at 60 Hz: what one frame of the rolling circle may
// take and leave the rest of the frame to the browser.
const FrameBudgetMs = 1000 / 60 / 4;

// The operations from the end of `before` on in `after`, where `after`
// begins with all of `before` (a step drawn over the picture of the step
// before); null where it does not. The pen's colour and width in force at
// that point go first, as the replay starts afresh.
function addedOps(before, after) {
  if (after.length < before.length || before.some((op, i) => op !== after[i]))
    return null;
  const Ops = { Clear: 0, PenColor: 1, PenWidth: 2, Dot: 3, Polyline: 4, Text: 5 };
  const sizeAt = (ops, i) => {
    switch (ops[i]) {
    case Ops.Clear: return 1;
    case Ops.PenColor: return 4;
    case Ops.PenWidth: return 2;
    case Ops.Dot: return 5;
    case Ops.Polyline: return 2 + 2 * ops[i + 1];
    case Ops.Text: return 6;
    default: throw new Error(`unknown drawing operation ${ops[i]} at ${i}`);
    }
  };
  let color = [];
  let width = [];
  for (let i = 0; i < before.length; i += sizeAt(before, i)) {
    if (before[i] === Ops.PenColor)
      color = before.slice(i, i + 4);
    else if (before[i] === Ops.PenWidth)
      width = before.slice(i, i + 2);
  }
  return [...color, ...width, ...after.slice(before.length)];
}

// At a high pixel ratio, on a screen of its own (its own browser context,
// the device pixel ratio the screen's):
// - 開始 and four times 次 at n = 50, each step read back from the canvas
//   before the next, against a bare canvas of the same size drawing the same
//   pictures the least a canvas can: the first picture whole, then each
//   step's own operations over the picture before (where the step's
//   picture is the one before with more drawn over it; the whole picture
//   where it is not);
// - one frame of the rolling circle over the finished picture (Space
//   pausing the roll draws the frame of that moment), against a bare canvas
//   over the picture replaying the same frame's operations; and the frame
//   against a quarter of a 60 Hz frame.
async function highRatioRows(work, screen) {
  const context = await chromium.launchPersistentContext(path.join(work, `profile-${screen.ratio}`), {
    executablePath: ChromiumPath, headless: true, args: ChromiumFlags,
    viewport: { width: screen.width, height: screen.height }, deviceScaleFactor: screen.ratio,
    isMobile: screen.mobile, hasTouch: screen.mobile,
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(`file://${pagePath}`);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    // The picture of each step as the page records it, and what the page
    // hands the rolling circle's layer for one frame (its replay watched).
    const recorded = await page.evaluate(() => {
      const seen = [];
      const keepPicture = () => {
        const { ops, texts, ratio, labelAscent } = window.cycloidLesson.recorded();
        seen.push({ canvas: 'picture', ops, texts, ratio, ascent: labelAscent, keep: false });
      };
      window.cycloidLesson.watchReplays((ctx, ops, texts, ratio, ascent, keep) => {
        if (ctx.canvas.id === 'overlay')
          seen.push({ canvas: ctx.canvas.id, ops: Array.from(ops), texts, ratio, ascent, keep });
      });
      const at = (id) => document.getElementById(id);
      const space = () => document.dispatchEvent(new KeyboardEvent('keydown', { key: ' ', bubbles: true }));
      try {
        at('n').value = '50';
        at('start').click();
        keepPicture();
        for (let i = 0; i < 4; ++i) {
          at('next').click();
          keepPicture();
        }
        at('picture').focus();
        document.dispatchEvent(new KeyboardEvent('keydown', { key: 'r', bubbles: true }));
        space();
      } finally {
        window.cycloidLesson.watchReplays(null);
      }
      const picture = at('picture');
      return { seen, opCodes: window.cycloidLesson.opCodes(), size: [picture.width, picture.height],
               css: [picture.clientWidth, picture.clientHeight],
               paused: document.getElementById('overlay').dataset.rolling === 'true' };
    });
    const pictures = recorded.seen.filter((drawn) => drawn.canvas === 'picture');
    const frames = recorded.seen.filter((drawn) => drawn.canvas === 'overlay');
    if (pictures.length !== 5 || frames.length !== 1 || !recorded.paused)
      throw new Error(`at ${screen.name}: ${pictures.length} pictures and ${frames.length} frames drawn, not 5 and 1`);
    const [width, height] = recorded.size;
    const shown = pictures.map((drawn, k) => {
      const added = k ? addedOps(pictures[k - 1].ops, drawn.ops) : null;
      return added ? { ...drawn, ops: added, keep: true, whole: false } : { ...drawn, whole: true };
    });

    const bareFile = path.join(work, `bare-ratio-${screen.ratio}.html`);
    const css = `position:absolute;left:0;top:0;width:${recorded.css[0]}px;height:${recorded.css[1]}px`;
    fs.writeFileSync(bareFile, `<!DOCTYPE html><html><body style="margin:0">
<canvas id="picture" width="${width}" height="${height}" style="${css}"></canvas>
<canvas id="overlay" width="${width}" height="${height}" style="${css}"></canvas>
<script>${replayJs}</script>
<script>Object.assign(LessonOps, ${JSON.stringify(recorded.opCodes)});
const shown = ${JSON.stringify(shown)};
const frame = ${JSON.stringify(frames[0])};
for (const drawn of [...shown, frame])
  drawn.ops = new Int32Array(drawn.ops);
const picture = document.getElementById('picture').getContext('2d');
const overlay = document.getElementById('overlay').getContext('2d');
window.steps = () => {
  for (const drawn of shown) {
    replayOps(picture, drawn.ops, drawn.texts, drawn.ratio, drawn.ascent, drawn.keep);
    picture.getImageData(0, 0, 1, 1);
  }
};
// The frame before cleared as the page clears it: only the device pixels
// that frame drew (here the same frame's).
const frameBox = opsBounds(frame.ops, frame.ratio);
window.frame = () => {
  overlay.setTransform(1, 0, 0, 1, 0, 0);
  overlay.clearRect(...frameBox);
  replayOps(overlay, frame.ops, frame.texts, frame.ratio, frame.ascent, true);
  overlay.getImageData(0, 0, 1, 1);
};
</script></body></html>`);
    const bare = await context.newPage();
    await bare.goto(`file://${bareFile}`);
    // The first picture drawn once the page is loaded and shown, not while
    // it is parsed: text drawn that early may meet the label font before
    // the browser has handed the page its text rendering settings (here
    // --font-render-hinting=none), and the font then keeps the hinting it
    // was first made with, in every label drawn after; the page's own
    // labels are drawn at a click, long after.
    await inFront(bare, () => bare.evaluate(() => window.steps()));
    // The bare canvas ends where the page does: the same pixels of the
    // finished picture and of the frame.
    const digest = (target) => target.evaluate(() => ['picture', 'overlay'].map((id) => {
      const canvas = document.getElementById(id);
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let sum = 0;
      for (let i = 0; i < data.length; ++i)
        sum = (sum * 31 + data[i]) % 1000000007;
      return sum;
    }));
    await bare.evaluate(() => window.frame());
    const [lessonDigest, bareDigest] = [await digest(page), await digest(bare)];
    if (lessonDigest.join() !== bareDigest.join())
      throw new Error(`at ${screen.name}: the bare canvas's pixels differ from the page's (${lessonDigest} against ${bareDigest})`);

    // 開始 and four times 次, as the buttons are pressed, each step read back.
    const lessonSteps = () => page.evaluate(() => {
      const at = (id) => document.getElementById(id);
      const ctx = at('picture').getContext('2d');
      const start = performance.now();
      for (let round = 0; round < 3; ++round) {
        at('n').value = '50';
        at('start').click();
        ctx.getImageData(0, 0, 1, 1);
        for (let i = 0; i < 4; ++i) {
          at('next').click();
          ctx.getImageData(0, 0, 1, 1);
        }
      }
      return (performance.now() - start) / 3;
    });
    const bareSteps = () => bare.evaluate(() => {
      const start = performance.now();
      for (let round = 0; round < 3; ++round)
        window.steps();
      return (performance.now() - start) / 3;
    });
    const lessonRounds = [];
    const bareRounds = [];
    for (let round = 0; round < 15; ++round) {
      lessonRounds.push(await inFront(page, lessonSteps));
      bareRounds.push(await inFront(bare, bareSteps));
    }
    const drawnWhole = shown.slice(1).filter((drawn) => drawn.whole).length;
    report(`開始 + 4 x 次 at n = 50, ${screen.name} (canvas ${width} x ${height})`, lessonRounds,
           `bare canvas, step 1 whole and ${drawnWhole ? `${drawnWhole} of 4 steps whole (not drawn over the one before)`
                                                      : "each step's own operations over the one before"}`,
           bareRounds, 1.3);

    // One frame of the rolling circle: Space resumes (a frame asked of the
    // next animation frame) and Space pauses again (the frame of that
    // moment drawn at once), over the finished picture.
    await page.evaluate(() => {
      const at = (id) => document.getElementById(id);
      at('n').value = '50';
      at('start').click();
      for (let i = 0; i < 4; ++i)
        at('next').click();
      at('picture').focus();
      document.dispatchEvent(new KeyboardEvent('keydown', { key: 'r', bubbles: true }));
      document.dispatchEvent(new KeyboardEvent('keydown', { key: ' ', bubbles: true }));
    });
    const lessonFrames = () => page.evaluate(() => {
      const space = () => document.dispatchEvent(new KeyboardEvent('keydown', { key: ' ', bubbles: true }));
      const ctx = document.getElementById('overlay').getContext('2d');
      const start = performance.now();
      for (let i = 0; i < 10; ++i) {
        space();
        space();
        ctx.getImageData(0, 0, 1, 1);
      }
      return (performance.now() - start) / 10;
    });
    const bareFrames = () => bare.evaluate(() => {
      const start = performance.now();
      for (let i = 0; i < 10; ++i)
        window.frame();
      return (performance.now() - start) / 10;
    });
    const lessonFrameRounds = [];
    const bareFrameRounds = [];
    for (let round = 0; round < 15; ++round) {
      lessonFrameRounds.push(await inFront(page, lessonFrames));
      bareFrameRounds.push(await inFront(bare, bareFrames));
    }
    if (!(await page.evaluate(() => document.getElementById('overlay').dataset.rolling === 'true')))
      throw new Error(`at ${screen.name}: the circle stopped rolling while timed`);
    report(`one frame of the rolling circle, ${screen.name}`, lessonFrameRounds,
           'bare canvas replaying the same frame', bareFrameRounds, 1.3);
    console.log(`  the frame against a quarter of a 60 Hz frame (${FrameBudgetMs.toFixed(2)} ms): ` +
                `${(Math.min(...lessonFrameRounds) / FrameBudgetMs).toFixed(2)} ` +
                `(of the median ${(median(lessonFrameRounds) / FrameBudgetMs).toFixed(2)})`);
    await bare.close();
  } finally {
    await context.close();
  }
}

// The page written by hand, beside this script.
const HandwrittenPath = path.join(__dirname, 'handwritten.html');
// The screens of the rows against it: ratio 1 on 1920 x 1080, then the
// high ratios.
const HandwrittenScreens = [{ name: 'ratio 1, 1920 x 1080', width: 1920, height: 1080, ratio: 1, mobile: false },
                            ...HighRatioScreens];

// 開始 and four times 次 at n = 50, each step read back from the canvas
// before the next, the same for both pages (the same ids), three times a
// round.
const pressSteps = () => {
  const at = (id) => document.getElementById(id);
  const ctx = at('picture').getContext('2d');
  const start = performance.now();
  for (let round = 0; round < 3; ++round) {
    at('n').value = '50';
    at('start').click();
    ctx.getImageData(0, 0, 1, 1);
    for (let i = 0; i < 4; ++i) {
      at('next').click();
      ctx.getImageData(0, 0, 1, 1);
    }
  }
  if (!at('next').disabled)
    throw new Error('次 is still enabled after step 5');
  return (performance.now() - start) / 3;
};

// On a screen of its own: the lesson's page and the hand-written one with
// a drawing of the same size (CSS and device pixels), both pressed alike,
// rounds alternating.
async function handwrittenRow(work, screen) {
  const context = await chromium.launchPersistentContext(path.join(work, `profile-hand-${screen.ratio}`), {
    executablePath: ChromiumPath, headless: true, args: ChromiumFlags,
    viewport: { width: screen.width, height: screen.height }, deviceScaleFactor: screen.ratio,
    isMobile: screen.mobile, hasTouch: screen.mobile,
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(`file://${pagePath}`);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    await page.evaluate(() => {
      document.getElementById('n').value = '50';
      document.getElementById('start').click();
    });
    const size = await page.evaluate(() => {
      const picture = document.getElementById('picture');
      return [picture.clientWidth, picture.clientHeight, picture.width, picture.height];
    });
    const hand = await context.newPage();
    await hand.goto(`file://${HandwrittenPath}?width=${size[0]}&height=${size[1]}`);
    await hand.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    await hand.evaluate(() => document.getElementById('start').click());
    const handSize = await hand.evaluate(() => {
      const picture = document.getElementById('picture');
      return [picture.clientWidth, picture.clientHeight, picture.width, picture.height];
    });
    if (handSize.join() !== size.join())
      throw new Error(`at ${screen.name}: the hand-written page's drawing is ${handSize}, the page's ${size}`);
    const lessonRounds = [];
    const handRounds = [];
    for (let round = 0; round < 15; ++round) {
      lessonRounds.push(await inFront(page, () => page.evaluate(pressSteps)));
      handRounds.push(await inFront(hand, () => hand.evaluate(pressSteps)));
    }
    report(`開始 + 4 x 次 at n = 50, ${screen.name} (canvas ${size[2]} x ${size[3]})`, lessonRounds,
           'the hand-written page', handRounds, 1.2);
  } finally {
    await context.close();
  }
}

// From navigation (the file opened from disk) to 開始 usable with the
// drawing painted: the page's usable mark, or its first paint where that
// comes later (the drawing and the controls are on the screen only then;
// a page that shows nothing, the bare one, has no paint to wait for).
async function startUp(context, file, shows = true) {
  const p = await context.newPage();
  await p.setViewportSize({ width: 1920, height: 1080 });
  await p.goto(`file://${file}`);
  await p.waitForFunction((shows) => document.documentElement.dataset.ready === 'true' &&
                                     (!shows || performance.getEntriesByName('first-paint').length > 0), shows);
  const ms = await p.evaluate(() => {
    const paint = performance.getEntriesByName('first-paint')[0];
    const usable = performance.getEntriesByName('lesson-usable')[0].startTime;
    return Math.max(usable, paint ? paint.startTime : usable);
  });
  await p.close();
  return ms;
}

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
      lessonRounds.push(await inFront(page, () => timeRound(page, 'window.cycloidLesson.redraw();')));
      bareRounds.push(await inFront(bare, () => timeRound(bare, 'window.replay();')));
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
    // The page draws the slider's first value of an animation frame at
    // once and later ones at the next frame: each move here comes in a
    // frame of its own, so that each is drawn at once, and timed.
    const liveRound = () => page.evaluate(async () => {
      const slider = document.getElementById('n-slider');
      const ctx = document.getElementById('picture').getContext('2d');
      const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
      const move = (n) => {
        slider.value = String(n);
        slider.dispatchEvent(new Event('input', { bubbles: true }));
        ctx.getImageData(0, 0, 1, 1);
      };
      let total = 0;
      for (let i = 0; i < 10; ++i) {
        move(49);
        await nextFrame();
        const start = performance.now();
        move(50);
        total += performance.now() - start;
        if (window.cycloidLesson.state().n !== 50)
          throw new Error('the slider\'s move to 50 was not drawn at once');
        await nextFrame();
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
    // only instantiates the same module, the same way (the module's script
    // minified as the page holds it, the WebAssembly gzipped in base64, the
    // page's own starting script, taken from its template).
    const template = fs.readFileSync(path.join(__dirname, '..', 'page', 'index.html'), 'utf8');
    const boot = template.match(/<script>\n(\/\/ The module is compiled here[\s\S]*?)<\/script>/);
    if (!boot)
      throw new Error("the page's template has no starting script");
    const bareStart = path.join(work, 'bare-start.html');
    fs.writeFileSync(bareStart, `<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8"><title>bare</title></head><body>
<script>${require('esbuild').transformSync(fs.readFileSync(path.join(buildDir, 'lesson.js'), 'utf8'),
                                            { minify: true, target: 'esnext', legalComments: 'none' }).code}</script>
<script id="lesson-wasm" type="application/octet-stream">${zlib.gzipSync(fs.readFileSync(path.join(buildDir, 'lesson.wasm')), { level: 9 }).toString('base64')}</script>
<script>${boot[1].replace('/*@INFLATE_JS@*/', fs.readFileSync(path.join(__dirname, '..', 'page', 'inflate.js'), 'utf8'))}</script>
<script>lessonCoreReady.then(() => {
  performance.mark('lesson-usable');
  document.documentElement.dataset.ready = 'true';
});</script></body></html>`);
    const lessonStarts = [];
    const bareStarts = [];
    const handStarts = [];
    for (let i = 0; i < 15; ++i) {
      lessonStarts.push(await startUp(context, pagePath));
      bareStarts.push(await startUp(context, bareStart, false));
      handStarts.push(await startUp(context, HandwrittenPath));
    }
    report('start-up, navigation to a usable page', lessonStarts, 'bare page instantiating the same WebAssembly',
           bareStarts, 1.3);
    report('start-up, navigation to a usable page', lessonStarts, 'the hand-written page', handStarts, 1.3);

    for (const screen of HandwrittenScreens)
      await handwrittenRow(work, screen);

    for (const screen of HighRatioScreens)
      await highRatioRows(work, screen);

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
