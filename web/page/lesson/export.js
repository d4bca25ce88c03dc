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
import { recordShown, recordDataUrl } from './practice.js';

const { picture } = elements;
const $ = (id) => document.getElementById(id);

const baseName = () => currentState().baseName;

const pictureBlob = () => canvasBlob(picture);

// The picture shown as an SVG document of a drawing of this size, written
// by the module: { svg } or { error } with the report's text.
function svgDocument() {
  const error = lesson.drawSvg(cssWidth, cssHeight, LabelFont.px, labelMetrics().ascent, LabelFont.family);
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

// The printed sheets are laid out by the core, as the desktop's are, on
// the printable area of an A4 page held landscape less its 12 mm margins
// (the page's @page), in CSS pixels of 1/96 inch, the sheet's own units;
// the title in bold at 20 px, the lines at 15 px, as the desktop prints.
const SheetWidth = Math.floor(((297 - 24) / 25.4) * 96);
const SheetHeight = Math.floor(((210 - 24) / 25.4) * 96) - 2;
const TitlePixels = 20;
const LinePixels = 15;
const sheetFont = () => getComputedStyle(document.body).fontFamily;
// A line of the sheet's text: its font's height and a fifth.
const fontHeight = (px) => Math.ceil(px * 1.2);

// The core's sheet of this kind ('picture', 'handout', 'plot'): its items
// with their boxes, and the pictures' and the plot's SVG documents; null
// (reported) when it could not be drawn.
function laidOutSheet(kind) {
  const ascents = [];
  for (const { pixels } of core.labelSizes())
    ascents[pixels] = labelMetrics(pixels).ascent;
  const sheet = fromJson(lesson.laidOutSheet(kind, SheetWidth, SheetHeight, fontHeight(TitlePixels),
                                             fontHeight(LinePixels), LabelFont.family, ascents));
  if (sheet.error) {
    showReport(sheet.error, document.activeElement);
    return null;
  }
  // The module gives lengths and the zoom in thousandths.
  return sheet.items.map((item) => ({ ...item, left: item.left / 1000, top: item.top / 1000, width: item.width / 1000,
                                      height: item.height / 1000, zoom: item.zoom / 1000 }));
}

// An element put where the sheet's item lies, relative to `origin` (the
// frame it sits in, or the page).
function place(element, item, origin = { left: 0, top: 0 }) {
  Object.assign(element.style, {
    position: 'absolute', margin: '0', padding: '0', boxSizing: 'border-box',
    left: `${item.left - origin.left}px`, top: `${item.top - origin.top}px`,
    width: `${item.width}px`, height: `${item.height}px`,
  });
}
function placeText(element, item, px, origin) {
  place(element, item, origin);
  Object.assign(element.style, { fontSize: `${px}px`, lineHeight: `${item.height}px`, whiteSpace: 'nowrap',
                                 overflow: 'visible', fontFamily: sheetFont() });
}
function placeTitle(item) {
  const title = $('print-title');
  placeText(title, item, TitlePixels);
  title.style.fontWeight = 'bold';
  title.textContent = item.text;
}
// The image of a picture or the plot: drawn at its box times its zoom in
// whole pixels, shown at that size over the zoom, so scaled down by the
// zoom, as on the desktop. A scaled picture is shown a hundredth larger:
// its labels (16 px scaled by two thirds, 8 pt) would otherwise come out a
// hair under 8 pt in the browser's PDF, which places and sizes the glyphs
// of a scaled image a little differently from one at its own size.
function placeImage(image, item, origin) {
  const zoom = item.zoom > 0 ? item.zoom : 1;
  const grown = zoom === 1 ? 1 : 1.01;
  place(image, { ...item, width: (Math.round(item.width * zoom) / zoom) * grown,
                 height: (Math.round(item.height * zoom) / zoom) * grown }, origin);
  image.style.objectFit = 'fill';
  const source = dataUrl(item.svg);
  if (image.getAttribute('src') !== source)
    image.src = source;
}
// The sheet of 印刷…: the title, the picture drawn for the sheet (the
// screen's, should that fail) and the procedure's lines of the steps drawn.
function preparePrint() {
  const state = currentState();
  if (!state.step)
    return;
  area.classList.remove('handout', 'plot');
  if (recordShown(state)) {
    prepareRecordPrint();
    return;
  }
  const items = laidOutSheet('picture');
  if (!items)
    return;
  // 印刷… prepares the sheet and the print dialog tells the page again:
  // the picture already loaded is kept, not loaded anew.
  const lines = $('print-lines');
  lines.replaceChildren();
  for (const item of items) {
    if (item.kind === 'title') {
      placeTitle(item);
    } else if (item.kind === 'picture') {
      placeImage($('print-picture'), item);
    } else if (item.kind === 'line') {
      const line = document.createElement('li');
      placeText(line, item, LinePixels);
      line.textContent = item.text;
      lines.appendChild(line);
    }
  }
}

// 練習's record once a practice has ended: its sheet as saved, whose
// title and lines are its own.
function prepareRecordPrint() {
  const source = recordDataUrl();
  if (!source)
    return;
  $('print-title').textContent = '';
  $('print-lines').replaceChildren();
  const image = $('print-picture');
  if (image.getAttribute('src') !== source)
    image.src = source;
}

// The handout: five framed panels, each the construction up to its step
// with that step's line above it, on one landscape sheet.
function prepareHandout() {
  const state = currentState();
  if (!state.step)
    return false;
  const items = laidOutSheet('handout');
  if (!items)
    return false;
  const panels = $('print-panels');
  panels.replaceChildren();
  // Each panel's line and picture, then its frame: one figure a frame.
  let line = null;
  let picture = null;
  for (const item of items) {
    if (item.kind === 'title') {
      placeTitle(item);
    } else if (item.kind === 'line') {
      line = item;
    } else if (item.kind === 'picture') {
      picture = item;
    } else if (item.kind === 'frame' && line) {
      const panel = document.createElement('figure');
      panel.className = 'print-panel';
      place(panel, item);
      panel.style.border = '1px solid rgb(176, 176, 176)';
      const caption = document.createElement('figcaption');
      placeText(caption, line, LinePixels, item);
      caption.textContent = line.text;
      panel.append(caption);
      if (picture) {
        const image = document.createElement('img');
        image.alt = '';
        placeImage(image, picture, item);
        panel.append(image);
      }
      panels.appendChild(panel);
      line = picture = null;
    }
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
  const items = laidOutSheet('plot');
  if (!items)
    return false;
  area.classList.remove('handout');
  area.classList.add('plot');
  $('print-lines').replaceChildren();
  for (const item of items) {
    if (item.kind === 'title') {
      placeTitle(item);
    } else if (item.kind === 'plot') {
      placeImage($('print-picture'), item);
    }
  }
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
      const names = { picture: recordShown(state) ? state.practice.recordBaseName : state.baseName,
                      handout: core.handoutBaseName(state.n), plot: state.plotBaseName };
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
