// The page in the language the lesson is shown in: every text the page
// holds of its own (its title, the captions, the buttons, the names screen
// readers are told, the procedure's lines, the key list's captions) is the
// core's, written anew when the language changes, and <html lang> is the
// core's tag, which also picks the glyphs' shapes and the fonts
// (page.css). The page as written is Japanese: opened in Japanese, nothing
// is written.
import { core, commands, fromJson, refreshCommands, state as currentState } from './model.js';
import { elements } from './elements.js';
import { items } from './view.js';
import { resetMenu } from './menu.js';
import { resetKeyList } from './report.js';
import { namePractice } from './practice.js';

const $ = (id) => document.getElementById(id);
const { picture, procedure, why, convergence, menu, nHint, nSlider, startButton, nextButton, keyList } = elements;

// The tag the page's texts are in now.
let writtenIn = document.documentElement.lang || 'ja';

const setText = (element, text) => {
  if (element && element.textContent !== text)
    element.textContent = text;
};
const setName = (element, text) => {
  if (element && element.getAttribute('aria-label') !== text)
    element.setAttribute('aria-label', text);
};

// The page's texts in the language of the state, when it is not the one
// they are in.
export function renderLanguage(state = currentState()) {
  if (state.languageTag === writtenIn)
    return;
  writtenIn = state.languageTag;
  document.documentElement.lang = state.languageTag;
  refreshCommands();
  const texts = fromJson(core.pageTexts());
  document.title = texts.windowTitle;
  setText($('n-label'), texts.nCaption);
  setText($('n-range'), texts.nRange);
  setText(startButton, texts.start);
  setText(nextButton, texts.next);
  setName(menu, texts.menu);
  setName($('report-link'), texts.linkBox);
  setText($('report-title'), texts.lessonTitle);
  setText(document.querySelector('noscript'), `<p>${texts.noScript}</p>`);
  setText($('keylist-title'), texts.keyList.title);
  const headers = keyList.querySelectorAll('thead th');
  setText(headers[0], texts.keyList.keysHeader);
  setText(headers[1], texts.keyList.whatHeader);
  setText($('keylist-close'), texts.keyList.close);
  // The lines stay the same elements: the current one keeps its mark.
  items.forEach((item, i) => setText(item, texts.steps[i]));
  const { names } = state;
  setName(picture, names.drawing);
  setName(procedure, names.procedure);
  setName(why, names.why);
  setName(convergence, names.convergence);
  setText(nHint, names.numberBoxHint);
  setName(nSlider, names.slider);
  setName($('menu-button'), names.menuButton);
  namePractice(state);
  for (const [button, id] of [[startButton, 'start'], [nextButton, 'next']]) {
    const tooltip = commands.get(id)?.tooltip;
    if (tooltip)
      button.title = tooltip;
  }
  // Made anew, in the new language, when next shown.
  resetMenu();
  resetKeyList();
}

