#pragma once

#include "base/Language.h"
#include "lesson/Commands.h"
#include "lesson/Lesson.h"
#include "lesson/PracticeTexts.h"
#include "lesson/Readings.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a face shows of the lesson after a command, all of it from here: the
// state, every command's entry, every text the face shows or speaks, the
// picture's menu, what to draw anew and what the face is to do itself. A
// face gives a command to DoCommand, asks for the view once with the
// command's answer and renders it; it decides none of it.
//
// A view is made after every command, so it costs next to nothing: what no
// command changes (the commands' texts, the key list, the names, the effect
// texts, the menu's entries, the constants) is made once for each face and
// every view refers to it. Those texts are std::string_view and spans into
// the core's own storage, valid for the whole run; what a command can
// change (the state, enabled and checked, the texts of the picture shown)
// is the view's own.

// The box for n takes at most this many characters, from the keyboard or a
// paste: a text of any length is refused all the same, but no longer held.
inline constexpr int NumberBoxMaxLength = 64;
// Auto-play shows the next step at every tick of a clock this many
// milliseconds apart (the face's clock gives TCommand::AutoPlayTick).
inline constexpr int AutoPlayIntervalMs = 1500;

// What of the picture is to be drawn after the command.
enum class TRedraw {
    Nothing,
    LatestStep, // the step shown drawn over the picture of the step before
    Whole,      // the picture at the step shown, anew
};

// What the face does itself, in this order.
enum class TEffect {
    StopRolling,
    StartRolling,
    PauseRolling, // paused or going on
    Copy,
    CopyLink,
    Save,
    Print,
    Handout,
    SavePlot,
    PrintPlot,
    KeyList,
    FullScreen,
    PictureMenu,
    Quit,
    SaveRecord, // the practice's record as a PNG (RecordOutline, LayOutRecord)
};

// One command's entry, wherever the face shows it (a menu, a button, a key).
struct TCommandView {
    TCommand Command = TCommand::None;
    bool Enabled = false;
    bool Checked = false; // false for one that is not checkable
    std::string_view Label;
    std::string_view KeyText; // KeyText of its first key; "" for none
    std::string_view Tooltip;
    std::string_view AccessibleName; // its label, as a screen reader names it
};

// One entry of the picture's menu as the face shows it. The label-size
// entry holds its submenu: larger, smaller, as written, then the sizes.
struct TMenuItemView {
    TCommand Command = TCommand::None;
    int Pixels = 0;          // a size entry's label size
    std::string_view Format; // "png" or "svg" for an entry that writes one format
    std::string_view Label;
    std::string_view KeyText; // "" where the entry shows none
    bool Enabled = false;
    bool Checked = false;
    std::vector<std::vector<TMenuItemView>> Submenu;
};

// The captions of the key list (キー操作).
struct TKeyListTexts {
    std::string_view Title = "キー操作";
    std::string_view AccessibleName = "キーとマウスの操作の一覧";
    std::string_view KeysHeader = "キー";
    std::string_view WhatHeader = "操作";
    std::string_view Close = "閉じる";
};

// The names screen readers are told of the face's parts, and the slider's tooltip.
struct TPartNames {
    std::string_view Procedure = "作図の手順";
    std::string_view Drawing = "作図";
    std::string_view Slider; // "ｎ をスライダーで変える（1 から 50）"
    std::string_view SliderTooltip = "ｎ を変える（始めた後は同じ手順をその ｎ で描き直します；ｎ＝ の欄では ↑，↓）";
    std::string_view Why = "なぜ？";
    std::string_view Convergence = "収束の様子：ｎ と最大のずれのグラフ（両対数）";
    std::string_view NumberBoxHint; // what the box for n takes, told with it: "1 から 50 までの整数"
    // The button that opens the picture's menu where a finger has no
    // right-click (a touch screen): its accessible name.
    std::string_view MenuButton = "メニュー";
};

// What the page's status line or report says of an effect the page did.
struct TEffectTexts {
    std::string_view Copied = "画像をコピーしました";
    std::string_view LinkCopied = "リンクをコピーしました";
    std::string_view FullScreenFailed = "全画面表示にできませんでした: このブラウザー（またはこのページの埋め込み先）では"
                                        "全画面表示が許可されていません。ブラウザーのメニューの全画面表示を使ってください";
};

// The texts a face writes once in its window or page (the caption of the
// box for n, the buttons), in the language shown.
struct TStaticTexts {
    std::string_view WindowTitle = "サイクロイド（によく似た曲線）を描く方法の説明";
    std::string_view NCaption = "ｎ＝";
    std::string_view PanelCaption = "　ｎ＝"; // the desktop's, on the panel before the box
    std::string_view StartButton = "開始";
    std::string_view NextButton = "次";
    std::string_view QuitButton = "終了";
    std::string_view Menu = "作図のメニュー";
    std::string_view LinkBox = "リンク";
    std::string_view NoScript = "この教材を使うには JavaScript を有効にしてください。";
};

// 練習 as a face shows it: the prompt line (課題) and the judgement line
// (判定) by the drawing, both polite live regions with role status; the
// form (boxes x and y, button 置く) and the name box (名前); the summary
// and 記録を保存 by it once the practice has ended; the cross-hair on the
// drawing while a point is asked.
struct TPracticeView {
    bool On = false;       // 練習 checked
    bool Running = false;  // under way
    bool Finished = false; // ended: Summary, 記録を保存 and the score there
    std::string Prompt;    // 課題: "" with 練習 off
    std::string Judgement; // 判定: the last placement's, or the summary at the end
    TVerdict Verdict = TVerdict::None;
    std::string Summary;        // at the end; "" before
    std::string RecordBaseName; // the record's file name without ".png"
    std::string Name;           // the name box's text (名前)
    bool FormEnabled = false;   // x, y and 置く act: a point is asked
    bool CrossHairShown = false;
    TWorldPoint CrossHair; // world coordinates: the face maps it as it draws
    // The figures at the end, for the summary and a learning platform.
    int Score = 0;
    bool Passed = false;
    std::string LessonStatus; // "passed" or "failed"
    std::string SessionTime;  // "0000:04:12.00"
    double Tolerance = 0;     // in units of a
    TPracticeNames Names;
};

struct TLessonView {
    TLessonState State;
    // Every command of the table, in the order of the enum: Of(command).
    std::vector<TCommandView> Commands;
    const TCommandView &Of(TCommand command) const;

    // The texts.
    std::string Description;  // of the picture, for screen readers
    std::string Announcement; // what a screen reader is told after the command; "" for nothing
    std::string_view Title;   // the window's and the page's, the reports' title
    std::string PrintTitle;   // the printed page's
    std::string BaseName;     // the picture's file name without its suffix
    std::string HandoutBaseName;
    std::string PlotBaseName;
    std::string PlotPrintTitle;
    std::string Report; // the report's text of a refused command; "" for none
    std::string_view NRange; // beside the box for n: "1〜50"
    std::span<const TKeyRow> KeyRows;
    TKeyListTexts KeyList;
    TPartNames Names;
    TEffectTexts EffectTexts;

    // The picture's menu as the face shows it: groups, a separator between.
    std::vector<std::vector<TMenuItemView>> Menu;

    // What is drawn anew, and whether the mapping is worked out anew first;
    // with NewConstruction the written mapping too (a Start, n changed
    // live); StepChanged: the step shown is another one (its line marked).
    TRedraw Redraw = TRedraw::Nothing;
    bool Remap = false;
    bool NewConstruction = false;
    bool StepChanged = false;

    std::vector<TEffect> Effects;
    bool Has(TEffect effect) const;

    // The n the box for n is to show; none to leave it as it is.
    std::optional<int> NumberBox;

    // The face's rules: the commands a click anywhere in the window gives
    // (each where it can act), and the one Enter in the box gives.
    std::span<const TCommand> ClickCommands;
    TCommand EnterCommand = TCommand::Start;

    // The commands opening a link over the lesson shown gives first, each
    // where it can act.
    std::span<const TCommand> LinkCommands;

    // The constants.
    int NumberBoxMaxLength = ::NumberBoxMaxLength;
    int AutoPlayIntervalMs = ::AutoPlayIntervalMs;
    int SmallestN = SmallestLiveN;
    int LargestN = LargestLiveN;

    // How large the face shows the lesson (発表用の表示 or as written): the
    // picture's widths are the core's drawing; the procedure, なぜ？ and
    // the plot's texts at Display.TextPixels where it is not 0.
    TDisplayStyle Display;
    TPracticeView Practice;
    // The language shown: the link's and option's value ("" for Japanese),
    // the page's <html lang> ("ja", "en", "pt-BR", "zh-Hans"); whether
    // ふりがな is on; the window's and the page's static texts in it.
    std::string Language;
    std::string LanguageTag = "ja";
    bool Furigana = false;
    TStaticTexts Static;

    // With ふりがな on: the procedure's five lines, なぜ？ of the step shown
    // (while it is shown) and the report, each in pieces with the kanji's
    // readings, the faces' to show over them; all empty with it off.
    std::vector<std::vector<TRubySegment>> ProcedureReadings;
    std::vector<TRubySegment> WhyReadings;
    std::vector<TRubySegment> ReportReadings;
    // With ふりがな on and 練習 checked: its prompt, judgement and summary
    // (each as Practice gives it) in pieces the same way; empty otherwise.
    std::vector<TRubySegment> PromptReadings;
    std::vector<TRubySegment> JudgementReadings;
    std::vector<TRubySegment> SummaryReadings;
};

// What a click anywhere in the window gives, each command where it can
// act: auto-play and the rolling circle stop.
std::span<const TCommand> ClickCommands();
// What opening a link over the lesson shown gives first, each command where
// it can act: auto-play and the rolling circle stop, as the lesson shown
// is left for the link's.
std::span<const TCommand> LinkCommands();

// The view of the lesson for the face, with the face's own state and the
// answer of the command last given (none: the lesson as it stands, nothing
// to draw anew, nothing to do). Pure: it changes nothing.
TLessonView LessonView(const TLesson &lesson, TFace face, const TFaceState &faceState, const TChanges &changes = {});
