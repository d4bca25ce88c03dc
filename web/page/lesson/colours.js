// The system's colours for the drawing: canvas pixels are never forced, so
// under forced colours (a high-contrast theme) the page resolves the
// system's own colours and gives them to the lesson, which draws in them;
// a wish for more contrast (prefers-contrast: more) is given on as well.
// Which palette that makes, and its dashes and widths, is the lesson's.
import { lesson } from './model.js';
import { show } from './view.js';

const forced = matchMedia('(forced-colors: active)');
const more = matchMedia('(prefers-contrast: more)');

// The system colours as the browser resolves them: a hidden element
// coloured by each keyword, read back through getComputedStyle.
const Keywords = ['Canvas', 'CanvasText', 'LinkText', 'Highlight', 'GrayText'];
function systemColours() {
  const probe = document.createElement('span');
  probe.hidden = true;
  document.body.appendChild(probe);
  const colours = Keywords.map((keyword) => {
    probe.style.color = keyword;
    const [r, g, b] = (getComputedStyle(probe).color.match(/\d+(\.\d+)?/g) || ['0', '0', '0']).map(Number);
    return [Math.round(r), Math.round(g), Math.round(b)];
  });
  probe.remove();
  return colours;
}

function follow(redraw) {
  lesson.setSystemColours(forced.matches ? systemColours() : []);
  lesson.setHighContrast(more.matches);
  if (redraw)
    show();
}

export function setUpColours() {
  follow(false);
  forced.addEventListener('change', () => follow(true));
  more.addEventListener('change', () => follow(true));
}
