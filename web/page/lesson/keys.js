// Keys: a KeyboardEvent becomes the core's TKey and the focus the core's
// focus; the key bound here (the controller's) asks the module's mapKey
// which command it gives (by the focus and the state) and whether the
// element with the focus gets the key too.
import { constants } from './model.js';
import { elements } from './elements.js';
import { closeMenu } from './menu.js';

const { nBox, procedure, picture, report, keyList, menu } = elements;
const practiceBoxes = document.getElementById('practice');
// pressKey(key, focus, event): the key handed on.
let pressKey = null;
export const bindKeys = (handler) => { pressKey = handler; };

// The core's key: a named key by its code, a printable one as its
// character (letters in upper case), anything else KeyOther.
export function toKey(event) {
  const { keys: Codes, modifiers: Mods } = constants;
  let code;
  if (Object.hasOwn(Codes, event.key) && event.key !== 'Other')
    code = Codes[event.key];
  else if (event.key === 'Spacebar')
    code = Codes[' '];
  else if (event.key === 'Apps')
    code = Codes.ContextMenu;
  else if ([...event.key].length === 1)
    code = event.key.toUpperCase().codePointAt(0);
  else
    code = Codes.Other;
  // Ctrl+0 with Shift held types another character on many layouts.
  if ((event.ctrlKey || event.metaKey) && /^Digit[0-9]$/.test(event.code) && !/^[0-9]$/.test(event.key))
    code = event.code.charCodeAt(5);
  // On Apple's machines (an iPad's keyboard too) Command is what Ctrl is
  // elsewhere: Command+S saves, Command+P prints, Command+＋ enlarges.
  const apple = /Mac|iPhone|iPad|iPod/.test(navigator.platform || navigator.userAgent || '');
  let modifiers = 0;
  if (event.ctrlKey || (apple && event.metaKey))
    modifiers |= Mods.Ctrl;
  if (event.shiftKey)
    modifiers |= Mods.Shift;
  if (event.altKey)
    modifiers |= Mods.Alt;
  if (event.metaKey && !apple)
    modifiers |= Mods.Meta;
  return { code, modifiers };
}

// The slider for n is the box's other face: its keys are the box's.
export function focusOf(element) {
  const { focus: Focus } = constants;
  if (element === nBox || element === elements.nSlider)
    return Focus.NumberBox;
  if (element && procedure.contains(element))
    return Focus.Procedure;
  if (element === picture)
    return Focus.Drawing;
  // なぜ？'s text scrolls in its own box where it is long.
  if (element && elements.why.contains(element))
    return Focus.ScrollingText;
  return Focus.Elsewhere;
}

export function setUpKeys() {
  document.addEventListener('keydown', (event) => {
    if (!menu.hidden && !report.open && event.key === 'Escape') {
      // Esc closes the menu wherever the focus went (a long press may
      // leave it on the drawing).
      event.preventDefault();
      closeMenu();
      return;
    }
    if (report.open || keyList.open || !menu.hidden || event.isComposing || event.keyCode === 229)
      return;
    // 練習's boxes (x, y, 名前) take every key as text boxes do.
    if (practiceBoxes.contains(event.target) && event.target.tagName === 'INPUT')
      return;
    // Enter in the box starts (see the form); on the drawing it is the
    // core's (練習 places the point at the cross-hair); elsewhere it
    // presses what has the focus.
    if (event.key === 'Enter' && event.target !== picture)
      return;
    pressKey(toKey(event), focusOf(event.target), event);
  });
  // F1 is the key list's, not the browser's help (where the browser asks).
  window.addEventListener('help', (event) => event.preventDefault());
}
