// The picture taken out of the page: PNG, SVG, the clipboard, the printed
// page (title, picture, the procedure's lines) and the handout (five framed
// panels, one a step). What each sheet holds (its title, lines, panels and
// their pictures) and the file names come from the core; the page lays
// them out on its paper.
import { LabelFont } from '../replay.js';
import { LessonFailures } from '../failures.js';
import { core, lesson, fromJson, state as currentState } from './model.js';
import { elements } from './elements.js';
import { cssWidth, cssHeight, labelMetrics } from './picture.js';
import { say, showReport } from './report.js';
import { download, saveBlob, canvasBlob, reasons } from './files.js';
import { plotSvg } from './panels.js';

const { picture } = elements;
const $ = (id) => document.getElementById(id);
// The sheet printed is landscape: the picture printed is drawn for a
// sheet of about this shape, whatever the shape of the screen.
const PrintWidth = 1400;
const PrintHeight = 900;
// A handout panel's drawing.
const PanelWidth = 700;
const PanelHeight = 420;

const baseName = () => currentState().baseName;

const pictureBlob = () => canvasBlob(picture);

// The picture shown as an SVG document of a drawing of this size, written
// by the module: { svg } or { error } with the report's text.
function svgDocument(width = cssWidth, height = cssHeight) {
  const error = lesson.drawSvg(width, height, LabelFont.px, labelMetrics().ascent, LabelFont.family);
  return error ? { error } : { svg: lesson.svgDocument() };
}
const dataUrl = (svg) => `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;

export const savePng = () => saveBlob(`${baseName()}.png`, pictureBlob);

export function saveSvg() {
  const { svg, error } = svgDocument();
  if (error) {
    showReport(error, document.activeElement);
    return;
  }
  download(new Blob([svg], { type: 'image/svg+xml' }), `${baseName()}.svg`);
}

export async function copyPicture() {
  let image = null;
  try {
    if (!navigator.clipboard || typeof ClipboardItem === 'undefined')
      throw new DOMException('no clipboard for images', 'NoClipboard');
    image = pictureBlob();
    image.catch(() => {});
    await navigator.clipboard.write([new ClipboardItem({ 'image/png': image })]);
    say(currentState().effectTexts.copied);
  } catch (error) {
    // The picture's own failure, its reason where the page knows it.
    const imageFailed = image
      ? await image.then(() => false, (failure) => (reasons().includes(failure.message) ? failure.message : true))
      : false;
    showReport(LessonFailures.copyFailed(error, imageFailed), document.activeElement);
  }
}

// ------------------------------------------------------------ printing
const area = $('print-area');
// The sheet of 印刷…: the title, the picture drawn for the sheet (the
// screen's, should that fail) and the procedure's lines of the steps drawn.
function preparePrint() {
  const state = currentState();
  if (!state.step)
    return;
  area.classList.remove('handout', 'plot');
  const sheet = fromJson(lesson.sheet(false));
  $('print-title').textContent = sheet.title;
  let printed = svgDocument(PrintWidth, PrintHeight);
  if (printed.error)
    printed = svgDocument();
  if (printed.error)
    return;
  // 印刷… prepares the sheet and the print dialog tells the page again:
  // the picture already loaded is kept, not loaded anew.
  const source = dataUrl(printed.svg);
  const image = $('print-picture');
  if (image.getAttribute('src') !== source)
    image.src = source;
  const lines = $('print-lines');
  lines.replaceChildren();
  for (const text of sheet.lines) {
    const line = document.createElement('li');
    line.textContent = text;
    lines.appendChild(line);
  }
}

// The handout: five framed panels, each the construction up to its step
// with that step's line above it, on one landscape sheet.
function prepareHandout() {
  const state = currentState();
  if (!state.step)
    return false;
  const sheet = fromJson(lesson.sheet(true));
  $('print-title').textContent = sheet.title;
  const panels = $('print-panels');
  panels.replaceChildren();
  for (const { step, line: text } of sheet.panels) {
    const error = lesson.panelSvg(step, PanelWidth, PanelHeight, LabelFont.px, labelMetrics().ascent, LabelFont.family);
    if (error) {
      showReport(error, document.activeElement);
      return false;
    }
    const panel = document.createElement('figure');
    panel.className = 'print-panel';
    const line = document.createElement('figcaption');
    line.textContent = text;
    const image = document.createElement('img');
    image.alt = '';
    image.src = dataUrl(lesson.svgDocument());
    panel.append(line, image);
    panels.appendChild(panel);
  }
  area.classList.remove('plot');
  area.classList.add('handout');
  return true;
}

// 収束の様子 on a sheet of its own: the core's title and the plot drawn
// for the sheet, without the procedure.
function preparePlotPrint() {
  const state = currentState();
  if (!state.convergence)
    return false;
  const { svg, error } = plotSvg({ width: PrintWidth, height: PrintHeight });
  if (error) {
    showReport(error, document.activeElement);
    return false;
  }
  area.classList.remove('handout');
  area.classList.add('plot');
  $('print-title').textContent = state.plotPrintTitle;
  $('print-lines').replaceChildren();
  const source = dataUrl(svg);
  const image = $('print-picture');
  if (image.getAttribute('src') !== source)
    image.src = source;
  return true;
}

// The printed pictures are images loaded from their data: the print
// dialog waits until they can be shown, or the sheet would come out blank.
// A sandboxed frame without the print dialog allowed ignores the call
// without a word: where the page can tell, the user is told at once;
// framed where it cannot, told as soon as the print call has come back
// without a print begun (the browser tells of one before it comes back).
let printBegan = false;
// What the print dialog asked for prints: 'picture' (also when the
// browser's own print command prints the page), 'handout' or 'plot'.
let printing = 'picture';
async function print(prepare) {
  const returnTo = document.activeElement;
  if (LessonFailures.forbidsPrinting()) {
    showReport(LessonFailures.printForbidden, returnTo);
    return;
  }
  if (prepare() === false)
    return;
  const images = area.classList.contains('handout') ? $('print-panels').querySelectorAll('img') : [$('print-picture')];
  for (const image of images) {
    try {
      await image.decode();
    } catch (error) {
      // Printed all the same: the browser may yet show it.
    }
  }
  printBegan = false;
  window.print();
  if (LessonFailures.frameUnknown() && !printBegan)
    showReport(LessonFailures.printForbidden, returnTo);
}
export function printPicture() {
  printing = 'picture';
  return print(preparePrint);
}
export function printHandout() {
  printing = 'handout';
  return print(prepareHandout);
}
export function printPlot() {
  printing = 'plot';
  return print(preparePlotPrint);
}
// While printing, the page's title is the sheet's file name, as the
// desktop's print dialog offers it: the browser names its PDF after it.
let titleBeforePrint = null;
export function setUpExport() {
  window.addEventListener('beforeprint', () => {
    printBegan = true;
    if (printing === 'picture')
      preparePrint();
    const state = currentState();
    if (state.step || printing === 'plot') {
      titleBeforePrint ??= document.title;
      const names = { picture: state.baseName, handout: core.handoutBaseName(state.n), plot: state.plotBaseName };
      document.title = names[printing];
    }
  });
  window.addEventListener('afterprint', () => {
    printing = 'picture';
    if (titleBeforePrint !== null)
      document.title = titleBeforePrint;
    titleBeforePrint = null;
  });
}
// For the tests: the handout laid out without the print dialog.
export function layOutHandout() {
  printing = 'handout';
  return prepareHandout();
}
