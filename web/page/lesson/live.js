'use strict';
// n live and the lesson as a link. The slider gives the core's SetN (the
// same step drawn anew at that n once started, only the box before); the
// box and the slider show the n the answer names. The address's fragment
// is the core's link of the lesson: read once when the page opens, kept up
// to date as the lesson moves (replaced, never a new history entry). A
// fragment typed into the address bar later opens the lesson afresh as it
// says, as a reload would, without one.
LessonPage.live = (P) => {
  const { nBox, nSlider } = P.elements;

  P.showBoxN = (n) => {
    const text = String(n);
    if (nBox.value !== text)
      nBox.value = text;
    if (nSlider.value !== text)
      nSlider.value = text;
  };
  nSlider.min = String(P.constants.smallestN);
  nSlider.max = String(P.constants.largestN);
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
    P.run('setn', { pixels: n });
  };
  const sliderFrameTick = () => {
    sliderFrame = 0;
    sliderDrawn = false;
    if (sliderN) {
      runSliderN();
      sliderFrame = requestAnimationFrame(sliderFrameTick);
    }
  };
  nSlider.addEventListener('input', () => {
    sliderN = Number(nSlider.value);
    if (!sliderDrawn)
      runSliderN();
    if (!sliderFrame)
      sliderFrame = requestAnimationFrame(sliderFrameTick);
  });
  // The box holds no n the slider has (a text being typed, an n refused):
  // the slider shows the n drawn, once there is one.
  const sliderToDrawnN = () => {
    const state = P.state();
    if (state.step && Number(nSlider.value) !== state.n)
      nSlider.value = String(state.n);
  };
  const baseRun = P.run;
  P.run = (id, options) => {
    if (id !== 'setn' && sliderN)
      runSliderN();
    const answer = baseRun(id, options);
    if (answer.error)
      sliderToDrawnN(); // not the n refused
    return answer;
  };
  // The slider follows what is typed into the box, where it is an n it has (as on the desktop).
  nBox.addEventListener('input', () => {
    const typed = nBox.value.trim();
    const n = Number(typed);
    if (/^[+-]?\d+$/.test(typed) && n >= P.constants.smallestN && n <= P.constants.largestN)
      nSlider.value = String(n);
    else
      sliderToDrawnN();
  });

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
  function writeAddressNow() {
    if (addressFrame) {
      cancelAnimationFrame(addressFrame);
      addressFrame = 0;
    }
    if (location.hash !== addressKnown) {
      P.openAddressLink(true);
      return;
    }
    const wanted = fragmentOf(P.lesson.link());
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
  window.addEventListener('pagehide', writeWaitingAddress);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden')
      writeWaitingAddress();
  });

  // The link the address opens with: a note in the status line when it was
  // not understood, the lesson then as it opens. `fresh`: the lesson shown
  // is left for the one the link opens (auto-play and the rolling circle
  // stopped through their commands, the picture cleared).
  P.openAddressLink = (fresh = false) => {
    addressKnown = location.hash;
    const fragment = location.hash.replace(/^#/, '');
    if (!fragment && !fresh)
      return;
    if (fresh) {
      if (P.lesson.autoPlaying())
        P.run('stopautoplay');
      if (P.lesson.rolling())
        P.run('stoprolling');
      P.closeMenu();
      P.showBoxN(nBox.defaultValue);
    }
    let fragmentText = fragment;
    try {
      fragmentText = decodeURIComponent(fragment);
    } catch (error) {
      // Not percent-encoded text: the core reads it as it stands.
    }
    const answer = P.lesson.openLink(fragmentText, P.face(), fresh);
    const state = P.state();
    LabelFont.px = state.labelSize;
    if (state.step)
      P.showBoxN(state.n);
    if (fresh && P.cssWidth) {
      P.fitCanvases(); // sized anew: blank, the picture before gone
      P.show();
    } else if (state.step) {
      P.show();
    }
    // Long enough to be read while the page settles.
    const NoteMs = 15000;
    if (answer.note)
      P.say(answer.note, NoteMs);
    writeAddressNow();
  };

  // A fragment typed into the address bar (or a link to this page followed
  // from it): the lesson opens afresh as it says, the page staying.
  window.addEventListener('hashchange', () => {
    if (location.hash !== fragmentOf(P.lesson.link()))
      P.openAddressLink(true);
  });

  const baseRender = P.render;
  P.render = (state = P.state()) => {
    baseRender(state);
    if (state.step && Number(nSlider.value) !== state.n && document.activeElement !== nBox)
      nSlider.value = String(state.n);
    writeAddress();
  };

  P.copyLink = async () => {
    writeAddressNow();
    try {
      if (!navigator.clipboard || !navigator.clipboard.writeText)
        throw new DOMException('no clipboard', 'NoClipboard');
      await navigator.clipboard.writeText(location.href);
      P.say('リンクをコピーしました');
    } catch (error) {
      // Framed, the address bar shows the embedding page's address: the
      // link itself is shown, selected, to copy.
      if (LessonFailures.framed())
        P.showReport(LessonFailures.linkCopyForbidden, document.activeElement, { link: location.href });
      else
        P.say(`リンクをコピーできませんでした（このブラウザーではクリップボードに書き込めません）。アドレス欄からコピーしてください：${location.href}`);
    }
  };
};
