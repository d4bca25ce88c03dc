'use strict';
// Where the construction's points lie, worked out here from its definition,
// not from the program: x[k] = (pi/n) k - pi, theta[k] = 3pi/2 - (pi/n) k,
// P[k] on the semicircle around x[0] (k <= n) or x[2n] (k >= n) at angle
// theta, Q[k] = (x[k] + cos theta[k], sin theta[k]); one world unit is
// floor(height / 4) pixels and world (0, 0) is the drawing's centre.

function construction(n) {
  const x = [];
  const theta = [];
  for (let k = 0; k <= 2 * n; ++k) {
    x.push((Math.PI / n) * k - Math.PI);
    theta.push((3 * Math.PI) / 2 - (Math.PI / n) * k);
  }
  const Q = x.map((xk, k) => [xk + Math.cos(theta[k]), Math.sin(theta[k])]);
  const leftP = [];
  const rightP = [];
  for (let k = 0; k <= n; ++k) {
    leftP.push([-Math.PI + Math.cos(theta[k]), Math.sin(theta[k])]);
    rightP.push([Math.PI + Math.cos(theta[2 * n - k]), Math.sin(theta[k])]);
  }
  return { n, x, theta, Q, leftP, rightP };
}

// The mapping as written for a drawing of this size (CSS pixels).
function writtenMapping(width, height) {
  return { scale: Math.floor(height / 4), originX: Math.floor(width / 2), originY: Math.floor(height / 2) };
}

// The logical pixel of a world point.
function toPixel(mapping, [x, y]) {
  return [Math.round(mapping.originX + mapping.scale * x), Math.round(mapping.originY - mapping.scale * y)];
}

// Where the point a practice names lies ("x[k]", "P[k]" or "Q[k]"):
// P[k] on the semicircle around x[0] for k <= n, around x[2n] beyond.
function namedPoint(n, name) {
  const [, kind, digits] = /^([xPQ])\[(\d+)\]$/.exec(name);
  const k = Number(digits);
  const c = construction(n);
  const theta = c.theta[k];
  if (kind === 'x')
    return [c.x[k], 0];
  if (kind === 'P')
    return [(k <= n ? -Math.PI : Math.PI) + Math.cos(theta), Math.sin(theta)];
  return c.Q[k];
}

module.exports = { construction, writtenMapping, toPixel, namedPoint };
