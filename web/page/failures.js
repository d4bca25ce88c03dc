// Why something the user asked for cannot be done where the page is, in the
// user's words. A learning platform embeds the page in a sandboxed frame
// that may forbid downloads, the print dialog or the clipboard, and says
// nothing when the page tries; the browser may lack a clipboard for
// images, or fail to make the picture or its file.
export const LessonFailures = (() => {
  function framed() {
    try {
      return window.top !== window;
    } catch (error) {
      return true;
    }
  }

  // What the page can read of its frame's sandbox: known is false where
  // it cannot tell (framed by a page of another origin); keywords the
  // sandbox's, or null where the page is not framed or not sandboxed.
  function frameSandbox() {
    if (!framed())
      return { known: true, keywords: null };
    try {
      const frame = window.frameElement;
      if (!frame)
        return { known: false, keywords: null };
      const keywords = frame.hasAttribute('sandbox')
        ? new Set(frame.getAttribute('sandbox').toLowerCase().split(/\s+/).filter(Boolean)) : null;
      return { known: true, keywords };
    } catch (error) {
      return { known: false, keywords: null };
    }
  }
  const forbids = (keyword) => {
    const { keywords } = frameSandbox();
    return keywords !== null && !keywords.has(keyword);
  };

  const Embedder = 'この教材を埋め込んでいるページ（学習サイトなど）';
  const NoImage = '図を PNG 画像にできませんでした（図が大きすぎるか、ブラウザーのメモリーが足りません）';
  // No canvas to make a PNG of: only the SVG, which the module writes, can be had.
  const NoCanvasImage = 'このブラウザーでは図を描く機能 (canvas) が使えないため、PNG 画像を作れません' +
                        '（無効にされているか、ブラウザーのメモリーが足りません）。「SVG で保存」で保存してください';

  return Object.freeze({
    framed,
    // Framed where the page cannot read what its frame allows.
    frameUnknown: () => !frameSandbox().known,
    // Known to be forbidden by the frame: downloads, the print dialog.
    forbidsDownloads: () => forbids('allow-downloads'),
    forbidsPrinting: () => forbids('allow-modals'),

    noCanvas: '図を描けませんでした: このブラウザーでは図を描く機能 (canvas) が使えません' +
              '（無効にされているか、ブラウザーのメモリーが足りません）',

    downloadsForbidden: `${Embedder}が、枠の中からのダウンロードを許可していません。` +
                        '教材を単独で（新しいタブなどで）開いて保存してください',
    noImage: NoImage,
    noCanvasImage: NoCanvasImage,
    noFile: 'ブラウザーが保存するファイルを用意できませんでした（ブラウザーのメモリーが足りない可能性があります）',
    // What else the browser refused, by the error's name.
    refused: (error) => `ブラウザーが処理できませんでした（${error && error.name ? error.name : String(error)}）`,
    // Framed by a page of another origin, the page cannot tell whether the
    // frame lets the download through.
    downloadStarted: (name) => `「${name}」をダウンロードします。保存されないときは、${Embedder}が` +
                               'ダウンロードを許可していません。教材を単独で開いて保存してください',

    printForbidden: `印刷できませんでした: ${Embedder}が、枠の中からの印刷を許可していません。` +
                    '教材を単独で（新しいタブなどで）開いて印刷してください',

    // リンクをコピー in a frame whose page keeps the clipboard from it: the
    // address bar shows the framing page, so the link is shown to copy.
    linkCopyForbidden: `リンクをコピーできませんでした: ${Embedder}が、枠の中からのクリップボードへのコピーを許可していません。` +
                       '下の選択してあるリンクをコピーしてください',

    // Why the lesson could not be kept for use offline (the page works on):
    // the worker's install failed (by its error's name), or the browser
    // refused the worker.
    offlineFailed(name, refused) {
      let reason;
      if (name === 'QuotaExceededError')
        reason = 'ブラウザーの保存領域が足りません。ほかのサイトのデータを消すと保存できることがあります';
      else if (refused)
        reason = `ブラウザーがオフライン用の仕組み（サービスワーカー）を許可していません（${name}）`;
      else
        reason = `教材のファイルを保存できませんでした（${name}）`;
      return `オフラインで使えるようにできませんでした: ${reason}。教材はこのまま使えますが、ネットワークがないと開けません`;
    },

    // Why the lesson's module did not start (WebAssembly there).
    startFailed(error) {
      const name = error && error.name ? error.name : '';
      if (error instanceof WebAssembly.CompileError || error instanceof WebAssembly.LinkError)
        return 'このブラウザーでは教材の計算部分 (WebAssembly) を準備できませんでした' +
               `（ファイルが壊れているか、ブラウザーが古いか制限されています: ${name}）`;
      if (error instanceof RangeError || (error instanceof WebAssembly.RuntimeError && /memory/i.test(error.message)))
        return 'ブラウザーのメモリーが足りません。ほかのタブを閉じてから開き直してください';
      return `ブラウザーが教材を準備できませんでした（${name || String(error)}）`;
    },

    // Why a copy to the clipboard failed: the browser's refusal (error),
    // and whether the picture could be made at all.
    copyFailed(error, imageFailed) {
      const Use = '「画像を保存 (PNG)」で保存してください';
      let reason;
      if (imageFailed)
        reason = imageFailed === true ? NoImage : imageFailed;
      else if (error && error.name === 'NoClipboard')
        reason = `このブラウザーには画像をクリップボードにコピーする機能がありません。${Use}`;
      else if (error && error.name === 'NotAllowedError' && framed())
        reason = `${Embedder}が、枠の中からのクリップボードへのコピーを許可していません。${Use}`;
      else if (error && error.name === 'NotAllowedError')
        reason = `このブラウザーでは画像のクリップボードへのコピーが許可されていません。${Use}`;
      else
        reason = `クリップボードに書き込めませんでした（${error && error.name ? error.name : String(error)}）。${Use}`;
      return `画像をコピーできませんでした: ${reason}`;
    },
  });
})();
