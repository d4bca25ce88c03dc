'use strict';
// The page of the lesson: elements, events, and the core's drawings replayed
// onto the canvas. Every rule of the lesson (what Start accepts, which step
// comes next, what is drawn where) is asked of the module.

// The build's folder, served over http(s), holds the lesson as an app to
// install that works offline: its index.html is this page with the
// manifest linked, and the service worker that keeps it lies beside it.
// The page on its own (from disk, or served alone) asks for nothing.
(function installable() {
  if (location.protocol !== 'http:' && location.protocol !== 'https:')
    return;
  if (!document.querySelector('link[rel="manifest"]') || !('serviceWorker' in navigator))
    return; // not the app's page, not a secure origin, or a browser without
  window.addEventListener('load', () => {
    // Without the worker the lesson works all the same, only not offline.
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn(`オフライン用の保存ができませんでした: ${error && error.message ? error.message : error}`);
    });
  });
})();
(async function main() {
  const $ = (id) => document.getElementById(id);
  const nBox = $('n');
  const startButton = $('start');
  const nextButton = $('next');
  const controls = $('controls');
  const drawing = $('drawing');
  const picture = $('picture');
  const overlay = $('overlay');
  const description = $('picture-description');
  const procedure = $('procedure');
  const menu = $('menu');
  const report = $('report');
  const status = $('status');

  const AutoPlayIntervalMs = 1500;
  // Narrower than this (a phone's drawing), the labels are thinned out
  // until the user says otherwise; every wider drawing shows them all.
  const ThinLabelsBelowPx = 600;
  // A phone held sideways: a drawing this short fits the construction so
  // small that its labels crowd just as on a narrow one.
  const ThinLabelsBelowHeightPx = 300;
  // The sheet printed is landscape: the picture printed is drawn for a
  // sheet of about this shape, whatever the shape of the screen.
  const PrintWidth = 1400;
  const PrintHeight = 900;
  const LongPressMs = 550;
  const SwipeMinPx = 50;

  // The module, started in the page's head, measures label cells with the
  // label font through these, only when it draws.
  lessonLabels.width = (text) => Math.ceil(labelMeasurer().measureText(text).width);
  lessonLabels.height = () => labelMetrics().height;

  // The label font's metrics, taken when the first label is drawn: the
  // page starts without waiting for that font.
  let measurer = null;
  let metrics = null;
  function labelMeasurer() {
    if (!measurer) {
      measurer = document.createElement('canvas').getContext('2d');
      // Without a canvas (reported when drawing), the SVG and the print
      // still get labels of about the right width.
      if (!measurer)
        return { measureText: (text) => ({ width: text.length * LabelFont.px * 0.6 }) };
      measurer.font = LabelFont.css(1);
    }
    return measurer;
  }
  function labelMetrics() {
    if (!metrics) {
      const sample = labelMeasurer().measureText('x0P');
      const ascent = sample.fontBoundingBoxAscent ?? LabelFont.px * 0.88;
      metrics = { ascent: Math.ceil(ascent), height: Math.ceil(ascent + (sample.fontBoundingBoxDescent ?? LabelFont.px * 0.12)) };
    }
    return metrics;
  }

  const core = await lessonCoreReady;
  const lesson = new core.Lesson();

  // ------------------------------------------------------------ the procedure
  // The build puts the core's step texts in; the same texts here otherwise.
  const items = Array.from(procedure.children);
  if (items.length !== 5) {
    procedure.replaceChildren();
    items.length = 0;
    for (let k = 1; k <= 5; ++k) {
      const item = document.createElement('li');
      item.textContent = core.stepText(k);
      procedure.appendChild(item);
      items.push(item);
    }
  }

  // ------------------------------------------------------------ drawing
  let cssWidth = 0;
  let cssHeight = 0;
  let ratio = 1;
  // The picture shown, as the module recorded it for the canvas. The
  // operations are a view into the module's memory, asked for afresh each
  // time.
  const blank = { ops: new Int32Array([LessonOps.Clear]), texts: [] };
  const splitTexts = (all) => (all ? all.split('\n') : []);
  const shown = () => (lesson.step() ? { ops: lesson.ops(), texts: splitTexts(lesson.texts()) } : blank);

  // Whether the user chose thinned labels or all of them (L, the menu);
  // until then the drawing's width decides.
  let thinningChosen = false;

  function fitCanvases() {
    const box = drawing.getBoundingClientRect();
    cssWidth = Math.max(1, Math.floor(box.width));
    cssHeight = Math.max(1, Math.floor(box.height));
    if (!thinningChosen)
      lesson.setLabelsThinned(cssWidth < ThinLabelsBelowPx || cssHeight < ThinLabelsBelowHeightPx);
    ratio = window.devicePixelRatio || 1;
    for (const canvas of [picture, overlay]) {
      canvas.style.width = `${cssWidth}px`;
      canvas.style.height = `${cssHeight}px`;
      canvas.width = Math.max(1, Math.round(cssWidth * ratio));
      canvas.height = Math.max(1, Math.round(cssHeight * ratio));
    }
  }

  // Draws the picture at the step shown anew; false when drawing failed
  // (reported).
  function drawPicture() {
    // Nothing drawn yet: the drawing's white background shows through the
    // canvas, clear since it was last sized (the lesson never goes back to
    // no step), so the page starts without making the canvas's pixels.
    if (!lesson.step())
      return true;
    if (!cssWidth)
      fitCanvases(); // a command before the page's first layout
    const ctx = picture.getContext('2d');
    if (!ctx) {
      // A browser without a canvas (locked down, or out of memory): said
      // once, the lesson going on in its list and description.
      if (!drawPicture.noCanvasReported)
        showReport(LessonFailures.noCanvas);
      drawPicture.noCanvasReported = true;
      return false;
    }
    const error = lesson.drawPicture(cssWidth, cssHeight);
    const { ops, texts } = shown();
    replayOps(ctx, ops, texts, ratio, labelMetrics().ascent, false);
    if (error) {
      showReport(error);
      return false;
    }
    return true;
  }

  // What the page shows besides the drawing follows the lesson.
  function updateState() {
    const step = lesson.step();
    // 次 pressed to the last step: the focus goes to the drawing, where the
    // keys go on working, instead of being lost with the disabled button.
    const nextHadFocus = document.activeElement === nextButton;
    nextButton.disabled = !lesson.canAdvance();
    if (nextHadFocus && nextButton.disabled)
      picture.focus();
    items.forEach((item, i) => {
      if (i + 1 === step)
        item.setAttribute('aria-current', 'step');
      else
        item.removeAttribute('aria-current');
    });
    description.textContent = lesson.description();
    document.documentElement.dataset.step = String(step);
  }

  function show() {
    drawPicture();
    updateState();
    if (lesson.rolling())
      drawRollingFrame();
  }

  // ------------------------------------------------------------ commands
  let autoPlayTimer = 0;

  function stopAutoPlay() {
    lesson.stopAutoPlay();
    if (autoPlayTimer) {
      clearInterval(autoPlayTimer);
      autoPlayTimer = 0;
    }
  }

  function startAutoPlay() {
    if (!lesson.startAutoPlay())
      return;
    autoPlayTimer = setInterval(() => {
      if (report.open)
        return; // a report is open: wait for it
      if (lesson.autoPlayTick())
        show();
      if (!lesson.autoPlaying())
        stopAutoPlay();
    }, AutoPlayIntervalMs);
  }

  // The box takes no more than its maxlength from the keyboard or a paste;
  // a longer value put in otherwise is cut alike, not handed on whole.
  function boxText() {
    if (nBox.maxLength > 0 && nBox.value.length > nBox.maxLength)
      nBox.value = nBox.value.slice(0, nBox.maxLength);
    return nBox.value;
  }

  function start() {
    stopAutoPlay();
    stopRolling();
    const error = lesson.start(boxText());
    if (error) {
      showReport(error);
      return;
    }
    show();
  }

  // PageDown and a swipe: 開始 before any Start, 次 afterwards.
  function forward() {
    const before = lesson.step();
    const error = lesson.forward(boxText());
    if (error)
      showReport(error);
    else if (lesson.step() !== before || before === 0)
      show();
  }

  // The lesson says whether a command changed the picture.
  const commands = {
    next: () => lesson.next() && show(),
    back: () => lesson.back() && show(),
    first: () => lesson.first() && show(),
    last: () => lesson.last() && show(),
    autoplay: () => (lesson.autoPlaying() ? stopAutoPlay() : startAutoPlay()),
    wholeview: () => { lesson.setWholeView(!lesson.wholeView()); if (lesson.step()) show(); },
    cycloid: () => { lesson.setTrueCycloidShown(!lesson.trueCycloidShown()); if (lesson.step()) show(); },
    thin: () => {
      thinningChosen = true;
      lesson.setLabelsThinned(!lesson.labelsThinned());
      say(lesson.labelsThinned() ? 'ラベルを間引いて表示します' : 'ラベルをすべて表示します');
      if (lesson.step())
        show();
    },
    fullscreen: () => toggleFullscreen(),
    roll: () => startRolling(),
    copy: () => copyPicture(),
    png: () => savePng(),
    svg: () => saveSvg(),
    print: () => printPicture(),
  };

  // ------------------------------------------------------------ the rolling circle
  let rollingFrame = 0;
  const now = () => performance.now() / 1000;

  function drawRollingFrame() {
    const ctx = overlay.getContext('2d');
    if (!ctx) {
      stopRolling();
      showReport(LessonFailures.noCanvas);
      return;
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, overlay.width, overlay.height);
    const error = lesson.drawRollingFrame(lesson.rollingAngle(now()));
    if (error) {
      stopRolling();
      showReport(error);
      return;
    }
    replayOps(ctx, lesson.frameOps(), splitTexts(lesson.frameTexts()), ratio, labelMetrics().ascent, true);
  }

  function rollingTick() {
    rollingFrame = 0;
    if (!lesson.rolling())
      return;
    if (lesson.rollingFinished(now())) {
      stopRolling();
      return;
    }
    drawRollingFrame();
    if (!lesson.rollingPaused())
      rollingFrame = requestAnimationFrame(rollingTick);
  }

  function startRolling() {
    if (!lesson.startRolling(now()))
      return;
    if (!rollingFrame)
      rollingFrame = requestAnimationFrame(rollingTick);
    overlay.dataset.rolling = 'true';
  }

  function stopRolling() {
    lesson.stopRolling();
    if (rollingFrame) {
      cancelAnimationFrame(rollingFrame);
      rollingFrame = 0;
    }
    const ctx = overlay.getContext('2d');
    if (ctx) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.clearRect(0, 0, overlay.width, overlay.height);
    }
    delete overlay.dataset.rolling;
  }

  // Paused, the frame of that moment stays until Space again.
  function toggleRollingPause() {
    lesson.toggleRollingPause(now());
    if (lesson.rollingPaused()) {
      if (rollingFrame) {
        cancelAnimationFrame(rollingFrame);
        rollingFrame = 0;
      }
      drawRollingFrame();
    } else if (!rollingFrame) {
      rollingFrame = requestAnimationFrame(rollingTick);
    }
  }

  // ------------------------------------------------------------ the report
  let focusAfterReport = null;

  // Afterwards the focus goes back to the box for n, or to where the user
  // was for a report on something else (a copy, a save, full screen).
  function showReport(text, returnTo = nBox) {
    $('report-text').textContent = text;
    focusAfterReport = returnTo && returnTo !== document.body && document.contains(returnTo) ? returnTo : nBox;
    if (!report.open)
      report.showModal();
    $('report-ok').focus();
  }

  // OK closes the report itself: its form's own closing is a submission,
  // which a sandboxed frame may block.
  $('report-ok').addEventListener('click', (event) => {
    event.preventDefault();
    report.close('ok');
  });

  report.addEventListener('close', () => {
    if (focusAfterReport) {
      focusAfterReport.focus();
      focusAfterReport = null;
    }
  });

  function say(text) {
    status.textContent = text;
    clearTimeout(say.timer);
    say.timer = setTimeout(() => { status.textContent = ''; }, 4000);
  }

  // ------------------------------------------------------------ full screen
  const fullscreenElement = () => document.fullscreenElement ?? document.webkitFullscreenElement ?? null;

  // The whole page (the menu and reports with it) fills the screen; the
  // drawing follows its new size. Where the browser will not, the user is
  // told.
  async function toggleFullscreen() {
    const root = document.documentElement;
    try {
      if (fullscreenElement()) {
        await (document.exitFullscreen ?? document.webkitExitFullscreen).call(document);
        return;
      }
      const request = root.requestFullscreen ?? root.webkitRequestFullscreen;
      if (!request || document.fullscreenEnabled === false || document.webkitFullscreenEnabled === false)
        throw new Error('unsupported');
      await request.call(root, { navigationUI: 'hide' });
    } catch (error) {
      if (!fullscreenElement())
        showReport('全画面表示にできませんでした: このブラウザー（またはこのページの埋め込み先）では全画面表示が許可されていません。' +
                   'ブラウザーのメニューの全画面表示を使ってください', document.activeElement);
    }
  }

  for (const event of ['fullscreenchange', 'webkitfullscreenchange']) {
    document.addEventListener(event, () => {
      document.documentElement.dataset.fullscreen = String(Boolean(fullscreenElement()));
      relayout();
    });
  }

  // ------------------------------------------------------------ export
  function baseName() {
    return `cycloid-n${lesson.n()}-step${lesson.step()}`;
  }

  // The file handed to the browser to save. A sandboxed frame without
  // downloads allowed drops it without a word: where the page can tell,
  // the user is told instead; where it cannot, told what to look for.
  function download(blob, name) {
    if (LessonFailures.forbidsDownloads()) {
      showReport(LessonFailures.saveFailed(name, LessonFailures.downloadsForbidden), document.activeElement);
      return;
    }
    let url;
    try {
      url = URL.createObjectURL(blob);
    } catch (error) {
      showReport(LessonFailures.saveFailed(name, LessonFailures.noFile), document.activeElement);
      return;
    }
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    if (LessonFailures.frameUnknown())
      say(LessonFailures.downloadStarted(name));
  }

  function pictureBlob() {
    return new Promise((resolve, reject) => {
      picture.toBlob((blob) => (blob ? resolve(blob) : reject(new Error(LessonFailures.noImage))), 'image/png');
    });
  }

  // The picture shown as an SVG document of a drawing of this size, written
  // by the module: { svg } or { error } with the report's text.
  function svgDocument(width = cssWidth, height = cssHeight) {
    const error = lesson.drawSvg(width, height, LabelFont.px, labelMetrics().ascent, LabelFont.family);
    return error ? { error } : { svg: lesson.svgDocument() };
  }

  async function savePng() {
    if (!lesson.step())
      return;
    if (LessonFailures.forbidsDownloads()) {
      showReport(LessonFailures.saveFailed(`${baseName()}.png`, LessonFailures.downloadsForbidden), document.activeElement);
      return;
    }
    try {
      download(await pictureBlob(), `${baseName()}.png`);
    } catch (error) {
      const reason = error.message === LessonFailures.noImage ? error.message : LessonFailures.refused(error);
      showReport(LessonFailures.saveFailed(`${baseName()}.png`, reason), document.activeElement);
    }
  }

  function saveSvg() {
    if (!lesson.step())
      return;
    const { svg, error } = svgDocument();
    if (error) {
      showReport(error, document.activeElement);
      return;
    }
    download(new Blob([svg], { type: 'image/svg+xml' }), `${baseName()}.svg`);
  }

  async function copyPicture() {
    if (!lesson.step())
      return;
    let image = null;
    try {
      if (!navigator.clipboard || typeof ClipboardItem === 'undefined')
        throw new DOMException('no clipboard for images', 'NoClipboard');
      image = pictureBlob();
      image.catch(() => {});
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': image })]);
      say('画像をコピーしました');
    } catch (error) {
      const imageFailed = image ? await image.then(() => false, () => true) : false;
      showReport(LessonFailures.copyFailed(error, imageFailed), document.activeElement);
    }
  }

  function preparePrint() {
    if (!lesson.step())
      return;
    $('print-title').textContent = `サイクロイド（によく似た曲線）を描く方法の説明　ｎ＝${lesson.n()}，手順 (${lesson.step()})`;
    // Drawn for the sheet (the screen's picture, should that fail).
    let printed = svgDocument(PrintWidth, PrintHeight);
    if (printed.error)
      printed = svgDocument();
    if (printed.error)
      return;
    // 印刷… prepares the sheet and the print dialog tells the page again:
    // the picture already loaded is kept, not loaded anew.
    const source = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(printed.svg)}`;
    const image = $('print-picture');
    if (image.getAttribute('src') !== source)
      image.src = source;
  }

  // The printed picture is an image loaded from its data: the print dialog
  // waits until it can be shown, or the sheet would come out blank.
  // A sandboxed frame without the print dialog allowed ignores the call
  // without a word: where the page can tell, the user is told at once;
  // framed where it cannot, told when no print began.
  let printBegan = false;
  const NoPrintWithinMs = 1500;
  async function printPicture() {
    if (!lesson.step())
      return;
    const returnTo = document.activeElement;
    if (LessonFailures.forbidsPrinting()) {
      showReport(LessonFailures.printForbidden, returnTo);
      return;
    }
    preparePrint();
    try {
      await $('print-picture').decode();
    } catch (error) {
      // Printed all the same: the browser may yet show it.
    }
    printBegan = false;
    window.print();
    if (LessonFailures.frameUnknown()) {
      setTimeout(() => {
        if (!printBegan)
          showReport(LessonFailures.printForbidden, returnTo);
      }, NoPrintWithinMs);
    }
  }
  window.addEventListener('beforeprint', () => {
    printBegan = true;
    preparePrint();
  });

  // ------------------------------------------------------------ the menu
  const menuItems = Array.from(menu.querySelectorAll('button'));
  let menuReturnFocus = null;
  // A long press opens the menu under the finger: the lift of that press
  // must not choose the entry it ends on. An entry of a menu a long press
  // opened is chosen by a press that begins in it, or from the keyboard.
  let menuAwaitsPress = false;
  menu.addEventListener('pointerdown', () => { menuAwaitsPress = false; });

  function updateMenu() {
    const step = lesson.step();
    const enabled = {
      copy: step >= 1, png: step >= 1, svg: step >= 1, print: step >= 1,
      next: lesson.canAdvance(), back: step > 1, first: step > 1, last: step >= 1 && step < 5,
      autoplay: lesson.autoPlaying() || lesson.canAdvance(), wholeview: true, cycloid: true, roll: step >= 1,
      thin: true, fullscreen: true,
    };
    const checked = { autoplay: lesson.autoPlaying(), wholeview: lesson.wholeView(), cycloid: lesson.trueCycloidShown(),
                      thin: lesson.labelsThinned(), fullscreen: Boolean(fullscreenElement()) };
    for (const item of menuItems) {
      const command = item.dataset.command;
      item.setAttribute('aria-disabled', String(!enabled[command]));
      if (command in checked)
        item.setAttribute('aria-checked', String(checked[command]));
    }
  }

  function openMenu(x, y, byLongPress = false) {
    if (!menu.hidden)
      return;
    updateMenu();
    menuReturnFocus = document.activeElement;
    menuAwaitsPress = byLongPress;
    menu.hidden = false;
    const width = menu.offsetWidth;
    const height = menu.offsetHeight;
    menu.style.left = `${Math.max(0, Math.min(x, window.innerWidth - width))}px`;
    menu.style.top = `${Math.max(0, Math.min(y, window.innerHeight - height))}px`;
    (menuItems.find((item) => item.getAttribute('aria-disabled') !== 'true') ?? menuItems[0]).focus();
  }

  function closeMenu() {
    if (menu.hidden)
      return;
    menu.hidden = true;
    if (menuReturnFocus && document.contains(menuReturnFocus))
      menuReturnFocus.focus();
    menuReturnFocus = null;
  }

  menu.addEventListener('click', (event) => {
    const item = event.target.closest('button');
    if (!item || item.getAttribute('aria-disabled') === 'true' || (event.detail > 0 && menuAwaitsPress))
      return;
    const command = item.dataset.command;
    closeMenu();
    if (command !== 'autoplay')
      stopAutoPlay();
    if (command !== 'roll')
      stopRolling();
    commands[command]();
  });

  menu.addEventListener('keydown', (event) => {
    const index = menuItems.indexOf(document.activeElement);
    const move = (delta) => {
      const count = menuItems.length;
      menuItems[(index + delta + count) % count].focus();
    };
    switch (event.key) {
    case 'ArrowDown': move(1); break;
    case 'ArrowUp': move(-1); break;
    case 'Home': menuItems[0].focus(); break;
    case 'End': menuItems[menuItems.length - 1].focus(); break;
    case 'Escape': case 'Tab': closeMenu(); break;
    default: return;
    }
    event.preventDefault();
    event.stopPropagation();
  });

  // From the keyboard (the menu key, Shift+F10): at the drawing's top-left.
  function openMenuAtDrawing() {
    const box = picture.getBoundingClientRect();
    openMenu(box.left + 16, box.top + 16);
  }

  picture.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    if (event.button === 0 && event.clientX === 0 && event.clientY === 0) {
      openMenuAtDrawing();
    } else {
      const byTouch = event.pointerType === 'touch' || event.pointerType === 'pen' ||
                      Boolean(event.sourceCapabilities && event.sourceCapabilities.firesTouchEvents);
      openMenu(event.clientX, event.clientY, byTouch);
    }
  });

  document.addEventListener('pointerdown', (event) => {
    if (!menu.hidden && !menu.contains(event.target))
      closeMenu();
    if (menu.contains(event.target) || report.open)
      return;
    // A click anywhere stops auto-play and the rolling circle.
    stopAutoPlay();
    if (lesson.rolling())
      stopRolling();
  }, true);

  // ------------------------------------------------------------ touch
  let touch = null;
  picture.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch' && event.pointerType !== 'pen')
      return;
    const x = event.clientX;
    const y = event.clientY;
    touch = { id: event.pointerId, x, y, timer: setTimeout(() => { touch = null; openMenu(x, y, true); }, LongPressMs) };
  });
  picture.addEventListener('pointermove', (event) => {
    if (touch && event.pointerId === touch.id &&
        Math.hypot(event.clientX - touch.x, event.clientY - touch.y) > 10)
      clearTimeout(touch.timer);
  });
  const endTouch = (event, cancelled) => {
    if (!touch || event.pointerId !== touch.id)
      return;
    clearTimeout(touch.timer);
    const dx = event.clientX - touch.x;
    const dy = event.clientY - touch.y;
    touch = null;
    if (cancelled || Math.abs(dx) < SwipeMinPx || Math.abs(dx) < 1.5 * Math.abs(dy))
      return;
    if (dx < 0)
      forward();
    else
      commands.back();
  };
  picture.addEventListener('pointerup', (event) => endTouch(event, false));
  picture.addEventListener('pointercancel', (event) => endTouch(event, true));

  // ------------------------------------------------------------ keys
  // Keys act wherever the focus is, except that in the box for n the arrows,
  // Home and End move the cursor and letters are typed.
  document.addEventListener('keydown', (event) => {
    if (!menu.hidden && !report.open && event.key === 'Escape') {
      // Esc closes the menu wherever the focus went (a long press may
      // leave it on the drawing).
      event.preventDefault();
      closeMenu();
      return;
    }
    if (report.open || !menu.hidden)
      return;
    const ctrl = event.ctrlKey || event.metaKey;
    if (ctrl && !event.altKey && !event.shiftKey && (event.key === 's' || event.key === 'S')) {
      event.preventDefault();
      stopAutoPlay();
      savePng();
      return;
    }
    if (ctrl && !event.altKey && !event.shiftKey && (event.key === 'p' || event.key === 'P')) {
      event.preventDefault();
      stopAutoPlay();
      printPicture();
      return;
    }
    // Not every browser makes these a contextmenu event (Safari has neither).
    if (event.target === picture && !ctrl && !event.altKey &&
        ((event.key === 'F10' && event.shiftKey) || (event.key === 'ContextMenu' && !event.shiftKey))) {
      event.preventDefault();
      openMenuAtDrawing();
      return;
    }
    if (event.ctrlKey || event.metaKey || event.altKey || event.shiftKey || event.isComposing)
      return;
    const inBox = event.target === nBox;
    const key = event.key;
    const wasPlaying = lesson.autoPlaying();
    stopAutoPlay();
    if (wasPlaying && (key === 'p' || key === 'P') && !inBox) {
      event.preventDefault(); // P stops what P started
      return;
    }
    if (key === 'Escape' && lesson.rolling()) {
      stopRolling();
      event.preventDefault();
      return;
    }
    let handled = true;
    switch (key) {
    case 'F11': commands.fullscreen(); break; // where the browser leaves F11 to the page
    case 'PageDown': forward(); break;
    case 'PageUp': commands.back(); break;
    case 'ArrowRight': if (inBox) handled = false; else if (lesson.step() >= 1) commands.next(); break;
    case 'ArrowLeft': if (inBox) handled = false; else commands.back(); break;
    case 'Home': if (inBox) handled = false; else commands.first(); break;
    case 'End': if (inBox) handled = false; else commands.last(); break;
    default:
      if (inBox) {
        handled = false;
        break;
      }
      switch (key) {
      case 'p': case 'P': commands.autoplay(); break;
      case 'f': case 'F': commands.wholeview(); break;
      case 'c': case 'C': commands.cycloid(); break;
      case 'l': case 'L': commands.thin(); break;
      case 'r': case 'R': commands.roll(); break;
      case ' ': if (lesson.rolling()) toggleRollingPause(); else handled = false; break;
      default: handled = false;
      }
    }
    if (handled)
      event.preventDefault();
  });

  // ------------------------------------------------------------ the form
  // 開始 and Enter in the box start the lesson themselves: a sandboxed
  // frame without forms allowed (as learning platforms embed pages) blocks
  // the form's submission, and with it its submit event.
  controls.addEventListener('submit', (event) => {
    event.preventDefault();
    start();
  });
  startButton.addEventListener('click', (event) => {
    event.preventDefault();
    start();
  });
  nBox.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.isComposing || event.keyCode === 229 ||
        event.ctrlKey || event.metaKey || event.altKey || event.shiftKey)
      return;
    event.preventDefault();
    start();
  });
  nextButton.addEventListener('click', () => {
    stopRolling();
    commands.next();
  });

  // A tap on 開始 or 次 acts when the finger lifts on the button, instead of
  // through the click the browser may make of it: right after a swipe, or
  // as the second of a quick double tap, it may make none. The lift taken,
  // the browser makes no click of it.
  for (const button of [startButton, nextButton]) {
    let finger = null;
    button.addEventListener('touchstart', (event) => {
      finger = event.touches.length === 1 ? event.changedTouches[0].identifier : null;
    }, { passive: true });
    button.addEventListener('touchcancel', () => { finger = null; }, { passive: true });
    button.addEventListener('touchend', (event) => {
      const touch = Array.from(event.changedTouches).find((t) => t.identifier === finger);
      finger = null;
      if (!touch || !event.cancelable || button.disabled)
        return;
      const box = button.getBoundingClientRect();
      if (touch.clientX < box.left || touch.clientX > box.right || touch.clientY < box.top || touch.clientY > box.bottom)
        return;
      event.preventDefault();
      button.focus({ preventScroll: true });
      button.click();
    });
  }

  // ------------------------------------------------------------ size and resolution
  function relayout() {
    // Hidden (printing lays the lesson out as nothing): the picture stays
    // as it was shown, for the print and the exports.
    const box = drawing.getBoundingClientRect();
    if (box.width < 1 || box.height < 1)
      return;
    fitCanvases();
    show();
  }
  let layoutPending = false;
  new ResizeObserver(() => {
    if (layoutPending)
      return;
    layoutPending = true;
    requestAnimationFrame(() => {
      layoutPending = false;
      relayout();
    });
  }).observe(drawing);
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
    recorded: () => ({ ops: Array.from(shown().ops), texts: shown().texts, ratio, labelAscent: labelMetrics().ascent }),
  });

  // The canvases take their size from the page's first layout, when the
  // size watcher above first reports (or from the first command, if sooner):
  // the page starts without forcing a layout of its own.
  updateState();
  document.documentElement.dataset.ready = 'true';
  performance.mark('lesson-usable');
})().catch((error) => {
  // Nothing works without the module: the controls say so rather than
  // send the form off as a page of its own.
  for (const id of ['n', 'start', 'next'])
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
