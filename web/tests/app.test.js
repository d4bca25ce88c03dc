'use strict';
// The build's folder served over HTTP: an app to install (its manifest, its
// icons) that, after one visit, opens and draws with the network off, and
// that takes a new build on the next visit.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const { openLesson, PagePath } = require('./browser');
const { serve } = require('./server');
const { construction, writtenMapping, toPixel } = require('./geometry');
const { colourNear, drawingSize } = require('./pixels');

const Red = [255, 0, 0];
const Dist = path.dirname(PagePath);
const AppTool = path.join(__dirname, '..', 'tools', 'app.js');
const DesktopIcons = path.join(__dirname, '..', '..', 'desktop', 'icons');

// The build's folder copied, so that a test may build anew in it.
function copyOfDist() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cycloid-dist-'));
  fs.cpSync(Dist, folder, { recursive: true });
  return folder;
}

// The PNG's own width and height (its IHDR chunk).
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

// Asks the page until the answer (awaited) is true, for up to 45 s: a
// worker's first install stores the whole page, which on a machine busy
// with other browsers takes longer than the lesson takes to start.
async function waitFor(page, question, arg) {
  const deadline = Date.now() + 45000;
  while (!(await page.evaluate(question, arg))) {
    if (Date.now() > deadline)
      assert.fail(`never true: ${question}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The page kept by its folder's worker, as on a learner's visit: once the
// worker is installed and active, it takes the open page over. A page whose
// loading began while the worker was still installing (a visit right after
// another, on a busy machine) is not taken over, as no page loaded before
// its worker is: the next visit is. So: wait until the worker is active,
// and where the page is still not kept, visit it again; that visit is kept.
async function controlled(page) {
  await waitFor(page, () => navigator.serviceWorker.getRegistration()
    .then((registration) => registration?.active?.state === 'activated'));
  if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null)))
    await reloadReady(page);
  assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true,
               'not kept by the worker on the visit after its install');
}

async function reloadReady(page) {
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.ready);
  assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), 'true');
}

// 開始 with n = 12 and four times 次: every Q[k] red where the geometry puts it.
async function drawsCurve(page) {
  await page.getByRole('textbox', { name: 'ｎ＝' }).fill('12');
  await page.getByRole('button', { name: '開始', exact: true }).click();
  for (let i = 0; i < 4; ++i)
    await page.getByRole('button', { name: '次', exact: true }).click();
  const size = await drawingSize(page);
  const points = construction(12).Q.map((q) => toPixel(writtenMapping(size.width, size.height), q));
  const found = await colourNear(page, points, Red);
  assert.deepEqual(points.filter((_, i) => !found[i]), [], 'red curve missing at these pixels');
}

describe('the served app', () => {
  let server;
  let folder;
  let s;
  const requested = [];
  before(async () => {
    folder = copyOfDist();
    server = await serve(folder);
    s = await openLesson({ width: 1366, height: 768, url: `${server.origin}/`,
                           allow: (url) => requested.push(url) && url.startsWith(`${server.origin}/`) });
  });
  after(async () => {
    await s?.close();
    await server?.close();
    fs.rmSync(folder, { recursive: true, force: true });
  });

  test('the manifest linked, with its name, language, start, display and icons; the icons load at their sizes', async () => {
    const { page } = s;
    const href = await page.evaluate(() => document.querySelector('link[rel="manifest"]')?.href);
    assert.equal(href, `${server.origin}/manifest.webmanifest`);
    const response = await fetch(href);
    assert.equal(response.status, 200);
    const manifest = await response.json();
    assert.equal(manifest.name, 'サイクロイドの作図');
    assert.equal(manifest.lang, 'ja');
    assert.equal(manifest.display, 'standalone');
    assert.equal(new URL(manifest.start_url, href).href, `${server.origin}/`);
    const sizes = [];
    for (const icon of manifest.icons) {
      const bytes = Buffer.from(await (await fetch(new URL(icon.src, href))).arrayBuffer());
      if (icon.type === 'image/png') {
        assert.equal(pngSize(bytes), icon.sizes, icon.src);
        sizes.push(icon.sizes);
      } else {
        assert.equal(icon.type, 'image/svg+xml');
        assert.match(bytes.toString('utf8'), /<svg[\s>]/);
      }
    }
    for (const size of ['192x192', '512x512'])
      assert.ok(sizes.includes(size), `no PNG icon of ${size}`);
    // Chromium reads the same manifest and finds nothing wrong with it.
    const cdp = await page.context().newCDPSession(page);
    const read = await cdp.send('Page.getAppManifest');
    await cdp.detach();
    assert.equal(read.url, href);
    assert.deepEqual(read.errors, []);
    // Once the worker controls the page, Chromium finds nothing keeping it
    // from being installed.
    await controlled(page);
    const cdp2 = await page.context().newCDPSession(page);
    const { installabilityErrors } = await cdp2.send('Page.getInstallabilityErrors');
    await cdp2.detach();
    assert.deepEqual(installabilityErrors, []);
  });

  test('its icon linked, and there: the browser asks for no favicon the folder lacks', async () => {
    const { page } = s;
    const icons = await page.evaluate(() => Array.from(document.querySelectorAll('link[rel~="icon"]'), (link) => link.href));
    assert.ok(icons.length > 0, 'no icon linked');
    for (const href of icons) {
      const response = await fetch(href);
      assert.equal(response.status, 200, href);
      assert.match(response.headers.get('content-type'), /^image\//, href);
    }
    const missing = [];
    for (const url of new Set(requested.filter((u) => u.startsWith(`${server.origin}/`)))) {
      if ((await fetch(url)).status !== 200)
        missing.push(url);
    }
    assert.deepEqual(missing, []);
  });

  test('after one visit it opens and draws with the network off', async () => {
    const { page, context, refused, errors } = s;
    await controlled(page);
    await context.setOffline(true);
    try {
      await reloadReady(page);
      assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
      await drawsCurve(page);
    } finally {
      await context.setOffline(false);
    }
    assert.deepEqual(refused, []);
    assert.deepEqual(errors, []);
  });

  test('a new build replaces what was kept: the next visit stores it, the old store is gone', async () => {
    const { page, context } = s;
    await controlled(page);
    const before = await page.evaluate(() => caches.keys());
    assert.equal(before.length, 1);
    // The new build: the page changed, the app's files laid out again.
    const pageFile = path.join(folder, path.basename(PagePath));
    const html = fs.readFileSync(pageFile, 'utf8');
    fs.writeFileSync(pageFile, html.replace('<meta charset="utf-8">', '<meta charset="utf-8">\n<meta name="build" content="next">'));
    execFileSync(process.execPath, [AppTool, pageFile, DesktopIcons]);
    await reloadReady(page);
    await waitFor(page, (old) => caches.keys().then((keys) => keys.length === 1 && keys[0] !== old), before[0]);
    await context.setOffline(true);
    try {
      await reloadReady(page);
      assert.equal(await page.evaluate(() => document.querySelector('meta[name="build"]')?.content), 'next');
      await drawsCurve(page);
    } finally {
      await context.setOffline(false);
    }
  });
});

describe('two builds served from two folders of one site', () => {
  let server;
  let root;
  let s;
  const folderOf = (name) => path.join(root, name);
  // A build of its own in a folder: the page marked with its name, the
  // app's files laid out again.
  function build(name, mark) {
    const pageFile = path.join(folderOf(name), path.basename(PagePath));
    const html = fs.readFileSync(path.join(Dist, path.basename(PagePath)), 'utf8');
    fs.writeFileSync(pageFile, html.replace('<meta charset="utf-8">', `<meta charset="utf-8">\n<meta name="build" content="${mark}">`));
    execFileSync(process.execPath, [AppTool, pageFile, DesktopIcons]);
  }
  const shownBuild = (page) => page.evaluate(() => document.querySelector('meta[name="build"]')?.content);
  async function visit(page, name) {
    await page.goto(`${server.origin}/${name}/`);
    await page.waitForFunction(() => document.documentElement.dataset.ready);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), 'true');
    await controlled(page);
  }

  before(async () => {
    root = fs.mkdtempSync(path.join(os.tmpdir(), 'cycloid-site-'));
    for (const name of ['a', 'b']) {
      fs.cpSync(Dist, folderOf(name), { recursive: true });
      build(name, `${name}1`);
    }
    server = await serve(root);
    s = await openLesson({ width: 1366, height: 768, url: `${server.origin}/a/`,
                           allow: (url) => url.startsWith(`${server.origin}/`) });
  });
  after(async () => {
    await s?.close();
    await server?.close();
    fs.rmSync(root, { recursive: true, force: true });
  });

  test('each works offline after one visit, and a new build in one folder leaves the other\'s store alone', async () => {
    const { page, context } = s;
    await visit(page, 'a');
    await visit(page, 'b');
    const stores = await page.evaluate(() => caches.keys());
    assert.equal(stores.length, 2, `two stores: ${stores}`);
    const offline = async (expected) => {
      await context.setOffline(true);
      try {
        for (const [name, mark] of Object.entries(expected)) {
          await page.goto(`${server.origin}/${name}/`);
          await page.waitForFunction(() => document.documentElement.dataset.ready);
          assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), 'true', name);
          assert.equal(await shownBuild(page), mark);
          await drawsCurve(page);
        }
      } finally {
        await context.setOffline(false);
      }
    };
    await offline({ a: 'a1', b: 'b1' });
    // A new build in b, taken on b's next visit: b's old store goes, a's stays.
    build('b', 'b2');
    await visit(page, 'b');
    // The new store in, the old one of b out: one of the two earlier stays.
    await waitFor(page, (old) => caches.keys().then((keys) =>
      keys.length === 2 && keys.filter((key) => old.includes(key)).length === 1), stores);
    await offline({ a: 'a1', b: 'b2' });
  });

  test('stores an earlier build named the older way: a\'s dropped on a\'s next build, another folder\'s kept', async () => {
    const { page } = s;
    await visit(page, 'a');
    const older = { a: 'cycloid-lesson-0123456789abcdef', c: 'cycloid-lesson-fedcba9876543210' };
    await page.evaluate(async (older) => {
      for (const [folder, name] of Object.entries(older)) {
        const store = await caches.open(name);
        for (const file of ['index.html', 'manifest.webmanifest', 'icons/cycloid-lesson-192.png'])
          await store.put(new URL(`/${folder}/${file}`, location.href).href, new Response('older'));
      }
    }, older);
    build('a', 'a2');
    await visit(page, 'a');
    await waitFor(page, (name) => caches.keys().then((keys) => !keys.includes(name)), older.a);
    assert.equal(await page.evaluate((name) => caches.has(name), older.c), true);
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready);
    assert.equal(await shownBuild(page), 'a2');
  });
});

// The worker refused by the browser, or its install failing (the storage
// full): the lesson works on, and the status line says why it will not work
// offline.
describe('the served app, kept offline in vain', () => {
  const Cases = [
    { what: 'the storage full', reason: 'ブラウザーの保存領域が足りません。ほかのサイトのデータを消すと保存できることがあります',
      make: (folder) => {
        const worker = path.join(folder, 'sw.js');
        const text = fs.readFileSync(worker, 'utf8');
        assert.ok(text.includes('await store.addAll('));
        fs.writeFileSync(worker, text.replace('await store.addAll(',
                                              "throw new DOMException('full', 'QuotaExceededError');\n      await store.addAll("));
      } },
    { what: 'the worker refused', reason: 'ブラウザーがオフライン用の仕組み（サービスワーカー）を許可していません（TypeError）',
      make: (folder) => fs.rmSync(path.join(folder, 'sw.js')) },
  ];
  for (const { what, reason, make } of Cases) {
    test(`${what}: the status line says why, the lesson draws`, async () => {
      const folder = copyOfDist();
      make(folder);
      const server = await serve(folder);
      const s = await openLesson({ width: 1366, height: 768, url: `${server.origin}/`,
                                   allow: (url) => url.startsWith(`${server.origin}/`) });
      try {
        const said = await s.page.waitForFunction(() => document.getElementById('status').textContent, null,
                                                  { timeout: 45000 }).then((handle) => handle.jsonValue());
        assert.equal(said, `オフラインで使えるようにできませんでした: ${reason}。教材はこのまま使えますが、ネットワークがないと開けません`);
        await drawsCurve(s.page);
        assert.deepEqual(s.errors, []);
      } finally {
        await s.close();
        await server.close();
        fs.rmSync(folder, { recursive: true, force: true });
      }
    });
  }
});
