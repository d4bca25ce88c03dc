'use strict';
// Every command goes through here: the module's doCommand acts by the
// core's table and answers with what changed; the page shows that and does
// the effects the answer names (copy, save, print, the rolling circle...).
LessonPage.commands = (P) => {
  const { overlay, report } = P.elements;
  const C = P.constants.changes;
  const AutoPlayIntervalMs = 1500;

  P.state = () => P.fromJson(P.lesson.state(P.face()));

  // The box takes no more than its maxlength from the keyboard or a paste;
  // a longer value put in otherwise is cut alike, not handed on whole.
  P.boxText = () => {
    const box = P.elements.nBox;
    if (box.maxLength > 0 && box.value.length > box.maxLength)
      box.value = box.value.slice(0, box.maxLength);
    return box.value;
  };

  // The command of this id; `format` says which picture 画像を保存 writes
  // ('png' or 'svg'), `pixels` the label size of 文字の大きさ's entries.
  P.run = (id, { pixels = 0, format = 'png' } = {}) => {
    const readsBox = id === 'start' || id === 'nup' || id === 'ndown';
    const answer = P.fromJson(P.lesson.doCommand(id, readsBox ? P.boxText() : '', pixels, P.face()));
    const flags = answer.flags;
    const has = (flag) => (flags & flag) !== 0;
    if (has(C.N))
      P.showBoxN(answer.numberBox);
    if (has(C.DoStopRolling))
      P.stopRolling();
    if (has(C.AutoPlay))
      syncAutoPlay();
    // The snapshot the answer holds, unless the rolling circle stopped since.
    const state = has(C.DoStopRolling) ? P.state() : answer.state;
    LabelFont.px = state.labelSize;
    if (answer.error) {
      P.render(state);
      P.showReport(answer.error);
      return answer;
    }
    if (has(C.Started | C.Advanced | C.Step | C.Picture | C.Mapping))
      P.show(flags, state);
    else
      P.render(state);
    // What the lesson asks the page to do, in this order.
    const doings = [
      [C.DoStartRolling, P.startRolling],
      [C.DoPauseRolling, P.toggleRollingPause],
      [C.DoCopy, P.copyPicture],
      [C.DoCopyLink, P.copyLink],
      [C.DoSave, format === 'svg' ? P.saveSvg : P.savePng],
      [C.DoPrint, P.printPicture],
      [C.DoHandout, P.printHandout],
      [C.DoSavePlot, format === 'svg' ? P.savePlotSvg : P.savePlotPng],
      [C.DoPrintPlot, P.printPlot],
      [C.DoKeyList, P.showKeyList],
      [C.DoFullScreen, P.toggleFullscreen],
      [C.DoPictureMenu, P.openMenuAtDrawing],
    ];
    for (const [flag, doIt] of doings)
      if (has(flag))
        doIt();
    if (answer.announcement)
      P.announce(answer.announcement);
    return answer;
  };

  // ------------------------------------------------------------ auto-play
  // The lesson says whether it plays; the page keeps the clock.
  let autoPlayTimer = 0;
  function syncAutoPlay() {
    const playing = P.lesson.autoPlaying();
    if (playing && !autoPlayTimer) {
      autoPlayTimer = setInterval(() => {
        if (report.open)
          return; // a report is open: wait for it
        if (P.lesson.autoPlayTick()) {
          P.show(C.Advanced);
          P.announce(P.lesson.stepAnnouncement());
        }
        if (!P.lesson.autoPlaying())
          syncAutoPlay();
      }, AutoPlayIntervalMs);
    } else if (!playing && autoPlayTimer) {
      clearInterval(autoPlayTimer);
      autoPlayTimer = 0;
      P.render();
    }
  }

  // ------------------------------------------------------------ the rolling circle
  let rollingFrame = 0;
  P.now = () => performance.now() / 1000;

  function rollingTick() {
    rollingFrame = 0;
    if (!P.lesson.rolling())
      return;
    if (P.lesson.rollingFinished(P.now())) {
      P.stopRolling();
      return;
    }
    P.drawRollingFrame();
    if (!P.lesson.rollingPaused())
      rollingFrame = requestAnimationFrame(rollingTick);
  }

  P.startRolling = () => {
    if (!P.lesson.startRolling(P.now()))
      return;
    if (!rollingFrame)
      rollingFrame = requestAnimationFrame(rollingTick);
    overlay.dataset.rolling = 'true';
  };

  P.stopRolling = () => {
    P.lesson.stopRolling();
    if (rollingFrame) {
      cancelAnimationFrame(rollingFrame);
      rollingFrame = 0;
    }
    P.clearRollingLayer();
    delete overlay.dataset.rolling;
  };

  // Paused, the frame of that moment stays until Space again.
  P.toggleRollingPause = () => {
    P.lesson.toggleRollingPause(P.now());
    if (P.lesson.rollingPaused()) {
      if (rollingFrame) {
        cancelAnimationFrame(rollingFrame);
        rollingFrame = 0;
      }
      P.drawRollingFrame();
    } else if (!rollingFrame) {
      rollingFrame = requestAnimationFrame(rollingTick);
    }
  };
};
