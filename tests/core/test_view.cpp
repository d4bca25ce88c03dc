// The view a face renders after a command: what is drawn anew, the effects
// it does itself, the texts it shows and speaks, the entries of its menu
// and the constants, after sequences of commands as a face gives them.
#include "lesson/LessonView.h"
#include "CommandWords.h"
#include "CoreTesting.h"
#include "base/ReportText.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The commands of a sequence given in turn (CommandWords.h); the view
// after the last.
TLessonView run(TLesson &lesson, TFace face, const char *commands)
{
    TFaceState faceState;
    const TChanges last = coretest::RunCommandWords(lesson, faceState, commands);
    return LessonView(lesson, face, faceState, last);
}

std::string redrawName(const TLessonView &view)
{
    const char *const Names[] = {"nothing", "latest", "whole"};
    std::string name = Names[int(view.Redraw)];
    if (view.Remap)
        name += " remap";
    if (view.NewConstruction)
        name += " new";
    return name;
}

std::string effectNames(const TLessonView &view)
{
    const char *const Names[] = {"stoproll", "roll",     "pause",   "copy",    "copylink",   "save",    "print",
                                 "handout",  "saveplot", "printplot", "keylist", "fullscreen", "menu", "quit"};
    std::string names;
    for (TEffect effect : view.Effects)
        names.append(names.empty() ? "" : " ").append(Names[int(effect)]);
    return names;
}

} // namespace

// Each row: the commands given in turn, then what the view says is drawn
// (nothing, the newest step over the picture, the whole picture; the
// mapping worked out anew; the written mapping taken anew) and the effects.
TEST_CASE("redrawAfterSequences")
{
    const struct {
        const char *commands;
        const char *redraw;
        const char *effects;
    } rows[] = {
        {"", "nothing", ""},
        {"start", "whole remap new", ""},
        {"start=abc", "nothing", ""},
        {"start next", "latest", ""},
        {"start next next next next", "latest", ""},
        {"start last next", "nothing", ""},
        // 次 with the true cycloid laid over: the whole picture, not the
        // cycloid drawn again over itself.
        {"start cycloid next", "whole", ""},
        {"cycloid start next", "whole", ""},
        {"start cycloid cycloid next", "latest", ""},
        {"start why next", "latest", ""},
        {"start next back", "whole", ""},
        {"start gotostep=4", "whole", ""},
        {"start last first", "whole", ""},
        {"start wholeview", "whole remap", ""},
        {"start cycloid", "whole", ""},
        {"start larger", "whole remap", ""},
        {"start thin", "whole remap", ""},
        {"start why", "whole", ""},
        {"start convergence", "nothing", ""},
        // n changed live: a new construction at the step shown.
        {"start next setn=20", "whole remap new", ""},
        {"start setn=12", "nothing", ""},
        {"start nup", "whole remap new", ""},
        {"setn=20", "nothing", ""},
        // Before any Start nothing is drawn, whatever is switched.
        {"wholeview", "nothing", ""},
        {"cycloid", "nothing", ""},
        {"larger", "nothing", ""},
        // Auto-play's ticks are commands too: each the next step.
        {"start autoplay autoplaytick", "latest", ""},
        {"start autoplay autoplaytick autoplaytick autoplaytick autoplaytick", "latest", ""},
        {"start autoplay autoplaytick autoplaytick autoplaytick autoplaytick autoplaytick", "nothing", ""},
        {"start cycloid autoplay autoplaytick", "whole", ""},
        {"autoplaytick", "nothing", ""},
        // What the face does itself.
        {"start roll", "nothing", "roll"},
        {"start rolling next", "latest", "stoproll"},
        {"start rolling pauserolling", "nothing", "pause"},
        {"start rolling stoprolling", "nothing", "stoproll"},
        {"start rolling copy", "nothing", "copy"},
        {"start save", "nothing", "save"},
        {"start print", "nothing", "print"},
        {"start handout", "nothing", "handout"},
        {"convergence saveplot", "nothing", "saveplot"},
        {"convergence printplot", "nothing", "printplot"},
        {"keylist", "nothing", "keylist"},
        {"menu", "nothing", "menu"},
        {"quit", "nothing", "quit"},
        {"copylink", "nothing", "copylink"},
        {"fullscreen", "nothing", "fullscreen"},
        {"save", "nothing", ""},
    };
    for (const auto &row : rows) {
        TLesson lesson;
        const TLessonView view = run(lesson, FaceBoth, row.commands);
        CHECK_EQ(redrawName(view) + " [" + row.commands + "]", std::string(row.redraw) + " [" + row.commands + "]");
        CHECK_EQ(effectNames(view) + " [" + row.commands + "]", std::string(row.effects) + " [" + row.commands + "]");
    }
}

// A tick of auto-play is the table's command: it stops auto-play after the
// last step, says so, and is told to screen readers as 次の手順 is.
TEST_CASE("autoPlayTickIsACommand")
{
    TLesson lesson;
    TLessonView view = run(lesson, FaceDesktop, "start autoplay autoplaytick");
    CHECK_EQ(view.State.Step, 2);
    CHECK(view.State.AutoPlaying);
    CHECK(view.Of(TCommand::AutoPlayTick).Enabled);
    CHECK(view.StepChanged);
    TLesson other;
    const TLessonView next = run(other, FaceDesktop, "start next");
    CHECK(!next.Announcement.empty());
    CHECK_EQ(view.Announcement, next.Announcement);
    view = run(lesson, FaceDesktop, "autoplaytick autoplaytick autoplaytick");
    CHECK_EQ(view.State.Step, 5);
    CHECK(!view.State.AutoPlaying);
    CHECK(!view.Of(TCommand::AutoPlayTick).Enabled);
    // Any other command stops auto-play first; a tick then does nothing.
    TLesson stopped;
    view = run(stopped, FaceDesktop, "start autoplay back autoplaytick");
    CHECK_EQ(view.State.Step, 1);
    CHECK_EQ(redrawName(view), std::string("nothing"));
}

// Every command's entry: enabled and checked as the table says, its label,
// the text of its first key, its tooltip, its accessible name.
TEST_CASE("commandEntries")
{
    TLesson lesson;
    const TLessonView view = run(lesson, FaceDesktop, "start cycloid larger");
    CHECK_EQ(int(view.Commands.size()), CommandCount);
    const struct {
        TCommand command;
        bool enabled;
        bool checked;
        const char *label;
        const char *key;
    } rows[] = {
        {TCommand::Next, true, false, "次の手順", "PageDown"},
        {TCommand::Back, false, false, "前の手順", "PageUp"},
        {TCommand::TrueCycloid, true, true, "本当のサイクロイドを重ねる", "C"},
        {TCommand::WholeView, true, false, "全体を表示", "F"},
        {TCommand::Larger, true, false, "大きく", "Ctrl+＋"},
        {TCommand::Smaller, true, false, "小さく", "Ctrl+－"},
        {TCommand::LabelSize, true, true, "文字の大きさ", ""},
        {TCommand::Save, true, false, "画像を保存…", "Ctrl+S"},
        {TCommand::PictureMenu, true, false, "画像のメニューを開く", "Menu キー"},
        {TCommand::StopRolling, false, false, "円の回転を止める", "Esc"},
        {TCommand::SavePlot, false, false, "グラフを保存…", ""},
    };
    for (const auto &row : rows) {
        const TCommandView &entry = view.Of(row.command);
        const std::string name = row.label;
        CHECK_MESSAGE(entry.Command == row.command, name);
        CHECK_MESSAGE(entry.Enabled == row.enabled, name);
        CHECK_MESSAGE(entry.Checked == row.checked, name);
        CHECK_EQ(entry.Label, name);
        CHECK_EQ(entry.AccessibleName, name);
        CHECK_EQ(entry.KeyText, std::string(row.key));
    }
    CHECK_EQ(view.Of(TCommand::Start).Tooltip, std::string("ｎ の作図を最初から始めます（最初の一回は PageDown でも）"));
    CHECK_EQ(view.Of(TCommand::Back).Tooltip, std::string());
    CHECK_EQ(view.Of(TCommand::Next).Tooltip, std::string("次の手順（PageDown，→）。前の手順は PageUp，←。キーの一覧は F1"));
}

// The texts the faces show and speak.
TEST_CASE("texts")
{
    TLesson lesson;
    TLessonView view = run(lesson, FaceBrowser, "start=7 next");
    CHECK_EQ(view.Title, std::string("サイクロイドの作図"));
    CHECK_EQ(view.BaseName, std::string("cycloid-n7-step2"));
    CHECK_EQ(view.HandoutBaseName, std::string("cycloid-n7-handout"));
    CHECK_EQ(view.PlotBaseName, std::string("cycloid-convergence-n7"));
    CHECK_EQ(view.PrintTitle, std::string("サイクロイド（によく似た曲線）を描く方法の説明　ｎ＝7，手順 (1)〜(2)"));
    CHECK_EQ(view.PlotPrintTitle, std::string("収束の様子　ｎ と最大のずれ（両対数）　ｎ＝7"));
    CHECK_EQ(view.Description, lesson.Description());
    CHECK(view.Description.find("ｎ＝7") != std::string::npos);
    CHECK_EQ(view.Report, std::string());
    CHECK_EQ(view.NRange, std::string("1〜50"));
    // A refused Start: the report's text, with its full stop.
    view = run(lesson, FaceBrowser, "start=0");
    TLesson refused;
    CHECK_EQ(view.Report, ReportText(coretest::ErrorOf([&] { refused.Start("0"); })));
    CHECK(!view.Report.empty());
    CHECK_EQ(view.BaseName, std::string("cycloid-n7-step2"));
    // The key list and its captions.
    CHECK_EQ(view.KeyRows.size(), KeyListRows(FaceBrowser).size());
    CHECK_EQ(view.KeyRows.front().Keys, std::string("PageDown，→"));
    CHECK_EQ(view.KeyList.Title, std::string("キー操作"));
    CHECK_EQ(view.KeyList.AccessibleName, std::string("キーとマウスの操作の一覧"));
    CHECK_EQ(std::string(view.KeyList.KeysHeader) + std::string(view.KeyList.WhatHeader) +
                 std::string(view.KeyList.Close),
             std::string("キー操作閉じる"));
    CHECK_EQ(view.Names.Procedure, std::string("作図の手順"));
    CHECK_EQ(view.Names.Drawing, std::string("作図"));
    CHECK_EQ(view.Names.Slider, std::string("ｎ をスライダーで変える（1 から 50）"));
    CHECK_EQ(view.Names.Why, std::string("なぜ？"));
    CHECK_EQ(view.Names.NumberBoxHint, std::string("1 から 50 までの整数"));
    CHECK_EQ(view.EffectTexts.Copied, std::string("画像をコピーしました"));
    CHECK_EQ(view.EffectTexts.LinkCopied, std::string("リンクをコピーしました"));
    CHECK_EQ(view.EffectTexts.FullScreenFailed,
             std::string("全画面表示にできませんでした: このブラウザー（またはこのページの埋め込み先）では全画面表示が"
                         "許可されていません。ブラウザーのメニューの全画面表示を使ってください"));
}

// The picture's menu as the face shows it: the desktop's groups with one
// save entry, the page's with one for each format; 文字の大きさ's submenu.
TEST_CASE("pictureMenu")
{
    TLesson lesson;
    const TLessonView view = run(lesson, FaceDesktop, "start size=20");
    const std::vector<std::vector<TMenuItemView>> &menu = view.Menu;
    CHECK_EQ(menu.size(), PictureMenuLayout(FaceDesktop).size());
    CHECK_EQ(menu[0][0].Label, std::string("画像をコピー"));
    CHECK_EQ(menu[0][0].KeyText, std::string("Ctrl+C"));
    CHECK(menu[0][0].Enabled);
    const TMenuItemView *sizes = nullptr;
    for (const auto &group : menu)
        for (const TMenuItemView &item : group)
            if (item.Command == TCommand::LabelSize)
                sizes = &item;
    CHECK(sizes != nullptr);
    if (sizes) {
        CHECK_EQ(sizes->Label, std::string("文字の大きさ"));
        CHECK_EQ(sizes->Submenu.size(), std::size_t(2));
        CHECK_EQ(std::string(sizes->Submenu[0][0].Label) + std::string(sizes->Submenu[0][0].KeyText), std::string("大きくCtrl+＋"));
        std::string shown;
        for (const TMenuItemView &size : sizes->Submenu[1])
            shown += std::string(size.Label) + (size.Checked ? "*" : "") + (size.Enabled ? "" : "-") + " ";
        CHECK_EQ(shown, std::string("12 ピクセル 16 ピクセル 20 ピクセル* 24 ピクセル 32 ピクセル "));
    }
    // The desktop's entries in their groups, in order (the desktop's window
    // renders them entry for entry: tst_presenter's menuRendersTheView).
    std::vector<std::string> groups;
    for (const auto &group : menu) {
        std::string labels;
        for (const TMenuItemView &item : group)
            labels.append(labels.empty() ? "" : " | ").append(item.Label);
        groups.push_back(labels);
    }
    const std::vector<std::string> desktopGroups = {
        "画像をコピー | 画像を保存… | 印刷… | 手順ごとに印刷",
        "次の手順 | 前の手順 | 最初の手順 | 最後の手順",
        "自動再生 | 全体を表示",
        "本当のサイクロイドを重ねる | 円を転がす",
        "文字の大きさ | ラベルを間引く | 発表用の表示 | 色覚に配慮した配色",
        "キー操作",
        "収束の様子 | グラフを保存… | グラフを印刷… | なぜ？",
        "練習 | 答えを見る | 記録を保存",
        "言語 / Language",
    };
    CHECK_EQ(groups.size(), desktopGroups.size());
    for (std::size_t i = 0; i < std::min(groups.size(), desktopGroups.size()); ++i)
        CHECK_EQ(groups[i], desktopGroups[i]);
    TLesson page;
    const TLessonView pageView = run(page, FaceBrowser, "");
    const TMenuItemView &svg = pageView.Menu[0][2];
    CHECK_EQ(std::string(svg.Label) + std::string(svg.Format) + std::string(svg.KeyText), std::string("SVG で保存svg"));
    CHECK(!svg.Enabled);
}

// The box for n: the n it is to show, what it takes, and the n it names.
TEST_CASE("numberBox")
{
    TLesson lesson;
    TLessonView view = run(lesson, FaceDesktop, "start=7 nup=7");
    CHECK(view.NumberBox.has_value());
    CHECK_EQ(view.NumberBox.value_or(0), 8);
    view = run(lesson, FaceDesktop, "next");
    CHECK(!view.NumberBox.has_value());
    CHECK_EQ(view.NumberBoxMaxLength, 64);
    CHECK_EQ(view.AutoPlayIntervalMs, 1500);
    CHECK_EQ(view.SmallestN, 1);
    CHECK_EQ(view.LargestN, 50);
    const struct {
        const char *text;
        int n; // 0: none
    } rows[] = {
        {"12", 12}, {" 7\t", 7}, {"007", 7}, {"50", 50}, {"1", 1}, {"0", 0}, {"51", 0}, {"", 0}, {" ", 0},
        {"+5", 0}, {"-5", 0}, {"1e1", 0}, {"１２", 0}, {"000000000000000000000000000000012", 12},
        {"99999999999999999999999", 0}, {"1 2", 0},
    };
    for (const auto &row : rows)
        CHECK_MESSAGE(LiveNOfText(row.text).value_or(0) == row.n, row.text);
    CHECK(ReadsNumberBox(TCommand::Start));
    CHECK(ReadsNumberBox(TCommand::NUp));
    CHECK(ReadsNumberBox(TCommand::NDown));
    CHECK(!ReadsNumberBox(TCommand::Next));
    CHECK(!ReadsNumberBox(TCommand::SetN));
}

// A click stops auto-play and the rolling circle; Enter in the box starts;
// a circle told to stop no longer rolls in the view.
TEST_CASE("faceRules")
{
    TLesson lesson;
    const TLessonView view = run(lesson, FaceDesktop, "");
    CHECK(run(lesson, FaceDesktop, "start rolling").State.Rolling);
    CHECK(!run(lesson, FaceDesktop, "start rolling next").State.Rolling);
    CHECK_EQ(view.ClickCommands.size(), std::size_t(2));
    CHECK(view.ClickCommands[0] == TCommand::StopAutoPlay);
    CHECK(view.ClickCommands[1] == TCommand::StopRolling);
    CHECK(view.EnterCommand == TCommand::Start);
    // A link opened over the lesson shown stops auto-play, then the circle.
    CHECK_EQ(view.LinkCommands.size(), std::size_t(2));
    CHECK(view.LinkCommands[0] == TCommand::StopAutoPlay);
    CHECK(view.LinkCommands[1] == TCommand::StopRolling);
}

// What no command changes is the core's, made once: a view's texts stay
// with the face after the view is gone, and every view of a face shows
// the same storage; the texts a command changes are the view's own.
TEST_CASE("fixedTexts")
{
    TLesson lesson;
    std::string_view label, keyText, rowKeys, slider, sizeLabel;
    {
        const TLessonView first = run(lesson, FaceDesktop, "start=7");
        label = first.Of(TCommand::Next).Label;
        keyText = first.Of(TCommand::Next).KeyText;
        rowKeys = first.KeyRows.front().Keys;
        slider = first.Names.Slider;
        sizeLabel = first.Menu.back().back().Label;
    }
    const TLessonView later = run(lesson, FaceDesktop, "next size=20");
    CHECK_EQ(std::string(label), std::string("次の手順"));
    CHECK_EQ(std::string(keyText), std::string("PageDown"));
    CHECK_EQ(std::string(rowKeys), std::string("PageDown，→"));
    CHECK_EQ(std::string(slider), std::string("ｎ をスライダーで変える（1 から 50）"));
    CHECK(later.Of(TCommand::Next).Label.data() == label.data());
    CHECK(later.KeyRows.data() == run(lesson, FaceDesktop, "").KeyRows.data());
    CHECK(later.Names.Slider.data() == slider.data());
    CHECK(later.Menu.back().back().Label.data() == sizeLabel.data());
    CHECK(later.KeyRows.data() != run(lesson, FaceBrowser, "").KeyRows.data());
    CHECK_EQ(later.State.Step, 2);
    CHECK_EQ(later.BaseName, std::string("cycloid-n7-step2"));
}
