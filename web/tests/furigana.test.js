'use strict';
// ふりがな in the page: with it on, the procedure, なぜ？ and a report show
// each kanji word in a <ruby> with its reading in <rt>; the text read
// without the readings is the text as written; with it off, no ruby.
// 練習's task (課題) and judgement (判定) show theirs too, while the live
// regions still say the texts as written.
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');

const { selectedEngines, openIn } = require('./engines');

// Each element's ruby as [base, reading] and its text without the readings.
const rubyOf = (selector) => Array.from(document.querySelectorAll(selector)).map((element) => {
  const copy = element.cloneNode(true);
  copy.querySelectorAll('rt, rp').forEach((node) => node.remove());
  return {
    ruby: Array.from(element.querySelectorAll('ruby')).map((ruby) => [
      Array.from(ruby.childNodes).filter((node) => node.nodeType === Node.TEXT_NODE).map((node) => node.data).join(''),
      ruby.querySelector('rt').textContent]),
    text: copy.textContent,
  };
});

// A live region as the page shows it and as it is read out: its ruby, the
// shown text without the readings, and the text of all that is not hidden
// from screen readers.
const regionOf = (id) => {
  const element = document.getElementById(id);
  const said = (node) => (node.nodeType === Node.TEXT_NODE ? node.data
    : node.nodeType !== Node.ELEMENT_NODE || node.getAttribute('aria-hidden') === 'true' ? ''
      : Array.from(node.childNodes).map(said).join(''));
  const shown = element.querySelector('[aria-hidden="true"]') || element;
  const copy = shown.cloneNode(true);
  copy.querySelectorAll('rt, rp').forEach((node) => node.remove());
  const bare = Array.from(copy.childNodes).filter((node) => node.nodeType === Node.TEXT_NODE)
    .map((node) => node.data).join('');
  return {
    ruby: Array.from(shown.querySelectorAll('ruby')).map((ruby) => [
      Array.from(ruby.childNodes).filter((node) => node.nodeType === Node.TEXT_NODE).map((node) => node.data).join(''),
      ruby.querySelector('rt').textContent]),
    shown: copy.textContent,
    said: said(element),
    kanjiOutsideRuby: /[\u4e00-\u9fff]/.test(bare),
    rubyCount: element.querySelectorAll('ruby').length,
  };
};

for (const engine of selectedEngines()) {
  describe(`ふりがな in ${engine}`, () => {
    let s;
    before(async () => { s = await openIn(engine, { width: 1024, height: 768 }); });
    after(async () => { if (s) await s.close(); });

    test('the procedure, なぜ？ and a report carry their readings as ruby', async () => {
      await s.fillBox('12');
      await s.click('button', '開始');
      await s.evaluate(() => window.cycloidLesson.run('why'));
      assert.equal(await s.evaluate(() => document.querySelectorAll('ruby').length), 0);
      await s.evaluate(() => window.cycloidLesson.run('furigana'));
      const lines = await s.evaluate(rubyOf, '#procedure > li');
      assert.equal(lines[0].text, '(1) 長さ 2πa の水平線を描いて 2n 等分する');
      assert.deepEqual(lines[0].ruby, [['長', 'なが'], ['水平線', 'すいへいせん'], ['描', 'か'], ['等分', 'とうぶん']]);
      assert.deepEqual(lines[4].ruby, [['交点', 'こうてん'], ['結', 'むす']]);
      const why = await s.evaluate(rubyOf, '#why > p');
      assert.equal(why[0].text, 'なぜ？ (1)');
      assert.ok(why[1].text.startsWith('長さ 2πa は半径 a の円の周の長さ'), why[1].text);
      assert.deepEqual(why[1].ruby.slice(0, 4), [['長', 'なが'], ['半径', 'はんけい'], ['円', 'えん'], ['周', 'しゅう']]);
      // Every kanji under a reading: none left in the text outside <ruby>.
      const bare = await s.evaluate(() => Array.from(document.querySelectorAll('#procedure > li, #why > p'))
        .flatMap((element) => Array.from(element.childNodes).filter((node) => node.nodeType === Node.TEXT_NODE))
        .map((node) => node.data).join('').match(/[\u4e00-\u9fff]/g));
      assert.equal(bare, null);
      await s.fillBox('abc');
      await s.click('button', '開始');
      await s.waitFor(() => document.getElementById('report').open, undefined, 5000);
      const report = await s.evaluate(rubyOf, '#report-text');
      assert.equal(report[0].text, "'abc' は整数ではありません.");
      assert.deepEqual(report[0].ruby, [['整数', 'せいすう']]);
      await s.press('Escape');
      await s.evaluate(() => window.cycloidLesson.run('furigana'));
      assert.equal(await s.evaluate(() => document.querySelectorAll('#procedure ruby, #why ruby').length), 0);
      assert.equal((await s.evaluate(rubyOf, '#procedure > li'))[0].text, '(1) 長さ 2πa の水平線を描いて 2n 等分する');
      assert.deepEqual(s.errors, []);
    });

    test("練習's task and judgement carry their readings; the regions say the texts as written", async () => {
      await s.evaluate(() => window.cycloidLesson.run('practice'));
      await s.fillBox('12');
      await s.click('button', '開始');
      await s.evaluate(() => window.cycloidLesson.run('placetyped', { typed: { x: 'abc', y: '0' } }));
      const plain = { prompt: await s.evaluate(regionOf, 'practice-prompt'),
                      judgement: await s.evaluate(regionOf, 'practice-judgement') };
      // The first point asked: one of the base line's division points.
      assert.match(plain.prompt.said, /^課題: 底辺の分点 x\[\d+\] を置いてください$/);
      assert.equal(plain.prompt.rubyCount, 0);
      assert.match(plain.judgement.said, /小数点/);
      await s.evaluate(() => window.cycloidLesson.run('furigana'));
      for (const [id, name] of [['practice-prompt', '課題'], ['practice-judgement', '判定']]) {
        const region = await s.evaluate(regionOf, id);
        const key = id === 'practice-prompt' ? 'prompt' : 'judgement';
        assert.equal(region.said, plain[key].said, `${name} as read out`);
        assert.equal(region.shown, plain[key].said, `${name} as shown, without its readings`);
        assert.equal(region.kanjiOutsideRuby, false, name);
        assert.deepEqual(await s.ids('status', name), [id]);
        if (key === 'prompt')
          assert.deepEqual(region.ruby, [['課題', 'かだい'], ['底辺', 'ていへん'], ['分点', 'ぶんてん'], ['置', 'お']]);
        else
          assert.deepEqual(region.ruby.filter(([base]) => base === '小数点'), [['小数点', 'しょうすうてん']]);
      }
      // The next task, still with its readings.
      await s.evaluate(() => window.cycloidLesson.run('showanswer'));
      const next = await s.evaluate(regionOf, 'practice-prompt');
      assert.notEqual(next.said, plain.prompt.said);
      assert.ok(next.rubyCount > 0 && !next.kanjiOutsideRuby, next.said);
      await s.evaluate(() => window.cycloidLesson.run('furigana'));
      const off = await s.evaluate(regionOf, 'practice-prompt');
      assert.equal(off.rubyCount, 0);
      assert.equal(off.said, next.said);
      assert.equal(await s.evaluate(() => document.getElementById('practice-prompt').textContent), next.said);
      assert.deepEqual(s.errors, []);
    });
  });
}
