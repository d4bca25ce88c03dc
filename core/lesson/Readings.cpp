#include "lesson/Readings.h"

#include <string_view>

namespace {

// One word a line: its kanji with their reading in brackets, and the kana
// after them where the kanji are read otherwise in another word (長さ but
// 最長). A word's kanji are matched longest first, so 本当 wins over 本 and
// 円周上 over 円周 and 上.
const std::vector<const char *> Words{
    // 発表用の表示's and the colours' announcements.
    "発表用[はっぴょうよう]", "表示[ひょうじ]", "元[もと]", "戻[もど]", "色覚[しきかく]", "配慮[はいりょ]",
    "配色[はいしょく]", "手順[てじゅん]",
    // The procedure.
    "長[なが]さ", "水平線[すいへいせん]", "水平[すいへい]", "描[か]", "等分[とうぶん]", "両端[りょうたん]",
    "中心[ちゅうしん]", "半径[はんけい]", "半円[はんえん]", "円[えん]", "通[とお]", "交点[こうてん]",
    "求[もと]", "結[むす]",
    // なぜ？
    "周[しゅう]", "滑[すべ]", "回転[かいてん]", "回[まわ]し", "回[まわ]っ", "回[まわ]る", "転[ころ]が", "距離[きょり]", "線[せん]",
    "地面[じめん]", "上[うえ]", "進[すす]", "高[たか]さ", "図[ず]", "薄[うす]", "灰色[はいいろ]", "角[かく]",
    "触[ふ]れ", "円周上[えんしゅうじょう]", "円周[えんしゅう]", "点[てん]", "場[ば]", "来[く]る", "位置[いち]",
    "決[き]ま", "同[おな]じ", "本当[ほんとう]", "本[ほん]", "使[つか]", "左[ひだり]", "右[みぎ]",
    "出発点[しゅっぱつてん]", "真下[ました]", "測[はか]", "側[がわ]", "一方[いっぽう]", "接[せっ]し",
    "赤[あか]", "折[お]れ線[せん]", "内接[ないせつ]", "線分[せんぶん]", "曲線[きょくせん]", "少[すこ]し",
    "下[した]", "間隔[かんかく]", "頂上[ちょうじょう]", "近[ちか]く", "広[ひろ]く", "大[おお]き",
    "両隣[りょうどなり]", "重[かさ]な", "倍[ばい]", "以内[いない]", "収束[しゅうそく]", "様子[ようす]",
    "両対数[りょうたいすう]", "傾[かたむ]き", "直線[ちょくせん]", "並[なら]", "最大[さいだい]",
    // The reports.
    "整数[せいすう]", "範囲[はんい]", "浮動小数点数[ふどうしょうすうてんすう]", "除算[じょさん]",
    "不正[ふせい]", "演算[えんざん]", "命令[めいれい]", "足[た]り", "原因[げんいん]", "起[お]き",
    "保存[ほぞん]",
    // 練習: its prompts, judgements, summary and record (回 as counted,
    // 分 as minutes: 回す and 分点 are read above and below).
    "練習[れんしゅう]", "課題[かだい]", "判定[はんてい]", "作図[さくず]", "底辺[ていへん]", "分点[ぶんてん]",
    "左端[ひだりはし]", "端[はし]", "置[お]", "次[つぎ]", "手順[てじゅん]", "確[たし]かめ",
    "開始[かいし]", "押[お]す", "欄[らん]", "始[はじ]ま", "終[お]わ", "結果[けっか]", "正解[せいかい]",
    "惜[お]しい", "答[こた]え", "見[み]", "数[かぞ]え", "数[かず]", "入[い]れ", "小数点[しょうすうてん]",
    "例[れい]", "目[め]", "反対側[はんたいがわ]", "一[ひと]つ", "二点[にてん]", "交[まじ]わ", "取[と]り",
    "間違[まちが]い", "違[ちが]", "向[む]き", "座標[ざひょう]", "名前[なまえ]", "最初[さいしょ]",
    "回[かい]", "時間[じかん]", "分[ふん]", "秒[びょう]", "得点[とくてん]", "合格[ごうかく]",
    "不合格[ふごうかく]",
};

// Whether the UTF-8 character at `at` is a kanji (a CJK ideograph or 々).
bool kanjiAt(const std::string &text, std::size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0xE3 || lead > 0xE9 || at + 3 > text.size())
        return false;
    const unsigned code = ((lead & 0x0F) << 12) | ((static_cast<unsigned char>(text[at + 1]) & 0x3F) << 6)
                          | (static_cast<unsigned char>(text[at + 2]) & 0x3F);
    return (code >= 0x4E00 && code <= 0x9FFF) || code == 0x3005;
}

std::size_t characterLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// A word as its text and pieces.
struct TWord {
    std::string Text;
    std::vector<TRubySegment> Pieces;
};

// The written word in pieces: a reading in brackets goes with the run of
// kanji just before it; the kana around are pieces read as written.
TWord parsed(std::string_view written)
{
    TWord word;
    std::string plain;
    for (std::size_t i = 0; i < written.size();) {
        if (written[i] != '[') {
            const std::size_t length = characterLength(static_cast<unsigned char>(written[i]));
            plain += written.substr(i, length);
            i += length;
            continue;
        }
        std::size_t kanji = plain.size();
        while (kanji >= 3 && kanjiAt(plain, kanji - 3))
            kanji -= 3;
        if (kanji > 0)
            word.Pieces.push_back({plain.substr(0, kanji), {}});
        const std::size_t close = written.find(']', i);
        word.Pieces.push_back({plain.substr(kanji), std::string(written.substr(i + 1, close - i - 1))});
        plain.clear();
        i = close + 1;
    }
    if (!plain.empty())
        word.Pieces.push_back({plain, {}});
    for (const TRubySegment &piece : word.Pieces)
        word.Text += piece.Base;
    return word;
}

const std::vector<TWord> &words()
{
    static const std::vector<TWord> table = [] {
        std::vector<TWord> all;
        for (const char *written : Words)
            all.push_back(parsed(written));
        return all;
    }();
    return table;
}

} // namespace

const std::vector<const char *> &ReadingWords()
{
    return Words;
}

std::vector<TRubySegment> WithReadings(const std::string &text)
{
    std::vector<TRubySegment> pieces;
    auto addPlain = [&](std::string_view characters) {
        if (!pieces.empty() && pieces.back().Reading.empty())
            pieces.back().Base += characters;
        else
            pieces.push_back({std::string(characters), {}});
    };
    for (std::size_t i = 0; i < text.size();) {
        const TWord *longest = nullptr;
        if (kanjiAt(text, i))
            for (const TWord &word : words())
                if (text.compare(i, word.Text.size(), word.Text) == 0
                    && (!longest || word.Text.size() > longest->Text.size()))
                    longest = &word;
        if (!longest) {
            const std::size_t length = characterLength(static_cast<unsigned char>(text[i]));
            addPlain(std::string_view(text).substr(i, length));
            i += length;
            continue;
        }
        for (const TRubySegment &piece : longest->Pieces) {
            if (piece.Reading.empty())
                addPlain(piece.Base);
            else
                pieces.push_back(piece);
        }
        i += longest->Text.size();
    }
    return pieces;
}
