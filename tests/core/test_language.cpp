#include "CoreTesting.h"

#include "base/Language.h"
#include "lesson/Explanation.h"
#include "lesson/LessonLink.h"
#include "lesson/LessonTexts.h"
#include "lesson/LessonView.h"
#include "lesson/LineLegend.h"
#include "lesson/Practice.h"
#include "lesson/PracticeTexts.h"
#include "lesson/Procedure.h"

#include <string>
#include <vector>

namespace {

// Whether a UTF-8 text holds a character of written Japanese: kana, the
// CJK ideographs, the CJK marks (、。「」〜) or the full-width forms (，ｎ＝（）).
bool hasJapanese(const std::string &text)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if ((code >= 0x3000 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF))
            return true;
    }
    return false;
}

// Every text of the view a face shows or speaks, but the language submenu.
std::vector<std::string> shownTexts(const TLessonView &view)
{
    std::vector<std::string_view> shown{view.Description, view.Announcement, view.Title, view.PrintTitle,
                                   view.PlotPrintTitle, view.Report, view.NRange, view.KeyList.Title,
                                   view.KeyList.AccessibleName, view.KeyList.KeysHeader, view.KeyList.WhatHeader,
                                   view.KeyList.Close, view.Names.Procedure, view.Names.Drawing, view.Names.Slider,
                                   view.Names.SliderTooltip, view.Names.Why, view.Names.Convergence,
                                   view.Names.NumberBoxHint, view.EffectTexts.Copied, view.EffectTexts.LinkCopied,
                                   view.EffectTexts.FullScreenFailed, view.Static.WindowTitle, view.Static.NCaption,
                                   view.Static.PanelCaption, view.Static.StartButton, view.Static.NextButton,
                                   view.Static.QuitButton, view.Static.Menu, view.Static.LinkBox, view.Static.NoScript};
    std::vector<std::string> texts(shown.begin(), shown.end());
    const auto add = [&texts](std::initializer_list<std::string_view> more) {
        for (std::string_view text : more)
            texts.emplace_back(text);
    };
    for (const TCommandView &command : view.Commands)
        if (command.Command != TCommand::Language && command.Command != TCommand::Furigana)
            add({command.Label, command.KeyText, command.Tooltip, command.AccessibleName});
    for (const TKeyRow &row : view.KeyRows)
        add({row.Keys, row.What});
    std::vector<const std::vector<std::vector<TMenuItemView>> *> menus{&view.Menu};
    for (std::size_t m = 0; m < menus.size(); ++m)
        for (const auto &group : *menus[m])
            for (const TMenuItemView &item : group) {
                if (item.Command == TCommand::Language)
                    continue; // named in every language
                add({item.Label, item.KeyText});
                menus.push_back(&item.Submenu);
            }
    for (int step = 1; step <= TLesson::LastStep; ++step)
        texts.insert(texts.end(), {StepText(step), Explanation(step, 12)});
    for (const std::string &line : ProcedureBoxLines())
        texts.push_back(line);
    const TPracticeView &practice = view.Practice;
    texts.insert(texts.end(), {practice.Prompt, practice.Judgement, practice.Summary, practice.Names.Prompt,
                               practice.Names.Judgement, practice.Names.Place, practice.Names.Name,
                               practice.Names.Summary, practice.Names.Form});
    return texts;
}

TLessonView viewAfter(TLesson &lesson, const std::vector<TCommand> &commands)
{
    TChanges last;
    for (TCommand command : commands)
        last = DoCommand(lesson, command, {}, "12");
    return LessonView(lesson, FaceBrowser, {}, last);
}

} // namespace

// Whether a UTF-8 text holds what Chinese does not write: kana, the
// full-width letters and digits (ｎ), or a kanji in the form Japanese gives
// it where Chinese writes another (図 for 图, 円 for 圆, 様 for 样...): those
// of the lesson's Japanese texts, listed here from them.
static bool hasJapaneseForChinese(const std::string &text)
{
    static const char32_t japaneseForms[] = U"図円様両収転対値変増減説間隣閉開範囲終動時後選語線長傾測側進結頂広欄単発検計戻浮絵描";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if ((code >= 0x3040 && code <= 0x30FF) || (code >= 0xFF10 && code <= 0xFF19) || (code >= 0xFF21 && code <= 0xFF5A))
            return true;
        for (const char32_t *form = japaneseForms; *form; ++form)
            if (code == *form)
                return true;
    }
    return false;
}

TEST_CASE("Each language: no Japanese in any text shown, but the language menu")
{
    using C = TCommand;
    const std::vector<std::vector<TCommand>> runs{
        {},
        {C::Start},
        {C::Start, C::Next, C::Next, C::Next, C::TrueCycloid},
        {C::Start, C::Last, C::WholeView, C::ThinLabels, C::Larger, C::Why, C::Convergence},
        // Presenting and the colour-safe colours: their announcements and
        // the key list's legend of the lines.
        {C::Start, C::Presentation},
        {C::Start, C::Presentation, C::ColourSafe},
        {C::Start, C::ColourSafe, C::Presentation, C::Presentation},
        {C::Start, C::ColourSafe, C::ColourSafe},
    };
    const struct {
        TLanguage language;
        const char *tag;
        bool (*foreign)(const std::string &);
    } languages[] = {
        {TLanguage::English, "en", hasJapanese},
        {TLanguage::Portuguese, "pt-BR", hasJapanese},
        {TLanguage::Chinese, "zh-Hans", hasJapaneseForChinese},
    };
    for (const auto &language : languages)
        for (const auto &run : runs) {
            TLesson lesson;
            DoCommand(lesson, TCommand::Language, {}, {}, int(language.language));
            const TLessonView view = viewAfter(lesson, run);
            CHECK(view.LanguageTag == language.tag);
            for (const std::string &text : shownTexts(view))
                CHECK_MESSAGE(!language.foreign(text), text);
        }
    SetCurrentLanguage(TLanguage::Japanese);
}

TEST_CASE("Each language: the legend in the system's colours and the options' help")
{
    const struct {
        TLanguage language;
        bool (*foreign)(const std::string &);
    } languages[] = {
        {TLanguage::English, hasJapanese},
        {TLanguage::Portuguese, hasJapanese},
        {TLanguage::Chinese, hasJapaneseForChinese},
    };
    for (const auto &language : languages) {
        SetCurrentLanguage(language.language);
        TLesson lesson;
        lesson.SetSystemColors(TSystemColors{{0, 0, 0}, {255, 255, 255}, {255, 255, 0}, {26, 235, 255}, {63, 242, 63}});
        const std::vector<TKeyRow> legend = LineLegendRows(lesson.Palette());
        CHECK(legend.size() == 9);
        for (const TKeyRow &row : legend) {
            CHECK_MESSAGE(!language.foreign(row.Keys), row.Keys);
            CHECK_MESSAGE(!language.foreign(row.What), row.What);
        }
        // The help names each language in itself: 中文 is Chinese there.
        std::string help = OptionsHelp("cycloid-lesson");
        help.replace(help.find("中文"), std::string("中文").size(), "zh");
        CHECK_MESSAGE(!language.foreign(help), help);
        CHECK(help.find("--present[=1|0]") != std::string::npos);
        CHECK(help.find("--colours[=1|0]") != std::string::npos);
    }
    SetCurrentLanguage(TLanguage::Japanese);
}

TEST_CASE("Japanese stays as written until another language is chosen")
{
    TLesson lesson;
    const TLessonView view = viewAfter(lesson, {TCommand::Start});
    CHECK(view.LanguageTag == "ja");
    CHECK(view.Language.empty());
    CHECK(view.Static.StartButton == "開始");
    CHECK(StepText(1) == "(1) 長さ 2πa の水平線を描いて 2n 等分する");
    CHECK(view.Announcement == "手順 (1) 長さ 2πa の水平線を描いて 2n 等分する");
}

TEST_CASE("A bad n is reported in the language shown")
{
    const struct {
        TLanguage language;
        const char *text;
        const char *report;
    } rows[] = {
        {TLanguage::Japanese, "abc", "'abc' は整数ではありません."},
        {TLanguage::English, "abc", "'abc' is not an integer."},
        {TLanguage::English, "99", "Range check error."},
        {TLanguage::Chinese, "abc", "'abc' 不是整数."},
        {TLanguage::Chinese, "99", "范围检查错误."},
    };
    for (const auto &row : rows) {
        TLesson lesson;
        DoCommand(lesson, TCommand::Language, {}, {}, int(row.language));
        const TChanges changes = DoCommand(lesson, TCommand::Start, {}, row.text);
        CHECK(LessonView(lesson, FaceDesktop, {}, changes).Report == row.report);
    }
    SetCurrentLanguage(TLanguage::Japanese);
}

TEST_CASE("The link keeps the language, and a bad link's note is in it")
{
    TLesson lesson;
    ApplyLessonLink(lesson, ParseLessonLink("n=6&step=2&lang=en").Link);
    CHECK(lesson.Language() == TLanguage::English);
    CHECK(FormatLessonLink(lesson) == "n=6&step=2&lang=en");
    for (const char *code : {"en", "pt", "zh"}) {
        const TLinkParse parse = ParseLessonOptions({std::string("--lang=") + code});
        CHECK(parse.Note.empty());
        CHECK(LanguageCode(parse.Link.Language) == std::string(code));
    }
    const TLinkParse bad = ParseLessonLink("n=99&lang=en");
    CHECK(bad.Link.N == 0);
    CHECK(bad.Link.Language == TLanguage::English);
    CHECK(bad.Note == "Link item “n=99” is not usable (n is 1 to 50). Starting from the beginning");
    const TLinkParse unknown = ParseLessonLink("lang=ja");
    CHECK(unknown.Link.Language == TLanguage::Japanese);
    CHECK(unknown.Note == "リンクの「lang=ja」は使えません（en，pt，zh のどれか）。最初から始めます");
    SetCurrentLanguage(TLanguage::Japanese);
}

TEST_CASE("The translated procedure box: lines of one width, step k on line 2k - 1")
{
    for (TLanguage language : {TLanguage::English, TLanguage::Chinese}) {
        SetCurrentLanguage(language);
        const std::vector<std::string> lines = ProcedureBoxLines();
        REQUIRE(lines.size() == 12);
        for (int i = 0; i <= 10; ++i)
            CHECK(DisplayColumns(lines[i]) == DisplayColumns(lines[0]));
        for (int step = 1; step <= 5; ++step)
            CHECK(lines[2 * step - 1].find(StepText(step)) == std::string("│").size());
        CHECK(lines[11].empty());
    }
    SetCurrentLanguage(TLanguage::Japanese);
}

namespace {

// The typed text of a coordinate, as a learner would type it.
std::string typed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// A placement typed in the boxes x and y.
TChanges placeTyped(TLesson &lesson, TWorldPoint at)
{
    const std::string xs = typed(at.X), ys = typed(at.Y);
    TCommandInput input;
    input.X = xs;
    input.Y = ys;
    return DoCommand(lesson, TCommand::PlaceTyped, {}, input);
}

// Every text of 練習 a face shows, prints or speaks in the language now
// chosen: each prompt and each kind of judgement at n = 6 (x[2]; P[2] on
// the left semicircle, P[9] on the right; Q[2], Q[9]), the durations, and
// a finished practice's summary and record.
std::vector<std::string> practiceTexts()
{
    using K = TPointKind;
    const int n = 6;
    std::vector<std::string> texts{PromptBeforeStart(), PromptText(std::nullopt, 3, false),
                                   PromptText(std::nullopt, 2, false), PromptText(std::nullopt, 5, true),
                                   BadInputText(), DurationText(4000), DurationText(250), DurationText(5),
                                   RecordTitle(n), RecordLearnerCaption(), RecordTrueCaption()};
    for (TAskedPoint point : {TAskedPoint{K::Division, 2}, TAskedPoint{K::Semicircle, 2}, TAskedPoint{K::Semicircle, 9},
                              TAskedPoint{K::Intersection, 2}, TAskedPoint{K::Intersection, 9}}) {
        texts.insert(texts.end(), {PromptText(point, StepOf(point.Kind), false), RightText(point),
                                   NearText(point, 0.2, 0.1), ShownText(point), WhereToLookText(point, n)});
        switch (point.Kind) {
        case K::Division:
            texts.insert(texts.end(), {OtherDivisionText(point, 4, n), BetweenDivisionsText(point, n),
                                       OffBaselineText(point)});
            break;
        case K::Semicircle:
            texts.insert(texts.end(), {OtherSemicirclePointText(point, 4, n), BetweenSemicirclePointsText(point, n),
                                       WrongSemicircleText(point, n)});
            break;
        case K::Intersection:
            texts.insert(texts.end(), {OtherIntersectionText(point, n), OtherCircleText(point, 4),
                                       OffCircleText(point), OtherHorizontalText(point, 4), OffHorizontalText(point)});
            break;
        }
    }
    // A practice ended at once: every point shown, none right.
    TLesson lesson;
    DoCommand(lesson, TCommand::Practice);
    DoCommand(lesson, TCommand::Start, {}, "6");
    while (!lesson.Practice().Finished()) {
        while (lesson.Practice().Asked(lesson.Step()))
            DoCommand(lesson, TCommand::ShowAnswer);
        DoCommand(lesson, TCommand::Next);
    }
    texts.push_back(SummaryText(lesson.Practice()));
    for (const std::string &line : RecordLines(lesson.Practice()))
        texts.push_back(line);
    texts.push_back(PracticeDescription(lesson.Practice(), 5));
    return texts;
}

} // namespace

TEST_CASE("練習 in each language: its prompts, judgements, summary and record hold no Japanese")
{
    const struct {
        TLanguage language;
        bool (*foreign)(const std::string &);
    } languages[] = {
        {TLanguage::English, hasJapanese},
        {TLanguage::Portuguese, hasJapanese},
        {TLanguage::Chinese, hasJapaneseForChinese},
    };
    for (const auto &language : languages) {
        SetCurrentLanguage(language.language);
        for (const std::string &text : practiceTexts()) {
            CHECK(!text.empty());
            CHECK_MESSAGE(!language.foreign(text), text);
        }
    }
    // In Japanese as written.
    SetCurrentLanguage(TLanguage::Japanese);
    CHECK(PromptText(TAskedPoint{TPointKind::Division, 2}, 1, false) == "課題: 底辺の分点 x[2] を置いてください");
    CHECK(DurationText(252) == "4 分 12 秒");
    CHECK(DurationText(3725) == "1 時間 2 分 5 秒");
}

TEST_CASE("練習's view in the language shown; a judgement shown is said again when the language is switched")
{
    using C = TCommand;
    // Each judgement kind, made in Japanese, then the language switched:
    // the view says it as a lesson in that language all along would.
    const TWorldPoint wrongDivision{-3.1416 + 4 * 3.1416 / 6, 0}; // x[4] where x[2] is asked
    const struct {
        const char *what;
        void (*act)(TLesson &, TWorldPoint);
    } rows[] = {
        {"a placement judged", [](TLesson &lesson, TWorldPoint at) { placeTyped(lesson, at); }},
        {"an answer shown", [](TLesson &lesson, TWorldPoint) { DoCommand(lesson, C::ShowAnswer); }},
        {"a bad typed text",
         [](TLesson &lesson, TWorldPoint) {
             TCommandInput bad;
             bad.X = "abc";
             bad.Y = "0";
             DoCommand(lesson, C::PlaceTyped, {}, bad);
         }},
    };
    for (const auto &row : rows)
        for (TLanguage language : {TLanguage::English, TLanguage::Chinese}) {
            // One lesson at a time: Tr looks up in the language last chosen.
            const auto judged = [&](TLanguage shown) {
                TLesson lesson;
                SetCurrentLanguage(TLanguage::Japanese);
                DoCommand(lesson, C::Language, {}, {}, int(shown));
                DoCommand(lesson, C::Practice);
                DoCommand(lesson, C::Start, {}, "6");
                row.act(lesson, wrongDivision);
                return lesson;
            };
            const TLesson throughout = judged(language);
            TLesson switched = judged(TLanguage::Japanese);
            const std::string japanese = LessonView(switched, FaceBrowser, {}).Practice.Judgement;
            CHECK_MESSAGE(hasJapanese(japanese), row.what);
            const TChanges changes = DoCommand(switched, C::Language, {}, {}, int(language));
            const TLessonView view = LessonView(switched, FaceBrowser, {}, changes);
            CHECK_MESSAGE(view.Practice.Judgement == LessonView(throughout, FaceBrowser, {}).Practice.Judgement,
                          row.what);
            CHECK_MESSAGE(view.Practice.Judgement != japanese, row.what);
            CHECK(!view.Practice.Prompt.empty());
            for (const std::string &text : shownTexts(view))
                CHECK_MESSAGE(!(language == TLanguage::English ? hasJapanese : hasJapaneseForChinese)(text), text);
        }
    SetCurrentLanguage(TLanguage::Japanese);
}
