// 収束の様子 (G): the core's plot of the error against n, recorded for the
// page's canvas, over the picture where the core places it (its top right;
// across the top on a phone) with the lesson's n marked; saved (PNG, SVG)
// and printed on a sheet of its own, its names and title the core's. A
// right-click or a long press on it opens the picture's menu, which holds
// グラフを保存… and グラフを印刷….
// なぜ？ (W): the core's explanation of the step shown, beside the
// procedure. Both shown as the state says; their texts and drawings are
// the core's.
import { LabelFont } from '../replay.js';
import { core, lesson, state as currentState } from './model.js';
import { elements } from './elements.js';
import { cssWidth, cssHeight, ratio, fitCanvases, labelMetrics, splitTexts, replay } from './picture.js';
import { showReport } from './report.js';
import { openMenu } from './menu.js';
import { download, saveBlob, canvasBlob } from './files.js';
import { rubyLines } from './ruby.js';

const { convergence, why, drawing } = elements;
// The width up to which the page is laid out for a phone upright (the
// stylesheet's and the core's narrow drawing alike).
const NarrowWidth = 700;
const page = document.getElementById('lesson');

// The frame's width on each side, as the stylesheet draws it.
const Frame = 1;
let plotKey = '';
// The plot's place over the drawing, as the core's rule says; on a narrow
// screen (a phone upright) but for 練習, under the drawing, in the page's flow,
// at the size the core's rule gives a drawing of the screen's height, so
// that it never covers the construction.
const narrow = window.matchMedia(`(max-width: ${NarrowWidth}px)`);
function placeConvergence() {
  if (!cssWidth)
    fitCanvases();
  const below = narrow.matches && !page.classList.contains('practice-shown');
  if (below && convergence.parentElement !== page)
    drawing.after(convergence);
  else if (!below && convergence.parentElement !== drawing)
    drawing.append(convergence);
  const place = core.convergencePlace(cssWidth, below ? window.innerHeight : cssHeight);
  const style = convergence.style;
  style.left = below ? '' : `${place.left}px`;
  style.top = below ? '' : `${place.top}px`;
  style.width = `${place.width}px`;
  style.height = `${place.height}px`;
}
// The plot's own size, inside its frame.
const plotSize = () => ({
  width: Math.max(1, convergence.clientWidth || Number.parseInt(convergence.style.width, 10) - 2 * Frame),
  height: Math.max(1, convergence.clientHeight || Number.parseInt(convergence.style.height, 10) - 2 * Frame),
});
export function drawConvergence(state = currentState()) {
  const { width, height } = plotSize();
  const key = `${width}x${height}@${ratio}:${state.n}:${state.labelSize}:${state.textPixels}:${state.language}`;
  if (key === plotKey)
    return;
  const ctx = convergence.getContext('2d');
  if (!ctx)
    return;
  // Sized anew only when its size changes (a new size wipes and
  // reallocates the canvas); the plot's first operation clears it, as
  // the picture's clears the picture's canvas.
  const deviceWidth = Math.max(1, Math.round(width * ratio));
  const deviceHeight = Math.max(1, Math.round(height * ratio));
  if (convergence.width !== deviceWidth || convergence.height !== deviceHeight) {
    convergence.width = deviceWidth;
    convergence.height = deviceHeight;
  }
  // Its texts at the size the core chose for a plot of this size.
  const px = lesson.convergenceLabelSize(width, height);
  const error = lesson.drawConvergence(width, height);
  replay(ctx, lesson.plotOps(), splitTexts(lesson.plotTexts()), ratio, labelMetrics(px).ascent, false, px);
  plotKey = key;
  if (error)
    showReport(error);
}

let whyText = null;
let whyRuby = false;
function renderWhy(state) {
  const text = state.why ? lesson.why() : '';
  // With ふりがな the same text is shown with its readings.
  const ruby = Boolean(state.furigana && state.readings.why.length);
  if (text === whyText && ruby === whyRuby)
    return;
  whyText = text;
  whyRuby = ruby;
  why.replaceChildren();
  if (ruby) {
    for (const nodes of rubyLines(state.readings.why)) {
      const paragraph = document.createElement('p');
      paragraph.append(...nodes);
      why.appendChild(paragraph);
    }
    return;
  }
  for (const line of splitTexts(text)) {
    const paragraph = document.createElement('p');
    paragraph.textContent = line;
    why.appendChild(paragraph);
  }
}

// Both panels as the state says.
export function renderPanels(state) {
  const whyShown = Boolean(state.why);
  if (why.hidden === whyShown) {
    why.hidden = !whyShown;
    page.classList.toggle('why-shown', whyShown);
  }
  renderWhy(state);
  if (!state.convergence) {
    if (!convergence.hidden)
      convergence.hidden = true; // a write even of the same value costs a style check
    plotKey = '';
    return;
  }
  convergence.hidden = false;
  placeConvergence();
  drawConvergence(state);
}

// ------------------------------------------------------------ its menu
export function setUpPanels() {
  convergence.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    openMenu(event.clientX, event.clientY, event.pointerType === 'touch' || event.pointerType === 'pen');
  });
  const LongPressMs = 550;
  let press = null;
  convergence.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch' && event.pointerType !== 'pen')
      return;
    const x = event.clientX;
    const y = event.clientY;
    press = { id: event.pointerId, x, y, timer: setTimeout(() => { press = null; openMenu(x, y, true); }, LongPressMs) };
  });
  convergence.addEventListener('pointermove', (event) => {
    if (press && event.pointerId === press.id && Math.hypot(event.clientX - press.x, event.clientY - press.y) > 10) {
      clearTimeout(press.timer);
      press = null;
    }
  });
  for (const type of ['pointerup', 'pointercancel']) {
    convergence.addEventListener(type, (event) => {
      if (press && event.pointerId === press.id) {
        clearTimeout(press.timer);
        press = null;
      }
    });
  }
}

// ------------------------------------------------------------ saved and printed
// The plot as shown, drawn afresh first (a change not yet shown).
function plotCanvas() {
  drawConvergence();
  return convergence;
}
export const savePlotPng = () => saveBlob(`${currentState().plotBaseName}.png`, () => canvasBlob(plotCanvas()));
// The plot as an SVG document of this size: { svg } or { error }.
export function plotSvg(size = plotSize()) {
  const px = lesson.convergenceLabelSize(size.width, size.height);
  const error = lesson.drawConvergenceSvg(size.width, size.height, px, labelMetrics(px).ascent, LabelFont.family);
  return error ? { error } : { svg: lesson.svgDocument() };
}
export function savePlotSvg() {
  const { svg, error } = plotSvg();
  if (error) {
    showReport(error, document.activeElement);
    return;
  }
  download(new Blob([svg], { type: 'image/svg+xml' }), `${currentState().plotBaseName}.svg`);
}
