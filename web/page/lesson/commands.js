// The controller: every command goes through here. A key, a click, a touch
// or the slider comes in through what the page's parts are bound to; the
// module's doCommand acts by the core's table and answers with what
// changed; the view shows that, and the controller does the effects the
// answer names (copy, save, print, the rolling circle...).
import { LabelFont } from '../replay.js';
import { constants, commands, lesson, face, doCommand, doCommandAt, doCommandTyped, state as currentState } from './model.js';
import { elements } from './elements.js';
import { cssWidth, fitCanvases } from './picture.js';
import { render, show } from './view.js';
import { showReport, say, announce, showKeyList } from './report.js';
import { bindMenu, closeMenu, openMenu, openMenuAtDrawing } from './menu.js';
import { bindKeys } from './keys.js';
import { bindTouch } from './touch.js';
import { bindLive, showBoxN, drawWaitingSliderN, sliderToDrawnN, readAddress, writeAddressNow, copyLink } from './live.js';
import { startRolling, stopRolling, toggleRollingPause } from './rolling.js';
import { savePng, saveSvg, copyPicture, printPicture, printHandout, printPlot } from './export.js';
import { savePlotPng, savePlotSvg } from './panels.js';
import { toggleFullscreen } from './fullscreen.js';
import { renderLanguage } from './language.js';
import { saveRecord, bindPractice, tapAt, followFinger } from './practice.js';

const { nBox, report } = elements;

// The box takes no more than its maxlength from the keyboard or a paste;
// a longer value put in otherwise is cut alike, not handed on whole.
function boxText() {
  if (nBox.maxLength > 0 && nBox.value.length > nBox.maxLength)
    nBox.value = nBox.value.slice(0, nBox.maxLength);
  return nBox.value;
}

// The command of this id; `format` says which picture 画像を保存 writes
// ('png' or 'svg'), `pixels` the label size of 文字の大きさ's entries;
// `text` a text the command takes (the name box's); 練習's placements
// `at` a place on the drawing ({ x, y, width, height }) or `typed` the
// coordinates typed ({ x, y }).
export function run(id, { pixels = 0, format = 'png', text = null, at = null, typed = null } = {}) {
  // The slider's n waiting is drawn first, so that commands keep their order.
  if (id !== 'setn')
    drawWaitingSliderN();
  const C = constants.changes;
  const answer = at ? doCommandAt(id, at) : typed ? doCommandTyped(id, typed)
    : doCommand(id, text ?? (commands.get(id)?.readsNumberBox ? boxText() : ''), pixels);
  const flags = answer.flags;
  const has = (flag) => (flags & flag) !== 0;
  if (has(C.N))
    showBoxN(answer.numberBox);
  if (has(C.DoStopRolling))
    stopRolling();
  // The view after the command (a circle told to stop no longer rolls in it).
  const state = answer.state;
  if (has(C.AutoPlay))
    syncAutoPlay(state);
  LabelFont.px = state.labelSize;
  if (has(C.Language))
    renderLanguage(state);
  if (answer.error) {
    render(state);
    showReport(answer.error, undefined, { readings: state.readings.report });
    sliderToDrawnN(); // not the n refused
    return answer;
  }
  if (state.redraw !== 'nothing')
    show(state);
  else
    render(state);
  // What the lesson asks the page to do, in this order.
  const doings = [
    [C.DoStartRolling, startRolling],
    [C.DoPauseRolling, toggleRollingPause],
    [C.DoCopy, copyPicture],
    [C.DoCopyLink, copyLink],
    [C.DoSave, format === 'svg' ? saveSvg : savePng],
    [C.DoPrint, printPicture],
    [C.DoHandout, printHandout],
    [C.DoSavePlot, format === 'svg' ? savePlotSvg : savePlotPng],
    [C.DoPrintPlot, printPlot],
    [C.DoKeyList, showKeyList],
    [C.DoFullScreen, toggleFullscreen],
    [C.DoPictureMenu, openMenuAtDrawing],
    [C.DoSaveRecord, saveRecord],
  ];
  for (const [flag, doIt] of doings)
    if (has(flag))
      doIt();
  if (answer.announcement)
    announce(answer.announcement);
  return answer;
}

// A key as the core maps it; true when it gave a command.
export function pressKey(key, focus, event = null) {
  const outcome = lesson.mapKey(key.code, key.modifiers, focus, face());
  if (event && !outcome.toWidget)
    event.preventDefault();
  if (outcome.command)
    run(outcome.command, { pixels: outcome.value });
  return Boolean(outcome.command);
}

// ------------------------------------------------------------ auto-play
// The lesson says whether it plays and how often it moves on; the page
// keeps the clock, whose every tick is the core's command autoplaytick.
let autoPlayTimer = 0;
function syncAutoPlay(state) {
  const playing = state.autoPlaying;
  if (playing && !autoPlayTimer) {
    autoPlayTimer = setInterval(() => {
      if (!report.open) // a report is open: wait for it
        run('autoplaytick');
    }, state.autoPlayIntervalMs);
  } else if (!playing && autoPlayTimer) {
    clearInterval(autoPlayTimer);
    autoPlayTimer = 0;
    render();
  }
}

// ------------------------------------------------------------ the link
// The link the address opens with: a note in the status line when it was
// not understood, the lesson then as it opens. `fresh`: the lesson shown
// is left for the one the link opens (auto-play and the rolling circle
// stopped through their commands, the picture cleared).
export function openAddressLink(fresh = false) {
  const { fragment, text } = readAddress();
  if (!fragment && !fresh)
    return;
  if (fresh) {
    // The lesson shown is left: the view's commands for it, each where it can act.
    for (const id of currentState().linkCommands)
      if (lesson.canAct(id, face()))
        run(id);
    closeMenu();
    showBoxN(nBox.defaultValue);
  }
  const answer = lesson.openLink(text, face(), fresh);
  const state = currentState();
  renderLanguage(state);
  LabelFont.px = state.labelSize;
  if (state.step)
    showBoxN(state.n);
  if (fresh && cssWidth) {
    fitCanvases(); // sized anew: blank, the picture before gone
    show();
  } else if (state.step) {
    show();
  }
  // Long enough to be read while the page settles.
  const NoteMs = 15000;
  if (answer.note)
    say(answer.note, NoteMs);
  writeAddressNow();
}

// The page's parts handed what their keys, clicks and touches do.
export function bindController() {
  bindMenu(run);
  bindKeys(pressKey);
  bindTouch({
    longPress: (x, y) => openMenu(x, y, true),
    swipe: (toLeft) => pressKey({ code: toLeft ? constants.keys.PageDown : constants.keys.PageUp, modifiers: 0 },
                                constants.focus.Drawing),
    tap: tapAt,
    follow: followFinger,
  });
  bindPractice(run);
  bindLive({ setN: (n) => run('setn', { pixels: n }), openLink: () => openAddressLink(true) });
}
