'use strict';
// One lesson, two faces: the command sequences of tests/parity/sequences.json
// given to the desktop window (build/tests/parity_dump, on Qt's offscreen
// platform) and to the page in Chromium, the same way a user gives them
// (buttons, keys, the picture's menu, the slider), on drawings of the same
// size in pixels. After every step both write down what they show: the
// drawing's operations as the surface or the canvas got them, the
// procedure's current line, the description, the buttons, the box for n,
// the menu's entries (label, key, enabled, checked), the reports, the file
// names offered, the key list, the explanation. The two must agree, apart
// from the differences named in FaceDifferences; the first disagreement is
// reported with the sequence, the step and the field.
//
// The desktop's half is skipped, with the reason, where the desktop build is
// absent (PARITY_DUMP names another dumper than build/tests/parity_dump).
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const { openLesson } = require('./browser');

const Root = path.join(__dirname, '..', '..');
const SequencesPath = path.join(Root, 'tests', 'parity', 'sequences.json');
const DumperPath = process.env.PARITY_DUMP || path.join(Root, 'build', 'tests', 'parity_dump');
const { sequences: Sequences } = JSON.parse(fs.readFileSync(SequencesPath, 'utf8'));

// Where the faces differ on purpose, each said once; everything else must agree.
const FaceDifferences = {
  // Menu entries only one face has: the page saves the picture and the plot
  // as PNG or SVG from two entries each (the desktop's one entry asks in its
  // dialog), and has 全画面 and リンクをコピー; the desktop's 終了 is a
  // button, not an entry.
  desktopOnlyEntries: ['画像を保存…', 'グラフを保存…'],
  browserOnlyEntries: ['画像を保存 (PNG)', 'SVG で保存', 'グラフを保存 (PNG)', 'グラフを保存 (SVG)', '全画面', 'リンクをコピー'],
  // Key list rows only one face has: F11 (全画面) is the page's (終了 has no
  // key); the label sizes' keys are each face's own (below).
  keyRowOnlyIn: { desktop: [/^Ctrl\+＋，Ctrl\+－ /, /^Ctrl\+0 /], browser: [/^F11 全画面/, /^＋，－ /, /^0 文字を/] },
  // The label sizes' keys: the desktop's Ctrl+＋, Ctrl+－ and Ctrl+0 are
  // the page's ＋, － and 0 outside the box for n, where the browser's Ctrl
  // keys are its own zoom. A sequence's key is pressed so in the page, and
  // the menu's entries name them so.
  labelSizeKeys: { 'Control+=': '=', 'Control+-': '-', 'Control+0': '0' },
  labelSizeKeyTexts: { 'Ctrl+＋': '＋', 'Ctrl+－': '－', 'Ctrl+0': '0' },
  // On a drawing narrower or lower than this, the page thins the labels out
  // by itself until the user says otherwise; the desktop shows them all.
  // The sequences' drawings are no smaller.
  thinsBelow: [600, 300],
  // Each face measures label cells with its own text engine (a pixel or
  // two apart; see sameMark). Where a row of labels is just crowded enough,
  // that pixel changes how many thinning keeps: n = 24 on 640 x 360 at 20
  // pixels keeps every 6th x label on the desktop, every 4th in the page.
  // The sequences thin labels at sizes clear of such an edge.
  // The page's procedure is a list that takes no focus; the desktop's is a
  // read-only text that each step focuses. Keys are given on the drawing or
  // in the box for n, where both have the focus.
  // Not compared, as only one face has them or they run on a clock: the
  // page's polite announcements and status line (the desktop tells a screen
  // reader through the procedure's current line and the drawing's
  // description, both compared), the rolling circle's frames, the clipboard.
};

// Chromium only; the desktop's dumper must have been built.
const runsChromium = (process.env.LESSON_ENGINES || 'chromium').split(',').map((e) => e.trim()).includes('chromium');
const skipReason = !runsChromium ? 'the parity test runs in Chromium only'
  : !fs.existsSync(DumperPath) ? `no desktop build to compare with: ${DumperPath} is missing (cmake --preset release && cmake --build --preset release)`
  : false;

// ------------------------------------------------------------------ the picture
// The operations since the last Clear as the painter's list they make: every
// polyline cut into its segments (each end first), the pen's colour and
// width carried into each mark, and a mark painted again kept only where it
// was painted last (what lies on top is what was painted last). Two faces
// that paint the same picture by different paths (the whole picture anew,
// or one step over the one before) give the same list.
function paintersList({ ops, texts, fonts }) {
  const Op = { Clear: 0, PenColor: 1, PenWidth: 2, Dot: 3, Polyline: 4, Text: 5 };
  let marks = [];
  let pen = 'rgb(0,0,0) w1';
  let color = 'rgb(0,0,0)';
  let width = 1;
  for (let i = 0; i < ops.length;) {
    switch (ops[i]) {
    case Op.Clear: marks = []; i += 1; break;
    case Op.PenColor: color = `rgb(${ops.slice(i + 1, i + 4).join(',')})`; pen = `${color} w${width}`; i += 4; break;
    case Op.PenWidth: width = ops[i + 1]; pen = `${color} w${width}`; i += 2; break;
    case Op.Dot: marks.push({ kind: 'dot', pen: color, at: Array.from(ops.slice(i + 1, i + 5)) }); i += 5; break;
    case Op.Polyline: {
      const count = ops[i + 1];
      for (let k = 1; k < count; ++k) {
        const a = [ops[i + 2 * k], ops[i + 2 * k + 1]];
        const b = [ops[i + 2 * k + 2], ops[i + 2 * k + 3]];
        if (a[0] === b[0] && a[1] === b[1])
          continue;
        const [p, q] = a[0] < b[0] || (a[0] === b[0] && a[1] <= b[1]) ? [a, b] : [b, a];
        marks.push({ kind: 'line', pen, at: [...p, ...q] });
      }
      i += 2 + 2 * count;
      break;
    }
    case Op.Text: marks.push({ kind: 'text', text: texts[ops[i + 5]], px: fonts[ops[i + 5]], at: Array.from(ops.slice(i + 1, i + 5)) }); i += 6; break;
    default: throw new Error(`unknown drawing operation ${ops[i]} at ${i}`);
    }
  }
  const keys = marks.map((mark) => JSON.stringify(mark));
  const last = new Map();
  keys.forEach((key, index) => last.set(key, index));
  return marks.filter((mark, index) => last.get(keys[index]) === index);
}

const markText = (m) => (m.kind === 'text' ? `text "${m.text}" ${m.px}px cell ${m.at.join(' ')}` : `${m.kind} ${m.pen} ${m.at.join(' ')}`);

// Pixels may differ by one where a point falls half way between two (the
// faces' long double is not the same width); a text's cell is measured by
// each face's own text engine, its place and size by up to two pixels, or
// 2 % of its width for a long text (the caption). Texts, font sizes,
// colours and pens may not differ at all.
const PointTolerance = 1;
const CellTolerance = 2;
const CellWidthShare = 0.02;
function sameMark(a, b) {
  if (a.kind !== b.kind || a.pen !== b.pen || a.text !== b.text || a.px !== b.px || a.at.length !== b.at.length)
    return false;
  const tolerance = a.kind !== 'text' ? PointTolerance
    : Math.max(CellTolerance, Math.ceil(CellWidthShare * Math.max(a.at[2], b.at[2])));
  return a.at.every((v, i) => Math.abs(v - b.at[i]) <= tolerance);
}

function firstPictureDifference(desktop, browser) {
  const n = Math.max(desktop.length, browser.length);
  for (let i = 0; i < n; ++i) {
    if (i >= desktop.length || i >= browser.length || !sameMark(desktop[i], browser[i])) {
      const around = (list) => list.slice(Math.max(0, i - 2), i + 3)
        .map((m, k) => `${k + Math.max(0, i - 2) === i ? '>' : ' '} ${markText(m)}`).join('\n    ');
      const only = (mine, theirs) => mine.filter((m) => !theirs.some((t) => sameMark(m, t))).map(markText);
      const onlyDesktop = only(desktop, browser);
      const onlyBrowser = only(browser, desktop);
      return `the picture differs at mark ${i} of ${desktop.length} (desktop) / ${browser.length} (browser)\n` +
        `  desktop:\n    ${around(desktop)}\n  browser:\n    ${around(browser)}\n` +
        `  only on the desktop (${onlyDesktop.length}): ${onlyDesktop.slice(0, 5).join('; ')}\n` +
        `  only in the browser (${onlyBrowser.length}): ${onlyBrowser.slice(0, 5).join('; ')}`;
    }
  }
  return null;
}

// ------------------------------------------------------------------ the page's half
// Set up in the page once it has started: what is replayed onto the
// picture's canvas since its last Clear, the downloads' and the prints'
// records.
function watchPage() {
  const parity = { ops: [], texts: [], fonts: [], prints: [], version: 0, taken: -1 };
  window.parityRecord = parity;
  const { opLength } = window.cycloidLesson;
  const LessonOps = window.cycloidLesson.opCodes();
  window.cycloidLesson.watchReplays((ctx, ops, texts) => {
    if (ctx.canvas.id === 'picture') {
      parity.version += 1;
      for (let i = 0; i < ops.length; i += opLength(ops, i)) {
        if (ops[i] === LessonOps.Clear) {
          parity.ops = [];
          parity.texts = [];
          parity.fonts = [];
        }
        const op = Array.from(ops.slice(i, i + opLength(ops, i)));
        if (op[0] === LessonOps.Text) {
          op[5] = parity.texts.length;
          parity.texts.push(texts[ops[i + 5]]);
          parity.fonts.push(window.cycloidLesson.labelPx()); // the font the replay draws it in
        }
        parity.ops.push(...op);
      }
    }
  });
  // The sheet the browser's print dialog would print, told before and after
  // as a print tells the page: its title and lines (a handout's panels'
  // lines), and the document's title, which names its PDF.
  window.print = () => {
    window.dispatchEvent(new Event('beforeprint'));
    const handout = document.getElementById('print-area').classList.contains('handout');
    const lines = document.querySelectorAll(handout ? '#print-panels figcaption' : '#print-lines li');
    parity.prints.push({ docTitle: document.title, title: document.getElementById('print-title').textContent,
                         lines: Array.from(lines, (line) => line.textContent) });
    window.dispatchEvent(new Event('afterprint'));
  };
}

// What the page shows, as the dumper writes down the window's.
function pageShows() {
  const $ = (id) => document.getElementById(id);
  const current = document.querySelector('#procedure [aria-current="step"]');
  const menu = [];
  for (const item of document.querySelectorAll('#menu [data-command]')) {
    const submenu = item.parentElement.closest('#menu [role="menu"]');
    const label = (submenu ? `${submenu.getAttribute('aria-label')} / ` : '') + item.querySelector('.menu-label').textContent;
    const key = item.querySelector('.menu-key')?.textContent ?? '';
    if (item.getAttribute('aria-haspopup') === 'menu') {
      menu.push({ label, submenu: true });
      continue;
    }
    const entry = { label, key, enabled: item.getAttribute('aria-disabled') !== 'true' };
    if (item.hasAttribute('aria-checked'))
      entry.checked = item.getAttribute('aria-checked') === 'true';
    menu.push(entry);
  }
  const keyList = $('keylist').open
    ? Array.from($('keylist').querySelectorAll('tbody tr')).map((row) => [row.cells[0].textContent, row.cells[1].textContent])
    : [];
  const r = window.parityRecord;
  return {
    procedureLine: current ? current.textContent.trim() : '',
    description: $('picture-description').textContent,
    nextEnabled: !$('next').disabled,
    startEnabled: !$('start').disabled,
    nBox: $('n').value,
    slider: Number($('n-slider').value),
    menu,
    why: $('why').hidden ? '' : Array.from($('why').children, (line) => line.textContent).join('\n'),
    convergence: !$('convergence').hidden,
    keyList,
    report: $('report').open ? `${$('report-title').textContent}|${$('report-text').textContent}` : null,
    // Handed over only when something was painted since it was last taken.
    picture: r.taken === r.version ? null : (r.taken = r.version, { ops: r.ops, texts: r.texts, fonts: r.fonts }),
    prints: r.prints.splice(0),
  };
}

// What the controls are called, for a screen reader and in their tooltips,
// and the range of n shown by its box.
function pageNames() {
  const $ = (id) => document.getElementById(id);
  return {
    nBox: $('n').labels[0].textContent.trim(),
    slider: $('n-slider').getAttribute('aria-label'),
    drawing: $('picture').getAttribute('aria-label'),
    procedure: $('procedure').getAttribute('aria-label'),
    startTooltip: $('start').title,
    nextTooltip: $('next').title,
    nRange: $('n-range').textContent,
  };
}

async function runInPage(page, sequence, downloads) {
  const [width, height] = sequence.drawing;
  await page.evaluate(([w, h]) => {
    const drawing = document.getElementById('drawing');
    Object.assign(drawing.style, { width: `${w}px`, height: `${h}px`, justifySelf: 'start', alignSelf: 'start' });
  }, [width, height]);
  await page.waitForFunction(([w, h]) => {
    const canvas = document.getElementById('picture');
    return canvas.width === w && canvas.height === h;
  }, [width, height]).catch(() => {});
  await page.evaluate(watchPage);
  // The menu's entries are made when it first opens; the window's are there
  // from the start.
  const picture = await page.locator('#picture').boundingBox();
  await page.mouse.click(picture.x + 40, picture.y + 40, { button: 'right' });
  await page.locator('#menu').waitFor({ state: 'visible' });
  await page.keyboard.press('Escape');
  const drawing = await page.evaluate(() => [document.getElementById('picture').width, document.getElementById('picture').height]);
  const focus = { drawing: '#picture', n: '#n' };
  const snapshots = [{ step: { initial: true }, ...(await page.evaluate(pageShows)), reports: [], files: [] }];
  for (const step of sequence.steps) {
    downloads.length = 0;
    if ('type' in step) {
      const box = page.locator('#n');
      await box.fill('');
      await box.focus();
      if (step.type)
        await page.keyboard.type(step.type);
    } else if ('click' in step) {
      await page.getByRole('button', { name: step.click, exact: true }).click();
    } else if ('key' in step) {
      assert.ok(focus[step.at], `${sequence.name}: a key given at ${step.at}, which is neither drawing nor n`);
      await page.focus(focus[step.at]);
      assert.ok(!(step.key in FaceDifferences.labelSizeKeys) || step.at === 'drawing',
                `${sequence.name}: a label size's key given in the box for n, where the page has none`);
      await page.keyboard.press(FaceDifferences.labelSizeKeys[step.key] ?? step.key);
    } else if ('menu' in step) {
      const box = await page.locator('#picture').boundingBox();
      await page.mouse.click(box.x + 40, box.y + 40, { button: 'right' });
      for (const label of step.menu) {
        await page.locator('#menu button[data-command]:visible', { has: page.locator('.menu-label', { hasText: new RegExp(`^${label.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`) }) })
          .first().click();
      }
    } else if ('line' in step) {
      await page.locator(`#procedure > li:nth-child(${step.line})`).click();
    } else if ('slider' in step) {
      await page.locator('#n-slider').fill(String(step.slider));
    } else {
      throw new Error(`${sequence.name}: a step of no known kind: ${JSON.stringify(step)}`);
    }
    // Whatever the step started (a download, a print, a frame) has come.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const saves = /^Control\+[sp]$/.test(step.key || '') || (step.menu && /印刷|保存/.test(step.menu.at(-1)));
    if (saves) {
      const until = Date.now() + 5000;
      while (Date.now() < until && downloads.length === 0 &&
             !(await page.evaluate(() => window.parityRecord.prints.length || document.getElementById('report').open)))
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const shows = await page.evaluate(pageShows);
    const reports = [];
    if (shows.report !== null) {
      reports.push(shows.report);
      await page.getByRole('button', { name: 'OK', exact: true }).click();
    }
    if (shows.keyList.length)
      await page.getByRole('button', { name: '閉じる', exact: true }).click();
    delete shows.report;
    shows.picture = shows.picture || snapshots.at(-1).picture;
    snapshots.push({ step, ...shows, reports, files: downloads.slice() });
  }
  return { name: sequence.name, drawing, names: await page.evaluate(pageNames), snapshots };
}

// ------------------------------------------------------------------ comparing
// Text with every run of white space (a full-width space among them) as one space.
const flat = (text) => text.replace(/[\s\u3000]+/g, ' ').trim();
let stepTexts = [];

function compareSnapshot(where, d, b) {
  const same = (field, desktop, browser) => assert.deepEqual(browser, desktop, `${where}: ${field} differs\n  desktop: ${JSON.stringify(desktop)}\n  browser: ${JSON.stringify(browser)}`);
  for (const field of ['procedureLine', 'description', 'nextEnabled', 'startEnabled', 'nBox', 'slider', 'why', 'convergence', 'reports'])
    same(field, d[field], b[field]);
  // The key list, row by row, but for the rows of one face's own commands.
  const own = (face, [keys, what]) => FaceDifferences.keyRowOnlyIn[face].some((only) => only.test(`${keys} ${what}`));
  const rows = (list, face) => list.filter((row) => !own(face, row));
  for (const [face, list] of [['desktop', d.keyList], ['browser', b.keyList]])
    if (list.length)
      assert.equal(list.length - rows(list, face).length, FaceDifferences.keyRowOnlyIn[face].length, `${where}: the ${face}'s own key rows are not those named`);
  same('key list', rows(d.keyList, 'desktop'), rows(b.keyList, 'browser'));
  // The differences named are there (a name gone stale would hide nothing).
  for (const [face, menu, only] of [['desktop', d.menu, FaceDifferences.desktopOnlyEntries], ['browser', b.menu, FaceDifferences.browserOnlyEntries]])
    for (const label of only)
      assert.ok(menu.some((e) => e.label === label), `${where}: the ${face}'s menu has no entry ${label}, named as its own`);
  // The menu: the entries both faces have, in the same order, each with its
  // key, enabled and checked.
  const desktopMenu = d.menu.filter((e) => !FaceDifferences.desktopOnlyEntries.includes(e.label));
  const browserMenu = b.menu.filter((e) => !FaceDifferences.browserOnlyEntries.includes(e.label))
    .map((e) => (e.submenu ? { label: e.label, submenu: true } : e)); // its ▸ is no key
  const byLabel = (list) => Object.fromEntries(list.map((e) => [e.label, e]));
  const dm = byLabel(desktopMenu);
  const bm = byLabel(browserMenu);
  same('menu entries, in order', Object.keys(dm), Object.keys(bm));
  for (const label of Object.keys(dm)) {
    const { key: dk, ...dRest } = dm[label];
    const { key: bk, ...bRest } = bm[label];
    same(`menu entry ${label}`, dRest, bRest);
    if (!dRest.submenu)
      same(`menu entry ${label}: its key`, FaceDifferences.labelSizeKeyTexts[dk] ?? dk, bk);
  }
  // File names: those the save dialog offers; the page's download names.
  const saved = (files) => files.filter((f) => !/\.pdf$/.test(f));
  same('file names offered', saved(d.files), b.files);
  // The printed sheet: the desktop's PDF read back holds the page's title
  // and exactly the procedure's lines the page prints.
  same('sheets printed', d.printed.length, b.prints.length);
  d.printed.forEach((pdf, i) => {
    const printed = flat(execFileSync('pdftotext', ['-layout', '-enc', 'UTF-8', pdf, '-'], { encoding: 'utf8' }));
    const sheet = b.prints[i];
    assert.ok(printed.includes(flat(sheet.title)), `${where}: the printed title differs\n  desktop's sheet: ${printed.slice(0, 80)}\n  browser: ${sheet.title}`);
    same('the procedure lines printed', stepTexts.filter((line) => printed.includes(flat(line))), sheet.lines);
    // The browser names the PDF after the page's title while it prints.
    same('the PDF offered', d.files.filter((f) => /\.pdf$/.test(f))[i], `${sheet.docTitle}.pdf`);
  });
  const difference = firstPictureDifference(paintersList(d.picture), paintersList(b.picture));
  assert.equal(difference, null, `${where}: ${difference}`);
}

test('the desktop and the page show the same for the same commands', { skip: skipReason, timeout: 180000 }, async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cycloid-parity-'));
  const output = path.join(folder, 'desktop.json');
  execFileSync(DumperPath, [SequencesPath, output, folder], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
                                                               stdio: ['ignore', 'ignore', 'inherit'], timeout: 120000 });
  const desktop = JSON.parse(fs.readFileSync(output, 'utf8')).sequences;
  assert.equal(desktop.length, Sequences.length);
  // What was compared: every kind of record held something somewhere, so
  // that two faces showing nothing alike cannot pass.
  const seen = { picture: 0, reports: 0, files: 0, printed: 0, keyList: 0, checked: 0, why: 0 };

  const lesson = await openLesson({ width: 1600, height: 1200 });
  try {
    stepTexts = await lesson.page.evaluate(() => Array.from(document.querySelectorAll('#procedure li'), (li) => li.textContent));
    const downloads = [];
    lesson.page.on('download', (download) => downloads.push(download.suggestedFilename()));
    for (const [index, sequence] of Sequences.entries()) {
      if (index) {
        // The lesson as it opens: the page keeps its state in the address's fragment.
        await lesson.page.evaluate(() => history.replaceState(history.state, '', `${location.pathname}${location.search}`));
        await lesson.page.reload();
      }
      await lesson.page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
      const d = desktop[index];
      assert.equal(d.failure, undefined, `${sequence.name}: ${d.failure}`);
      assert.ok(sequence.drawing[0] >= FaceDifferences.thinsBelow[0] && sequence.drawing[1] >= FaceDifferences.thinsBelow[1],
                `${sequence.name}: a drawing smaller than ${FaceDifferences.thinsBelow.join(' x ')} thins the page's labels by itself`);
      assert.deepEqual(d.drawing, sequence.drawing, `${sequence.name}: the desktop's drawing is not of the size asked for`);
      const b = await runInPage(lesson.page, sequence, downloads);
      assert.deepEqual(b.drawing, sequence.drawing, `${sequence.name}: the page's drawing is not of the size asked for`);
      // After all the steps (printing among them), the titles are the lesson's.
      assert.equal(d.windowTitle, await lesson.page.title(), `${sequence.name}: the window's title differs from the page's`);
      assert.deepEqual(b.names, d.names, `${sequence.name}: the controls' names differ`);
      assert.equal(b.snapshots.length, d.snapshots.length);
      d.snapshots.forEach((ds, i) => {
        const where = `${sequence.name}, step ${i}${i ? ` ${JSON.stringify(sequence.steps[i - 1])}` : ' (as opened)'}`;
        compareSnapshot(where, ds, b.snapshots[i]);
        seen.picture += ds.picture.ops.length > 0;
        seen.reports += ds.reports.length;
        seen.files += ds.files.length;
        seen.printed += ds.printed.length;
        seen.keyList += ds.keyList.length;
        seen.checked += ds.menu.some((entry) => entry.checked);
        seen.why += ds.why.length > 0;
      });
    }
    for (const [record, count] of Object.entries(seen))
      assert.ok(count > 0, `no sequence gave the ${record} anything to compare: the sequences must`);
    assert.deepEqual(lesson.errors, []);
  } finally {
    await lesson.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

module.exports = { paintersList };
