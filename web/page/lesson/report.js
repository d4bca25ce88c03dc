// The report (errors, in a modal dialog titled with the program's name),
// the status line, the screen reader's announcements and the key list.
import { core, lesson } from './model.js';
import { elements } from './elements.js';
import { showWithReadings } from './ruby.js';

const { report, status, announcement, keyList, nBox } = elements;
const $ = (id) => document.getElementById(id);
const linkBox = $('report-link');
let focusAfterReport = null;
let sayTimer = 0;
let announced = null;
const keyListBody = keyList.querySelector('tbody');
let focusAfterKeyList = null;

export function setUpReport() {
  $('report-title').textContent = core.lessonTitle();
  // Enter in the link's box closes the report, as OK does.
  linkBox.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.isComposing) {
      event.preventDefault();
      report.close('ok');
    }
  });
  // OK closes the report itself: its form's own closing is a submission,
  // which a sandboxed frame may block.
  $('report-ok').addEventListener('click', (event) => {
    event.preventDefault();
    report.close('ok');
  });
  report.addEventListener('close', () => {
    linkBox.hidden = true;
    linkBox.value = '';
    if (focusAfterReport) {
      focusAfterReport.focus();
      focusAfterReport = null;
    }
  });
  $('keylist-close').addEventListener('click', (event) => {
    event.preventDefault();
    keyList.close();
  });
  keyList.addEventListener('close', () => {
    if (focusAfterKeyList && document.contains(focusAfterKeyList) && focusAfterKeyList !== document.body)
      focusAfterKeyList.focus();
    focusAfterKeyList = null;
  });
}

// Afterwards the focus goes back to the box for n, or to where the user
// was for a report on something else (a copy, a save, full screen).
// `link`: a link shown below the text, selected, for the user to copy.
// `readings`: the text's pieces with ふりがな on, shown with their readings.
export function showReport(text, returnTo = nBox, { link = null, readings = null } = {}) {
  if (readings && readings.length)
    showWithReadings($('report-text'), readings);
  else
    $('report-text').textContent = text;
  focusAfterReport = returnTo && returnTo !== document.body && document.contains(returnTo) ? returnTo : nBox;
  linkBox.hidden = link === null;
  linkBox.value = link ?? '';
  if (!report.open)
    report.showModal();
  if (link === null) {
    $('report-ok').focus();
  } else {
    linkBox.focus();
    linkBox.select();
  }
}

export function say(text, ms = 4000) {
  status.textContent = text;
  clearTimeout(sayTimer);
  sayTimer = setTimeout(() => { status.textContent = ''; }, ms);
}

// Told politely, the text the core gave: emptied first, so that the same
// text twice is told twice, and written at the next frame; of several
// texts before it (commands quicker than frames) the last.
export function announce(text) {
  if (announced === null) {
    announcement.textContent = '';
    requestAnimationFrame(() => {
      announcement.textContent = announced;
      announced = null;
    });
  }
  announced = text;
}

// The key list's rows emptied, to be made anew when next shown (the
// language changed).
export function resetKeyList() {
  keyListBody.replaceChildren();
}

// The key list (F1, キー操作), row by row from the core's table, made
// when first shown.
// One row of the key list: the keys (or a line's look) as its header, what
// they do (or what the line is) beside.
function keyListRow(row, className = '') {
  const line = document.createElement('tr');
  if (className)
    line.className = className;
  const keys = document.createElement('th');
  keys.scope = 'row';
  keys.textContent = row.keys;
  const what = document.createElement('td');
  what.textContent = row.what;
  line.append(keys, what);
  return line;
}

export function showKeyList() {
  if (keyList.open)
    return;
  if (!keyListBody.rows.length) {
    for (const row of core.keyListRows())
      keyListBody.appendChild(keyListRow(row));
  }
  // What tells the lines apart, as the palette in force has it.
  for (const old of keyListBody.querySelectorAll('tr.legend'))
    old.remove();
  for (const row of lesson.lineLegend())
    keyListBody.appendChild(keyListRow(row, 'legend'));
  focusAfterKeyList = document.activeElement;
  keyList.showModal();
  $('keylist-close').focus();
}
