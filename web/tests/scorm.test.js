'use strict';
// The lesson for learning platforms: dist/cycloid-lesson-scorm.zip is a
// SCORM 1.2 package a platform imports as it is (its manifest read here by
// unzip and the browser's own XML parser), and the page, run by a platform
// (a stub of its API in a frame above the page, or in the window that
// opened it), hands a finished practice to the platform's gradebook.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const { openLesson, PagePath } = require('./browser');
const { serve } = require('./server');
const { namedPoint } = require('./geometry');

const Zip = path.join(path.dirname(PagePath), 'cycloid-lesson-scorm.zip');
const PageName = path.basename(PagePath);

const unzip = (...args) => execFileSync('unzip', args, { maxBuffer: 64 << 20 });

describe('the SCORM package', () => {
  let s;
  before(async () => { s = await openLesson({ width: 800, height: 600 }); });
  after(async () => { await s?.close(); });

  test('holds the manifest and the page at its root, the page as built', () => {
    const names = unzip('-Z1', Zip).toString('utf8').split('\n').filter(Boolean).sort();
    assert.deepEqual(names, ['cycloid-lesson.html', 'imsmanifest.xml']);
    assert.ok(unzip('-p', Zip, PageName).equals(fs.readFileSync(PagePath)), 'the page in the package is not the page built');
  });

  test('its manifest: SCORM 1.2, one organization whose item refers to one SCO starting at the page', async () => {
    const xml = unzip('-p', Zip, 'imsmanifest.xml').toString('utf8');
    const read = await s.page.evaluate((text) => {
      const doc = new DOMParser().parseFromString(text, 'application/xml');
      if (doc.getElementsByTagName('parsererror').length)
        return { error: doc.documentElement.textContent };
      const Cp = 'http://www.imsproject.org/xsd/imscp_rootv1p1p2';
      const Adlcp = 'http://www.adlnet.org/xsd/adlcp_rootv1p2';
      const all = (name) => Array.from(doc.getElementsByTagNameNS(Cp, name));
      const organizations = all('organization');
      const items = organizations.flatMap((o) => Array.from(o.getElementsByTagNameNS(Cp, 'item')));
      const resources = all('resource');
      return {
        root: `${doc.documentElement.namespaceURI} ${doc.documentElement.localName}`,
        schema: all('schema').map((e) => e.textContent),
        schemaversion: all('schemaversion').map((e) => e.textContent),
        organizations: organizations.length,
        defaultOrganization: all('organizations')[0]?.getAttribute('default'),
        organizationId: organizations[0]?.getAttribute('identifier'),
        items: items.map((item) => item.getAttribute('identifierref')),
        resources: resources.map((r) => ({
          identifier: r.getAttribute('identifier'),
          scormtype: r.getAttributeNS(Adlcp, 'scormtype'),
          type: r.getAttribute('type'),
          href: r.getAttribute('href'),
          files: Array.from(r.getElementsByTagNameNS(Cp, 'file')).map((f) => f.getAttribute('href')),
        })),
        title: organizations[0]?.getElementsByTagNameNS(Cp, 'title')[0]?.textContent,
      };
    }, xml);
    assert.equal(read.error, undefined, read.error);
    assert.equal(read.root, 'http://www.imsproject.org/xsd/imscp_rootv1p1p2 manifest');
    assert.deepEqual(read.schema, ['ADL SCORM']);
    assert.deepEqual(read.schemaversion, ['1.2']);
    assert.equal(read.organizations, 1);
    assert.equal(read.defaultOrganization, read.organizationId);
    assert.equal(read.items.length, 1);
    assert.equal(read.resources.length, 1);
    assert.deepEqual(read.resources[0], { identifier: read.items[0], scormtype: 'sco', type: 'webcontent',
                                          href: PageName, files: [PageName] });
    // The lesson's title, as the page's reports name it.
    assert.equal(read.title, await s.page.evaluate(() => document.getElementById('report-title').textContent));
  });
});

// A learning platform's page with a stub of SCORM 1.2's API that answers
// "true" and writes down every call; `body` holds the lesson (a frame, or
// frames in frames).
const stubApi = `<script>
window.scormCalls = [];
const called = (name) => (...args) => { window.scormCalls.push([name, ...args]); return name.startsWith('LMSGet') ? '' : 'true'; };
window.API = Object.fromEntries(['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit',
  'LMSGetLastError', 'LMSGetErrorString', 'LMSGetDiagnostic'].map((name) => [name, called(name)]));
</script>`;
const platform = (body, api = true) => `<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8"><title>学習サイト</title>
${api ? stubApi : ''}</head><body style="margin:0">${body}
<script>document.documentElement.dataset.ready = 'true';</script></body></html>`;
const frame = (src) => `<iframe src="${src}" style="width:1000px;height:700px;border:0"></iframe>`;

// A whole practice at n = 6 in the lesson `root` (a page or a frame),
// every point typed where it lies (right at once) or shown by 答えを見る.
async function practise(root, { show = false } = {}) {
  await root.getByRole('textbox', { name: 'ｎ＝' }).fill('6');
  await root.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 30, y: 30 } });
  await root.getByRole('menuitemcheckbox', { name: '練習' }).click();
  await root.getByRole('button', { name: '開始', exact: true }).click();
  const prompt = root.getByRole('status', { name: '課題', exact: true });
  for (let step = 1; step < 5; ++step) {
    for (;;) {
      const asked = /[xPQ]\[\d+\]/.exec(await prompt.textContent());
      if (!asked)
        break;
      if (show) {
        await root.getByRole('button', { name: '答えを見る', exact: true }).click();
      } else {
        const [x, y] = namedPoint(6, asked[0]);
        await root.getByRole('textbox', { name: 'x', exact: true }).fill(x.toFixed(4));
        await root.getByRole('textbox', { name: 'y', exact: true }).fill(y.toFixed(4));
        await root.getByRole('button', { name: '置く', exact: true }).click();
      }
    }
    await root.getByRole('button', { name: '次', exact: true }).click();
  }
}

const SessionTime = /^\d{4}:\d{2}:\d{2}\.\d{2}$/;
// The calls a finished practice makes, with its score and status.
function assertReported(calls, score, status) {
  assert.deepEqual(calls.map((call) => call.slice(0, 2)), [
    ['LMSInitialize', ''],
    ['LMSSetValue', 'cmi.core.score.raw'], ['LMSSetValue', 'cmi.core.score.min'], ['LMSSetValue', 'cmi.core.score.max'],
    ['LMSSetValue', 'cmi.core.lesson_status'], ['LMSSetValue', 'cmi.core.session_time'],
    ['LMSCommit', ''], ['LMSFinish', ''],
  ]);
  const values = Object.fromEntries(calls.filter((call) => call[0] === 'LMSSetValue').map((call) => call.slice(1)));
  assert.equal(values['cmi.core.score.raw'], String(score));
  assert.equal(values['cmi.core.score.min'], '0');
  assert.equal(values['cmi.core.score.max'], '100');
  assert.equal(values['cmi.core.lesson_status'], status);
  assert.match(values['cmi.core.session_time'], SessionTime);
  // Well under the test's own time.
  const [hours, minutes] = values['cmi.core.session_time'].split(':').map(Number);
  assert.ok(hours === 0 && minutes < 5, values['cmi.core.session_time']);
}

describe('a finished practice told to the learning platform', () => {
  let server;
  before(async () => { server = await serve(path.dirname(PagePath), {}); });
  after(async () => { await server?.close(); });

  // The lesson opened under a platform's page; `lessonFrame` finds its frame.
  async function open(name, html) {
    server.pages[name] = html;
    const s = await openLesson({ width: 1100, height: 800, url: `${server.origin}${name}`,
                                 allow: (u) => u.startsWith(server.origin) || u.startsWith(server.origin.replace('127.0.0.1', 'localhost')) });
    return s;
  }
  const lessonFrame = async (page) => {
    for (;;) {
      const found = page.frames().find((f) => f.url().endsWith(`/${PageName}`));
      if (found) {
        await found.waitForFunction(() => document.documentElement.dataset.ready === 'true');
        return found;
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  };

  const Frames = [
    { what: 'the API one frame up', pages: { '/one.html': platform(frame(`/${PageName}`)) } },
    { what: 'the API two frames up', pages: { '/two.html': platform(frame('/middle.html')),
                                              '/middle.html': platform(frame(`/${PageName}`), false) } },
  ];
  for (const { what, pages } of Frames) {
    test(`${what}: LMSInitialize, the score, the status and the time, LMSCommit, LMSFinish`, async () => {
      const [top, ...rest] = Object.entries(pages);
      for (const [name, html] of rest)
        server.pages[name] = html;
      const s = await open(...top);
      try {
        const inside = await lessonFrame(s.page);
        await practise(inside);
        assertReported(await s.page.evaluate(() => window.scormCalls), 100, 'passed');
        // The summary says the same as the platform was told.
        assert.match(await inside.getByRole('status', { name: '判定', exact: true }).textContent(), /100/);
        assert.deepEqual(s.errors, []);
      } finally {
        await s.close();
      }
    });
  }

  test('the API on the window that opened the lesson: every answer shown, failed with 0', async () => {
    const s = await open('/opener.html', platform(''));
    try {
      const [popup] = await Promise.all([s.page.waitForEvent('popup'),
                                         s.page.evaluate((url) => { window.open(url); }, `/${PageName}`)]);
      await popup.waitForFunction(() => document.documentElement.dataset.ready === 'true');
      await practise(popup, { show: true });
      assertReported(await s.page.evaluate(() => window.scormCalls), 0, 'failed');
    } finally {
      await s.close();
    }
  });

  test('nothing is asked before a practice finishes, nor of an API the page cannot reach', async () => {
    // The platform's page of another origin than the lesson's: its API is
    // out of the lesson's reach, and the lesson goes on as alone.
    const other = server.origin.replace('127.0.0.1', 'localhost');
    const s = await open('/elsewhere.html', platform(frame(`${other}/${PageName}`)));
    try {
      const inside = await lessonFrame(s.page);
      await practise(inside);
      assert.deepEqual(await s.page.evaluate(() => window.scormCalls), []);
      assert.match(await inside.getByRole('status', { name: '判定', exact: true }).textContent(), /100/);
      assert.deepEqual(s.errors, []);
    } finally {
      await s.close();
    }
  });
});
