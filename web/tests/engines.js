'use strict';
// The lesson in each of the three browser engine families, behind one small
// interface, so that a test is written once and run in every engine:
//
//   chromium  Debian's Chromium, driven by playwright-core (as browser.js)
//   firefox   Debian's Firefox ESR, driven by puppeteer-core over WebDriver BiDi
//   webkit    WebKitGTK's MiniBrowser, driven by selenium-webdriver through
//             Debian's WebKitWebDriver; it needs an X display: $DISPLAY where
//             one is set (xvfb-run -a), else an Xvfb of its own on a free
//             display from :40 to :49, stopped again at close
//
// Every engine gets a fresh profile, and none is given anything to fetch.
// Elements are found by their accessible role and name as each engine's own
// accessibility code computes them (Chromium through playwright's role
// queries, Firefox through BiDi's accessibility locator, WebKit through
// WebDriver's computed role and label).
//
// openIn(engine, { width, height, ratio, url, allow }) opens the lesson (or
// a page that frames it) at a viewport of CSS pixels and a device pixel
// ratio (1 only in WebKit: CanSetRatio), and waits until it has started. The interface of an opened lesson:
//   engine, version                   which engine, and its version
//   evaluate(fn, arg)                 runs fn(arg) in the page; its (awaited) result
//   waitFor(fn, arg, timeoutMs)       until fn(arg) in the page is truthy
//   press(key)                        one key, with modifiers as 'Shift+F10'
//   typeText(text)                    types into the focused element
//   fillBox(text)                     the text box named ｎ＝ emptied, text typed into it
//   click(role, name, options)        clicks the one element of that role and name;
//                                     { button: 'right', x, y } right-clicks at x, y
//                                     CSS pixels from its top-left corner
//   tap(role, name, x, y)             one finger put down and lifted at x, y CSS pixels
//                                     from the element's top-left corner, through the
//                                     engine's own touch input; false where the engine
//                                     has none to give (the test then says so)
//   ids(role, name)                   the ids of the shown elements of that role and
//                                     name ('' for one without an id)
//   attribute(role, name, attribute)  an attribute of the one element of that role and name
//   setViewport(width, height)        the page's viewport in CSS pixels
//   reload()                          the page afresh (the lesson as it opens: the
//                                     address's fragment, which the page keeps its state
//                                     in, taken off first)
//   reload({ keepAddress: true })     the page reloaded as it stands, fragment and all
//   pageErrors()                      the uncaught errors and rejections the page had (in
//                                     WebKit those after it started, watched from inside)
//   refused                           requests other than the page's, refused and counted;
//                                     null in WebKit (WebDriver classic tells of none)
//   clipboardImageSize()              the size of the PNG on the clipboard, read back; only
//                                     where the engine lets a test read it (Chromium: headless
//                                     Firefox keeps only text on its clipboard, WebKit waits for
//                                     a paste confirmation no driver can give)
//   close()
const fs = require('fs');
const os = require('os');
const path = require('path');
const net = require('net');
const { spawn } = require('child_process');

const { PageUrl, ChromiumPath, ChromiumFlags } = require('./browser');

const AllEngines = ['chromium', 'firefox', 'webkit'];
const FirefoxPath = process.env.FIREFOX || '/usr/bin/firefox-esr';
const WebKitDriverPath = process.env.WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const MiniBrowserPath = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// The engines to run, from LESSON_ENGINES (a comma-separated list), every
// engine by default.
function selectedEngines() {
  const wanted = (process.env.LESSON_ENGINES || AllEngines.join(','))
    .split(',').map((e) => e.trim()).filter(Boolean);
  for (const engine of wanted) {
    if (!AllEngines.includes(engine))
      throw new Error(`unknown engine ${engine}: one of ${AllEngines.join(', ')}`);
  }
  return wanted;
}

// Engines name some roles their own way.
const RoleSpellings = { image: 'img', graphic: 'img' };
const canonicalRole = (role) => RoleSpellings[role] || role;

// Two animation frames: whatever an event started has been laid out and painted.
const twoFrames = () => new Promise((resolve) =>
  requestAnimationFrame(() => requestAnimationFrame(() => resolve(true))));

async function pollInPage(evaluate, fn, arg, timeoutMs, what) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await evaluate(fn, arg);
    if (value)
      return value;
    if (Date.now() > until)
      throw new Error(`waited ${timeoutMs} ms in vain for ${what || fn.toString()}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const pageStarted = () => document.documentElement.dataset.ready;
// The address without its fragment, for a reload to open the lesson afresh.
// The page writes its address at the next animation frame: what it has
// waiting is written first, then the fragment dropped.
const dropFragment = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
  history.replaceState(history.state, '', `${location.pathname}${location.search}`);
  resolve(true);
})));

async function checkStarted(lesson) {
  await lesson.waitFor(pageStarted, undefined, 30000);
  const ready = await lesson.evaluate(pageStarted);
  if (ready !== 'true')
    throw new Error(`the page did not start in ${lesson.engine}: ${(lesson.errors || []).join('; ')}`);
}

// ------------------------------------------------------------------ Chromium
async function openChromium({ width, height, ratio, url, allow }) {
  const { chromium } = require('playwright-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cycloid-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: ChromiumPath, headless: true, args: ChromiumFlags,
    viewport: { width, height }, deviceScaleFactor: ratio, locale: 'ja-JP',
  });
  const refused = [];
  await context.route('**/*', (route) => {
    if (route.request().url() === url || allow(route.request().url()))
      return route.continue();
    refused.push(route.request().url());
    return route.abort('blockedbyclient');
  });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  const byRole = (role, name) => page.getByRole(role, { name, exact: true });
  const one = async (role, name) => {
    const found = byRole(role, name);
    const count = await found.count();
    if (count !== 1)
      throw new Error(`${count} elements of role ${role} named ${name}`);
    return found;
  };
  const lesson = {
    engine: 'chromium',
    version: context.browser() ? context.browser().version() : await page.evaluate(() => navigator.userAgent),
    errors,
    refused,
    pageErrors: async () => errors.slice(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    async waitFor(fn, arg, timeoutMs = 10000) {
      return (await page.waitForFunction(fn, arg, { timeout: timeoutMs })).jsonValue();
    },
    press: (key) => page.keyboard.press(key),
    typeText: (text) => page.keyboard.type(text),
    async fillBox(text) {
      const box = await one('textbox', 'ｎ＝');
      // Emptied until empty: the page may move the caret (a report closing)
      // between fill's selection and its deletion, leaving the text there.
      for (let tries = 0; ; ++tries) {
        await box.fill('');
        if (await box.evaluate((e) => e.value === ''))
          break;
        if (tries === 80)
          throw new Error('the box for n would not empty');
      }
      await box.focus();
      await page.keyboard.type(text);
    },
    async click(role, name, { button = 'left', x, y } = {}) {
      const position = x === undefined ? undefined : { x, y };
      await (await one(role, name)).click({ button, position });
    },
    ids: (role, name) => byRole(role, name).evaluateAll((elements) => elements.map((e) => e.id)),
    async attribute(role, name, attribute) {
      return (await one(role, name)).getAttribute(attribute);
    },
    // Chromium's own touch events, through its DevTools protocol.
    async tap(role, name, x, y) {
      const box = await (await one(role, name)).boundingBox();
      const cdp = await page.context().newCDPSession(page);
      const at = { touchPoints: [{ x: box.x + x, y: box.y + y, id: 1 }] };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', ...at });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await cdp.detach();
      await page.evaluate(twoFrames);
      return true;
    },
    // What the clipboard holds, read back: the size of its PNG.
    async clipboardImageSize() {
      await context.grantPermissions(['clipboard-read', 'clipboard-write']);
      return page.evaluate(async () => {
        const [item] = await navigator.clipboard.read();
        const bitmap = await createImageBitmap(await item.getType('image/png'));
        return [bitmap.width, bitmap.height];
      });
    },
    async setViewport(w, h) {
      await page.setViewportSize({ width: w, height: h });
      await page.waitForFunction(([w, h]) => innerWidth === w && innerHeight === h, [w, h]);
      await page.evaluate(twoFrames);
    },
    async reload({ keepAddress = false } = {}) {
      if (!keepAddress)
        await page.evaluate(dropFragment);
      await page.reload();
      await checkStarted(lesson);
    },
    // The page left for a blank one, then come back to through the history.
    async leaveAndReturn() {
      await page.goto('about:blank');
      await page.goBack();
      await checkStarted(lesson);
    },
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
  if (lesson.version.includes('Mozilla'))
    lesson.version = lesson.version.replace(/.*Chrome\/(\S+).*/, '$1');
  return lesson;
}

// ------------------------------------------------------------------ Firefox
async function openFirefox({ width, height, ratio, url, allow }) {
  const puppeteer = require('puppeteer-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cycloid-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: FirefoxPath,
    headless: true,
    userDataDir: profile,
    defaultViewport: { width, height, deviceScaleFactor: ratio },
    // Nothing to fetch: no updates, no remote settings, no captive portal check.
    extraPrefsFirefox: {
      'intl.accept_languages': 'ja-JP, ja',
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      'app.update.enabled': false,
      'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false,
      'services.settings.server': 'data:,',
      // Lets a test read back what the page put on the clipboard without
      // Firefox's paste prompt.
      'dom.events.testing.asyncClipboard': true,
    },
    env: { ...process.env, MOZ_CRASHREPORTER_DISABLE: '1', MOZ_DISABLE_AUTO_SAFE_MODE: '1', HOME: profile },
  });
  // A tab of our own: in the tab Firefox starts with, Enter and Space on a
  // focused button do not press it under BiDi's keys.
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  // Every request other than the page itself is refused, and counted.
  const refused = [];
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url() === url || allow(request.url()))
      return request.continue();
    refused.push(request.url());
    return request.abort('blockedbyclient');
  });
  await page.goto(url);
  // Firefox's accessibility code calls the img role "image".
  const ownRole = (role) => (role === 'img' ? 'image' : role);
  const quoted = (text) => `"${text.replace(/\\/g, '\\\\').replace(/"/g, '\\"')}"`;
  const byRole = (role, name) => page.$$(`::-p-aria([name=${quoted(name)}][role=${quoted(ownRole(role))}])`);
  const one = async (role, name) => {
    const found = await byRole(role, name);
    if (found.length !== 1)
      throw new Error(`${found.length} elements of role ${role} named ${name}`);
    return found[0];
  };
  const settle = () => page.evaluate(twoFrames);
  // puppeteer's names of keys, modifiers as playwright writes them.
  const press = async (chord) => {
    const parts = chord === '+' ? ['+'] : chord.split('+');
    const key = parts.pop();
    for (const modifier of parts)
      await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    for (const modifier of parts.reverse())
      await page.keyboard.up(modifier);
    await settle();
  };
  const lesson = {
    engine: 'firefox',
    version: (await browser.version()).replace(/^firefox\//, ''),
    errors,
    refused,
    pageErrors: async () => errors.slice(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    waitFor: (fn, arg, timeoutMs = 10000) => pollInPage(lesson.evaluate, fn, arg, timeoutMs),
    press,
    async typeText(text) {
      await page.keyboard.type(text);
      await settle();
    },
    async fillBox(text) {
      const box = await one('textbox', 'ｎ＝');
      // Selected and deleted until empty: the page may move the focus back
      // (a report closing) after the selection, leaving a caret instead.
      await settle();
      for (let tries = 0; await box.evaluate((e) => e.value !== ''); ++tries) {
        if (tries === 80)
          throw new Error('the box for n would not empty');
        await box.focus();
        await box.evaluate((e) => e.select());
        await page.keyboard.press('Backspace');
      }
      if (text)
        await page.keyboard.type(text);
      await settle();
    },
    async click(role, name, { button = 'left', x, y } = {}) {
      const element = await one(role, name);
      if (x === undefined) {
        await element.click({ button });
      } else {
        const box = await element.boundingBox();
        await page.mouse.click(box.x + x, box.y + y, { button });
      }
      await settle();
    },
    async ids(role, name) {
      const found = await byRole(role, name);
      return Promise.all(found.map((e) => e.evaluate((element) => element.id)));
    },
    async attribute(role, name, attribute) {
      return (await one(role, name)).evaluate((e, a) => e.getAttribute(a), attribute);
    },
    // A touch pointer's actions over WebDriver BiDi.
    async tap(role, name, x, y) {
      const box = await (await one(role, name)).boundingBox();
      await page.touchscreen.tap(box.x + x, box.y + y);
      await settle();
      return true;
    },
    async setViewport(w, h) {
      await page.setViewport({ width: w, height: h, deviceScaleFactor: ratio });
      await lesson.waitFor(([w, h]) => innerWidth === w && innerHeight === h, [w, h]);
      await settle();
    },
    async reload({ keepAddress = false } = {}) {
      if (!keepAddress)
        await page.evaluate(dropFragment);
      await page.reload();
      await checkStarted(lesson);
    },
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
  return lesson;
}

// ------------------------------------------------------------------ WebKit
const freePort = () => new Promise((resolve, reject) => {
  const server = net.createServer();
  server.unref();
  server.on('error', reject);
  server.listen(0, '127.0.0.1', () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  });
});

async function waitForPort(port, child, timeoutMs) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    if (child.exitCode !== null)
      throw new Error(`WebKitWebDriver ended with ${child.exitCode}`);
    const open = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
      socket.on('error', () => resolve(false));
    });
    if (open)
      return;
    if (Date.now() > until)
      throw new Error(`WebKitWebDriver did not listen on port ${port} within ${timeoutMs} ms`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// An Xvfb of our own, on the first display from :40 to :49 that is free.
async function startXvfb() {
  for (let display = 40; display <= 49; ++display) {
    if (fs.existsSync(`/tmp/.X${display}-lock`) || fs.existsSync(`/tmp/.X11-unix/X${display}`))
      continue;
    // -noreset: one browser leaving does not reset the server under the next.
    const child = spawn('Xvfb', [`:${display}`, '-screen', '0', '2560x1600x24', '-nolisten', 'tcp', '-noreset'],
                        { stdio: 'ignore' });
    const started = await new Promise((resolve) => {
      const until = Date.now() + 10000;
      const check = () => {
        if (child.exitCode !== null)
          return resolve(false);
        if (fs.existsSync(`/tmp/.X11-unix/X${display}`))
          return resolve(true);
        if (Date.now() > until)
          return resolve(false);
        setTimeout(check, 50);
      };
      check();
    });
    if (started)
      return { display: `:${display}`, stop: () => child.kill() };
    child.kill();
  }
  throw new Error('no free X display from :40 to :49 for Xvfb');
}

const SeleniumKeys = {
  PageDown: 'PAGE_DOWN', PageUp: 'PAGE_UP', ArrowRight: 'ARROW_RIGHT', ArrowLeft: 'ARROW_LEFT',
  ArrowUp: 'ARROW_UP', ArrowDown: 'ARROW_DOWN', Home: 'HOME', End: 'END', Enter: 'ENTER',
  Escape: 'ESCAPE', Tab: 'TAB', Backspace: 'BACK_SPACE', F10: 'F10', Shift: 'SHIFT', Control: 'CONTROL',
  Alt: 'ALT', Meta: 'META', ' ': 'SPACE', Space: 'SPACE', F1: 'F1', F11: 'F11',
};

// Where the page's elements of a role may be; the engine then says which are.
const RoleCandidates = {
  button: 'button, [role="button"], input[type="submit"], input[type="button"]',
  textbox: 'input, textarea, [role="textbox"]',
  img: 'img, canvas, svg, [role="img"]',
  list: 'ol, ul, [role="list"]',
  listitem: 'li, [role="listitem"]',
  menu: '[role="menu"]',
  menuitem: '[role="menuitem"]',
  menuitemcheckbox: '[role="menuitemcheckbox"]',
  menuitemradio: '[role="menuitemradio"]',
  alertdialog: '[role="alertdialog"]',
  dialog: 'dialog, [role="dialog"]',
  status: '[role="status"]',
};

async function openWebKit({ width, height, ratio, url }) {
  if (ratio !== 1)
    throw new Error('WebKitGTK\'s device pixel ratio cannot be set through WebDriver');
  const { Builder, Key, Origin } = require('selenium-webdriver');
  let xvfb = null;
  const env = { ...process.env };
  if (!env.DISPLAY) {
    xvfb = await startXvfb();
    env.DISPLAY = xvfb.display;
  }
  // As root, WebKit's bubblewrap sandbox may refuse to start.
  if (process.getuid && process.getuid() === 0)
    env.WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS = '1';
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'cycloid-webkit-'));
  Object.assign(env, { HOME: home, XDG_CACHE_HOME: path.join(home, 'cache'), XDG_DATA_HOME: path.join(home, 'data'),
                       XDG_CONFIG_HOME: path.join(home, 'config') });
  const port = await freePort();
  const driverProcess = spawn(WebKitDriverPath, [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let driverLog = '';
  driverProcess.stderr.on('data', (chunk) => { driverLog = (driverLog + chunk).slice(-4000); });
  let driver = null;
  const stopAll = async () => {
    if (driver)
      await driver.quit().catch(() => {});
    driver = null;
    driverProcess.kill();
    if (xvfb)
      xvfb.stop();
    fs.rmSync(home, { recursive: true, force: true });
  };
  try {
    await waitForPort(port, driverProcess, 20000);
    driver = await new Builder()
      .usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: MiniBrowserPath, args: ['--automation'] },
      })
      .build();
  } catch (error) {
    await stopAll();
    throw new Error(`WebKit did not start: ${error.message}${driverLog ? `\n${driverLog}` : ''}`);
  }
  const capabilities = await driver.getCapabilities();
  const evaluateRaw = async (fn, arg) => {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn.toString()})(arguments[0]))
        .then((value) => done({ value: value === undefined ? null : value }),
              (error) => done({ error: String(error && error.stack || error) }));`;
    const outcome = await driver.executeAsyncScript(script, arg === undefined ? null : arg);
    if (outcome && 'error' in outcome)
      throw new Error(`in the page: ${outcome.error}`);
    return outcome.value;
  };
  const settle = () => evaluateRaw(twoFrames);
  const candidates = async (role, name) => {
    const css = RoleCandidates[role];
    if (!css)
      throw new Error(`no candidates for role ${role}`);
    const found = [];
    for (const element of await driver.findElements({ css })) {
      if (!(await element.isDisplayed()))
        continue;
      if (canonicalRole(await element.getAriaRole()) !== role)
        continue;
      if ((await element.getAccessibleName()) !== name)
        continue;
      found.push(element);
    }
    return found;
  };
  const one = async (role, name) => {
    const found = await candidates(role, name);
    if (found.length !== 1)
      throw new Error(`${found.length} elements of role ${role} named ${name}`);
    return found[0];
  };
  const keyOf = (key) => (SeleniumKeys[key] ? Key[SeleniumKeys[key]] : key);
  const press = async (chord) => {
    const parts = chord === '+' ? ['+'] : chord.split('+');
    const key = parts.pop();
    let actions = driver.actions();
    for (const modifier of parts)
      actions = actions.keyDown(keyOf(modifier));
    actions = actions.keyDown(keyOf(key)).keyUp(keyOf(key));
    for (const modifier of parts.reverse())
      actions = actions.keyUp(keyOf(modifier));
    await actions.perform();
    await settle();
  };
  const lesson = {
    engine: 'webkit',
    version: capabilities.get('browserVersion'),
    errors: [],
    refused: null,
    // WebDriver classic has no event for them: the page's errors are
    // watched from inside, and kept across reloads.
    async watchErrors() {
      await evaluateRaw(() => {
        if (window.lessonTestErrors)
          return;
        window.lessonTestErrors = [];
        addEventListener('error', (event) => window.lessonTestErrors.push(String(event.error || event.message)));
        addEventListener('unhandledrejection', (event) => window.lessonTestErrors.push(String(event.reason)));
      });
    },
    async pageErrors() {
      return [...lesson.errors, ...(await evaluateRaw(() => window.lessonTestErrors || []))];
    },
    evaluate: evaluateRaw,
    waitFor: (fn, arg, timeoutMs = 10000) => pollInPage(evaluateRaw, fn, arg, timeoutMs),
    press,
    async typeText(text) {
      await driver.actions().sendKeys(text).perform();
      await settle();
    },
    async fillBox(text) {
      const box = await one('textbox', 'ｎ＝');
      // Selected and deleted until empty: the page may move the focus back
      // (a report closing) after the selection, leaving a caret instead.
      await settle();
      for (let tries = 0; await driver.executeScript('return arguments[0].value !== "";', box); ++tries) {
        if (tries === 80)
          throw new Error('the box for n would not empty');
        await driver.executeScript('arguments[0].focus(); arguments[0].select();', box);
        await driver.actions().sendKeys(Key.BACK_SPACE).perform();
      }
      if (text)
        await driver.actions().sendKeys(text).perform();
      await settle();
    },
    async click(role, name, { button = 'left', x, y } = {}) {
      const element = await one(role, name);
      if (x === undefined && button === 'left') {
        await element.click();
      } else {
        const rect = await element.getRect();
        const at = { origin: Origin.VIEWPORT,
                     x: Math.round(rect.x + (x === undefined ? rect.width / 2 : x)),
                     y: Math.round(rect.y + (y === undefined ? rect.height / 2 : y)) };
        const actions = driver.actions().move(at);
        await (button === 'right' ? actions.contextClick() : actions.click()).perform();
      }
      await settle();
    },
    async ids(role, name) {
      return Promise.all((await candidates(role, name)).map((e) => e.getAttribute('id').then((id) => id || '')));
    },
    async attribute(role, name, attribute) {
      return (await one(role, name)).getAttribute(attribute);
    },
    // WebKitGTK's driver performs a touch pointer's actions as the mouse's
    // (pointerType "mouse", no touch events): there is no touch to give.
    tap: async () => false,
    // The window is sized so that its page has the viewport asked for.
    async setViewport(w, h) {
      for (let attempt = 0; attempt < 4; ++attempt) {
        const inner = await evaluateRaw(() => [innerWidth, innerHeight]);
        if (inner[0] === w && inner[1] === h)
          break;
        const rect = await driver.manage().window().getRect();
        await driver.manage().window().setRect({ width: rect.width + w - inner[0], height: rect.height + h - inner[1] });
        await lesson.waitFor(([w, h, before]) => (innerWidth === w && innerHeight === h) ||
                             innerWidth !== before[0] || innerHeight !== before[1], [w, h, inner], 5000)
          .catch(() => {});
      }
      await lesson.waitFor(([w, h]) => innerWidth === w && innerHeight === h, [w, h]);
      await settle();
    },
    async reload({ keepAddress = false } = {}) {
      lesson.errors.push(...(await evaluateRaw(() => window.lessonTestErrors || [])));
      if (!keepAddress)
        await evaluateRaw(dropFragment);
      await driver.navigate().refresh();
      await checkStarted(lesson);
      await lesson.watchErrors();
    },
    close: stopAll,
  };
  try {
    await driver.get(url);
    await lesson.watchErrors();
    await lesson.setViewport(width, height);
  } catch (error) {
    await stopAll();
    throw error;
  }
  return lesson;
}

const Openers = { chromium: openChromium, firefox: openFirefox, webkit: openWebKit };

// Which engines can show the page at another device pixel ratio than 1.
const CanSetRatio = { chromium: true, firefox: true, webkit: false };

// The lesson opened in an engine at a viewport of CSS pixels and a device
// pixel ratio, started; requests other than for url are refused unless
// allow(url) lets them through (WebKit refuses none).
async function openIn(engine, { width = 1920, height = 1080, ratio = 1, url = PageUrl, allow = () => false } = {}) {
  const lesson = await Openers[engine]({ width, height, ratio, url, allow });
  try {
    await checkStarted(lesson);
  } catch (error) {
    await lesson.close();
    throw error;
  }
  return lesson;
}

module.exports = { AllEngines, selectedEngines, openIn, canonicalRole, CanSetRatio };
