#!/usr/bin/env node
'use strict';
// Writes the manifest of the lesson's SCORM 1.2 package: imsmanifest.xml,
// which a learning platform reads at the package's root to know what it
// imports. One organization, whose one item is the lesson; the item refers
// to one resource, a SCO (it speaks to the platform's API), whose start is
// the page beside the manifest. The title is the core's.
//
//   node scorm.js BUILD_DIR PAGE_NAME OUTPUT_DIR
//
// scripts/lib.sh (build_web_scorm) puts the manifest and the page into
// dist/cycloid-lesson-scorm.zip.
const fs = require('fs');
const path = require('path');

const escape = (text) => text.replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;' }[c]));

function manifest({ title, page }) {
  return `<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="cycloid-lesson" version="1.0"
          xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="cycloid-lesson-organization">
    <organization identifier="cycloid-lesson-organization">
      <title>${escape(title)}</title>
      <item identifier="cycloid-lesson-item" identifierref="cycloid-lesson-sco" isvisible="true">
        <title>${escape(title)}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="cycloid-lesson-sco" type="webcontent" adlcp:scormtype="sco" href="${escape(page)}">
      <file href="${escape(page)}"/>
    </resource>
  </resources>
</manifest>
`;
}

async function main() {
  const [buildDir, page, output] = process.argv.slice(2);
  if (!buildDir || !page || !output) {
    console.error('usage: scorm.js BUILD_DIR PAGE_NAME OUTPUT_DIR');
    process.exit(2);
  }
  const core = await require(path.join(path.resolve(buildDir), 'lesson.js'))({
    wasmBinary: fs.readFileSync(path.join(buildDir, 'lesson.wasm')),
  });
  fs.mkdirSync(output, { recursive: true });
  fs.writeFileSync(path.join(output, 'imsmanifest.xml'), manifest({ title: core.lessonTitle(), page }));
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
