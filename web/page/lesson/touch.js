// Touch: a long press on the drawing opens its menu; a swipe to the left
// is PageDown, to the right PageUp, as the core maps those keys. Two
// fingers are the browser's (its pinch): from the second finger down until
// the last lifts, no finger steps or opens the menu. Any other lift is a
// tap where the finger lifted (練習 places a point there), the finger
// followed until then (its loupe). What a long press, a swipe, a tap and
// a finger followed do is bound to them.
import { elements } from './elements.js';

const { picture, startButton, nextButton } = elements;
const LongPressMs = 550;
const SwipeMinPx = 50;

let touch = null;
const fingers = new Set();
let several = false;
export const severalFingers = () => several;

// longPress(x, y) at a finger held still; swipe(toLeft) at a finger drawn
// across; tap(x, y) at a finger lifted otherwise; follow(x, y) as one
// finger moves, follow(null) once it is no longer followed.
let longPress = null;
let swipe = null;
let tap = null;
let follow = null;
export function bindTouch(handlers) {
  ({ longPress, swipe, tap = null, follow = null } = handlers);
}

export function setUpTouch() {
  picture.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch' && event.pointerType !== 'pen')
      return;
    fingers.add(event.pointerId);
    several = fingers.size > 1;
    if (several) {
      if (touch)
        clearTimeout(touch.timer);
      touch = null;
      follow?.(null);
      return;
    }
    const x = event.clientX;
    const y = event.clientY;
    touch = { id: event.pointerId, x, y, timer: setTimeout(() => {
      touch = null;
      follow?.(null);
      longPress(x, y);
    }, LongPressMs) };
    follow?.(x, y);
  });
  picture.addEventListener('pointermove', (event) => {
    if (!touch || event.pointerId !== touch.id)
      return;
    if (Math.hypot(event.clientX - touch.x, event.clientY - touch.y) > 10)
      clearTimeout(touch.timer);
    follow?.(event.clientX, event.clientY);
  });
  const endTouch = (event, cancelled) => {
    fingers.delete(event.pointerId);
    if (!fingers.size)
      several = false;
    if (!touch || event.pointerId !== touch.id)
      return;
    clearTimeout(touch.timer);
    const dx = event.clientX - touch.x;
    const dy = event.clientY - touch.y;
    touch = null;
    follow?.(null);
    if (cancelled)
      return;
    if (Math.abs(dx) < SwipeMinPx || Math.abs(dx) < 1.5 * Math.abs(dy))
      tap?.(event.clientX, event.clientY);
    else
      swipe(dx < 0);
  };
  picture.addEventListener('pointerup', (event) => endTouch(event, false));
  picture.addEventListener('pointercancel', (event) => endTouch(event, true));
  // A finger whose lift the drawing missed (its capture lost) counts no more.
  picture.addEventListener('lostpointercapture', (event) => {
    fingers.delete(event.pointerId);
    if (!fingers.size)
      several = false;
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
      const touched = Array.from(event.changedTouches).find((t) => t.identifier === finger);
      finger = null;
      if (!touched || !event.cancelable || button.disabled)
        return;
      const box = button.getBoundingClientRect();
      if (touched.clientX < box.left || touched.clientX > box.right || touched.clientY < box.top || touched.clientY > box.bottom)
        return;
      event.preventDefault();
      button.focus({ preventScroll: true });
      button.click();
    });
  }
}
