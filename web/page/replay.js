// Draws the lesson's recorded operations (see web/src/CanvasRecorder.h)
// onto a canvas at a device pixel ratio. Coordinates
// in the operations are logical pixels. On the canvas, logical pixel p is the
// run of w device pixels starting at round((p + 1/2) ratio - w/2), where w =
// max(1, round(ratio)) for a one-pixel pen and max(1, round(width ratio))
// for a wider one; lines join those runs' centres. Text is drawn at device
// resolution in the label font.
// The operations' codes are the recorder's own, given by the module (its
// `constants().ops`) before anything is replayed.
export const LessonOps = {};

// The label font; px is the label size in force, set by the page.
export const LabelFont = {
  px: 12,
  family: '"IPAPGothic", "IPAexGothic", "IPAGothic", "Hiragino Kaku Gothic ProN", "Hiragino Sans", "BIZ UDPGothic", ' +
          '"Yu Gothic", "Meiryo", "Noto Sans CJK JP", "Noto Sans JP", sans-serif',
  css(ratio, px = this.px) { return `${px * ratio}px ${this.family}`; },
};

// Texts in the label font at labelPx (the label size in force unless given:
// the plot's may be smaller), their ascent labelAscent.
export function replayOps(ctx, ops, texts, ratio, labelAscent, keepBackground, labelPx = LabelFont.px) {
  const thin = Math.max(1, Math.round(ratio));
  let color = 'rgb(0,0,0)';
  let paper = '#fff';
  let ink = '#000';
  let width = 1;
  let run = thin;
  let open = false;
  const flush = () => {
    if (open) {
      ctx.stroke();
      open = false;
    }
  };
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.lineJoin = 'round';
  const n = ops.length;
  for (let i = 0; i < n;) {
    switch (ops[i]) {
    case LessonOps.Clear:
      flush();
      if (keepBackground) {
        ctx.clearRect(0, 0, ctx.canvas.width, ctx.canvas.height);
      } else {
        ctx.fillStyle = paper;
        ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
      }
      i += 1;
      break;
    case LessonOps.Paper:
      flush();
      paper = `rgb(${ops[i + 1]},${ops[i + 2]},${ops[i + 3]})`;
      ink = `rgb(${ops[i + 4]},${ops[i + 5]},${ops[i + 6]})`;
      i += 7;
      break;
    case LessonOps.PenColor:
      flush();
      color = `rgb(${ops[i + 1]},${ops[i + 2]},${ops[i + 3]})`;
      i += 4;
      break;
    case LessonOps.PenWidth:
      flush();
      width = ops[i + 1];
      run = width <= 1 ? thin : Math.max(1, Math.round(width * ratio));
      i += 2;
      break;
    case LessonOps.Dot: {
      flush();
      const left = Math.round((ops[i + 1] + 0.5) * ratio - thin / 2);
      const top = Math.round((ops[i + 2] + 0.5) * ratio - thin / 2);
      const right = Math.round((ops[i + 3] + 0.5) * ratio - thin / 2) + thin;
      const bottom = Math.round((ops[i + 4] + 0.5) * ratio - thin / 2) + thin;
      ctx.fillStyle = color;
      ctx.fillRect(left, top, right - left, bottom - top);
      i += 5;
      break;
    }
    case LessonOps.Polyline: {
      const count = ops[i + 1];
      if (!open) {
        ctx.beginPath();
        ctx.strokeStyle = color;
        ctx.lineWidth = run;
        ctx.lineCap = width <= 1 ? 'butt' : 'round';
        open = true;
      }
      // Below a ratio of 1 neighbouring pixels may meet on one device
      // pixel: a point on the device pixel of the one before is not handed
      // over (a line of no length draws nothing), but for a polyline's last
      // point where nothing else was.
      const half = run / 2;
      let j = i + 2;
      let x = Math.round((ops[j] + 0.5) * ratio - half) + half;
      let y = Math.round((ops[j + 1] + 0.5) * ratio - half) + half;
      ctx.moveTo(x, y);
      let drawn = false;
      for (let k = 1; k < count; ++k) {
        j += 2;
        const nextX = Math.round((ops[j] + 0.5) * ratio - half) + half;
        const nextY = Math.round((ops[j + 1] + 0.5) * ratio - half) + half;
        if (nextX === x && nextY === y && (drawn || k < count - 1))
          continue;
        ctx.lineTo(nextX, nextY);
        x = nextX;
        y = nextY;
        drawn = true;
      }
      i += 2 + 2 * count;
      break;
    }
    case LessonOps.Text: {
      flush();
      const left = Math.round(ops[i + 1] * ratio);
      const top = Math.round(ops[i + 2] * ratio);
      const right = Math.round((ops[i + 1] + ops[i + 3]) * ratio);
      const bottom = Math.round((ops[i + 2] + ops[i + 4]) * ratio);
      ctx.fillStyle = paper;
      ctx.fillRect(left, top, right - left, bottom - top);
      ctx.fillStyle = ink;
      ctx.font = LabelFont.css(ratio, labelPx);
      ctx.textBaseline = 'alphabetic';
      ctx.fillText(texts[ops[i + 5]], left, top + labelAscent * ratio);
      i += 6;
      break;
    }
    default:
      throw new Error(`unknown drawing operation ${ops[i]} at ${i}`);
    }
  }
  flush();
}

// The length of the operation at ops[i].
export function opLength(ops, i) {
  switch (ops[i]) {
  case LessonOps.Clear: return 1;
  case LessonOps.PenColor: return 4;
  case LessonOps.PenWidth: return 2;
  case LessonOps.Dot: return 5;
  case LessonOps.Polyline: return 2 + 2 * ops[i + 1];
  case LessonOps.Text: return 6;
  case LessonOps.Paper: return 7;
  default: throw new Error(`unknown drawing operation ${ops[i]} at ${i}`);
  }
}

// The device pixels the operations may touch at this ratio: [left, top,
// width, height], with room for the widest pen and its round caps; null for
// nothing drawn.
export function opsBounds(ops, ratio) {
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  let pen = 1;
  const take = (x, y) => {
    left = Math.min(left, x);
    top = Math.min(top, y);
    right = Math.max(right, x);
    bottom = Math.max(bottom, y);
  };
  for (let i = 0; i < ops.length; i += opLength(ops, i)) {
    switch (ops[i]) {
    case LessonOps.Clear: return [-1e7, -1e7, 2e7, 2e7]; // the whole canvas, as clipped
    case LessonOps.PenWidth: pen = Math.max(pen, ops[i + 1]); break;
    case LessonOps.Dot: take(ops[i + 1], ops[i + 2]); take(ops[i + 3], ops[i + 4]); break;
    case LessonOps.Polyline:
      for (let k = 0; k < ops[i + 1]; ++k)
        take(ops[i + 2 + 2 * k], ops[i + 3 + 2 * k]);
      break;
    case LessonOps.Text: take(ops[i + 1], ops[i + 2]); take(ops[i + 1] + ops[i + 3], ops[i + 2] + ops[i + 4]); break;
    default: break;
    }
  }
  if (left > right)
    return null;
  const margin = pen + 2;
  const x = Math.floor((left - margin) * ratio);
  const y = Math.floor((top - margin) * ratio);
  return [x, y, Math.ceil((right + margin + 1) * ratio) - x, Math.ceil((bottom + margin + 1) * ratio) - y];
}
