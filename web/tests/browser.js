'use strict';
// Debian's Chromium, headless, driven by playwright-core: a fresh profile
// for every launch, no network of its own, and pages that may load nothing
// but the file they come from.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const ChromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const ChromiumFlags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                       '--disable-background-networking', '--disable-component-update', '--disable-sync',
                       '--font-render-hinting=none'];
const PagePath = process.env.LESSON_PAGE || path.join(__dirname, '..', '..', 'dist', 'cycloid-lesson.html');
const PageUrl = `file://${PagePath}`;

// A browser with one context of the given viewport and device pixel ratio.
// Every request other than the page itself (and those `allow` lets through)
// is refused, and counted. `mobile` makes it a phone's browser (meta
// viewport, double-tap zoom).
async function openLesson({ width = 1920, height = 1080, ratio = 1, touch = false, mobile = false, url = PageUrl,
                            fakeClock = false, allow = () => false, beforeLoad = null, startFails = false } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cycloid-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: ChromiumPath,
    headless: true,
    args: ChromiumFlags,
    viewport: { width, height },
    deviceScaleFactor: ratio,
    hasTouch: touch,
    isMobile: mobile,
    acceptDownloads: true,
    locale: 'ja-JP',
  });
  const refused = [];
  await context.route('**/*', (route) => {
    const requested = route.request().url();
    if (requested === url || allow(requested))
      return route.continue();
    refused.push(requested);
    return route.abort('blockedbyclient');
  });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  // With a fake clock, timers, animation frames and performance.now() move
  // only when the test says so.
  if (fakeClock)
    await page.clock.install();
  // A script run in the page before its own (to take something away).
  if (beforeLoad)
    await page.addInitScript(beforeLoad);
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready);
  const ready = await page.evaluate(() => document.documentElement.dataset.ready);
  if (ready !== (startFails ? 'failed' : 'true'))
    throw new Error(`the page did not start as expected (${ready}): ${errors.join('; ')}`);
  if (fakeClock)
    await page.clock.pauseAt(Date.now() + 60000);
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, page, refused, errors, close };
}

// A touch moving through the given points (page coordinates), held at the
// first for holdMs on the page's fake clock: Chromium's own touch events.
async function touchPath(page, points, holdMs = 0) {
  const cdp = await page.context().newCDPSession(page);
  const at = ([x, y]) => ({ touchPoints: [{ x, y, id: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', ...at(points[0]) });
  if (holdMs)
    await page.clock.runFor(holdMs);
  for (const point of points.slice(1))
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', ...at(point) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

module.exports = { touchPath, openLesson, PagePath, PageUrl, ChromiumPath, ChromiumFlags };
