#!/usr/bin/env node
'use strict';
// Lays out beside the assembled page what makes its folder, served over
// http(s), an installable web app that works offline: index.html (the page
// with the manifest linked and allowed, the app's start), the manifest, the
// icons and the service worker that keeps all of them. The page itself
// stays one file that asks for nothing, opened from disk or served alone;
// only a page with the manifest linked registers the worker, and only over
// http(s).
//
//   node app.js PAGE.html DESKTOP_ICONS_DIR
//
// PAGE's folder gets index.html, manifest.webmanifest, sw.js and icons/.
// The icons are the desktop's PNGs of 128 and 256 pixels, its SVG, and the
// web app's PNGs of 192 and 512 pixels (web/icons, rendered from the same
// SVG by scripts/icons), which the build copies into icons/ beforehand.
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const AppPage = 'index.html';
const Manifest = 'manifest.webmanifest';
const Worker = 'sw.js';
const IconDir = 'icons';
const IconName = 'cycloid-lesson';

// The width and height a PNG file declares (its IHDR chunk).
function pngSize(file) {
  const bytes = fs.readFileSync(file);
  if (bytes.length < 24 || bytes.toString('latin1', 1, 4) !== 'PNG' || bytes.toString('latin1', 12, 16) !== 'IHDR')
    throw new Error(`${file} is not a PNG`);
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

function main() {
  const [page, desktopIcons] = process.argv.slice(2);
  if (!page || !desktopIcons) {
    console.error('usage: app.js PAGE.html DESKTOP_ICONS_DIR');
    process.exit(2);
  }
  const dist = path.dirname(page);
  const icons = path.join(dist, IconDir);
  fs.mkdirSync(icons, { recursive: true });
  for (const size of [128, 256])
    fs.copyFileSync(path.join(desktopIcons, `${size}x${size}`, `${IconName}.png`), path.join(icons, `${IconName}-${size}.png`));
  fs.copyFileSync(path.join(desktopIcons, `${IconName}.svg`), path.join(icons, `${IconName}.svg`));

  const pngs = fs.readdirSync(icons)
    .filter((name) => name.startsWith(`${IconName}-`) && name.endsWith('.png'))
    .map((name) => ({ name, size: pngSize(path.join(icons, name)) }))
    .sort((a, b) => a.size[0] - b.size[0]);
  for (const wanted of [192, 512]) {
    if (!pngs.some((png) => png.size[0] === wanted && png.size[1] === wanted))
      throw new Error(`no ${wanted} x ${wanted} icon in ${icons}`);
  }
  const manifest = {
    name: 'サイクロイドの作図',
    short_name: 'サイクロイド',
    description: 'サイクロイド（によく似た曲線）を描く方法の説明',
    lang: 'ja',
    dir: 'ltr',
    id: './',
    start_url: './',
    scope: './',
    display: 'standalone',
    background_color: '#ffffff',
    theme_color: '#f0f0f0',
    categories: ['education'],
    icons: [
      ...pngs.map((png) => ({ src: `${IconDir}/${png.name}`, sizes: `${png.size[0]}x${png.size[1]}`, type: 'image/png' })),
      { src: `${IconDir}/${IconName}.svg`, sizes: 'any', type: 'image/svg+xml' },
    ],
  };
  const manifestText = `${JSON.stringify(manifest, null, 2)}\n`;
  fs.writeFileSync(path.join(dist, Manifest), manifestText);

  // The app's page: the manifest and the icon linked (the browser asks
  // the folder for a favicon.ico it does not hold otherwise), and the
  // page's policy letting them, its icons and the worker load from the folder.
  const html = fs.readFileSync(page, 'utf8');
  const edits = [
    ['<meta charset="utf-8">', `<meta charset="utf-8">\n<link rel="manifest" href="${Manifest}">\n` +
     `<link rel="icon" href="${IconDir}/${IconName}.svg" type="image/svg+xml">\n` +
     `<link rel="icon" href="${IconDir}/${IconName}-192.png" type="image/png" sizes="192x192">`],
    // Chromium fetches the manifest's icons under the page's image policy.
    ["img-src data: blob:\"", "img-src data: blob: 'self'; manifest-src 'self'; worker-src 'self'\""],
    ['<meta name="color-scheme" content="light">',
     `<meta name="color-scheme" content="light">\n<meta name="theme-color" content="${manifest.theme_color}">`],
  ];
  let app = html;
  for (const [from, to] of edits) {
    if (app.split(from).length !== 2)
      throw new Error(`${page}: not once in the page: ${from}`);
    app = app.replace(from, () => to);
  }
  fs.writeFileSync(path.join(dist, AppPage), app);

  // What the worker keeps, and the name of its store from their contents.
  const files = [AppPage, Manifest, ...manifest.icons.map((icon) => icon.src)];
  const hash = crypto.createHash('sha256');
  for (const file of files) {
    hash.update(file);
    hash.update(fs.readFileSync(path.join(dist, file)));
  }
  const version = hash.digest('hex').slice(0, 16);
  const template = fs.readFileSync(path.join(__dirname, '..', 'page', Worker), 'utf8');
  const worker = template
    .replace("'@VERSION@'", JSON.stringify(version))
    .replace('[/*@FILES@*/]', JSON.stringify(files.map((file) => `./${file}`)))
    .replace("'@PAGE@'", JSON.stringify(`./${AppPage}`));
  if (/@[A-Z]+@/.test(worker))
    throw new Error(`${Worker}: a marker is left`);
  fs.writeFileSync(path.join(dist, Worker), worker);
  console.log(`${path.join(dist, Worker)}: store ${version}, ${files.length} files`);
}

try {
  main();
} catch (error) {
  console.error(error.message);
  process.exit(1);
}
