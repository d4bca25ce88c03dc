'use strict';
// n live and the lesson as a link. The slider gives the core's SetN (the
// same step drawn anew at that n once started, only the box before); the
// box and the slider show the n the answer names. The address's fragment
// is the core's link of the lesson: read once when the page opens, kept up
// to date as the lesson moves (replaced, never a new history entry).
LessonPage.live = (P) => {
  const { nBox, nSlider } = P.elements;

  P.showBoxN = (n) => {
    nBox.value = String(n);
    nSlider.value = String(n);
  };
  nSlider.min = String(P.constants.smallestN);
  nSlider.max = String(P.constants.largestN);
  nSlider.addEventListener('input', () => P.run('setn', { pixels: Number(nSlider.value) }));
  // The slider follows what is typed into the box, where it is an n it has (as on the desktop).
  nBox.addEventListener('input', () => {
    const typed = nBox.value.trim();
    const n = Number(typed);
    if (/^[+-]?\d+$/.test(typed) && n >= P.constants.smallestN && n <= P.constants.largestN)
      nSlider.value = String(n);
  });

  // ------------------------------------------------------------ the link
  const fragmentOf = (link) => (link ? `#${link}` : '');
  function writeAddress() {
    const wanted = fragmentOf(P.lesson.link());
    if (location.hash === wanted || (!wanted && !location.hash))
      return;
    try {
      history.replaceState(history.state, '', `${location.pathname}${location.search}${wanted}`);
    } catch (error) {
      // An address the page may not rewrite (some frames): the lesson goes on.
    }
  }

  // The link the address opens with: a note in the status line when it was
  // not understood, the lesson then as it opens.
  P.openAddressLink = () => {
    const fragment = location.hash.replace(/^#/, '');
    if (!fragment)
      return;
    let fragmentText = fragment;
    try {
      fragmentText = decodeURIComponent(fragment);
    } catch (error) {
      // Not percent-encoded text: the core reads it as it stands.
    }
    const answer = P.lesson.openLink(fragmentText, P.face());
    if (answer.thinned)
      P.thinningChosen = true;
    const state = P.state();
    LabelFont.px = state.labelSize;
    if (state.step) {
      P.showBoxN(state.n);
      P.show();
    }
    // Long enough to be read while the page settles.
    const NoteMs = 15000;
    if (answer.note)
      P.say(answer.note, NoteMs);
    writeAddress();
  };

  // A fragment typed into the address bar (or a link to this page followed
  // from it): the page opens afresh as it says.
  window.addEventListener('hashchange', () => {
    if (location.hash !== fragmentOf(P.lesson.link()))
      location.reload();
  });

  const baseRender = P.render;
  P.render = (state = P.state()) => {
    baseRender(state);
    if (state.step && Number(nSlider.value) !== state.n && document.activeElement !== nBox)
      nSlider.value = String(state.n);
    writeAddress();
  };

  P.copyLink = async () => {
    writeAddress();
    try {
      if (!navigator.clipboard || !navigator.clipboard.writeText)
        throw new DOMException('no clipboard', 'NoClipboard');
      await navigator.clipboard.writeText(location.href);
      P.say('リンクをコピーしました');
    } catch (error) {
      P.say(`リンクをコピーできませんでした（このブラウザーではクリップボードに書き込めません）。アドレス欄からコピーしてください：${location.href}`);
    }
  };
};
