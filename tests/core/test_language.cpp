#include "CoreTesting.h"

#include "base/Language.h"
#include "lesson/Explanation.h"
#include "lesson/LessonLink.h"
#include "lesson/LessonView.h"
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
    std::vector<std::string> texts{view.Description, view.Announcement, view.Title, view.PrintTitle,
                                   view.PlotPrintTitle, view.Report, view.NRange, view.KeyList.Title,
                                   view.KeyList.AccessibleName, view.KeyList.KeysHeader, view.KeyList.WhatHeader,
                                   view.KeyList.Close, view.Names.Procedure, view.Names.Drawing, view.Names.Slider,
                                   view.Names.SliderTooltip, view.Names.Why, view.Names.Convergence,
                                   view.Names.NumberBoxHint, view.EffectTexts.Copied, view.EffectTexts.LinkCopied,
                                   view.EffectTexts.FullScreenFailed, view.Static.WindowTitle, view.Static.NCaption,
                                   view.Static.PanelCaption, view.Static.StartButton, view.Static.NextButton,
                                   view.Static.QuitButton, view.Static.Menu, view.Static.LinkBox, view.Static.NoScript};
    for (const TCommandView &command : view.Commands)
        if (command.Command != TCommand::Language && command.Command != TCommand::Furigana)
            texts.insert(texts.end(), {command.Label, command.KeyText, command.Tooltip, command.AccessibleName});
    for (const TKeyRow &row : view.KeyRows)
        texts.insert(texts.end(), {row.Keys, row.What});
    std::vector<const std::vector<std::vector<TMenuItemView>> *> menus{&view.Menu};
    for (std::size_t m = 0; m < menus.size(); ++m)
        for (const auto &group : *menus[m])
            for (const TMenuItemView &item : group) {
                if (item.Command == TCommand::Language)
                    continue; // named in every language
                texts.insert(texts.end(), {item.Label, item.KeyText});
                menus.push_back(&item.Submenu);
            }
    for (int step = 1; step <= TLesson::LastStep; ++step)
        texts.insert(texts.end(), {StepText(step), Explanation(step, 12)});
    for (const std::string &line : ProcedureBoxLines())
        texts.push_back(line);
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
    };
    const struct {
        TLanguage language;
        const char *tag;
        bool (*foreign)(const std::string &);
    } languages[] = {
        {TLanguage::English, "en", hasJapanese},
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
