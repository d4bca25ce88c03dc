// The drawing's canvases: the picture, the rolling circle's layer over it,
// the label font's measures, and the replay onto them of what the module
// records. Nothing here decides a rule of the lesson.
import { LabelFont, LessonOps, replayOps, opsBounds } from '../replay.js';
import { LessonFailures } from '../failures.js';
import { lesson } from './model.js';
import { elements } from './elements.js';
import { showReport } from './report.js';

const { picture, overlay, drawing } = elements;

// The label font's measures at each label size, taken when labels of
// that size are first drawn: the page starts without waiting for that font.
const measurers = new Map();
const metrics = new Map();
function labelMeasurer(px) {
  if (!measurers.has(px)) {
    const measurer = document.createElement('canvas').getContext('2d');
    // Without a canvas (reported when drawing), the SVG and the print
    // still get labels of about the right width.
    if (!measurer)
      return { measureText: (text) => ({ width: text.length * px * 0.6 }) };
    measurer.font = `${px}px ${LabelFont.family}`;
    measurers.set(px, measurer);
  }
  return measurers.get(px);
}
export function labelMetrics(px = LabelFont.px) {
  if (!metrics.has(px)) {
    const sample = labelMeasurer(px).measureText('x0P');
    const ascent = sample.fontBoundingBoxAscent ?? px * 0.88;
    metrics.set(px, { ascent: Math.ceil(ascent), height: Math.ceil(ascent + (sample.fontBoundingBoxDescent ?? px * 0.12)) });
  }
  return metrics.get(px);
}

// The drawing's size in CSS pixels (0 until first laid out) and the device
// pixel ratio its canvases are made for.
export let cssWidth = 0;
export let cssHeight = 0;
export let ratio = 1;

// Each replay onto a canvas, watched for the tests and benchmarks (null: none).
let replayWatcher = null;
export const watchReplays = (watcher) => { replayWatcher = watcher; };
export function replay(ctx, ops, texts, pixelRatio, labelAscent, keepBackground, labelPx = LabelFont.px) {
  if (replayWatcher)
    replayWatcher(ctx, ops, texts, pixelRatio, labelAscent, keepBackground, labelPx);
  replayOps(ctx, ops, texts, pixelRatio, labelAscent, keepBackground, labelPx);
}

// The picture shown, as the module recorded it for the canvas. The
// operations are a view into the module's memory, asked for afresh each time.
let blank = null;
export const splitTexts = (all) => (all ? all.split('\n') : []);
export const shown = () => (lesson.step() ? { ops: lesson.ops(), texts: splitTexts(lesson.texts()) } : blank);

// Whether the picture's canvas shows the whole picture last drawn (not
// so when sized anew, given back blank by the browser, or when drawing
// failed): a step that only draws over it is then drawn alone. And the
// device pixels the last rolling frame drew on its layer (null: the layer
// is blank), all that the next frame clears.
export let pictureWhole = false;
let frameBox = null;
let noCanvasReported = false;

export function setUpPicture(labels) {
  blank = { ops: new Int32Array([LessonOps.Clear]), texts: [] };
  // The module measures label cells through these, only when it draws.
  labels.width = (text, px) => Math.ceil(labelMeasurer(px || LabelFont.px).measureText(text).width);
  labels.height = (px) => labelMetrics(px || LabelFont.px).height;
  // A canvas whose pixels the browser dropped (to free memory) comes back
  // blank: the picture is drawn afresh, the layer is taken as blank.
  picture.addEventListener('contextrestored', () => {
    pictureWhole = false;
    drawPicture();
  });
  overlay.addEventListener('contextrestored', () => { frameBox = null; });
}

// Where the stylesheet lays the drawing out by its width (a phone upright,
// a short or zoomed-in window), it takes the height the core gives for the
// construction at that width.
const lessonPage = document.getElementById('lesson');
let constructionHeight = '';
function layOutByWidth() {
  const height = `${lesson.constructionHeightAt(Math.max(1, Math.floor(drawing.getBoundingClientRect().width)))}px`;
  if (height !== constructionHeight) {
    constructionHeight = height;
    lessonPage.style.setProperty('--construction-height', height);
  }
}

export function fitCanvases() {
  pictureWhole = false;
  frameBox = null;
  layOutByWidth();
  const box = drawing.getBoundingClientRect();
  cssWidth = Math.max(1, Math.floor(box.width));
  cssHeight = Math.max(1, Math.floor(box.height));
  lesson.fitLabelsToDrawing(cssWidth, cssHeight);
  ratio = window.devicePixelRatio || 1;
  for (const canvas of [picture, overlay]) {
    canvas.style.width = `${cssWidth}px`;
    canvas.style.height = `${cssHeight}px`;
    canvas.width = Math.max(1, Math.round(cssWidth * ratio));
    canvas.height = Math.max(1, Math.round(cssHeight * ratio));
  }
}

// Draws the picture at the step shown anew; false when drawing failed (reported).
export function drawPicture() {
  // Nothing drawn yet: the drawing's white background shows through the
  // canvas, clear since it was last sized (the lesson never goes back to
  // no step), so the page starts without making the canvas's pixels.
  if (!lesson.step())
    return true;
  if (!cssWidth)
    fitCanvases(); // a command before the page's first layout
  const ctx = picture.getContext('2d');
  if (!ctx) {
    // A browser without a canvas (locked down, or out of memory): said
    // once, the lesson going on in its list and description.
    if (!noCanvasReported)
      showReport(LessonFailures.noCanvas);
    noCanvasReported = true;
    return false;
  }
  pictureWhole = false;
  const error = lesson.drawPicture(cssWidth, cssHeight);
  const { ops, texts } = shown();
  replay(ctx, ops, texts, ratio, labelMetrics().ascent, false);
  if (error) {
    showReport(error);
    return false;
  }
  pictureWhole = true;
  return true;
}

// Draws only what the step shown adds over the picture of the step
// before, which the canvas shows whole; false when drawing failed
// (reported: the next change draws the picture afresh).
export function drawLatestStep() {
  const ctx = picture.getContext('2d');
  if (!ctx)
    return drawPicture(); // the canvas gone since: said so there
  pictureWhole = false;
  const error = lesson.drawLatestStep(cssWidth, cssHeight);
  replay(ctx, lesson.stepOps(), splitTexts(lesson.stepTexts()), ratio, labelMetrics().ascent, false);
  if (error) {
    showReport(error);
    return false;
  }
  pictureWhole = true;
  return true;
}

// One frame of the rolling circle at this angle on its layer: null, or
// the report's text when it could not be drawn (the roll then stops).
export function drawFrame(angle) {
  const ctx = overlay.getContext('2d');
  if (!ctx)
    return LessonFailures.noCanvas;
  clearRollingLayer(ctx);
  const error = lesson.drawRollingFrame(angle);
  if (error)
    return error;
  const ops = lesson.frameOps();
  frameBox = [0, 0, overlay.width, overlay.height]; // should the replay fail half way
  replay(ctx, ops, splitTexts(lesson.frameTexts()), ratio, labelMetrics().ascent, true);
  frameBox = opsBounds(ops, ratio);
  return null;
}

// The rolling circle's layer blank again: only what the last frame drew
// is cleared (nothing, as on every 開始, when no frame is on it).
export function clearRollingLayer(ctx = frameBox && overlay.getContext('2d')) {
  if (ctx && frameBox) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(...frameBox);
  }
  frameBox = null;
}
