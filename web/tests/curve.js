'use strict';
// The red curve found in the drawing's pixels, and the true cycloid's
// distance from the construction, worked out here.
const { construction, toPixel } = require('./geometry');
const { colourNear, drawingSize } = require('./pixels');

const Red = [255, 0, 0];

// The mapping of the picture at step 5 found from its pixels: the top of the
// red curve, Q[n] = (0, 1), lies one unit above the centre; then every Q[k]
// must be red at that scale. null where no scale about the centre fits.
async function mappingFromCurve(page, n) {
  const size = await drawingSize(page);
  const originX = Math.floor(size.width / 2);
  const originY = Math.floor(size.height / 2);
  const column = [];
  for (let y = 0; y < originY; ++y)
    column.push([originX, y]);
  const found = await colourNear(page, column, Red, { radius: 0, strength: 0.5 });
  const top = found.indexOf(true);
  if (top < 0)
    return null;
  const c = construction(n);
  for (const scale of [originY - top - 1, originY - top, originY - top + 1]) {
    const mapping = { scale, originX, originY };
    if ((await colourNear(page, c.Q.map((q) => toPixel(mapping, q)), Red)).every(Boolean))
      return mapping;
  }
  return null;
}

// The largest distance of the true cycloid from the polyline Q[0] ... Q[2n],
// sampled finely.
function maxDeviation(n) {
  const { Q } = construction(n);
  const distanceToSegment = ([px, py], [ax, ay], [bx, by]) => {
    const dx = bx - ax;
    const dy = by - ay;
    const t = Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
    return Math.hypot(px - ax - t * dx, py - ay - t * dy);
  };
  let worst = 0;
  const samples = 20000;
  for (let i = 0; i <= samples; ++i) {
    const t = (2 * Math.PI * i) / samples;
    const p = [t - Math.PI - Math.sin(t), -Math.cos(t)];
    let best = Infinity;
    for (let k = 0; k < 2 * n; ++k)
      best = Math.min(best, distanceToSegment(p, Q[k], Q[k + 1]));
    worst = Math.max(worst, best);
  }
  return worst;
}

module.exports = { mappingFromCurve, maxDeviation };
