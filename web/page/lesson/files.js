// Files handed to the browser to save: a blob under a name, a canvas's
// PNG, and what to tell the user where the browser or its frame will not.
import { LessonFailures } from '../failures.js';
import { core } from './model.js';
import { say, showReport } from './report.js';

// The file handed to the browser to save. A sandboxed frame without
// downloads allowed drops it without a word: where the page can tell,
// the user is told instead; where it cannot, told what to look for.
export function download(blob, name) {
  if (LessonFailures.forbidsDownloads()) {
    showReport(core.saveFailedText(name, LessonFailures.downloadsForbidden), document.activeElement);
    return;
  }
  let url;
  try {
    url = URL.createObjectURL(blob);
  } catch (error) {
    showReport(core.saveFailedText(name, LessonFailures.noFile), document.activeElement);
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

// A canvas's PNG; refused with the reason's text as its message where
// there is none to be had: no canvas (it would give a blank picture) or
// the browser could not encode it.
export const reasons = () => [LessonFailures.noImage, LessonFailures.noCanvasImage];
export const canvasBlob = (canvas) => new Promise((resolve, reject) => {
  if (!canvas.getContext('2d')) {
    reject(new Error(LessonFailures.noCanvasImage));
    return;
  }
  canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error(LessonFailures.noImage))), 'image/png');
});

// A PNG made by `blob` saved as `name`, or the failure said.
export async function saveBlob(name, blob) {
  if (LessonFailures.forbidsDownloads()) {
    showReport(core.saveFailedText(name, LessonFailures.downloadsForbidden), document.activeElement);
    return;
  }
  try {
    download(await blob(), name);
  } catch (error) {
    const reason = reasons().includes(error.message) ? error.message : LessonFailures.refused(error);
    showReport(core.saveFailedText(name, reason), document.activeElement);
  }
}
