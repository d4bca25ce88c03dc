'use strict';
// The page in each language the lesson is offered in, in every engine
// family (LESSON_ENGINES picks some): chosen from the picture's menu or
// opened from a link with lang=, the page's every visible and accessible
// text is in that language (none of the lesson's Japanese outside the
// language submenu, whose entries each name a language in itself), its
// <html lang> the language's tag, the procedure's current line marked on
// the translated lines, a bad n reported in the language, and the address
// keeping lang= as the lesson moves and through a reload.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { selectedEngines, openIn } = require('./engines');

// Each language: its link's value, <html lang>, the names its controls are
// found by (as a teacher of the language would write them), the report's
// title and its text for n = abc, and the characters that are not the
// language's (kana, kanji and the full-width forms of Japanese; Chinese
// shares the kanji, so kana and Japanese's full-width forms only).
const Languages = [
  {
    code: 'en', tag: 'en', start: 'Start', next: 'Next', box: 'n =', drawing: 'Construction', steps: 'Steps of the construction',
    title: 'Constructing a cycloid', notAnInteger: "'abc' is not an integer.", outOfRange: 'Range check error.',
    foreign: /[\u3000-\u30ff\u3400-\u9fff\uf900-\ufaff\uff00-\uffef]/,
  },
  {
    code: 'pt', tag: 'pt-BR', start: 'Iniciar', next: 'Próximo', box: 'n =', drawing: 'Construção',
    steps: 'Passos da construção', title: 'Construção da cicloide', notAnInteger: "'abc' não é um número inteiro.",
    outOfRange: 'Erro de verificação de intervalo.',
    foreign: /[\u3000-\u30ff\u3400-\u9fff\uf900-\ufaff\uff00-\uffef]/,
  },
];

// Every text the page shows or names for a screen reader, each with where
// it is: the text of every rendered element, the accessible names and
// descriptions given as attributes (aria-label, title, alt, placeholder),
// the document's title. The language submenu's entries and its own entry
// (言語 / Language, so named in every language) are left out.
const pageTexts = () => {
  const exempt = (element) => Boolean(element.closest('#menu-languages, [data-command="language"]'));
  const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
  const texts = [{ where: 'title', text: document.title }];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const parent = node.parentElement;
    if (!node.data.trim() || !parent || exempt(parent) || parent.closest('script, style, noscript'))
      continue;
    // Text for screen readers only (visually hidden) is laid out all the same.
    if (shown(parent) || parent.closest('.visually-hidden'))
      texts.push({ where: parent.id || parent.tagName, text: node.data });
  }
  for (const element of document.querySelectorAll('[aria-label], [title], [alt], [placeholder], [aria-description]')) {
    if (exempt(element))
      continue;
    for (const name of ['aria-label', 'title', 'alt', 'placeholder', 'aria-description'])
      if (element.getAttribute(name))
        texts.push({ where: `${element.id || element.tagName} ${name}`, text: element.getAttribute(name) });
  }
  return texts;
};

async function assertNoForeign(s, language, when) {
  const texts = await s.evaluate(pageTexts);
  const foreign = texts.filter(({ text }) => language.foreign.test(text));
  assert.deepEqual(foreign, [], `${language.code}, ${when}: texts not in the language`);
}

const stepOf = (s) => s.evaluate(() => Number(document.documentElement.dataset.step));
const reportOpen = () => document.getElementById('report').open;
const menuOpen = () => !document.getElementById('menu').hidden;

// The box for n given a text, as typed.
const typeN = (s, text) => s.evaluate((text) => {
  const box = document.getElementById('n');
  box.value = text;
  box.dispatchEvent(new Event('input', { bubbles: true }));
}, text);

// The address's fragment set, then the page reloaded with it.
async function openWith(s, fragment) {
  await s.evaluate((fragment) => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
    history.replaceState(null, '', `${location.pathname}${fragment}`);
    resolve(true);
  }))), fragment);
  await s.reload({ keepAddress: true });
}

const addressWhenWritten = async (s, expected) => {
  await s.waitFor((want) => location.hash === want, expected, 5000).catch(() => {});
  return s.evaluate(() => location.hash);
};

for (const engine of selectedEngines()) {
  describe(`${engine}: the page in each language`, () => {
    let s;
    before(async () => { s = await openIn(engine, { width: 1366, height: 768 }); });
    after(async () => { if (s) await s.close(); });

    for (const language of Languages) {
      test(`${language.code}: chosen from the menu, every text in it; the steps, a bad n, the link`, async () => {
        await s.reload();
        assert.equal(await s.evaluate(() => document.documentElement.lang), 'ja');
        await s.click('img', '作図', { button: 'right', x: 40, y: 40 });
        await s.waitFor(menuOpen, undefined, 5000);
        await s.click('menuitem', '言語 / Language');
        await s.waitFor(() => !document.getElementById('menu-languages').hidden, undefined, 5000);
        const names = await s.evaluate(() => Array.from(document.querySelectorAll('#menu-languages [role="menuitemradio"]'),
          (item) => [item.textContent, item.getAttribute('aria-checked')]));
        assert.deepEqual(names.map(([name]) => name), ['日本語', 'English', 'Português', '中文（简体）']);
        assert.deepEqual(names.map(([, checked]) => checked), ['true', 'false', 'false', 'false']);
        await s.click('menuitemradio', names[Languages.indexOf(language) + 1][0]);
        await s.waitFor((tag) => document.documentElement.lang === tag, language.tag, 5000);
        await assertNoForeign(s, language, 'before the first start');
        // The faces ChromeOS, iPadOS and Windows ship for Latin text, for the page and its procedure alike.
        for (const id of ['controls', 'procedure']) {
          const families = await s.evaluate((id) => getComputedStyle(document.getElementById(id)).fontFamily, id);
          for (const face of ['Noto Sans', 'Helvetica', 'Segoe UI'])
            assert.ok(families.includes(face), `${id}: ${families}`);
          assert.ok(!/Gothic|Hiragino/.test(families), `${id}: ${families}`);
        }
        assert.equal(await addressWhenWritten(s, `#lang=${language.code}`), `#lang=${language.code}`);

        // Found by the engine's accessible names in the language.
        assert.deepEqual(await s.ids('textbox', language.box), ['n']);
        assert.deepEqual(await s.ids('list', language.steps), ['procedure']);
        await typeN(s, '12');
        await s.click('button', language.start);
        for (let step = 1; step <= 5; ++step) {
          assert.equal(await stepOf(s), step);
          const current = await s.evaluate(() => Array.from(document.querySelectorAll('#procedure li'),
            (item) => item.getAttribute('aria-current')));
          assert.deepEqual(current, [1, 2, 3, 4, 5].map((k) => (k === step ? 'step' : null)), `step ${step}`);
          assert.match(await s.evaluate((k) => document.querySelectorAll('#procedure li')[k - 1].textContent, step),
                       new RegExp(`^\\(${step}\\) [A-Z]`));
          if (step < 5)
            await s.click('button', language.next);
        }
        // なぜ？ and 収束の様子 shown, and the key list open: still in the language.
        await s.evaluate(() => document.getElementById('picture').focus());
        await s.press('w');
        await s.press('g');
        await s.waitFor(() => !document.getElementById('why').hidden && !document.getElementById('convergence').hidden,
                        undefined, 5000);
        await s.press('F1');
        await s.waitFor(() => document.getElementById('keylist').open, undefined, 5000);
        await assertNoForeign(s, language, 'at step 5 with the key list');
        await s.press('Escape');
        await s.waitFor(() => !document.getElementById('keylist').open, undefined, 5000);
        await s.click('img', language.drawing, { button: 'right', x: 40, y: 40 });
        await s.waitFor(menuOpen, undefined, 5000);
        await assertNoForeign(s, language, 'with the menu open');
        await s.press('Escape');
        assert.equal(await addressWhenWritten(s, `#n=12&step=5&why=1&plot=1&lang=${language.code}`),
                     `#n=12&step=5&why=1&plot=1&lang=${language.code}`);

        // A bad n, reported in the language.
        for (const [typed, text] of [['abc', language.notAnInteger], ['51', language.outOfRange]]) {
          await typeN(s, typed);
          await s.click('button', language.start);
          await s.waitFor(reportOpen, undefined, 5000);
          assert.deepEqual(await s.ids('alertdialog', language.title), ['report']);
          assert.equal(await s.evaluate(() => document.getElementById('report-text').textContent), text);
          await assertNoForeign(s, language, `reporting ${typed}`);
          await s.press('Enter');
          await s.waitFor(() => !document.getElementById('report').open, undefined, 5000);
        }

        // Reloaded: the same lesson in the same language.
        await s.reload({ keepAddress: true });
        assert.equal(await s.evaluate(() => document.documentElement.lang), language.tag);
        assert.equal(await stepOf(s), 5);
        await assertNoForeign(s, language, 'reloaded');
      });

      test(`${language.code}: a link with lang= opens the page in it; 日本語 from the menu gives the page as written`, async () => {
        await s.reload();
        const written = await s.evaluate(pageTexts);
        const chooseLanguage = async (name, at) => {
          await s.click('img', at, { button: 'right', x: 40, y: 40 });
          await s.waitFor(menuOpen, undefined, 5000);
          await s.click('menuitem', '言語 / Language');
          await s.click('menuitemradio', name);
        };
        await chooseLanguage(['English', 'Português'][Languages.indexOf(language)], '作図');
        await s.waitFor((tag) => document.documentElement.lang === tag, language.tag, 5000);
        await chooseLanguage('日本語', language.drawing);
        await s.waitFor(() => document.documentElement.lang === 'ja', undefined, 5000);
        assert.deepEqual(await s.evaluate(pageTexts), written);
        assert.equal(await addressWhenWritten(s, ''), '');

        await openWith(s, `#n=7&step=3&lang=${language.code}`);
        assert.equal(await s.evaluate(() => document.documentElement.lang), language.tag);
        assert.equal(await stepOf(s), 3);
        assert.equal(await s.evaluate(() => document.querySelector('#procedure [aria-current="step"]').textContent.slice(0, 4)),
                     '(3) ');
        await assertNoForeign(s, language, 'opened from a link');
        // A bad item of a link with lang= is told of in the language.
        await openWith(s, `#n=7&step=9&lang=${language.code}`);
        assert.equal(await s.evaluate(() => document.documentElement.lang), language.tag);
        assert.notEqual(await s.evaluate(() => document.getElementById('status').textContent), '');
        await assertNoForeign(s, language, 'opened from a bad link');
      });
    }
  });
}
