// Full screen: the whole page (the menu and reports with it) fills the
// screen; the drawing follows its new size. Where the browser will not, the
// user is told.
import { fullscreenElement, state as currentState } from './model.js';
import { showReport } from './report.js';
import { relayout } from './view.js';

export async function toggleFullscreen() {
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
      showReport(currentState().effectTexts.fullScreenFailed, document.activeElement);
  }
}

export function setUpFullscreen() {
  for (const event of ['fullscreenchange', 'webkitfullscreenchange']) {
    document.addEventListener(event, () => {
      document.documentElement.dataset.fullscreen = String(Boolean(fullscreenElement()));
      relayout();
    });
  }
}
