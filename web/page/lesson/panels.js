'use strict';
// 収束の様子 (G): the core's plot of the error against n, recorded for the
// page's canvas, over the picture where the core places it (its top right;
// across the top on a phone) with the lesson's n marked; saved (PNG, SVG)
// and printed on a sheet of its own, its names and title the core's. A
// right-click or a long press on it opens the picture's menu, which holds
// グラフを保存… and グラフを印刷….
// なぜ？ (W): the core's explanation of the step shown, beside the
// procedure. Both shown as the state says; their texts and drawings are
// the core's.
LessonPage.panels = (P) => {
  const { convergence, why } = P.elements;
  const lesson = document.getElementById('lesson');

  // The frame's width on each side, as the stylesheet draws it.
  const Frame = 1;
  let plotKey = '';
  // The plot's place over the drawing, as the core's rule says.
  function placeConvergence() {
    if (!P.cssWidth)
      P.fitCanvases();
    const place = P.core.convergencePlace(P.cssWidth, P.cssHeight);
    const style = convergence.style;
    style.left = `${place.left}px`;
    style.top = `${place.top}px`;
    style.width = `${place.width}px`;
    style.height = `${place.height}px`;
  }
  // The plot's own size, inside its frame.
  const plotSize = () => ({
    width: Math.max(1, convergence.clientWidth || Number.parseInt(convergence.style.width, 10) - 2 * Frame),
    height: Math.max(1, convergence.clientHeight || Number.parseInt(convergence.style.height, 10) - 2 * Frame),
  });
  P.drawConvergence = (state = P.state()) => {
    const { width, height } = plotSize();
    const key = `${width}x${height}@${P.ratio}:${state.n}:${state.labelSize}`;
    if (key === plotKey)
      return;
    const ctx = convergence.getContext('2d');
    if (!ctx)
      return;
    // Sized anew only when its size changes (a new size wipes and
    // reallocates the canvas); the plot's first operation clears it, as
    // the picture's clears the picture's canvas.
    const deviceWidth = Math.max(1, Math.round(width * P.ratio));
    const deviceHeight = Math.max(1, Math.round(height * P.ratio));
    if (convergence.width !== deviceWidth || convergence.height !== deviceHeight) {
      convergence.width = deviceWidth;
      convergence.height = deviceHeight;
    }
    const error = P.lesson.drawConvergence(width, height);
    replayOps(ctx, P.lesson.plotOps(), P.splitTexts(P.lesson.plotTexts()), P.ratio, P.labelMetrics().ascent, false);
    plotKey = key;
    if (error)
      P.showReport(error);
  };

  let whyText = null;
  function renderWhy(state) {
    const text = state.why ? P.lesson.why() : '';
    if (text === whyText)
      return;
    whyText = text;
    why.replaceChildren();
    for (const line of P.splitTexts(text)) {
      const paragraph = document.createElement('p');
      paragraph.textContent = line;
      why.appendChild(paragraph);
    }
  }

  const baseRender = P.render;
  P.render = (state = P.state()) => {
    baseRender(state);
    const whyShown = Boolean(state.why);
    if (why.hidden === whyShown) {
      why.hidden = !whyShown;
      lesson.classList.toggle('why-shown', whyShown);
    }
    renderWhy(state);
    if (!state.convergence) {
      if (!convergence.hidden)
        convergence.hidden = true; // a write even of the same value costs a style check
      plotKey = '';
      return;
    }
    convergence.hidden = false;
    placeConvergence();
    P.drawConvergence(state);
  };

  // ------------------------------------------------------------ its menu
  convergence.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    P.openMenu(event.clientX, event.clientY, event.pointerType === 'touch' || event.pointerType === 'pen');
  });
  const LongPressMs = 550;
  let press = null;
  convergence.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch' && event.pointerType !== 'pen')
      return;
    const x = event.clientX;
    const y = event.clientY;
    press = { id: event.pointerId, x, y, timer: setTimeout(() => { press = null; P.openMenu(x, y, true); }, LongPressMs) };
  });
  convergence.addEventListener('pointermove', (event) => {
    if (press && event.pointerId === press.id && Math.hypot(event.clientX - press.x, event.clientY - press.y) > 10) {
      clearTimeout(press.timer);
      press = null;
    }
  });
  for (const type of ['pointerup', 'pointercancel']) {
    convergence.addEventListener(type, (event) => {
      if (press && event.pointerId === press.id) {
        clearTimeout(press.timer);
        press = null;
      }
    });
  }

  // ------------------------------------------------------------ saved and printed
  // The plot as shown, drawn afresh first (a change not yet shown).
  function plotCanvas() {
    P.drawConvergence();
    return convergence;
  }
  P.savePlotPng = () => P.saveBlob(`${P.state().plotBaseName}.png`, () => P.canvasBlob(plotCanvas()));
  // The plot as an SVG document of this size: { svg } or { error }.
  P.plotSvg = (size = plotSize()) => {
    const error = P.lesson.drawConvergenceSvg(size.width, size.height, LabelFont.px, P.labelMetrics().ascent, LabelFont.family);
    return error ? { error } : { svg: P.lesson.svgDocument() };
  };
  P.savePlotSvg = () => {
    const { svg, error } = P.plotSvg();
    if (error) {
      P.showReport(error, document.activeElement);
      return;
    }
    P.download(new Blob([svg], { type: 'image/svg+xml' }), `${P.state().plotBaseName}.svg`);
  };
};
