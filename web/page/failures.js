// Why something the user asked for cannot be done where the page is, in the
// user's words. A learning platform embeds the page in a sandboxed frame
// that may forbid downloads, the print dialog or the clipboard, and says
// nothing when the page tries; the browser may lack a clipboard for
// images, or fail to make the picture or its file. The texts are the
// core's (the module's failureTexts, its blanks filled in here); the page
// chooses among them by what the browser answered. Only why the module did
// not start is the page's own: it must be said without the module.
import { core, fromJson } from './lesson/model.js';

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

  // The core's texts, asked for once the module has started; a blank
  // {name} filled in from values.
  let texts = null;
  const text = (name, values = {}) => {
    texts ??= fromJson(core.failureTexts());
    return texts[name].replace(/\{(\w+)\}/g, (blank, key) => values[key]);
  };
  const errorName = (error) => (error && error.name ? error.name : String(error));

  return Object.freeze({
    framed,
    // Framed where the page cannot read what its frame allows.
    frameUnknown: () => !frameSandbox().known,
    // Known to be forbidden by the frame: downloads, the print dialog.
    forbidsDownloads: () => forbids('allow-downloads'),
    forbidsPrinting: () => forbids('allow-modals'),

    get noCanvas() { return text('noCanvas'); },
    get downloadsForbidden() { return text('downloadsForbidden'); },
    get noImage() { return text('noImage'); },
    get noCanvasImage() { return text('noCanvasImage'); },
    get noFile() { return text('noFile'); },
    // What else the browser refused, by the error's name.
    refused: (error) => text('refused', { error: errorName(error) }),
    // Framed by a page of another origin, the page cannot tell whether the
    // frame lets the download through.
    downloadStarted: (name) => text('downloadStarted', { name }),
    get printForbidden() { return text('printForbidden'); },
    // リンクをコピー in a frame whose page keeps the clipboard from it.
    get linkCopyForbidden() { return text('linkCopyForbidden'); },
    // Not framed, with no clipboard the page may write: the link to copy from the address bar.
    linkCopyUnavailable: (link) => text('linkCopyUnavailable', { link }),

    // Why the lesson could not be kept for use offline (the page works on):
    // the worker's install failed (by its error's name), or the browser
    // refused the worker.
    offlineFailed(name, refused) {
      let reason;
      if (name === 'QuotaExceededError')
        reason = text('offlineQuota');
      else if (refused)
        reason = text('offlineRefused', { name });
      else
        reason = text('offlineNotStored', { name });
      return text('offlineFailed', { reason });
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
      let reason;
      if (imageFailed)
        reason = imageFailed === true ? text('noImage') : imageFailed;
      else if (error && error.name === 'NoClipboard')
        reason = text('copyNoClipboard');
      else if (error && error.name === 'NotAllowedError' && framed())
        reason = text('copyFramed');
      else if (error && error.name === 'NotAllowedError')
        reason = text('copyNotAllowed');
      else
        reason = text('copyRefused', { error: errorName(error) });
      return text('copyFailed', { reason });
    },
  });
})();
