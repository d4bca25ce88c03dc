// The rolling circle: the lesson says whether it rolls and at what angle;
// the page keeps the animation's frames and draws each on its layer.
import { lesson } from './model.js';
import { elements } from './elements.js';
import { drawFrame, clearRollingLayer } from './picture.js';
import { showReport } from './report.js';

const { overlay } = elements;
let rollingFrame = 0;
export const now = () => performance.now() / 1000;

// The frame of this moment on the layer; a frame that cannot be drawn
// stops the roll, and is reported.
export function drawRollingFrame() {
  const failure = drawFrame(lesson.rollingAngle(now()));
  if (failure) {
    stopRolling();
    showReport(failure);
  }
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

export function startRolling() {
  if (!lesson.startRolling(now()))
    return;
  if (!rollingFrame)
    rollingFrame = requestAnimationFrame(rollingTick);
  overlay.dataset.rolling = 'true';
}

export function stopRolling() {
  lesson.stopRolling();
  if (rollingFrame) {
    cancelAnimationFrame(rollingFrame);
    rollingFrame = 0;
  }
  clearRollingLayer();
  delete overlay.dataset.rolling;
}

// Paused, the frame of that moment stays until Space again.
export function toggleRollingPause() {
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
