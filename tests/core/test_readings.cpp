#include "CoreTesting.h"

#include "base/Errors.h"
#include "lesson/Commands.h"
#include "lesson/Explanation.h"
#include "lesson/LessonTexts.h"
#include "lesson/LessonView.h"
#include "lesson/Practice.h"
#include "lesson/PracticeTexts.h"
#include "lesson/Procedure.h"
#include "lesson/Readings.h"

#include <string>
#include <vector>

namespace {

// The code points of a UTF-8 text.
std::vector<char32_t> codes(const std::string &text)
{
    std::vector<char32_t> all;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        all.push_back(code);
        i += std::size_t(length);
    }
    return all;
}

// The CJK unified ideographs, their extension A, the compatibility ones and 々.
bool ideograph(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) || c == 0x3005;
}

bool hiragana(char32_t c)
{
    return (c >= 0x3041 && c <= 0x309F) || c == 0x30FC;
}

// Every Japanese text ふりがな reads: the procedure, なぜ？ of each step (the
// last with and without n's figure) and the reports.
std::vector<std::string> readTexts()
{
    std::vector<std::string> texts;
    for (int step = 1; step <= 5; ++step)
        texts.insert(texts.end(), {StepText(step), Explanation(step), Explanation(step, 12)});
    texts.insert(texts.end(), {ERangeError().Message(), EIntOverflow().Message(), EZeroDivide().Message(),
                               EInvalidOp().Message(), OutOfMemoryMessage(), UnknownErrorMessage(),
                               EConvertError("abc").Message(), SaveFailedText("cycloid-n12-step5.png", "x")});
    // 練習: the prompts, each kind of judgement, the names of its parts,
    // and a finished practice's summary and record (n = 6).
    using K = TPointKind;
    const int n = 6;
    texts.insert(texts.end(), {PromptBeforeStart(), PromptText(std::nullopt, 3, false), PromptText(std::nullopt, 2, false),
                               PromptText(std::nullopt, 5, true), BadInputText(), DurationText(4000),
                               RecordTitle(n), RecordLearnerCaption(), RecordTrueCaption()});
    const TPracticeNames names;
    texts.insert(texts.end(), {names.Prompt, names.Judgement, names.Place, names.Name, names.Summary, names.Form});
    for (TAskedPoint point : {TAskedPoint{K::Division, 2}, TAskedPoint{K::Semicircle, 2}, TAskedPoint{K::Semicircle, 9},
                              TAskedPoint{K::Intersection, 2}, TAskedPoint{K::Intersection, 9}})
        texts.insert(texts.end(), {PromptText(point, StepOf(point.Kind), false), RightText(point),
                                   NearText(point, 0.2, 0.1), ShownText(point), WhereToLookText(point, n)});
    const TAskedPoint x2{K::Division, 2}, p2{K::Semicircle, 2}, p9{K::Semicircle, 9}, q2{K::Intersection, 2},
        q9{K::Intersection, 9};
    texts.insert(texts.end(), {OtherDivisionText(x2, 4, n), BetweenDivisionsText(x2, n), OffBaselineText(x2),
                               OtherSemicirclePointText(p2, 4, n), BetweenSemicirclePointsText(p9, n),
                               WrongSemicircleText(p2, n), WrongSemicircleText(p9, n), OtherIntersectionText(q2, n),
                               OtherIntersectionText(q9, n), OtherCircleText(q2, 4), OffCircleText(q2),
                               OtherHorizontalText(q2, 4), OffHorizontalText(q2)});
    TLesson lesson;
    DoCommand(lesson, TCommand::Practice);
    DoCommand(lesson, TCommand::Start, {}, "6");
    while (!lesson.Practice().Finished()) {
        while (lesson.Practice().Asked(lesson.Step()))
            DoCommand(lesson, TCommand::ShowAnswer);
        DoCommand(lesson, TCommand::Next);
    }
    texts.insert(texts.end(), {SummaryText(lesson.Practice()), PracticeDescription(lesson.Practice(), 5)});
    for (const std::string &line : RecordLines(lesson.Practice()))
        texts.push_back(line);
    return texts;
}

} // namespace

TEST_CASE("ふりがな: every kanji of the texts read, in hiragana, over kanji only")
{
    for (const std::string &text : readTexts()) {
        const std::vector<TRubySegment> pieces = WithReadings(text);
        std::string joined;
        for (const TRubySegment &piece : pieces) {
            joined += piece.Base;
            for (char32_t c : codes(piece.Reading))
                CHECK_MESSAGE(hiragana(c), piece.Reading);
            if (piece.Reading.empty()) {
                for (char32_t c : codes(piece.Base))
                    CHECK_MESSAGE(!ideograph(c), "no reading for " << piece.Base << " in " << text);
            } else {
                CHECK(!piece.Base.empty());
                for (char32_t c : codes(piece.Base))
                    CHECK_MESSAGE(ideograph(c), "a reading over " << piece.Base);
            }
        }
        CHECK(joined == text);
    }
}

TEST_CASE("ふりがな: each word of the table is read as written there")
{
    using S = TRubySegment;
    const struct {
        const char *text;
        std::vector<TRubySegment> pieces;
    } rows[] = {
        {"長さ 2πa", {S{"長", "なが"}, S{"さ 2πa", ""}}},
        {"赤い折れ線", {S{"赤", "あか"}, S{"い", ""}, S{"折", "お"}, S{"れ", ""}, S{"線", "せん"}}},
        {"円周上の点", {S{"円周上", "えんしゅうじょう"}, S{"の", ""}, S{"点", "てん"}}},
        {"本当の", {S{"本当", "ほんとう"}, S{"の", ""}}},
        {"1 本の水平線", {S{"1 ", ""}, S{"本", "ほん"}, S{"の", ""}, S{"水平線", "すいへいせん"}}},
        {"abc", {S{"abc", ""}}},
        {"", {}},
    };
    for (const auto &row : rows)
        CHECK(WithReadings(row.text) == row.pieces);
    // Each word of the table: kanji, then kana.
    for (const char *word : ReadingWords())
        for (char32_t c : codes(word))
            CHECK_MESSAGE((ideograph(c) || hiragana(c) || c == '[' || c == ']'), word);
}

TEST_CASE("ふりがな on: the view gives the procedure, なぜ？ and the report in pieces; off: none")
{
    TLesson lesson;
    DoCommand(lesson, TCommand::Start, {}, "12");
    DoCommand(lesson, TCommand::Why, {}, "12");
    const TLessonView off = LessonView(lesson, FaceBrowser, {});
    CHECK(off.ProcedureReadings.empty());
    CHECK(off.WhyReadings.empty());
    DoCommand(lesson, TCommand::Furigana, {}, "12");
    const TLessonView on = LessonView(lesson, FaceBrowser, {});
    CHECK(on.Furigana);
    REQUIRE(on.ProcedureReadings.size() == 5);
    CHECK(on.ProcedureReadings[0] == WithReadings("(1) 長さ 2πa の水平線を描いて 2n 等分する"));
    CHECK(on.WhyReadings == WithReadings(Explanation(1, 12)));
    const TChanges refused = DoCommand(lesson, TCommand::Start, {}, "abc");
    const TLessonView report = LessonView(lesson, FaceBrowser, {}, refused);
    CHECK(report.Report == "'abc' は整数ではありません.");
    CHECK(report.ReportReadings == WithReadings(report.Report));
    CHECK(report.ReportReadings.size() > 1);
}

TEST_CASE("ふりがな: the announcements of 発表用の表示 and the colours are read whole")
{
    for (TCommand command : {TCommand::Presentation, TCommand::ColourSafe}) {
        TLesson lesson;
        DoCommand(lesson, TCommand::Start, {}, "12");
        for (int turn = 0; turn < 2; ++turn) {
            const TChanges changes = DoCommand(lesson, command, {}, "12");
            const std::string text = LessonView(lesson, FaceBrowser, {}, changes).Announcement;
            std::string joined;
            for (const TRubySegment &piece : WithReadings(text)) {
                joined += piece.Base;
                for (char32_t c : codes(piece.Reading))
                    CHECK_MESSAGE(hiragana(c), piece.Reading);
                if (piece.Reading.empty())
                    for (char32_t c : codes(piece.Base))
                        CHECK_MESSAGE(!ideograph(c), "no reading for " << piece.Base << " in " << text);
            }
            CHECK(joined == text);
        }
    }
}

TEST_CASE("ふりがな on with 練習: the prompt, the judgement and the summary in pieces; off: none")
{
    TLesson lesson;
    DoCommand(lesson, TCommand::Practice);
    DoCommand(lesson, TCommand::Start, {}, "6");
    DoCommand(lesson, TCommand::ShowAnswer);
    CHECK(LessonView(lesson, FaceBrowser, {}).PromptReadings.empty());
    DoCommand(lesson, TCommand::Furigana);
    const auto readAll = [](const std::string &text, const std::vector<TRubySegment> &pieces) {
        CHECK(!text.empty());
        CHECK(pieces == WithReadings(text));
        std::string joined;
        for (const TRubySegment &piece : pieces) {
            joined += piece.Base;
            if (piece.Reading.empty())
                for (char32_t c : codes(piece.Base))
                    CHECK_MESSAGE(!ideograph(c), "no reading for " << piece.Base << " in " << text);
        }
        CHECK(joined == text);
    };
    const TLessonView asked = LessonView(lesson, FaceBrowser, {});
    readAll(asked.Practice.Prompt, asked.PromptReadings);
    readAll(asked.Practice.Judgement, asked.JudgementReadings);
    CHECK(asked.SummaryReadings.empty());
    while (!lesson.Practice().Finished()) {
        while (lesson.Practice().Asked(lesson.Step()))
            DoCommand(lesson, TCommand::ShowAnswer);
        DoCommand(lesson, TCommand::Next);
    }
    const TLessonView ended = LessonView(lesson, FaceBrowser, {});
    readAll(ended.Practice.Summary, ended.SummaryReadings);
}
