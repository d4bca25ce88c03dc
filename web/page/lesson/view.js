'use strict';
// The view: the drawing's canvases, the label font's measures, and render,
// which shows one snapshot of the lesson's state (the module's `state`):
// the picture, the 次 button, the procedure's current step, the
// description. Nothing here decides a rule of the lesson.
const LessonPage = {};

LessonPage.view = (P) => {
  const { picture, overlay, drawing, nextButton, description } = P.elements;
  // The label font's measures at each label size, taken when labels of
  // that size are first drawn: the page starts without waiting for that font.
  const measurers = new Map();
  const metrics = new Map();
  function labelMeasurer(px) {
    if (!measurers.has(px)) {
      const measurer = document.createElement('canvas').getContext('2d');
      // Without a canvas (reported when drawing), the SVG and the print
      // still get labels of about the right width.
      if (!measurer)
        return { measureText: (text) => ({ width: text.length * px * 0.6 }) };
      measurer.font = `${px}px ${LabelFont.family}`;
      measurers.set(px, measurer);
    }
    return measurers.get(px);
  }
  P.labelMetrics = (px = LabelFont.px) => {
    if (!metrics.has(px)) {
      const sample = labelMeasurer(px).measureText('x0P');
      const ascent = sample.fontBoundingBoxAscent ?? px * 0.88;
      metrics.set(px, { ascent: Math.ceil(ascent), height: Math.ceil(ascent + (sample.fontBoundingBoxDescent ?? px * 0.12)) });
    }
    return metrics.get(px);
  };
  // The module measures label cells through these, only when it draws.
  lessonLabels.width = (text, px) => Math.ceil(labelMeasurer(px || LabelFont.px).measureText(text).width);
  lessonLabels.height = (px) => P.labelMetrics(px || LabelFont.px).height;

  P.cssWidth = 0;
  P.cssHeight = 0;
  P.ratio = 1;
  // The picture shown, as the module recorded it for the canvas. The
  // operations are a view into the module's memory, asked for afresh each time.
  const blank = { ops: new Int32Array([LessonOps.Clear]), texts: [] };
  P.splitTexts = (all) => (all ? all.split('\n') : []);
  P.shown = () => (P.lesson.step() ? { ops: P.lesson.ops(), texts: P.splitTexts(P.lesson.texts()) } : blank);

  // Whether the picture's canvas shows the whole picture last drawn (not
  // so when sized anew, given back blank by the browser, or when drawing
  // failed): a step that only draws over it is then drawn alone. And the
  // device pixels the last rolling frame drew on its layer (null: the layer
  // is blank), all that the next frame clears.
  let pictureWhole = false;
  let frameBox = null;
  // A canvas whose pixels the browser dropped (to free memory) comes back
  // blank: the picture is drawn afresh, the layer is taken as blank.
  picture.addEventListener('contextrestored', () => {
    pictureWhole = false;
    P.drawPicture();
  });
  overlay.addEventListener('contextrestored', () => { frameBox = null; });

  P.fitCanvases = () => {
    pictureWhole = false;
    frameBox = null;
    const box = drawing.getBoundingClientRect();
    P.cssWidth = Math.max(1, Math.floor(box.width));
    P.cssHeight = Math.max(1, Math.floor(box.height));
    P.lesson.fitLabelsToDrawing(P.cssWidth, P.cssHeight);
    P.ratio = window.devicePixelRatio || 1;
    for (const canvas of [picture, overlay]) {
      canvas.style.width = `${P.cssWidth}px`;
      canvas.style.height = `${P.cssHeight}px`;
      canvas.width = Math.max(1, Math.round(P.cssWidth * P.ratio));
      canvas.height = Math.max(1, Math.round(P.cssHeight * P.ratio));
    }
  };

  // Draws the picture at the step shown anew; false when drawing failed (reported).
  P.drawPicture = () => {
    // Nothing drawn yet: the drawing's white background shows through the
    // canvas, clear since it was last sized (the lesson never goes back to
    // no step), so the page starts without making the canvas's pixels.
    if (!P.lesson.step())
      return true;
    if (!P.cssWidth)
      P.fitCanvases(); // a command before the page's first layout
    const ctx = picture.getContext('2d');
    if (!ctx) {
      // A browser without a canvas (locked down, or out of memory): said
      // once, the lesson going on in its list and description.
      if (!P.noCanvasReported)
        P.showReport(LessonFailures.noCanvas);
      P.noCanvasReported = true;
      return false;
    }
    pictureWhole = false;
    const error = P.lesson.drawPicture(P.cssWidth, P.cssHeight);
    const { ops, texts } = P.shown();
    replayOps(ctx, ops, texts, P.ratio, P.labelMetrics().ascent, false);
    if (error) {
      P.showReport(error);
      return false;
    }
    pictureWhole = true;
    return true;
  };

  // Draws only what the step shown adds over the picture of the step
  // before, which the canvas shows whole; false when drawing failed
  // (reported: the next change draws the picture afresh).
  const drawLatestStep = () => {
    const ctx = picture.getContext('2d');
    if (!ctx)
      return P.drawPicture(); // the canvas gone since: said so there
    pictureWhole = false;
    const error = P.lesson.drawLatestStep(P.cssWidth, P.cssHeight);
    replayOps(ctx, P.lesson.stepOps(), P.splitTexts(P.lesson.stepTexts()), P.ratio, P.labelMetrics().ascent, false);
    if (error) {
      P.showReport(error);
      return false;
    }
    pictureWhole = true;
    return true;
  };

  P.drawRollingFrame = () => {
    const ctx = overlay.getContext('2d');
    if (!ctx) {
      P.stopRolling();
      P.showReport(LessonFailures.noCanvas);
      return;
    }
    P.clearRollingLayer(ctx);
    const error = P.lesson.drawRollingFrame(P.lesson.rollingAngle(P.now()));
    if (error) {
      P.stopRolling();
      P.showReport(error);
      return;
    }
    const ops = P.lesson.frameOps();
    frameBox = [0, 0, overlay.width, overlay.height]; // should the replay fail half way
    replayOps(ctx, ops, P.splitTexts(P.lesson.frameTexts()), P.ratio, P.labelMetrics().ascent, true);
    frameBox = opsBounds(ops, P.ratio);
  };

  // The rolling circle's layer blank again: only what the last frame drew
  // is cleared (nothing, as on every 開始, when no frame is on it).
  P.clearRollingLayer = (ctx = frameBox && overlay.getContext('2d')) => {
    if (ctx && frameBox) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.clearRect(...frameBox);
    }
    frameBox = null;
  };

  // What the page shows besides the drawing, from one snapshot. Only what
  // differs from the snapshot shown last is written, and nothing is read
  // back from the page: after a step is drawn, each read or write of the
  // page's elements costs about as much as the lesson's own work.
  const shown = { nextDisabled: null, step: null, description: null, labelSize: null };
  P.render = (state = P.state()) => {
    LabelFont.px = state.labelSize;
    const nextDisabled = !state.enabled.next;
    if (nextDisabled !== shown.nextDisabled) {
      // 次 pressed to the last step: the focus goes to the drawing, where
      // the keys go on working, instead of being lost with the disabled
      // button.
      const nextHadFocus = document.activeElement === nextButton;
      nextButton.disabled = nextDisabled;
      shown.nextDisabled = nextDisabled;
      if (nextHadFocus && nextDisabled)
        picture.focus();
    }
    if (state.step !== shown.step) {
      P.items.forEach((item, i) => {
        if (i + 1 === state.step)
          item.setAttribute('aria-current', 'step');
        else if (i + 1 === shown.step || shown.step === null)
          item.removeAttribute('aria-current');
      });
      document.documentElement.dataset.step = String(state.step);
      shown.step = state.step;
    }
    if (state.description !== shown.description) {
      // The description's words changed in place: a text node put in
      // instead would be laid out anew.
      const words = description.firstChild;
      if (words && words.nodeType === Node.TEXT_NODE && words === description.lastChild)
        words.data = state.description;
      else
        description.textContent = state.description;
      shown.description = state.description;
    }
    if (state.labelSize !== shown.labelSize) {
      document.documentElement.dataset.labelSize = String(state.labelSize);
      shown.labelSize = state.labelSize;
    }
    P.renderMenu(state);
  };

  // What changed shown, by the lesson's answer (its TChange flags; none:
  // everything anew) and the state after it, when known. The step the
  // lesson advanced to is drawn over the picture before when the lesson
  // says nothing else changed and no true cycloid lies over the steps.
  const AnewFlags = ['Started', 'Picture', 'Mapping', 'Overlay', 'Labels']
    .reduce((all, name) => all | P.constants.changes[name], 0);
  P.show = (flags = 0, state = null) => {
    const advancedOnly = pictureWhole && (flags & P.constants.changes.Advanced) !== 0 && (flags & AnewFlags) === 0;
    if (advancedOnly && !(state = state || P.state()).trueCycloid) {
      drawLatestStep();
      P.render(state);
    } else {
      // The command's snapshot, when given, still holds: drawing changes
      // nothing the page shows from it.
      P.drawPicture();
      P.render(state ?? undefined);
    }
    if (P.lesson.rolling())
      P.drawRollingFrame();
  };

  P.relayout = () => {
    // Hidden (printing lays the lesson out as nothing): the picture stays
    // as it was shown, for the print and the exports.
    const box = drawing.getBoundingClientRect();
    if (box.width < 1 || box.height < 1)
      return;
    P.fitCanvases();
    P.show();
  };
};
