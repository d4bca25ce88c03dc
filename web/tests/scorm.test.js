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
