// The names a screen reader is told of the page's parts, and the key
// list's captions: the core's view's (its `names` and `keyList`), written
// into the page once, when the module has started; the page writes none
// of its own.
import { state as currentState } from './model.js';
import { elements } from './elements.js';

export function setUpNames() {
  const { names, keyList } = currentState();
  const { picture, convergence, procedure, why } = elements;
  picture.setAttribute('aria-label', names.drawing);
  convergence.setAttribute('aria-label', names.convergence);
  procedure.setAttribute('aria-label', names.procedure);
  why.setAttribute('aria-label', names.why);
  const list = elements.keyList;
  list.querySelector('#keylist-title').textContent = keyList.title;
  const [keys, what] = list.querySelectorAll('thead th');
  keys.textContent = keyList.keysHeader;
  what.textContent = keyList.whatHeader;
  list.querySelector('#keylist-close').textContent = keyList.close;
}
