'use strict';
// The page of the lesson put together: the module started, the page's
// parts (view, report, commands, menu, keys, touch, export, full screen)
// set up over one shared context, the form and the drawing's size watched.
// Every rule of the lesson is the module's: the page acts through its
// command table and shows the state it gives.
(async function main() {
  const $ = (id) => document.getElementById(id);
  const core = await lessonCoreReady;
  // The module answers with JSON text in its memory (its tables, the
  // state, a command's outcome), decoded at once, while the memory holds it.
  const decoder = new TextDecoder();
  const fromJson = (bytes) => JSON.parse(decoder.decode(bytes));
  const constants = fromJson(core.constants());
  // The drawing's operations as the module records them.
  Object.assign(LessonOps, constants.ops);
  const P = {
    core,
    constants,
    fromJson,
    lesson: new core.Lesson(),
    // The command table by id, asked of the module once.
    commands: new Map(fromJson(core.commandTable()).commands.map((entry) => [entry.id, entry])),
    elements: {
      nBox: $('n'), startButton: $('start'), nextButton: $('next'), controls: $('controls'), drawing: $('drawing'),
      picture: $('picture'), overlay: $('overlay'), description: $('picture-description'), procedure: $('procedure'),
      menu: $('menu'), report: $('report'), status: $('status'), announcement: $('announcement'), keyList: $('keylist'),
      nSlider: $('n-slider'), convergence: $('convergence'), why: $('why'),
    },
  };

  // The procedure: the build puts the core's step texts in; the same texts here otherwise.
  const procedure = P.elements.procedure;
  P.items = Array.from(procedure.children);
  if (P.items.length !== 5) {
    procedure.replaceChildren();
    P.items = [];
    for (let k = 1; k <= 5; ++k) {
      const item = document.createElement('li');
      item.textContent = core.stepText(k);
      procedure.appendChild(item);
      P.items.push(item);
    }
  }

  LessonPage.fullscreen(P);
  LessonPage.view(P);
  LessonPage.report(P);
  LessonPage.install(P);
  LessonPage.commands(P);
  LessonPage.menu(P);
  LessonPage.keys(P);
  LessonPage.touch(P);
  LessonPage.export(P);
  LessonPage.live(P);
  LessonPage.panels(P);

  // ------------------------------------------------------------ the form
  // 開始 and Enter in the box start the lesson themselves: a sandboxed
  // frame without forms allowed (as learning platforms embed pages) blocks
  // the form's submission, and with it its submit event.
  const { controls, startButton, nextButton, nBox, drawing } = P.elements;
  controls.addEventListener('submit', (event) => {
    event.preventDefault();
    P.run('start');
  });
  startButton.addEventListener('click', (event) => {
    event.preventDefault();
    P.run('start');
  });
  nBox.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.isComposing || event.keyCode === 229 ||
        event.ctrlKey || event.metaKey || event.altKey || event.shiftKey)
      return;
    event.preventDefault();
    P.run('start');
  });
  nextButton.addEventListener('click', () => P.run('next'));
  // A step's line clicked or tapped goes to its step through the lesson's
  // gotostep, which does nothing before the first 開始. The keyboard has the
  // steps already (←, →, Home, End wherever the focus is but the box), so
  // the lines stay the list a screen reader reads, without stops of their
  // own for Tab; a reader's click on a line goes there all the same. Text
  // selected by dragging over the lines is left to be copied.
  procedure.addEventListener('click', (event) => {
    const step = P.items.findIndex((item) => item.contains(event.target)) + 1;
    const selection = getSelection();
    if (!step || event.button !== 0 || (selection && !selection.isCollapsed))
      return;
    P.run('gotostep', { pixels: step });
  });
  for (const [button, id] of [[startButton, 'start'], [nextButton, 'next']]) {
    const entry = P.commands.get(id);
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
      P.relayout();
    });
  }).observe(drawing);
  (function watchRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => {
      P.relayout();
      watchRatio();
    }, { once: true });
  })();

  // For benchmarks and the curious: redraw the picture, and what it is made of.
  window.cycloidLesson = Object.freeze({
    redraw: () => P.drawPicture(),
    // The whole picture recorded afresh (a step may have been drawn alone).
    recorded: () => {
      if (P.lesson.step())
        P.lesson.drawPicture(P.cssWidth, P.cssHeight);
      return { ops: Array.from(P.shown().ops), texts: P.shown().texts, ratio: P.ratio,
               labelAscent: P.labelMetrics().ascent, labelPx: LabelFont.px, opCodes: { ...LessonOps } };
    },
    // For the tests: the command table and the key list as the module gives them.
    commands: () => fromJson(core.commandTable()).commands,
    keyListRows: () => core.keyListRows(),
    labelSizes: () => core.labelSizes(),
    state: () => P.state(),
    prepareHandout: () => P.prepareHandout(),
    // The error against n as recorded, and the explanation shown.
    plotRecorded: () => ({ ops: Array.from(P.lesson.plotOps()), texts: P.splitTexts(P.lesson.plotTexts()) }),
  });

  // The canvases take their size from the page's first layout, when the
  // size watcher above first reports (or from the first command, if sooner):
  // the page starts without forcing a layout of its own.
  P.openAddressLink();
  P.render();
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
