#pragma once

#include <string>
#include <vector>

// ふりがな: the readings, in hiragana, of the kanji words of the lesson's
// Japanese texts (the procedure, なぜ？, the reports), so that a learner who
// reads hiragana can follow them.

// A piece of a text: its characters and, where they are kanji, their
// reading ("" for a piece read as it is written).
struct TRubySegment {
    std::string Base;
    std::string Reading;
};
inline bool operator==(const TRubySegment &a, const TRubySegment &b)
{
    return a.Base == b.Base && a.Reading == b.Reading;
}

// The text in pieces, each kanji word with its reading: at each kanji the
// longest word of the table that the text goes on with there. The pieces'
// bases joined give the text back; a kanji the table has no word for is a
// piece without a reading.
std::vector<TRubySegment> WithReadings(const std::string &text);

// The table's words as written there: the word with each kanji run's
// reading after it in brackets and the kana that settle the reading
// ("長[なが]さ", "折[お]れ線[せん]", "水平線[すいへいせん]").
const std::vector<const char *> &ReadingWords();
