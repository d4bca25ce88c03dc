#pragma once

#include "base/Errors.h"
#include "lesson/Lesson.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lesson's commands as one table, for every front end: each command's
// id, its Japanese label, its keys, whether it can act now, whether it is
// checked, whether it stops auto-play and whether it stops the rolling
// circle. A front end builds its menu, its
// shortcuts, its tooltips and its key list from here, turns each key press
// into a command with MapKey, gives the command to DoCommand and shows what
// the answer says changed. It decides none of these rules itself.

enum class TCommand {
    None,
    Start,       // 開始: n read from its box, step 1
    Next,        // 次の手順
    Back,        // 前の手順
    First,       // 最初の手順
    Last,        // 最後の手順
    AutoPlay,    // 自動再生 on or off
    WholeView,   // 全体を表示 on or off
    TrueCycloid, // 本当のサイクロイドを重ねる on or off
    Roll,        // 円を転がす
    LabelSize,   // 文字の大きさ: one of LabelSizes, given with the command
    Larger,      // 大きく
    Smaller,     // 小さく
    WrittenSize, // 元の大きさ
    ThinLabels,  // ラベルを間引く on or off
    Copy,        // 画像をコピー
    Save,        // 画像を保存…
    Print,       // 印刷…
    Handout,     // 手順ごとに印刷
    KeyList,     // キー操作
    FullScreen,  // 全画面 (the browser)
    Quit,        // 終了 (the desktop)
    PictureMenu, // the picture's menu, from the keyboard
    StopAutoPlay,
    PauseRolling, // the rolling circle paused or going on
    StopRolling,
    Convergence, // 収束の様子 on or off: the error against n
    Why,         // なぜ？ on or off: the explanation beside the procedure
    SetN,        // n changed live (the slider): the n given with the command
    NUp,         // n one larger (↑ in the box for n)
    NDown,       // n one smaller (↓ in the box for n)
    CopyLink,    // リンクをコピー (the browser): the address that opens the lesson as it is
    SavePlot,    // グラフを保存…: the error against n as PNG or SVG, while it is shown
    PrintPlot,   // グラフを印刷…: the error against n on a page of its own, while it is shown
    GoToStep,    // a line of the procedure clicked or tapped: its step, given with the command
    AutoPlayTick, // one tick of auto-play's clock: the next step, auto-play over after the last
    Presentation, // 発表用の表示 on or off: wide lines and large texts for a projector
    ColourSafe,   // 色覚に配慮した配色 on or off: ColourSafePalette, dashes beside colours
    Practice,       // 練習 on or off: the learner places the points, each judged
    ShowAnswer,     // 答えを見る: the asked point placed as the lesson would, counted as a hint
    Place,          // a click or tap on the drawing: the asked point placed at the pixel given
    PlaceTyped,     // 置く: the asked point placed at the x and y typed
    CrossHairLeft,  // the keyboard's cross-hair moved: Value steps (1 for 0), CrossHairStep each
    CrossHairRight,
    CrossHairUp,
    CrossHairDown,
    PlaceCrossHair, // Enter on the drawing: the asked point placed at the cross-hair
    SaveRecord,     // 記録を保存: the record of a finished practice as a PNG
    PracticeName,   // the name box (名前) edited: its text given with the command
    CrossHairTo,    // a finger or the mouse held on the drawing: the cross-hair to the pixel given
    Language,    // 言語 / Language: the language given with the command (a TLanguage's number)
    Furigana,    // ふりがな on or off: readings over the kanji (Japanese only)
};
inline constexpr int CommandCount = int(TCommand::Furigana) + 1;
// The n the slider and ↑/↓ move through: every one of them a valid n.
inline constexpr int SmallestLiveN = 1;
inline constexpr int LargestLiveN = 50;

// The front ends; a command is offered by those it names.
enum TFace : unsigned { FaceDesktop = 1, FaceBrowser = 2, FaceBoth = 3 };

// A key, whatever the toolkit: a printable key as its character (letters in
// upper case: 'P', 'C', '0', '+', '-', '='), any other by its name below;
// and the modifiers held (the keypad's left out).
enum TKeyCode : int {
    KeyNone = 0,
    KeyOther = 0x100, // a key without a command: a letter's its character
    KeyPageDown,
    KeyPageUp,
    KeyLeft,
    KeyRight,
    KeyUp,
    KeyDown,
    KeyHome,
    KeyEnd,
    KeySpace,
    KeyEscape,
    KeyTab,
    KeyF1,
    KeyF10,
    KeyF11,
    KeyMenu,
    KeyEnter, // Return or the keypad's Enter
};
// Meta (the Windows or Super key) is a modifier of no command: a key held
// with it is the system's.
enum TKeyModifier : unsigned { ModNone = 0, ModCtrl = 1, ModShift = 2, ModAlt = 4, ModMeta = 8 };

struct TKey {
    int Code = KeyNone;
    unsigned Modifiers = ModNone;
    bool operator==(const TKey &) const = default;
};

// The key as the menu and the key list name it: "PageDown", "→",
// "Ctrl+＋", "Menu キー", "Shift+F10".
std::string KeyText(const TKey &key);

// One command's entry in the table.
struct TCommandInfo {
    TCommand Command;
    const char *Id;    // stable, ascii: "next", "wholeview", ...
    const char *Label; // as the menu shows it: "次の手順", "画像を保存…"
    unsigned Faces;
    bool Checkable;
    bool StopsAutoPlay; // auto-play stops before the command acts
    // The rolling circle stops when the command acts: it changes the
    // picture (Start, the steps, auto-play, whole view, the true cycloid,
    // label size, thinning), and a frame would be drawn over another
    // picture. Copy, save, print, the handout, the key list, full screen and
    // the menu leave it rolling; 円を転がす starts it again.
    bool StopsRolling;
    const char *Tooltip; // "" for none
};

const TCommandInfo &CommandInfo(TCommand command);
// The command of this id; None for an unknown one.
TCommand CommandById(std::string_view id);
// Every key of the command on the face (on any, FaceBoth), the one shown
// beside its menu entry first; none for a command without keys there. The
// label sizes' keys differ: Ctrl+＋, Ctrl+－, Ctrl+0 on the desktop; ＋, －
// and 0 in the browser, whose Ctrl+＋/－/0 zoom the page.
std::vector<TKey> CommandKeys(TCommand command, TFace face = FaceBoth);
// The text of one label size's entry: "16 ピクセル".
std::string LabelSizeText(int pixels);

// What a front end holds of the lesson beside the core: the rolling
// circle's clock and full screen.
struct TFaceState {
    bool Rolling = false;
    bool RollingPaused = false;
    bool FullScreen = false;
    // The face's steady clock, in seconds: a practice's time is taken
    // from it at its start and its end.
    double Now = 0;
};

// The lesson's state as a front end renders it.
struct TLessonState {
    int Step = 0; // 0 before any Start
    int N = 0;
    bool CanAdvance = false;
    bool AutoPlaying = false;
    bool WholeView = false;
    bool TrueCycloid = false;
    int LabelSize = 12;
    bool LabelsThinned = false;
    bool Rolling = false;
    bool RollingPaused = false;
    bool FullScreen = false;
    bool Convergence = false;
    bool Why = false;
    bool Presenting = false; // 発表用の表示
    bool ColourSafe = false; // 色覚に配慮した配色
    bool Practice = false;         // 練習 on
    bool PracticeRunning = false;  // a practice under way (not yet at step 5)
    bool PracticeFinished = false; // a practice ended: its summary and record there
    bool PracticeAsking = false;   // a point is asked now: the form and the cross-hair act
    TLanguage Language = TLanguage::Japanese;
    bool Furigana = false;
};
TLessonState StateOf(const TLesson &lesson, const TFaceState &face = {});

// Whether the command can act now (its entry enabled), and whether its
// entry is checked (false for one that is not checkable). LabelSize is
// checked for the size in force, given as `pixels`; Language for the
// language in force, given as its number.
bool CanAct(const TLessonState &state, TCommand command);
bool Checked(const TLessonState &state, TCommand command, int pixels = 0);

// What a command changed, for a front end to show, and what it is to do
// itself: the lesson's core cannot copy, save, print or open a window.
enum TChange : unsigned {
    ChangeNone = 0,
    ChangeStarted = 1u << 0,     // a new construction at step 1
    ChangeAdvanced = 1u << 1,    // the next step: drawn over the picture
    ChangeStep = 1u << 2,        // the step shown is another one
    ChangePicture = 1u << 3,     // the picture to be drawn anew
    ChangeMapping = 1u << 4,     // the mapping to be worked out anew
    ChangeOverlay = 1u << 5,     // what is laid over the steps switched (true cycloid, なぜ？'s names)
    ChangeLabels = 1u << 6,      // label size or thinning switched
    ChangeAutoPlay = 1u << 7,    // auto-play started or stopped
    // Effects for the front end:
    DoStartRolling = 1u << 8,
    DoPauseRolling = 1u << 9,
    DoStopRolling = 1u << 10,
    DoCopy = 1u << 11,
    DoSave = 1u << 12,
    DoPrint = 1u << 13,
    DoHandout = 1u << 14,
    DoKeyList = 1u << 15,
    DoFullScreen = 1u << 16,
    DoQuit = 1u << 17,
    DoPictureMenu = 1u << 18,
    ChangeN = 1u << 19,          // the box for n to show NumberBox
    ChangeConvergence = 1u << 20, // the error against n shown or hidden
    ChangeWhy = 1u << 21,         // the explanation shown or hidden
    DoCopyLink = 1u << 22,        // the lesson's link to the clipboard
    DoSavePlot = 1u << 23,        // the error against n saved (PNG or SVG)
    DoPrintPlot = 1u << 24,       // the error against n printed
    ChangePractice = 1u << 25,    // the practice changed: prompt, judgement, summary, picture
    DoSaveRecord = 1u << 26,      // the practice's record to be saved (PNG)
    ChangeLanguage = 1u << 27,    // every text anew: the language or ふりがな switched
};

struct TChanges {
    TCommand Command = TCommand::None; // the command answered
    unsigned Flags = ChangeNone;
    // A Start refused: the error the report shows; what the command did
    // before it read n (auto-play and the rolling circle stopped) is in
    // Flags, and nothing else changed.
    std::optional<ERtlError> Error;
    // With ChangeN: the n the box for n is to show.
    int NumberBox = 0;
    bool Has(unsigned flag) const { return (Flags & flag) != 0; }
};

// The one entry point of every command: stops auto-play first when the
// command does, then acts if it can (a command that cannot act changes
// nothing else); a command that stops the rolling circle (StopsRolling)
// and acts while it rolls answers DoStopRolling, Start whether n is taken
// or not. Start reads n from `text`; the commands that take a value take
// it in `value`: LabelSize its size in pixels, GoToStep its step, Language
// the language's number (TLanguage).
//
// SetN takes n in `value` (1 to 50, nearer end for any other): once
// started, the step shown is drawn anew at that n (a Start at n, the step
// kept, the rolling circle stopped); before, only the box follows. NUp and
// NDown take the box's text in `text`: its n when it holds one of 1 to 50,
// the lesson's n otherwise, one up or down, then as SetN. Each says the
// box's new n in NumberBox.
TChanges DoCommand(TLesson &lesson, TCommand command, const TFaceState &face = {}, std::string_view text = {},
                   int value = 0);

// What a command takes beside the face's state, for the commands that
// take more than a text or a number: Place the pixel (fractions allowed)
// on a surface drawn at Mapping, which the core maps to world
// coordinates; PlaceTyped the texts of the boxes x and y (units of a, '.'
// the decimal point, y up: x[0] is -3.1416, P[n] is (-3.1416, 1)).
struct TCommandInput {
    std::string_view Text;
    int Value = 0;
    TWorldMapping Mapping;
    double PixelX = 0;
    double PixelY = 0;
    std::string_view X;
    std::string_view Y;
};
// The practice's commands: while a practice runs and a point is asked,
// Place, PlaceTyped, PlaceCrossHair and ShowAnswer place it (judged at
// once, the judgement in the view), the cross-hair's commands move it
// (CrossHairTo to the pixel, as Place reads it: a face shows where a held
// finger or button would place, and places where it lifts);
// SaveRecord acts once a practice has ended; PracticeName keeps the text
// as the learner's name. Every other command as DoCommand above.
TChanges DoCommand(TLesson &lesson, TCommand command, const TFaceState &face, const TCommandInput &input);

// The n a text of the box for n names when it is one the slider and ↑/↓
// move through: a whole number 1 to 50 in ASCII digits, blanks (spaces,
// tabs) around allowed, leading zeros too, as 開始 takes them; none for any
// other text, of any length.
std::optional<int> LiveNOfText(std::string_view text);

// The commands that read the box for n (its text given to DoCommand):
// 開始, ↑ and ↓ in the box.
bool ReadsNumberBox(TCommand command);

// Where the focus is when a key comes.
enum class TKeyFocus {
    NumberBox, // the box for n: it edits with arrows, Home, End, letters, Ctrl+C
    Procedure, // the procedure text: read-only, its caret keys do nothing
    Drawing,
    Elsewhere, // a button, the window
    ScrollingText, // a text that scrolls in its own box (なぜ？): its scroll keys are its own
};

// What a key press does: the command to give (None for nothing), and
// whether the widget with the focus gets the key as well.
struct TKeyOutcome {
    TCommand Command = TCommand::None;
    bool ToWidget = true;
    // The value to give DoCommand with the command: the cross-hair's steps
    // (10 with Shift held, else 1); 0 for the others.
    int Value = 0;
    bool operator==(const TKeyOutcome &) const = default;
};

// The key rules, the same for every front end: any key stops auto-play;
// while a practice asks a point and the drawing has the focus, the arrows
// (with Shift ten steps) move the cross-hair and Enter places at it;
// in the box for n the arrows, Home, End, letters and Ctrl+C are the box's
// (PageDown, PageUp, F1, the desktop's Ctrl+＋/－/0, Ctrl+S, Ctrl+P, and Space and Esc
// while the circle rolls, act there too); before the first Start PageDown
// starts and → does nothing.
TKeyOutcome MapKey(TFace face, const TKey &key, TKeyFocus focus, const TLessonState &state);

// The key list (F1, キー操作): key, what it does.
struct TKeyRow {
    std::string Keys;
    std::string What;
    bool operator==(const TKeyRow &) const = default;
};
std::vector<TKeyRow> KeyListRows(TFace face);

// One entry of the picture's menu. A face without a dialog to choose the
// format in has a save entry for each format: it writes that format, has
// its own label, and shows the command's key only where the key writes
// that format (PNG).
struct TMenuEntry {
    TCommand Command = TCommand::None;
    std::string Label;  // the command's own label where empty
    std::string Format; // "png" or "svg" for an entry that writes one format
    bool ShowsKey = true;
};
// The picture's menu of a face: groups of entries, in order, a separator
// between groups; only the face's commands. LabelSize stands for the
// submenu of label sizes (Larger, Smaller, WrittenSize, then the sizes);
// Language for the submenu 言語 / Language (each language, named in
// itself, then ふりがな).
std::vector<std::vector<TMenuEntry>> PictureMenuLayout(TFace face);
