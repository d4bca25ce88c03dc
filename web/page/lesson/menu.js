// The picture's menu, built from the core's command table: each entry with
// its label and the key beside it, enabled and checked as the state says.
// 文字の大きさ opens a submenu of the core's label sizes, 言語 / Language one
// of the languages, each named in itself, and ふりがな. The entries are
// made when the menu first opens: until then nothing shows them, and a
// page only looked at never pays for them. An entry chosen is handed to
// the command bound to the menu.
import { core, constants, commands as table, lesson, face, state as currentState } from './model.js';
import { elements } from './elements.js';
import { severalFingers } from './touch.js';

const { menu, picture, report } = elements;
// The command an entry runs: (id, { pixels, format }).
let runCommand = null;
export const bindMenu = (run) => { runCommand = run; };

// { item, id, pixels, format, checkable, and the aria-disabled and
// aria-checked it shows }
const entries = [];
function makeItem(parent, { id, label, key, pixels = 0, format = 'png', checkable, role }) {
  const item = document.createElement('button');
  item.type = 'button';
  item.setAttribute('role', role ?? (checkable ? 'menuitemcheckbox' : 'menuitem'));
  item.dataset.command = id;
  const hasChecked = Boolean(checkable) || role === 'menuitemradio';
  if (hasChecked)
    item.setAttribute('aria-checked', 'false');
  const text = document.createElement('span');
  text.className = 'menu-label';
  text.textContent = label;
  item.appendChild(text);
  if (key) {
    // Seen beside the entry; a screen reader is given it as the entry's shortcut.
    const shown = document.createElement('span');
    shown.className = 'menu-key';
    shown.setAttribute('aria-hidden', 'true');
    shown.textContent = key;
    item.appendChild(shown);
    item.setAttribute('aria-keyshortcuts', key.replace(/^Ctrl\+/, 'Control+').replace('＋', 'Plus').replace('－', 'Minus')
      .replace('Menu キー', 'ContextMenu').replace('←', 'ArrowLeft').replace('→', 'ArrowRight'));
  }
  const tooltip = table.get(id)?.tooltip;
  if (tooltip)
    item.title = tooltip;
  parent.appendChild(item);
  entries.push({ item, id, pixels, format, checkable: hasChecked, 'aria-checked': hasChecked ? 'false' : undefined });
  return item;
}

// The submenus (the label sizes, the languages), each opened below its
// entry: [{ entry, menu }].
let built = false;
const submenus = [];
const submenuOf = (item) => submenus.find((submenu) => submenu.entry === item);
const submenuHolding = (element) => submenus.find((submenu) => submenu.menu.contains(element));
// An entry that opens a submenu of this id, the submenu put after it.
function makeSubmenu(entry, id) {
  const item = makeItem(menu, { id: entry.id, label: entry.label, key: '▸' });
  item.setAttribute('role', 'menuitem');
  item.setAttribute('aria-haspopup', 'menu');
  item.setAttribute('aria-expanded', 'false');
  item.removeAttribute('aria-keyshortcuts');
  const submenu = document.createElement('div');
  submenu.id = id;
  submenu.className = 'submenu';
  submenu.setAttribute('role', 'menu');
  submenu.setAttribute('aria-label', entry.label);
  submenu.hidden = true;
  menu.appendChild(submenu);
  submenus.push({ entry: item, menu: submenu });
  return submenu;
}

const build = () => {
  built = true;
  let sizes = null;
  const { languages } = constants;
  core.pictureMenuLayout().forEach((group, index) => {
    if (index) {
      const rule = document.createElement('hr');
      rule.setAttribute('role', 'separator');
      menu.appendChild(rule);
    }
    for (const { id, format, label, showsKey } of group) {
      const entry = table.get(id);
      if (!entry)
        continue;
      if (id === 'labelsize') {
        sizes = makeSubmenu(entry, 'menu-sizes');
        for (const command of ['larger', 'smaller', 'writtensize'])
          makeItem(sizes, { id: command, label: table.get(command).label, key: table.get(command).keys[0] });
        const rule = document.createElement('hr');
        rule.setAttribute('role', 'separator');
        sizes.appendChild(rule);
        for (const size of core.labelSizes())
          makeItem(sizes, { id: 'labelsize', label: size.text, pixels: size.pixels, role: 'menuitemradio' });
        continue;
      }
      if (id === 'language') {
        const submenu = makeSubmenu(entry, 'menu-languages');
        for (const language of languages) {
          const item = makeItem(submenu, { id, label: language.name, pixels: language.number, role: 'menuitemradio' });
          item.lang = language.tag; // each name read in its own language
        }
        const rule = document.createElement('hr');
        rule.setAttribute('role', 'separator');
        submenu.appendChild(rule);
        const furigana = table.get('furigana');
        if (furigana)
          makeItem(submenu, { id: 'furigana', label: furigana.label, checkable: true });
        continue;
      }
      makeItem(menu, { id, format: format || 'png', label: label || entry.label, key: showsKey ? entry.keys[0] : '', checkable: entry.checkable });
    }
  });
};

// The menu emptied, to be made anew when next opened (the language changed).
export function resetMenu() {
  closeMenu();
  menu.replaceChildren();
  entries.length = 0;
  submenus.length = 0;
  built = false;
}

// The entries as the state says.
// Only what changed is written: each write of an attribute, even of the
// value it holds, costs the page a style check and screen readers an
// update. What each entry shows is kept beside it, so that nothing is
// read back from the page either.
const setIfChanged = (entry, name, value) => {
  if (entry[name] !== value) {
    entry.item.setAttribute(name, value);
    entry[name] = value;
  }
};
export function renderMenu(state) {
  for (const entry of entries) {
    const { item, id, pixels, checkable } = entry;
    if (submenuOf(item))
      continue;
    setIfChanged(entry, 'aria-disabled', String(id === 'language' ? false : !state.enabled[id]));
    if (checkable) {
      const checked = id === 'labelsize' ? state.labelSize === pixels
        : id === 'language' ? state.language === pixels : state.checked[id];
      setIfChanged(entry, 'aria-checked', String(checked));
    }
  }
}

const visibleItems = () => entries.map((e) => e.item).filter((item) => !item.closest('[hidden]'));
let menuReturnFocus = null;
// A long press opens the menu under the finger: the lift of that press
// must not choose the entry it ends on. An entry of a menu a long press
// opened is chosen by a press that begins in it, or from the keyboard.
let menuAwaitsPress = false;

// One submenu opened (the others closed) or closed; `focus`: its first
// entry that acts takes the focus, or its own entry as it closes.
function showSubmenu(submenu, open, focus) {
  for (const other of submenus)
    if (other !== submenu && !other.menu.hidden) {
      other.menu.hidden = true;
      other.entry.setAttribute('aria-expanded', 'false');
    }
  if (!submenu)
    return;
  submenu.menu.hidden = !open;
  submenu.entry.setAttribute('aria-expanded', String(open));
  if (open && focus)
    (Array.from(submenu.menu.querySelectorAll('button')).find((item) => item.getAttribute('aria-disabled') !== 'true'))?.focus();
  else if (!open && focus)
    submenu.entry.focus();
}
const closeSubmenus = () => showSubmenu(null, false, false);

export function openMenu(x, y, byLongPress = false) {
  if (!menu.hidden)
    return;
  if (!built)
    build();
  renderMenu(currentState());
  closeSubmenus();
  menuReturnFocus = document.activeElement;
  menuAwaitsPress = byLongPress;
  menu.hidden = false;
  const width = menu.offsetWidth;
  const height = menu.offsetHeight;
  menu.style.left = `${Math.max(0, Math.min(x, window.innerWidth - width))}px`;
  menu.style.top = `${Math.max(0, Math.min(y, window.innerHeight - height))}px`;
  const items = visibleItems();
  (items.find((item) => item.getAttribute('aria-disabled') !== 'true') ?? items[0]).focus();
}

export function closeMenu() {
  if (menu.hidden)
    return;
  menu.hidden = true;
  closeSubmenus();
  if (menuReturnFocus && document.contains(menuReturnFocus))
    menuReturnFocus.focus();
  menuReturnFocus = null;
}

// From the keyboard (the menu key, Shift+F10): at the drawing's top-left.
export function openMenuAtDrawing() {
  const box = picture.getBoundingClientRect();
  openMenu(box.left + 16, box.top + 16);
}

// Where a finger has no right-click: a button among the controls opens the
// picture's menu through the core's command (画像のメニューを開く), as the
// menu key does. Shown on touch screens only (the page's style).
function addMenuButton(names) {
  const controls = document.getElementById('controls');
  if (!controls || document.getElementById('menu-button'))
    return;
  const button = document.createElement('button');
  button.type = 'button';
  button.id = 'menu-button';
  button.setAttribute('aria-label', names.menuButton);
  button.setAttribute('aria-haspopup', 'menu');
  button.textContent = '☰';
  button.addEventListener('click', () => runCommand('menu'));
  controls.appendChild(button);
}

export function setUpMenu() {
  const { clickCommands } = currentState();
  addMenuButton(currentState().names);
  menu.addEventListener('pointerdown', () => { menuAwaitsPress = false; });
  menu.addEventListener('click', (event) => {
    const item = event.target.closest('button');
    if (!item || (event.detail > 0 && menuAwaitsPress))
      return;
    const submenu = submenuOf(item);
    if (submenu) {
      showSubmenu(submenu, submenu.menu.hidden, true);
      return;
    }
    if (item.getAttribute('aria-disabled') === 'true')
      return;
    const { id, pixels, format } = entries.find((entry) => entry.item === item);
    closeMenu();
    runCommand(id, { pixels, format });
  });

  menu.addEventListener('keydown', (event) => {
    const items = visibleItems();
    const index = items.indexOf(document.activeElement);
    const move = (delta) => {
      const count = items.length;
      items[(index + delta + count) % count].focus();
    };
    const inSubmenu = submenuHolding(document.activeElement);
    switch (event.key) {
    case 'ArrowDown': move(1); break;
    case 'ArrowUp': move(-1); break;
    case 'Home': items[0].focus(); break;
    case 'End': items[items.length - 1].focus(); break;
    case 'ArrowRight':
      if (submenuOf(document.activeElement))
        showSubmenu(submenuOf(document.activeElement), true, true);
      break;
    case 'ArrowLeft':
      if (inSubmenu)
        showSubmenu(inSubmenu, false, true);
      break;
    case 'Escape':
      if (inSubmenu)
        showSubmenu(inSubmenu, false, true);
      else
        closeMenu();
      break;
    case 'Tab': closeMenu(); break;
    default: return;
    }
    event.preventDefault();
    event.stopPropagation();
  });

  picture.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    if (event.button === 0 && event.clientX === 0 && event.clientY === 0) {
      openMenuAtDrawing();
    } else {
      const byTouch = event.pointerType === 'touch' || event.pointerType === 'pen' ||
                      Boolean(event.sourceCapabilities && event.sourceCapabilities.firesTouchEvents);
      // Two fingers on the drawing are a pinch, never a long press.
      if (byTouch && severalFingers())
        return;
      openMenu(event.clientX, event.clientY, byTouch);
    }
  });
  // The menu key elsewhere than on the drawing opened the picture's menu
  // already: the browser's own does not follow it.
  document.addEventListener('contextmenu', (event) => {
    if (event.target !== picture && event.target !== elements.convergence && !menu.hidden &&
        event.target !== elements.nBox)
      event.preventDefault();
  });

  document.addEventListener('pointerdown', (event) => {
    if (!menu.hidden && !menu.contains(event.target))
      closeMenu();
    if (menu.contains(event.target) || report.open || elements.keyList.open)
      return;
    // A click anywhere gives the view's commands for it, each where it can act.
    for (const id of clickCommands)
      if (lesson.canAct(id, face()))
        runCommand(id);
  }, true);
}
