'use strict';
// ふりがな in the page: with it on, the procedure, なぜ？ and a report show
// each kanji word in a <ruby> with its reading in <rt>; the text read
// without the readings is the text as written; with it off, no ruby.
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
  });
}
