'use strict';
// 色覚に配慮した配色 and the system's colours, measured on the canvas: each
// step's colour read from the pixels it changed, simulated for protan,
// deutan and tritan vision (Machado, Oliveira & Fernandes 2009 at full
// severity, in linear sRGB) and compared by CIEDE2000 (written here and
// checked against Sharma, Wu & Dalal's pairs); under Chromium's emulated
// forced colours the drawing takes the system's colours, and with
// prefers-contrast: more the colour-safe palette at twice the widths.
// Chromium only: the emulation is its own.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { openLesson, PageUrl } = require('./browser');

// The page opened afresh, without a link.
async function fresh(page) {
  await page.goto('about:blank');
  await page.goto(PageUrl);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
}

// --- colour science -------------------------------------------------------
const toLinear = (c) => { const v = c / 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
const Machado = {
  protan: [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
  deutan: [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]],
  tritan: [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.303900]],
};
const simulate = (rgb, vision) => {
  const l = rgb.map(toLinear);
  if (vision === 'normal')
    return l;
  return Machado[vision].map((row) => Math.min(1, Math.max(0, row[0] * l[0] + row[1] * l[1] + row[2] * l[2])));
};
const labOf = ([r, g, b]) => {
  const f = (t) => (t > 216 / 24389 ? Math.cbrt(t) : (24389 / 27 * t + 16) / 116);
  const x = f((0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047);
  const y = f(0.2126729 * r + 0.7151522 * g + 0.0721750 * b);
  const z = f((0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883);
  return [116 * y - 16, 500 * (x - y), 200 * (y - z)];
};
const rad = (d) => d * Math.PI / 180;
function ciede2000([L1, a1, b1], [L2, a2, b2]) {
  const cBar = (Math.hypot(a1, b1) + Math.hypot(a2, b2)) / 2;
  const g = 0.5 * (1 - Math.sqrt(cBar ** 7 / (cBar ** 7 + 25 ** 7)));
  const ap1 = a1 * (1 + g), ap2 = a2 * (1 + g);
  const c1 = Math.hypot(ap1, b1), c2 = Math.hypot(ap2, b2);
  const hue = (a, b) => (a === 0 && b === 0 ? 0 : ((Math.atan2(b, a) * 180 / Math.PI) + 360) % 360);
  const h1 = hue(ap1, b1), h2 = hue(ap2, b2);
  let dh = 0;
  if (c1 * c2 !== 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360; else if (dh < -180) dh += 360;
  }
  const dL = L2 - L1, dC = c2 - c1, dH = 2 * Math.sqrt(c1 * c2) * Math.sin(rad(dh / 2));
  const lBar = (L1 + L2) / 2, cpBar = (c1 + c2) / 2;
  let hBar = h1 + h2;
  if (c1 * c2 !== 0)
    hBar = Math.abs(h1 - h2) <= 180 ? (h1 + h2) / 2 : (h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2);
  const t = 1 - 0.17 * Math.cos(rad(hBar - 30)) + 0.24 * Math.cos(rad(2 * hBar)) + 0.32 * Math.cos(rad(3 * hBar + 6)) -
            0.20 * Math.cos(rad(4 * hBar - 63));
  const rc = 2 * Math.sqrt(cpBar ** 7 / (cpBar ** 7 + 25 ** 7));
  const rt = -Math.sin(rad(2 * 30 * Math.exp(-(((hBar - 275) / 25) ** 2)))) * rc;
  const sl = 1 + 0.015 * (lBar - 50) ** 2 / Math.sqrt(20 + (lBar - 50) ** 2);
  const sc = 1 + 0.045 * cpBar, sh = 1 + 0.015 * cpBar * t;
  return Math.sqrt((dL / sl) ** 2 + (dC / sc) ** 2 + (dH / sh) ** 2 + rt * (dC / sc) * (dH / sh));
}
const luminance = (rgb) => { const [r, g, b] = rgb.map(toLinear); return 0.2126 * r + 0.7152 * g + 0.0722 * b; };
const contrast = (p, q) => {
  const [hi, lo] = [luminance(p), luminance(q)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
};

test('CIEDE2000 as Sharma, Wu and Dalal publish it', () => {
  const pairs = [
    [[50, 2.6772, -79.7751], [50, 0, -82.7485], 2.0425],
    [[50, 0, 0], [50, -1, 2], 2.3669],
    [[50, 2.49, -0.001], [50, -2.49, 0.0011], 7.2195],
    [[50, -0.001, 2.49], [50, 0.0011, -2.49], 4.7461],
    [[50, 2.5, 0], [73, 25, -18], 27.1492],
    [[50, 2.5, 0], [56, -27, -3], 31.9030],
    [[60.2574, -34.0099, 36.2677], [60.4626, -34.1751, 39.4387], 1.2644],
    [[22.7233, 20.0904, -46.694], [23.0331, 14.973, -42.5619], 2.0373],
    [[90.9257, -0.5406, -0.9208], [88.6381, -0.8985, -0.7239], 1.5381],
    [[2.0776, 0.0795, -1.135], [0.9033, -0.0636, -0.5514], 0.9082],
  ];
  for (const [p, q, expected] of pairs)
    assert.ok(Math.abs(ciede2000(p, q) - expected) < 1e-4, `${p} ${q}: ${ciede2000(p, q)}`);
});

// --- the page ---------------------------------------------------------------
// What the picture's canvas changed since the last look: the colour most
// of its changed pixels took, how many took it, and the background (the
// top-left pixel, never drawn on). Counted in the page, the canvas kept
// there between looks.
const lookAtPicture = (page, first) => page.evaluate((first) => {
  const canvas = document.getElementById('picture');
  const after = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const before = first ? null : window.lastPicture;
  window.lastPicture = after;
  const background = [after[0], after[1], after[2]];
  // The labels' cells left out: only the lines are measured.
  const { ops, ratio, opCodes } = window.cycloidLesson.recorded();
  const masked = new Uint8Array(canvas.width * canvas.height);
  for (let i = 0; i < ops.length; i += window.cycloidLesson.opLength(ops, i)) {
    if (ops[i] !== opCodes.Text)
      continue;
    const [left, top, width, height] = ops.slice(i + 1, i + 5).map((v) => Math.round(v * ratio));
    for (let y = Math.max(0, top - 1); y <= Math.min(canvas.height - 1, top + height); ++y)
      masked.fill(1, y * canvas.width + Math.max(0, left - 1), y * canvas.width + Math.min(canvas.width, left + width + 1));
  }
  const counts = new Map();
  for (let i = 0; i < after.length; i += 4) {
    if (masked[i / 4])
      continue;
    const was = before ? [before[i], before[i + 1], before[i + 2]] : background;
    if (after[i] === was[0] && after[i + 1] === was[1] && after[i + 2] === was[2])
      continue;
    const k = (after[i] << 16) | (after[i + 1] << 8) | after[i + 2];
    counts.set(k, (counts.get(k) || 0) + 1);
  }
  // The canvas smooths a line's edges and a dash's ends into blends of
  // its colour with what lay under it: the step's own colour is the one
  // farthest from the background among those of many pixels (a tenth of
  // the commonest's at least).
  let most = 0, all = 0;
  for (const n of counts.values()) {
    most = Math.max(most, n);
    all += n;
  }
  const rgb = (k) => [k >> 16, (k >> 8) & 255, k & 255];
  const far = (k) => rgb(k).reduce((sum, v, i) => sum + (v - background[i]) ** 2, 0);
  let best = 0;
  for (const [k, n] of counts)
    if (n >= most / 10 && (!best || far(k) > far(best)))
      best = k;
  return { colour: rgb(best), pixels: all, background };
}, first);

async function stepInks(page) {
  await page.getByRole('textbox', { name: 'ｎ＝' }).fill('12');
  await page.getByRole('button', { name: '開始', exact: true }).click();
  const inks = [];
  for (let step = 1; step <= 5; ++step) {
    if (step > 1)
      await page.getByRole('button', { name: '次', exact: true }).click();
    inks.push(await lookAtPicture(page, step === 1));
  }
  return inks;
}

async function chooseColourSafe(page) {
  await page.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 40, y: 40 } });
  await page.getByRole('menu').getByRole('menuitemcheckbox', { name: '色覚に配慮した配色' }).click();
}

const worstPair = (inks, vision) => {
  let worst = Infinity;
  for (let i = 0; i < inks.length; ++i)
    for (let j = i + 1; j < inks.length; ++j)
      worst = Math.min(worst, ciede2000(labOf(simulate(inks[i].colour, vision)), labOf(simulate(inks[j].colour, vision))));
  return worst;
};

describe('chromium: the colours of the drawing', () => {
  let s;
  before(async () => { s = await openLesson({ width: 1366, height: 768 }); });
  after(async () => { await s?.close(); });

  test('色覚に配慮した配色: the five steps 20 apart under every vision, 3 : 1 on the background', async () => {
    const { page } = s;
    await fresh(page);
    const written = await stepInks(page);
    // As written, deutan lime and red lie under 20 apart, lime under 3 : 1.
    assert.ok(worstPair(written, 'deutan') < 20);
    await fresh(page);
    await chooseColourSafe(page);
    const inks = await stepInks(page);
    for (const vision of ['normal', 'protan', 'deutan', 'tritan']) {
      const worst = worstPair(inks, vision);
      console.log(`# ${vision}: worst pair ${worst.toFixed(1)}`);
      assert.ok(worst >= 20, `${vision}: ${worst}`);
    }
    const least = Math.min(...inks.map((ink) => contrast(ink.colour, ink.background)));
    console.log(`# least contrast ${least.toFixed(2)} : 1`);
    assert.ok(least >= 3, `contrast ${least}`);
    // Dashes: the semicircles and horizontals keep fewer of their pixels than drawn solid.
    for (const step of [1, 2, 3])
      assert.ok(inks[step].pixels < written[step].pixels * 0.9, `step ${step + 1} dashed`);
    // The checked entry, and the link that keeps it.
    await page.getByRole('img', { name: '作図' }).click({ button: 'right', position: { x: 40, y: 40 } });
    assert.equal(await page.getByRole('menuitemcheckbox', { name: '色覚に配慮した配色' }).getAttribute('aria-checked'), 'true');
    await page.keyboard.press('Escape');
    assert.match(await page.evaluate(() => location.hash), /colours=1/);
  });

  test('forced colours: the drawing in the system colours, still dashed apart', async () => {
    const { page } = s;
    await page.emulateMedia({ forcedColors: 'active' });
    await fresh(page);
    const system = await page.evaluate(() => {
      const probe = document.createElement('span');
      document.body.appendChild(probe);
      const out = {};
      for (const k of ['Canvas', 'CanvasText', 'LinkText', 'Highlight', 'GrayText']) {
        probe.style.color = k;
        out[k] = getComputedStyle(probe).color.match(/\d+/g).slice(0, 3).map(Number);
      }
      probe.remove();
      return out;
    });
    const inks = await stepInks(page);
    assert.deepEqual(inks[0].background, system.Canvas);
    assert.deepEqual(inks[0].colour, system.CanvasText);
    assert.deepEqual(inks[1].colour, system.LinkText);
    assert.deepEqual(inks[2].colour, system.GrayText);
    assert.deepEqual(inks[3].colour, system.Highlight);
    assert.deepEqual(inks[4].colour, system.CanvasText);
    // Back to ordinary colours: the written ones again, drawn anew at once.
    await page.emulateMedia({ forcedColors: 'none' });
    // (The change is told at the page's next frame: waited for, not timed.)
    await page.waitForFunction(() => {
      const canvas = document.getElementById('picture');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let n = 0;
      for (let i = 0; i < data.length; i += 4)
        n += data[i] === 255 && data[i + 1] === 0 && data[i + 2] === 0 ? 1 : 0;
      return n > 500;
    });
  });

  test('prefers-contrast: more chooses the colour-safe palette with wider lines', async () => {
    const { page } = s;
    const cdp = await page.context().newCDPSession(page);
    await page.emulateMedia({ forcedColors: 'none' });
    await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'none' },
                                                              { name: 'prefers-contrast', value: 'more' }] });
    await fresh(page);
    const more = await stepInks(page);
    await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-contrast', value: 'no-preference' }] });
    await fresh(page);
    await chooseColourSafe(page);
    const safe = await stepInks(page);
    await cdp.detach();
    // The same colours; the solid lines (the baseline, the curve) twice
    // as wide, the dashed ones as wide but their dashes as much longer.
    for (let step = 0; step < 5; ++step)
      assert.deepEqual(more[step].colour, safe[step].colour, `step ${step + 1}`);
    for (const step of [0, 4])
      assert.ok(more[step].pixels > safe[step].pixels * 1.5, `step ${step + 1} wider`);
  });
});
