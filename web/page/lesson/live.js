// n live and the lesson as a link. The slider gives the core's SetN (the
// same step drawn anew at that n once started, only the box before); the
// box and the slider show the n the answer names. The address's fragment
// is the core's link of the lesson: read once when the page opens, kept up
// to date as the lesson moves (replaced, never a new history entry). A
// fragment typed into the address bar later opens the lesson afresh as it
// says, as a reload would, without one.
import { LessonFailures } from '../failures.js';
import { core, constants, lesson, state as currentState } from './model.js';
import { elements } from './elements.js';
import { say, showReport } from './report.js';

const { nBox, nSlider, nHint } = elements;
// setN(n) for the slider's n; openLink() for a fragment typed into the
// address bar (the lesson opened afresh as it says).
let setN = null;
let openLink = null;
export function bindLive(handlers) {
  ({ setN, openLink } = handlers);
}

export function showBoxN(n) {
  const text = String(n);
  if (nBox.value !== text)
    nBox.value = text;
  if (nSlider.value !== text)
    nSlider.value = text;
}

// A drag gives input events faster than the picture can be drawn: the
// first of an animation frame is drawn at once, later ones wait for the
// next frame, where only the last of them is drawn. Any other command
// draws a waiting value first, so commands keep their order.
let sliderN = 0;
let sliderFrame = 0;
let sliderDrawn = false;
const runSliderN = () => {
  const n = sliderN;
  sliderN = 0;
  sliderDrawn = true;
  setN(n);
};
const sliderFrameTick = () => {
  sliderFrame = 0;
  sliderDrawn = false;
  if (sliderN) {
    runSliderN();
    sliderFrame = requestAnimationFrame(sliderFrameTick);
  }
};
// Before a command other than the slider's: the slider's value waiting drawn.
export function drawWaitingSliderN() {
  if (sliderN)
    runSliderN();
}
// The box holds no n the slider has (a text being typed, an n refused):
// the slider shows the n drawn, once there is one.
export function sliderToDrawnN() {
  const state = currentState();
  if (state.step && Number(nSlider.value) !== state.n)
    nSlider.value = String(state.n);
}

// ------------------------------------------------------------ the link
// The address is written at most once an animation frame (each write is
// slow, and browsers ignore a page's writes past a few hundred in a short
// while), and at once when the page is left and before the link is copied.
// The fragment as the page last wrote or read it: one that differs when
// a write is due was typed meanwhile (its hashchange not yet come), and
// is opened rather than written over.
const fragmentOf = (link) => (link ? `#${link}` : '');
let addressFrame = 0;
let addressKnown = location.hash;
export function writeAddressNow() {
  if (addressFrame) {
    cancelAnimationFrame(addressFrame);
    addressFrame = 0;
  }
  if (location.hash !== addressKnown) {
    openLink();
    return;
  }
  const wanted = fragmentOf(lesson.link());
  if (location.hash === wanted || (!wanted && !location.hash))
    return;
  try {
    history.replaceState(history.state, '', `${location.pathname}${location.search}${wanted}`);
  } catch (error) {
    // An address the page may not rewrite (some frames): the lesson goes on.
  }
  addressKnown = location.hash;
}
function writeAddress() {
  if (!addressFrame)
    addressFrame = requestAnimationFrame(() => {
      addressFrame = 0;
      writeAddressNow();
    });
}
// Left, or hidden (no animation frames then): a write waiting is done now.
const writeWaitingAddress = () => {
  if (addressFrame)
    writeAddressNow();
};

// The link the address holds, taken as known (decoded where it is
// percent-encoded; the core reads it as it stands otherwise).
export function readAddress() {
  addressKnown = location.hash;
  const fragment = location.hash.replace(/^#/, '');
  let text = fragment;
  try {
    text = decodeURIComponent(fragment);
  } catch (error) {
    // Not percent-encoded text: the core reads it as it stands.
  }
  return { fragment, text };
}

export function setUpLive() {
  addressKnown = location.hash;
  // The box takes no more characters than the core's view allows; the
  // box's hint and the slider's name are the view's.
  const view = currentState();
  nBox.maxLength = view.numberBoxMaxLength;
  nHint.textContent = view.names.numberBoxHint;
  nSlider.setAttribute('aria-label', view.names.slider);
  nSlider.min = String(constants.smallestN);
  nSlider.max = String(constants.largestN);
  nSlider.addEventListener('input', () => {
    sliderN = Number(nSlider.value);
    if (!sliderDrawn)
      runSliderN();
    if (!sliderFrame)
      sliderFrame = requestAnimationFrame(sliderFrameTick);
  });
  // The slider follows what is typed into the box, where the core reads an n it has (as on the desktop).
  nBox.addEventListener('input', () => {
    const n = core.liveNOfText(nBox.value);
    if (n)
      nSlider.value = String(n);
    else
      sliderToDrawnN();
  });
  window.addEventListener('pagehide', writeWaitingAddress);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden')
      writeWaitingAddress();
  });
  // A fragment typed into the address bar (or a link to this page followed
  // from it): the lesson opens afresh as it says, the page staying.
  window.addEventListener('hashchange', () => {
    if (location.hash !== fragmentOf(lesson.link()))
      openLink();
  });
}

// The slider at the n drawn (unless the box is being typed into), and the
// address at the lesson's link.
export function renderLive(state) {
  if (state.step && Number(nSlider.value) !== state.n && document.activeElement !== nBox)
    nSlider.value = String(state.n);
  writeAddress();
}

export async function copyLink() {
  writeAddressNow();
  try {
    if (!navigator.clipboard || !navigator.clipboard.writeText)
      throw new DOMException('no clipboard', 'NoClipboard');
    await navigator.clipboard.writeText(location.href);
    say(currentState().effectTexts.linkCopied);
  } catch (error) {
    // Framed, the address bar shows the embedding page's address: the
    // link itself is shown, selected, to copy.
    if (LessonFailures.framed())
      showReport(LessonFailures.linkCopyForbidden, document.activeElement, { link: location.href });
    else
      say(LessonFailures.linkCopyUnavailable(location.href));
  }
}
