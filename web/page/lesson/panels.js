'use strict';
// 収束の様子 (G): the core's plot of the error against n, recorded for the
// page's canvas, over the picture's top right with the lesson's n marked.
// なぜ？ (W): the core's explanation of the step shown, beside the
// procedure. Both shown as the state says; their texts and drawings are
// the core's.
LessonPage.panels = (P) => {
  const { convergence, why } = P.elements;
  const lesson = document.getElementById('lesson');

  let plotKey = '';
  P.drawConvergence = (state = P.state()) => {
    const box = convergence.getBoundingClientRect();
    const width = Math.max(1, Math.floor(box.width));
    const height = Math.max(1, Math.floor(box.height));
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
      convergence.hidden = true;
      plotKey = '';
      return;
    }
    convergence.hidden = false;
    P.drawConvergence(state);
  };
};
