// The page of the lesson put together (as TodoMVC's app: the model, the
// view, the controller bound to the page's parts): the module started,
// the parts set up, the form and the drawing's size watched. Every rule of
// the lesson is the module's: the page acts through its command table
// (commands.js) and renders the state it gives (view.js).
import { LabelFont, LessonOps, replayOps, opLength } from '../replay.js';
import { LessonFailures } from '../failures.js';
import { core, lesson, commands, startModel, shareState, fromJson, state as currentState } from './model.js';
import { elements } from './elements.js';
import { setUpPicture, drawPicture, shown, splitTexts, labelMetrics, watchReplays, cssWidth, cssHeight, ratio } from './picture.js';
import { setUpView, items, render, relayout } from './view.js';
import { setUpReport } from './report.js';
import { setUpInstall } from './install.js';
import { setUpMenu } from './menu.js';
import { setUpKeys } from './keys.js';
import { setUpTouch } from './touch.js';
import { setUpExport, layOutHandout } from './export.js';
import { setUpFullscreen } from './fullscreen.js';
import { setUpLive } from './live.js';
import { setUpPanels } from './panels.js';
import { setUpPractice } from './practice.js';
import { setUpNames } from './names.js';
import { bindController, run, openAddressLink } from './commands.js';
import { setUpColours } from './colours.js';

(async function main() {
  // Compiled by the page's starting script, before the page was parsed;
  // the module measures label cells through the page (lessonLabels).
  startModel(await lessonCoreReady);

  shareState(true);
  setUpFullscreen();
  setUpView();
  setUpNames();
  setUpPicture(lessonLabels);
  setUpReport();
  setUpInstall();
  setUpMenu();
  setUpKeys();
  setUpTouch();
  setUpExport();
  setUpLive();
  setUpPanels();
  setUpColours();
  setUpPractice();
  bindController();

  // ------------------------------------------------------------ the form
  // 開始 starts the lesson itself, and Enter in the box gives the view's
  // command for it (開始 too): a sandboxed
  // frame without forms allowed (as learning platforms embed pages) blocks
  // the form's submission, and with it its submit event.
  const { controls, startButton, nextButton, nBox, procedure } = elements;
  const { enterCommand } = currentState();
  controls.addEventListener('submit', (event) => {
    event.preventDefault();
    run('start');
  });
  startButton.addEventListener('click', (event) => {
    event.preventDefault();
    run('start');
  });
  nBox.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.isComposing || event.keyCode === 229 ||
        event.ctrlKey || event.metaKey || event.altKey || event.shiftKey)
      return;
    event.preventDefault();
    run(enterCommand);
  });
  nextButton.addEventListener('click', () => run('next'));
  // A step's line clicked or tapped goes to its step through the lesson's
  // gotostep, which does nothing before the first 開始. The keyboard has the
  // steps already (←, →, Home, End wherever the focus is but the box), so
  // the lines stay the list a screen reader reads, without stops of their
  // own for Tab; a reader's click on a line goes there all the same. Text
  // selected by dragging over the lines is left to be copied.
  procedure.addEventListener('click', (event) => {
    const step = items.findIndex((item) => item.contains(event.target)) + 1;
    const selection = getSelection();
    if (!step || event.button !== 0 || (selection && !selection.isCollapsed))
      return;
    run('gotostep', { pixels: step });
  });
  for (const [button, id] of [[startButton, 'start'], [nextButton, 'next']]) {
    const entry = commands.get(id);
    if (entry && entry.tooltip)
      button.title = entry.tooltip;
  }

  // ------------------------------------------------------------ size and resolution
  let layoutPending = false;
  new ResizeObserver(() => {
    if (layoutPending)
      return;
    layoutPending = true;
    requestAnimationFrame(() => {
      layoutPending = false;
      relayout();
    });
  }).observe(elements.drawing);
  (function watchRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => {
      relayout();
      watchRatio();
    }, { once: true });
  })();

  // For benchmarks and the curious: redraw the picture, and what it is made of.
  window.cycloidLesson = Object.freeze({
    redraw: () => drawPicture(),
    // The whole picture recorded afresh (a step may have been drawn alone).
    recorded: () => {
      if (lesson.step())
        lesson.drawPicture(cssWidth, cssHeight);
      return { ops: Array.from(shown().ops), texts: shown().texts, ratio,
               labelAscent: labelMetrics().ascent, labelPx: LabelFont.px, opCodes: { ...LessonOps } };
    },
    // For the tests: the command table and the key list as the module gives them.
    commands: () => fromJson(core.commandTable()).commands,
    keyListRows: () => core.keyListRows(),
    labelSizes: () => core.labelSizes(),
    state: () => currentState(),
    // A command of the table by its id, as its menu entry gives it.
    run: (id) => run(id),
    prepareHandout: () => layOutHandout(),
    // The error against n as recorded, and the explanation shown.
    plotRecorded: () => ({ ops: Array.from(lesson.plotOps()), texts: splitTexts(lesson.plotTexts()) }),
    // Each replay onto a canvas watched: watcher(ctx, ops, texts, ratio,
    // ascent, keepBackground) before it is drawn, null for none; the
    // replay itself, the operations' codes and lengths, and the label
    // size in force.
    watchReplays: (watcher) => watchReplays(watcher),
    replayOps,
    opCodes: () => ({ ...LessonOps }),
    opLength,
    labelPx: () => LabelFont.px,
  });

  // The canvases take their size from the page's first layout, when the
  // size watcher above first reports (or from the first command, if sooner):
  // the page starts without forcing a layout of its own. A link may
  // change the lesson: the state is asked for anew once it is opened.
  if (location.hash)
    shareState(false);
  openAddressLink();
  render();
  shareState(false);
  document.documentElement.dataset.ready = 'true';
  performance.mark('lesson-usable');
})().catch((error) => {
  // Nothing works without the module: the controls say so rather than
  // send the form off as a page of its own.
  for (const id of ['n', 'n-slider', 'start', 'next'])
    document.getElementById(id).disabled = true;
  const reason = typeof WebAssembly !== 'object'
    ? 'このブラウザーでは WebAssembly が使えません'
    : LessonFailures.startFailed(error);
  const message = document.createElement('p');
  message.setAttribute('role', 'alert');
  message.textContent = `教材を読み込めませんでした: ${reason}`;
  document.body.prepend(message);
  document.documentElement.dataset.ready = 'failed';
});
