// The view: render writes the page from one snapshot of the lesson's state
// (the module's `state`): the 次 button, the procedure's current step, the
// description, then the picture's menu, n and the link, and the panels;
// show draws what a change needs of the picture and renders. Nothing here
// decides a rule of the lesson.
import { LabelFont } from '../replay.js';
import { core, lesson, state as currentState } from './model.js';
import { elements } from './elements.js';
import { pictureWhole, drawPicture, drawLatestStep, fitCanvases } from './picture.js';
import { drawRollingFrame } from './rolling.js';
import { renderMenu } from './menu.js';
import { renderLive } from './live.js';
import { renderPanels } from './panels.js';
import { showWithReadings } from './ruby.js';
import { renderPractice } from './practice.js';

const { picture, drawing, nextButton, description, procedure } = elements;

// The procedure's lines, one a step.
export let items = [];

export function setUpView() {
  // The procedure: the build puts the core's step texts in; the same texts here otherwise.
  items = Array.from(procedure.children);
  if (items.length !== 5) {
    procedure.replaceChildren();
    items = [];
    for (let k = 1; k <= 5; ++k) {
      const item = document.createElement('li');
      item.textContent = core.stepText(k);
      procedure.appendChild(item);
      items.push(item);
    }
  }
}

// What the page shows besides the drawing, from one snapshot. Only what
// differs from the snapshot shown last is written, and nothing is read
// back from the page: after a step is drawn, each read or write of the
// page's elements costs about as much as the lesson's own work.
const rendered = {
  nextDisabled: null, step: null, description: null, labelSize: null, textPixels: null, furigana: false,
};
export function render(state = currentState()) {
  LabelFont.px = state.labelSize;
  const nextDisabled = !state.enabled.next;
  if (nextDisabled !== rendered.nextDisabled) {
    // 次 pressed to the last step: the focus goes to the drawing, where
    // the keys go on working, instead of being lost with the disabled
    // button.
    const nextHadFocus = document.activeElement === nextButton;
    nextButton.disabled = nextDisabled;
    rendered.nextDisabled = nextDisabled;
    if (nextHadFocus && nextDisabled)
      picture.focus();
  }
  if (state.step !== rendered.step) {
    items.forEach((item, i) => {
      if (i + 1 === state.step)
        item.setAttribute('aria-current', 'step');
      else if (i + 1 === rendered.step || rendered.step === null)
        item.removeAttribute('aria-current');
    });
    document.documentElement.dataset.step = String(state.step);
    rendered.step = state.step;
  }
  if (state.description !== rendered.description) {
    // The description's words changed in place: a text node put in
    // instead would be laid out anew.
    const words = description.firstChild;
    if (words && words.nodeType === Node.TEXT_NODE && words === description.lastChild)
      words.data = state.description;
    else
      description.textContent = state.description;
    rendered.description = state.description;
  }
  if (state.labelSize !== rendered.labelSize) {
    document.documentElement.dataset.labelSize = String(state.labelSize);
    rendered.labelSize = state.labelSize;
  }
  // 発表用の表示: the procedure's and なぜ？'s text at the core's size.
  if (state.textPixels !== rendered.textPixels) {
    const root = document.documentElement;
    if (state.textPixels > 0) {
      root.dataset.presenting = '';
      root.style.setProperty('--display-text-px', `${state.textPixels}px`);
    } else {
      delete root.dataset.presenting;
      root.style.removeProperty('--display-text-px');
    }
    rendered.textPixels = state.textPixels;
  }
  if (Boolean(state.furigana) !== rendered.furigana) {
    // ふりがな: the lines with the readings over their kanji, or as written.
    items.forEach((item, i) => {
      if (state.furigana)
        showWithReadings(item, state.readings.procedure[i]);
      else
        item.textContent = core.stepText(i + 1);
    });
    rendered.furigana = Boolean(state.furigana);
  }
  renderMenu(state);
  renderLive(state);
  renderPanels(state);
  renderPractice(state);
}

// The picture drawn as the view after a command says (its redraw: the
// step shown alone over the picture before, or the whole picture; none
// given: the whole picture), then the view rendered. A step is drawn
// alone only over a whole picture the canvas shows.
export function show(state = null) {
  if (state && state.redraw === 'latest' && pictureWhole) {
    drawLatestStep();
    render(state);
  } else {
    // The command's snapshot, when given, still holds: drawing changes
    // nothing the page shows from it.
    drawPicture();
    render(state ?? undefined);
  }
  if (lesson.rolling())
    drawRollingFrame();
}

export function relayout() {
  // Hidden (printing lays the lesson out as nothing): the picture stays
  // as it was shown, for the print and the exports.
  const box = drawing.getBoundingClientRect();
  if (box.width < 1 || box.height < 1)
    return;
  fitCanvases();
  show();
}
