// 練習: the learner places the construction's points one at a time and the
// core judges each. The page shows what the core's view says of the
// practice (the task, 課題, and the judgement, 判定, both polite live
// regions; the form for typed coordinates; at the end the summary, the
// name box and the record's buttons) and passes placements in: a click, a
// tap (placed where the finger lifts, a loupe above the finger meanwhile),
// the keyboard's cross-hair (the core's keys and drawing), or the form.
// The record's sheet is the core's layout, painted here to be saved as a
// PNG or printed; a finished practice goes to a learning platform's
// gradebook where there is one (scorm.js). Nothing is kept once the page
// closes unless saved.
import { LabelFont } from '../replay.js';
import { replay, cssWidth, cssHeight, ratio, fitCanvases, labelMetrics, splitTexts } from './picture.js';
import { lesson, commands as table, fromJson, state as currentState } from './model.js';
import { elements } from './elements.js';
import { saveBlob, canvasBlob } from './files.js';
import { reportPractice } from './scorm.js';
import { showInRegion } from './ruby.js';

const $ = (id) => document.getElementById(id);
const { picture, drawing, nextButton } = elements;
const page = $('lesson');
const panel = $('practice');
const prompt = $('practice-prompt');
const judgement = $('practice-judgement');
const form = $('practice-form');
const xBox = $('practice-x');
const yBox = $('practice-y');
const placeButton = $('practice-place');
const answerButton = $('practice-answer');
const end = $('practice-end');
const nameBox = $('practice-name');
const saveButton = $('practice-save');
const printButton = $('practice-print');
const loupe = $('loupe');

// The command runner (commands.js's run).
let run = null;
export const bindPractice = (runCommand) => { run = runCommand; };

// The practice as the view gives it (the state's `practice`), or null
// while 練習 is off.
let current = null;
// Whether a placement on the drawing is taken now: a point is asked.
export const placing = () => Boolean(current && current.formEnabled);
// Whether 印刷… prints the record: a practice has ended.
export const recordShown = (state = currentState()) => Boolean(state.practice && state.practice.finished);

// ------------------------------------------------------------ rendered
// Only what differs from the snapshot shown last is written.
const rendered = { shown: false, prompt: null, judgement: null, verdict: null, finished: false, formEnabled: null,
                   answer: null, name: null, furigana: false };
export function renderPractice(state) {
  current = state.practice && state.practice.on ? state.practice : null;
  const shown = Boolean(current);
  if (shown !== rendered.shown) {
    panel.hidden = !shown;
    page.classList.toggle('practice-shown', shown);
    rendered.shown = shown;
  }
  if (!shown) {
    hideLoupe();
    return;
  }
  // ふりがな: the readings over the kanji of the task and the judgement
  // (the summary at the end); the regions still say the texts as written.
  const furigana = Boolean(state.furigana);
  const readings = furigana ? state.readings : null;
  if (current.prompt !== rendered.prompt || furigana !== rendered.furigana) {
    showInRegion(prompt, current.prompt, readings && readings.prompt);
    rendered.prompt = current.prompt;
  }
  if (current.judgement !== rendered.judgement || current.verdict !== rendered.verdict ||
      furigana !== rendered.furigana) {
    showInRegion(judgement, current.judgement, readings && readings.judgement);
    judgement.dataset.verdict = current.verdict;
    rendered.judgement = current.judgement;
    rendered.verdict = current.verdict;
  }
  rendered.furigana = furigana;
  // A button pressed and then disabled (the step's last point placed)
  // hands the focus on to 次, or to the drawing, instead of losing it.
  const focused = document.activeElement;
  if (current.formEnabled !== rendered.formEnabled) {
    // The boxes keep what was typed; only 置く waits for a point asked.
    placeButton.disabled = !current.formEnabled;
    rendered.formEnabled = current.formEnabled;
    if (!current.formEnabled)
      hideLoupe();
  }
  const answer = Boolean(state.enabled.showanswer);
  if (answer !== rendered.answer) {
    answerButton.disabled = !answer;
    rendered.answer = answer;
  }
  if ((focused === placeButton || focused === answerButton) && focused.disabled)
    (nextButton.disabled ? picture : nextButton).focus();
  if (current.name !== rendered.name) {
    if (nameBox.value !== current.name)
      nameBox.value = current.name;
    rendered.name = current.name;
  }
  const finished = Boolean(current.finished);
  if (finished !== rendered.finished) {
    // At the end the name box and the record's buttons take the form's
    // place (and the focus, should it have been in the form).
    const inForm = form.contains(document.activeElement);
    end.hidden = !finished;
    form.hidden = finished;
    if (finished && inForm)
      saveButton.focus({ preventScroll: true });
    rendered.finished = finished;
    // Each practice finished goes to the learning platform, once.
    if (finished)
      reportPractice({ score: current.score, status: current.lessonStatus, sessionTime: current.sessionTime });
  }
}

// ------------------------------------------------------------ placements
// The command with a place on the page (client coordinates): 'place' the
// point there, 'crosshairto' the cross-hair, which shows where a held
// finger or button would place.
function runAt(id, clientX, clientY) {
  if (!cssWidth)
    fitCanvases();
  const box = picture.getBoundingClientRect();
  run(id, { at: { x: clientX - box.left, y: clientY - box.top, width: cssWidth, height: cssHeight } });
}
const placeAt = (clientX, clientY) => runAt('place', clientX, clientY);

// The loupe: the picture under the finger, enlarged, above the finger
// (below it near the drawing's top), the cross-hair at its centre.
const LoupeCssPx = 120;
const LoupeZoom = 2;
const LoupeAbovePx = 80;
function showLoupe(clientX, clientY) {
  const box = drawing.getBoundingClientRect();
  const x = clientX - box.left;
  const y = clientY - box.top;
  const device = Math.round(LoupeCssPx * ratio);
  if (loupe.width !== device) {
    loupe.width = device;
    loupe.height = device;
    loupe.style.width = `${LoupeCssPx}px`;
    loupe.style.height = `${LoupeCssPx}px`;
  }
  const half = LoupeCssPx / 2;
  const above = y - LoupeAbovePx - half;
  loupe.style.left = `${Math.max(0, Math.min(box.width - LoupeCssPx, x - half))}px`;
  loupe.style.top = `${above >= 0 ? above : y + LoupeAbovePx - half}px`;
  loupe.hidden = false;
  const ctx = loupe.getContext('2d');
  if (!ctx)
    return;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.fillStyle = '#fff';
  ctx.fillRect(0, 0, device, device);
  const source = device / LoupeZoom;
  ctx.drawImage(picture, x * ratio - source / 2, y * ratio - source / 2, source, source, 0, 0, device, device);
}
function hideLoupe() {
  if (!loupe.hidden)
    loupe.hidden = true;
}
// A finger on the drawing (touch.js): followed by the cross-hair and the
// loupe while a point is asked; null when it is no longer followed.
export function followFinger(clientX, clientY) {
  if (clientX === null || !placing()) {
    hideLoupe();
    return;
  }
  runAt('crosshairto', clientX, clientY);
  showLoupe(clientX, clientY);
}
// A tap on the drawing (touch.js): the point placed where the finger
// lifted. The click a browser may make of the tap comes within TapClickMs.
const TapClickMs = 1000;
let lastTap = null;
export function tapAt(clientX, clientY) {
  hideLoupe();
  if (!placing())
    return;
  lastTap = { time: performance.now(), x: clientX, y: clientY };
  placeAt(clientX, clientY);
}

// ------------------------------------------------------------ the record
// The record's sheet as the core lays it out, painted on a canvas of its
// page at twice its units (sharp when printed): the title in bold, the
// lines, the two pictures replayed as the core draws them, the frames.
const RecordScale = 2;
const TitlePx = 20;
const LinePx = 15;
const sheetFont = (px, bold) => `${bold ? 'bold ' : ''}${px}px ${getComputedStyle(document.body).fontFamily}`;
function fontHeight(ctx, px, bold) {
  ctx.font = sheetFont(px, bold);
  const sample = ctx.measureText('あx');
  return (sample.fontBoundingBoxAscent ?? px * 0.88) + (sample.fontBoundingBoxDescent ?? px * 0.12);
}
function recordCanvas() {
  const canvas = document.createElement('canvas');
  const ctx = canvas.getContext('2d');
  if (!ctx)
    return canvas; // refused as a canvas without pixels (canvasBlob)
  const sheet = fromJson(lesson.recordSheet(fontHeight(ctx, TitlePx, true), fontHeight(ctx, LinePx, false) * 1.3));
  if (sheet.error)
    throw new Error(sheet.error);
  canvas.width = Math.round(sheet.width * RecordScale);
  canvas.height = Math.round(sheet.height * RecordScale);
  ctx.fillStyle = '#fff';
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  const S = RecordScale;
  sheet.items.forEach((item, index) => {
    switch (item.kind) {
    case 'title':
    case 'line':
      ctx.fillStyle = '#000';
      ctx.font = sheetFont((item.kind === 'title' ? TitlePx : LinePx) * S, item.kind === 'title');
      ctx.textBaseline = 'middle';
      ctx.fillText(item.text, item.left * S, (item.top + item.height / 2) * S);
      break;
    case 'picture': {
      const error = lesson.drawRecordArt(index);
      if (error)
        throw new Error(error);
      // Drawn at its art's size, scaled down by its zoom into its box.
      const scale = S / item.zoom;
      const art = document.createElement('canvas');
      art.width = Math.max(1, Math.round(item.artWidth * scale));
      art.height = Math.max(1, Math.round(item.artHeight * scale));
      const artCtx = art.getContext('2d');
      if (!artCtx)
        throw new Error('no canvas');
      replay(artCtx, lesson.recordArtOps(), splitTexts(lesson.recordArtTexts()), scale, labelMetrics().ascent, false,
             LabelFont.px);
      ctx.drawImage(art, Math.round(item.left * S), Math.round(item.top * S));
      break;
    }
    case 'frame':
      ctx.strokeStyle = 'rgb(176, 176, 176)';
      ctx.lineWidth = S;
      ctx.strokeRect(item.left * S, item.top * S, item.width * S, item.height * S);
      break;
    default:
      break;
    }
  });
  return canvas;
}
// 記録を保存 (DoSaveRecord): the record as a PNG under the core's name.
export const saveRecord = () => saveBlob(`${currentState().practice.recordBaseName}.png`,
                                         () => canvasBlob(recordCanvas()));
// The record as a PNG's data, for the printed sheet: null where it cannot be made.
export function recordDataUrl() {
  try {
    const canvas = recordCanvas();
    return canvas.width > 0 && canvas.getContext('2d') ? canvas.toDataURL('image/png') : null;
  } catch (error) {
    return null;
  }
}

// The practice's captions and names in the language of the state: at set
// up and again when the language changes.
export function namePractice(state = currentState()) {
  const { names } = state.practice;
  $('practice-x-label').textContent = names.x;
  $('practice-y-label').textContent = names.y;
  placeButton.textContent = names.place;
  $('practice-name-label').textContent = names.name;
  answerButton.textContent = table.get('showanswer')?.label ?? '';
  saveButton.textContent = table.get('saverecord')?.label ?? '';
  printButton.textContent = table.get('print')?.label ?? '';
  prompt.setAttribute('aria-label', names.prompt);
  judgement.setAttribute('aria-label', names.judgement);
  form.setAttribute('aria-label', names.form);
  end.setAttribute('role', 'group');
  end.setAttribute('aria-label', names.summary);
}

export function setUpPractice() {
  namePractice();

  // 置く and Enter in either box place at what is typed, without the
  // form's submission, which a sandboxed frame may block.
  const placeTyped = () => run('placetyped', { typed: { x: xBox.value, y: yBox.value } });
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    placeTyped();
  });
  placeButton.addEventListener('click', (event) => {
    event.preventDefault();
    placeTyped();
  });
  for (const box of [xBox, yBox]) {
    box.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.isComposing || event.keyCode === 229 ||
          event.ctrlKey || event.metaKey || event.altKey || event.shiftKey)
        return;
      event.preventDefault();
      placeTyped();
    });
  }
  answerButton.addEventListener('click', () => run('showanswer'));
  nameBox.addEventListener('input', () => run('practicename', { text: nameBox.value }));
  saveButton.addEventListener('click', () => run('saverecord'));
  printButton.addEventListener('click', () => run('print'));

  // A click on the drawing places the point where it was (the mouse's; a
  // right-click opens the menu as before). A finger's tap has placed its
  // point as it lifted: the click the browser makes of it is passed over.
  // While the mouse's button is held the cross-hair follows it.
  let held = null;
  picture.addEventListener('pointerdown', (event) => {
    held = event.pointerType === 'mouse' && event.button === 0 && placing() ? event.pointerId : null;
    if (held !== null)
      runAt('crosshairto', event.clientX, event.clientY);
  });
  picture.addEventListener('pointermove', (event) => {
    if (held === event.pointerId && (event.buttons & 1) && placing())
      runAt('crosshairto', event.clientX, event.clientY);
  });
  for (const type of ['pointerup', 'pointercancel'])
    picture.addEventListener(type, (event) => { if (held === event.pointerId) held = null; });
  picture.addEventListener('click', (event) => {
    if (event.button !== 0 || event.pointerType === 'touch' || event.pointerType === 'pen' || !placing())
      return;
    if (lastTap && event.timeStamp - lastTap.time < TapClickMs &&
        Math.hypot(event.clientX - lastTap.x, event.clientY - lastTap.y) < 30)
      return;
    placeAt(event.clientX, event.clientY);
  });
}
