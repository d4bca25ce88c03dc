#include "lesson/Commands.h"

#include "base/Language.h"
#include "drawing/LabelThinning.h"

#include <algorithm>
#include <array>

namespace {

constexpr bool Checkable = true;
constexpr bool Stops = true;
constexpr bool StopsRoll = true;

// In the order of the enum.
const std::array<TCommandInfo, CommandCount> Table{{
    {TCommand::None, "", "", 0, false, false, false, ""},
    {TCommand::Start, "start", "開始", FaceBoth, false, Stops, StopsRoll,
     "ｎ の作図を最初から始めます（最初の一回は PageDown でも）"},
    {TCommand::Next, "next", "次の手順", FaceBoth, false, Stops, StopsRoll,
     "次の手順（PageDown，→）。前の手順は PageUp，←。キーの一覧は F1"},
    {TCommand::Back, "back", "前の手順", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::First, "first", "最初の手順", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::Last, "last", "最後の手順", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::AutoPlay, "autoplay", "自動再生", FaceBoth, Checkable, false, StopsRoll, ""},
    {TCommand::WholeView, "wholeview", "全体を表示", FaceBoth, Checkable, Stops, StopsRoll, ""},
    {TCommand::TrueCycloid, "cycloid", "本当のサイクロイドを重ねる", FaceBoth, Checkable, Stops, StopsRoll, ""},
    {TCommand::Roll, "roll", "円を転がす", FaceBoth, false, Stops, false, ""},
    {TCommand::LabelSize, "labelsize", "文字の大きさ", FaceBoth, Checkable, Stops, StopsRoll, ""},
    {TCommand::Larger, "larger", "大きく", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::Smaller, "smaller", "小さく", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::WrittenSize, "writtensize", "元の大きさ", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::ThinLabels, "thin", "ラベルを間引く", FaceBoth, Checkable, Stops, StopsRoll, ""},
    {TCommand::Copy, "copy", "画像をコピー", FaceBoth, false, Stops, false, ""},
    {TCommand::Save, "save", "画像を保存…", FaceBoth, false, Stops, false, ""},
    {TCommand::Print, "print", "印刷…", FaceBoth, false, Stops, false, ""},
    {TCommand::Handout, "handout", "手順ごとに印刷", FaceBoth, false, Stops, false, ""},
    {TCommand::KeyList, "keylist", "キー操作", FaceBoth, false, Stops, false, ""},
    {TCommand::FullScreen, "fullscreen", "全画面", FaceBrowser, Checkable, Stops, false, ""},
    {TCommand::Quit, "quit", "終了", FaceDesktop, false, Stops, false, ""},
    {TCommand::PictureMenu, "menu", "画像のメニューを開く", FaceBoth, false, Stops, false, ""},
    {TCommand::StopAutoPlay, "stopautoplay", "自動再生を止める", FaceBoth, false, Stops, false, ""},
    {TCommand::PauseRolling, "pauserolling", "円の回転の一時停止・再開", FaceBoth, false, Stops, false, ""},
    {TCommand::StopRolling, "stoprolling", "円の回転を止める", FaceBoth, false, Stops, false, ""},
    {TCommand::Convergence, "convergence", "収束の様子", FaceBoth, Checkable, Stops, false, ""},
    {TCommand::Why, "why", "なぜ？", FaceBoth, Checkable, Stops, false, ""},
    {TCommand::SetN, "setn", "ｎ を変える", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::NUp, "nup", "ｎ を 1 増やす", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::NDown, "ndown", "ｎ を 1 減らす", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::CopyLink, "copylink", "リンクをコピー", FaceBrowser, false, Stops, false,
     "この作図をいまの手順で開くリンク（アドレス）をコピーします"},
    {TCommand::SavePlot, "saveplot", "グラフを保存…", FaceBoth, false, Stops, false,
     "収束の様子のグラフを PNG か SVG の画像に保存します"},
    {TCommand::PrintPlot, "printplot", "グラフを印刷…", FaceBoth, false, Stops, false,
     "収束の様子のグラフを 1 枚に印刷します"},
    {TCommand::GoToStep, "gotostep", "その手順へ", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::AutoPlayTick, "autoplaytick", "自動再生の次の手順", FaceBoth, false, false, false, ""},
    {TCommand::Presentation, "presentation", "発表用の表示", FaceBoth, Checkable, Stops, StopsRoll, ""},
    {TCommand::ColourSafe, "coloursafe", "色覚に配慮した配色", FaceBoth, Checkable, Stops, StopsRoll,
     "色の見え方が違っても見分けやすい色と，線の種類（破線・点線）で描きます"},
    {TCommand::Practice, "practice", "練習", FaceBoth, Checkable, Stops, StopsRoll,
     "点を自分で置いて作図を練習します（置くたびに判定します）"},
    {TCommand::ShowAnswer, "showanswer", "答えを見る", FaceBoth, false, Stops, StopsRoll,
     "課題の点を正しい位置に置きます（ヒント 1 回と数えます）"},
    {TCommand::Place, "place", "クリックした所に置く", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::PlaceTyped, "placetyped", "置く", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::CrossHairLeft, "crosshairleft", "十字を左へ", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::CrossHairRight, "crosshairright", "十字を右へ", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::CrossHairUp, "crosshairup", "十字を上へ", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::CrossHairDown, "crosshairdown", "十字を下へ", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::PlaceCrossHair, "placecrosshair", "十字の所に置く", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::SaveRecord, "saverecord", "記録を保存", FaceBoth, false, Stops, false,
     "練習の記録（自分の作図と本当の作図，結果，名前の欄）を PNG 画像に保存します"},
    {TCommand::PracticeName, "practicename", "名前", FaceBoth, false, Stops, false, ""},
    {TCommand::CrossHairTo, "crosshairto", "十字をそこへ", FaceBoth, false, Stops, StopsRoll, ""},
    {TCommand::Language, "language", "言語 / Language", FaceBoth, Checkable, Stops, StopsRoll, ""},
    {TCommand::Furigana, "furigana", "ふりがな", FaceBoth, Checkable, Stops, false, ""},
}};

// Where a key acts.
enum class TScope {
    Anywhere,     // in the box for n too
    OutsideBox,   // the box for n keeps it
    WhileRolling, // anywhere, while the circle rolls
    InBox,        // in the box for n only
};
// What a key of Next does before the first Start.
enum class TBeforeStart { Acts, Starts, Nothing };

struct TBinding {
    TKey Key;
    unsigned OptionalModifiers; // held or not
    TCommand Command;
    TScope Scope;
    TBeforeStart BeforeStart;
    // The faces that have the key: Ctrl+＋, Ctrl+－ and Ctrl+0 are the
    // browser's own zoom, which the page leaves to the user.
    unsigned Faces = FaceBoth;
};

constexpr TBeforeStart Acts = TBeforeStart::Acts;

// The first binding of a command is the key its menu entry shows.
const TBinding Bindings[] = {
    {{KeyF1, ModNone}, 0, TCommand::KeyList, TScope::Anywhere, Acts},
    // Ctrl+＋ comes as Plus (with Shift on many layouts) or as Equal.
    {{'+', ModCtrl}, ModShift, TCommand::Larger, TScope::Anywhere, Acts, FaceDesktop},
    {{'=', ModCtrl}, ModShift, TCommand::Larger, TScope::Anywhere, Acts, FaceDesktop},
    {{'-', ModCtrl}, ModShift, TCommand::Smaller, TScope::Anywhere, Acts, FaceDesktop},
    {{'0', ModCtrl}, ModShift, TCommand::WrittenSize, TScope::Anywhere, Acts, FaceDesktop},
    // The browser's: ＋, － and 0 alone, outside the box for n (where they
    // are typed), leaving Ctrl+＋/－/0 and pinching to the browser's zoom.
    {{'+', ModNone}, ModShift, TCommand::Larger, TScope::OutsideBox, Acts, FaceBrowser},
    {{'=', ModNone}, ModShift, TCommand::Larger, TScope::OutsideBox, Acts, FaceBrowser},
    {{'-', ModNone}, ModShift, TCommand::Smaller, TScope::OutsideBox, Acts, FaceBrowser},
    {{'0', ModNone}, ModShift, TCommand::WrittenSize, TScope::OutsideBox, Acts, FaceBrowser},
    {{'S', ModCtrl}, 0, TCommand::Save, TScope::Anywhere, Acts},
    {{'P', ModCtrl}, 0, TCommand::Print, TScope::Anywhere, Acts},
    {{KeyEscape, ModNone}, 0, TCommand::StopRolling, TScope::WhileRolling, Acts},
    {{KeySpace, ModNone}, 0, TCommand::PauseRolling, TScope::WhileRolling, Acts},
    {{KeyPageDown, ModNone}, 0, TCommand::Next, TScope::Anywhere, TBeforeStart::Starts},
    {{KeyRight, ModNone}, 0, TCommand::Next, TScope::OutsideBox, TBeforeStart::Nothing},
    {{KeyPageUp, ModNone}, 0, TCommand::Back, TScope::Anywhere, Acts},
    {{KeyLeft, ModNone}, 0, TCommand::Back, TScope::OutsideBox, Acts},
    {{KeyHome, ModNone}, 0, TCommand::First, TScope::OutsideBox, Acts},
    {{KeyEnd, ModNone}, 0, TCommand::Last, TScope::OutsideBox, Acts},
    {{'P', ModNone}, 0, TCommand::AutoPlay, TScope::OutsideBox, Acts},
    {{'F', ModNone}, 0, TCommand::WholeView, TScope::OutsideBox, Acts},
    {{'C', ModNone}, 0, TCommand::TrueCycloid, TScope::OutsideBox, Acts},
    {{'R', ModNone}, 0, TCommand::Roll, TScope::OutsideBox, Acts},
    {{'L', ModNone}, 0, TCommand::ThinLabels, TScope::OutsideBox, Acts},
    {{'C', ModCtrl}, 0, TCommand::Copy, TScope::OutsideBox, Acts},
    {{KeyMenu, ModNone}, 0, TCommand::PictureMenu, TScope::OutsideBox, Acts},
    {{KeyF10, ModShift}, 0, TCommand::PictureMenu, TScope::OutsideBox, Acts},
    {{KeyF11, ModNone}, 0, TCommand::FullScreen, TScope::Anywhere, Acts},
    {{'G', ModNone}, 0, TCommand::Convergence, TScope::OutsideBox, Acts},
    {{'W', ModNone}, 0, TCommand::Why, TScope::OutsideBox, Acts},
    {{KeyUp, ModNone}, 0, TCommand::NUp, TScope::InBox, Acts},
    {{KeyDown, ModNone}, 0, TCommand::NDown, TScope::InBox, Acts},
    {{'D', ModNone}, 0, TCommand::Presentation, TScope::OutsideBox, Acts},
    {{'T', ModNone}, 0, TCommand::Practice, TScope::OutsideBox, Acts},
};

// The cross-hair's keys, before any other: on the drawing while a
// practice asks a point (PageUp, PageDown and the buttons still step).
// Shift takes ten steps at a time.
const TBinding CrossHairBindings[] = {
    {{KeyLeft, ModNone}, ModShift, TCommand::CrossHairLeft, TScope::Anywhere, Acts},
    {{KeyRight, ModNone}, ModShift, TCommand::CrossHairRight, TScope::Anywhere, Acts},
    {{KeyUp, ModNone}, ModShift, TCommand::CrossHairUp, TScope::Anywhere, Acts},
    {{KeyDown, ModNone}, ModShift, TCommand::CrossHairDown, TScope::Anywhere, Acts},
    {{KeyEnter, ModNone}, 0, TCommand::PlaceCrossHair, TScope::Anywhere, Acts},
};
inline constexpr int CrossHairLongSteps = 10;

// The key list's rows, in the list's order: a command's row, or one about
// the mouse and the box for n (Command None).
struct TRow {
    TCommand Command;
    const char *Keys;
    const char *What;
    unsigned Faces = FaceBoth; // the faces whose keys the row names
};

const TRow Rows[] = {
    {TCommand::Next, "PageDown，→", "次の手順（最初の 開始 の前は PageDown で 開始）"},
    {TCommand::Back, "PageUp，←", "前の手順"},
    {TCommand::First, "Home", "最初の手順"},
    {TCommand::Last, "End", "最後の手順"},
    {TCommand::GoToStep, "手順の行をクリック", "その手順へ（開始の後）"},
    {TCommand::AutoPlay, "P", "自動再生（1.5 秒ごとに次の手順）の開始と停止"},
    {TCommand::WholeView, "F", "全体を表示の切り替え"},
    {TCommand::TrueCycloid, "C", "本当のサイクロイドを重ねる・外す"},
    {TCommand::Roll, "R", "円を転がす（Space で一時停止・再開，Esc で止める）"},
    {TCommand::ThinLabels, "L", "ラベルを間引く・元に戻す"},
    {TCommand::Convergence, "G", "収束の様子（ｎ と最大のずれのグラフ）を表示・閉じる"},
    {TCommand::Why, "W", "なぜ？（手順の説明）を表示・閉じる"},
    {TCommand::Presentation, "D", "発表用の表示（太い線，大きな文字）の切り替え"},
    {TCommand::ColourSafe, "画像のメニュー", "色覚に配慮した配色（線の種類でも見分けます）の切り替え"},
    {TCommand::NUp, "↑，↓", "ｎ＝ の欄で ｎ を 1 増やす・減らす（始めた後は同じ手順をその ｎ で描き直す）"},
    {TCommand::Larger, "Ctrl+＋，Ctrl+－", "文字（ラベル）を大きく・小さく（12，16，20，24，32 ピクセル）", FaceDesktop},
    {TCommand::WrittenSize, "Ctrl+0", "文字を元の大きさ（12 ピクセル）に", FaceDesktop},
    {TCommand::Larger, "＋，－",
     "文字（ラベル）を大きく・小さく（12，16，20，24，32 ピクセル）。Ctrl+＋，Ctrl+－ はブラウザーの拡大・縮小",
     FaceBrowser},
    {TCommand::WrittenSize, "0", "文字を元の大きさ（12 ピクセル）に", FaceBrowser},
    {TCommand::Copy, "Ctrl+C", "画像をコピー"},
    {TCommand::Save, "Ctrl+S", "画像を保存"},
    {TCommand::Print, "Ctrl+P", "印刷"},
    {TCommand::FullScreen, "F11", "全画面表示の切り替え"},
    {TCommand::PictureMenu, "Menu キー，Shift+F10", "画像のメニューを開く"},
    {TCommand::None, "右クリック", "画像のメニューを開く（作図の上で）"},
    {TCommand::StopAutoPlay, "任意のキー，クリック", "自動再生を止める"},
    {TCommand::StopRolling, "Esc，クリック", "円の回転を止める（Space で一時停止・再開）"},
    {TCommand::None, "Tab", "次の欄・ボタンへ"},
    {TCommand::KeyList, "F1", "この一覧（Esc で閉じる）"},
    {TCommand::Practice, "T", "練習（点を自分で置いて作図する）の開始と終了"},
    {TCommand::Place, "作図をクリック", "練習中：課題の点をそこに置く"},
    {TCommand::CrossHairLeft, "←，→，↑，↓", "練習中，作図の上で：十字を動かす（Shift で 10 倍）"},
    {TCommand::PlaceCrossHair, "Enter", "練習中，作図の上で：十字の所に点を置く"},
    {TCommand::None, "ｎ＝ の欄で", "←，→，Home，End，文字キー，Ctrl+C は文字の編集に使われます"},
};

bool offered(TFace face, TCommand command)
{
    return (CommandInfo(command).Faces & face) != 0;
}

bool matches(const TBinding &binding, const TKey &key)
{
    return binding.Key.Code == key.Code && (key.Modifiers & ~binding.OptionalModifiers) == binding.Key.Modifiers;
}

bool inScope(const TBinding &binding, TKeyFocus focus, const TLessonState &state)
{
    switch (binding.Scope) {
    case TScope::Anywhere:
        return true;
    case TScope::OutsideBox:
        return focus != TKeyFocus::NumberBox;
    case TScope::WhileRolling:
        return state.Rolling;
    case TScope::InBox:
        return focus == TKeyFocus::NumberBox;
    }
    return false;
}

// The keys that would move the procedure text's caret or select in it.
bool movesCaret(const TKey &key)
{
    switch (key.Code) {
    case KeyUp:
    case KeyDown:
    case KeyLeft:
    case KeyRight:
    case KeyHome:
    case KeyEnd:
    case KeyPageUp:
    case KeyPageDown:
        return true;
    case 'A': // select all, and deselect with Shift
        return (key.Modifiers & ~unsigned(ModShift)) == ModCtrl;
    default:
        return false;
    }
}

// Label size or thinning: the picture anew when there is one, its mapping
// worked out again (the labels may no longer fit as written, or fit again).
unsigned relabelled(const TLesson &lesson)
{
    unsigned flags = ChangeLabels;
    if (lesson.Started())
        flags |= ChangePicture | ChangeMapping;
    return flags;
}

unsigned setLabelSize(TLesson &lesson, int pixels)
{
    const int before = lesson.LabelSize();
    lesson.SetLabelSize(pixels);
    return lesson.LabelSize() == before ? ChangeNone : relabelled(lesson);
}

// The n the box holds: LiveNOfText, else the lesson's n, else the smallest.
int nOfBox(const TLesson &lesson, std::string_view text)
{
    if (const std::optional<int> n = LiveNOfText(text))
        return *n;
    return lesson.Started() ? int(lesson.Construction().N) : SmallestLiveN;
}

void setN(TLesson &lesson, const TFaceState &face, int n, TChanges &changes)
{
    n = std::clamp(n, SmallestLiveN, LargestLiveN);
    changes.Flags |= ChangeN;
    changes.NumberBox = n;
    if (!lesson.Started() || lesson.Construction().N == n)
        return;
    const int step = lesson.Step();
    lesson.Start(std::to_string(n)); // every n of the range is taken
    lesson.GoTo(step);
    if (face.Rolling)
        changes.Flags |= DoStopRolling;
    changes.Flags |= ChangePicture | (lesson.WholeView() ? ChangeMapping : ChangeNone);
}

// Whether a command that can act now does with its argument: GoToStep
// only to another step of the five.
bool actsWith(const TLesson &lesson, TCommand command, int argument)
{
    if (command == TCommand::GoToStep)
        return argument >= 1 && argument <= TLesson::LastStep && argument != lesson.Step() &&
               !(lesson.PracticeRunning() && argument > lesson.Step());
    if (command == TCommand::Language)
        return argument >= 0 && argument < LanguageCount && TLanguage(argument) != lesson.Language();
    return true;
}

// A placement of the asked point at a world point: judged, the picture anew.
unsigned place(TLesson &lesson, TWorldPoint at)
{
    lesson.Practice().Place(lesson.Construction(), lesson.Step(), at);
    return ChangePractice | ChangePicture;
}

unsigned moveCrossHair(TLesson &lesson, TCommand command, int steps)
{
    const double d = (steps > 0 ? steps : 1) * CrossHairStep;
    const double dx = command == TCommand::CrossHairLeft ? -d : command == TCommand::CrossHairRight ? d : 0;
    const double dy = command == TCommand::CrossHairDown ? -d : command == TCommand::CrossHairUp ? d : 0;
    lesson.Practice().MoveCrossHair(dx, dy);
    return ChangePractice | ChangePicture;
}

} // namespace

// The digits are read only once the whole text is known to be two digits
// or fewer after its zeros, so no text of any length overflows.
std::optional<int> LiveNOfText(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    const bool digits =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    while (text.size() > 1 && text.front() == '0')
        text.remove_prefix(1);
    if (!digits || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    if (value < SmallestLiveN || value > LargestLiveN)
        return std::nullopt;
    return value;
}

bool ReadsNumberBox(TCommand command)
{
    return command == TCommand::Start || command == TCommand::NUp || command == TCommand::NDown;
}

const TCommandInfo &CommandInfo(TCommand command)
{
    const int index = int(command);
    return Table[index >= 0 && index < CommandCount ? index : 0];
}

TCommand CommandById(std::string_view id)
{
    for (const TCommandInfo &info : Table)
        if (info.Command != TCommand::None && id == info.Id)
            return info.Command;
    return TCommand::None;
}

std::vector<TKey> CommandKeys(TCommand command, TFace face)
{
    std::vector<TKey> keys;
    for (const TBinding &binding : Bindings)
        if (binding.Command == command && (binding.Faces & face) != 0)
            keys.push_back(binding.Key);
    for (const TBinding &binding : CrossHairBindings)
        if (binding.Command == command)
            keys.push_back(binding.Key);
    return keys;
}

std::string KeyText(const TKey &key)
{
    std::string text;
    if (key.Modifiers & ModCtrl)
        text += "Ctrl+";
    if (key.Modifiers & ModAlt)
        text += "Alt+";
    if (key.Modifiers & ModShift)
        text += "Shift+";
    switch (key.Code) {
    case KeyPageDown: return text + "PageDown";
    case KeyPageUp: return text + "PageUp";
    case KeyLeft: return text + "←";
    case KeyRight: return text + "→";
    case KeyUp: return text + "↑";
    case KeyDown: return text + "↓";
    case KeyHome: return text + "Home";
    case KeyEnd: return text + "End";
    case KeySpace: return text + "Space";
    case KeyEscape: return text + "Esc";
    case KeyTab: return text + "Tab";
    case KeyF1: return text + "F1";
    case KeyF10: return text + "F10";
    case KeyF11: return text + "F11";
    case KeyMenu: return text + Tr("Menu キー");
    case KeyEnter: return text + "Enter";
    case '+': return text + Tr("＋");
    case '-': return text + Tr("－");
    default:
        if (key.Code > ' ' && key.Code < 0x7f)
            return text + char(key.Code);
        return text;
    }
}

std::string LabelSizeText(int pixels)
{
    return Fill(Tr("{1} ピクセル"), {std::to_string(pixels)});
}

TLessonState StateOf(const TLesson &lesson, const TFaceState &face)
{
    TLessonState state;
    state.Step = lesson.Step();
    state.N = lesson.Started() ? int(lesson.Construction().N) : 0;
    state.CanAdvance = lesson.CanAdvance();
    state.AutoPlaying = lesson.AutoPlaying();
    state.WholeView = lesson.WholeView();
    state.TrueCycloid = lesson.TrueCycloidShown();
    state.LabelSize = lesson.LabelSize();
    state.LabelsThinned = lesson.LabelsThinned();
    state.Rolling = face.Rolling;
    state.RollingPaused = face.Rolling && face.RollingPaused;
    state.FullScreen = face.FullScreen;
    state.Convergence = lesson.ConvergenceShown();
    state.Why = lesson.WhyShown();
    state.Presenting = lesson.Presenting();
    state.ColourSafe = lesson.ColourSafe();
    state.Practice = lesson.PracticeOn();
    state.PracticeRunning = lesson.Practice().Running();
    state.PracticeFinished = lesson.Practice().Finished();
    state.PracticeAsking = lesson.Practice().Asked(lesson.Step()).has_value();
    state.Language = lesson.Language();
    state.Furigana = lesson.Furigana();
    return state;
}

bool CanAct(const TLessonState &state, TCommand command)
{
    const bool drawn = state.Step >= 1;
    switch (command) {
    case TCommand::None:
        return false;
    case TCommand::Next:
        return state.CanAdvance;
    case TCommand::Back:
    case TCommand::First:
        return state.Step > 1;
    case TCommand::Last:
        return drawn && state.Step < TLesson::LastStep && !state.PracticeRunning;
    case TCommand::AutoPlay:
        return state.AutoPlaying || (state.CanAdvance && !state.PracticeRunning);
    case TCommand::SetN:
    case TCommand::NUp:
    case TCommand::NDown:
        return !state.PracticeRunning;
    case TCommand::ShowAnswer:
    case TCommand::Place:
    case TCommand::PlaceTyped:
    case TCommand::CrossHairLeft:
    case TCommand::CrossHairRight:
    case TCommand::CrossHairUp:
    case TCommand::CrossHairDown:
    case TCommand::PlaceCrossHair:
    case TCommand::CrossHairTo:
        return state.PracticeAsking;
    case TCommand::SaveRecord:
        return state.PracticeFinished;
    case TCommand::Roll:
    case TCommand::GoToStep:
    case TCommand::Copy:
    case TCommand::Save:
    case TCommand::Print:
    case TCommand::Handout:
        return drawn;
    case TCommand::Larger:
        return state.LabelSize < LabelSizes.back();
    case TCommand::Smaller:
        return state.LabelSize > std::max(LabelSizes.front(), state.Presenting ? PresentationPixels : 0);
    case TCommand::ThinLabels: // while presenting, labels are thinned out
        return !state.Presenting;
    case TCommand::StopAutoPlay:
    case TCommand::AutoPlayTick:
        return state.AutoPlaying;
    case TCommand::SavePlot:
    case TCommand::PrintPlot:
        return state.Convergence;
    case TCommand::PauseRolling:
    case TCommand::StopRolling:
        return state.Rolling;
    case TCommand::Furigana:
        return state.Language == TLanguage::Japanese;
    default:
        return true;
    }
}

bool Checked(const TLessonState &state, TCommand command, int pixels)
{
    switch (command) {
    case TCommand::AutoPlay:
        return state.AutoPlaying;
    case TCommand::WholeView:
        return state.WholeView;
    case TCommand::TrueCycloid:
        return state.TrueCycloid;
    case TCommand::ThinLabels:
        return state.LabelsThinned;
    case TCommand::FullScreen:
        return state.FullScreen;
    case TCommand::Convergence:
        return state.Convergence;
    case TCommand::Why:
        return state.Why;
    case TCommand::Presentation:
        return state.Presenting;
    case TCommand::ColourSafe:
        return state.ColourSafe;
    case TCommand::Practice:
        return state.Practice;
    case TCommand::LabelSize:
        return state.LabelSize == pixels;
    case TCommand::Language:
        return int(state.Language) == pixels;
    case TCommand::Furigana:
        return state.Furigana;
    default:
        return false;
    }
}

TChanges DoCommand(TLesson &lesson, TCommand command, const TFaceState &face, std::string_view text, int value)
{
    TCommandInput input;
    input.Text = text;
    input.Value = value;
    return DoCommand(lesson, command, face, input);
}

TChanges DoCommand(TLesson &lesson, TCommand command, const TFaceState &face, const TCommandInput &input)
{
    const std::string_view text = input.Text;
    const int value = input.Value;
    lesson.SetNow(face.Now);
    TChanges changes;
    changes.Command = command;
    unsigned &flags = changes.Flags;
    if (CommandInfo(command).StopsAutoPlay && lesson.AutoPlaying()) {
        lesson.StopAutoPlay();
        flags |= ChangeAutoPlay;
    }
    if (!CanAct(StateOf(lesson, face), command) || !actsWith(lesson, command, value))
        return changes;
    // Before it acts (a Start whether n is taken or not).
    if (CommandInfo(command).StopsRolling && face.Rolling)
        flags |= DoStopRolling;
    switch (command) {
    case TCommand::Start:
        try {
            lesson.Start(text);
        } catch (const ERtlError &error) {
            changes.Error = error;
            return changes;
        }
        flags |= ChangeStarted | ChangeStep | ChangePicture | (lesson.WholeView() ? ChangeMapping : ChangeNone);
        if (lesson.PracticeOn())
            flags |= ChangePractice;
        break;
    case TCommand::Next:
        if (lesson.Next())
            flags |= ChangeAdvanced | ChangeStep | (lesson.Practice().Active() ? ChangePractice : ChangeNone);
        break;
    case TCommand::Back:
        if (lesson.Back())
            flags |= ChangeStep | ChangePicture;
        break;
    case TCommand::First:
        if (lesson.First())
            flags |= ChangeStep | ChangePicture;
        break;
    case TCommand::Last:
        if (lesson.Last())
            flags |= ChangeStep | ChangePicture;
        break;
    case TCommand::GoToStep:
        if (lesson.GoTo(value))
            flags |= ChangeStep | ChangePicture;
        break;
    case TCommand::AutoPlayTick:
        if (lesson.AutoPlayTick())
            flags |= ChangeAdvanced | ChangeStep;
        if (!lesson.AutoPlaying())
            flags |= ChangeAutoPlay;
        break;
    case TCommand::AutoPlay:
        if (lesson.AutoPlaying())
            lesson.StopAutoPlay();
        else
            lesson.StartAutoPlay();
        flags |= ChangeAutoPlay;
        break;
    case TCommand::WholeView:
        lesson.SetWholeView(!lesson.WholeView());
        flags |= ChangeMapping | (lesson.Started() ? ChangePicture : ChangeNone);
        break;
    case TCommand::TrueCycloid:
        lesson.SetTrueCycloidShown(!lesson.TrueCycloidShown());
        flags |= ChangeOverlay | (lesson.Started() ? ChangePicture : ChangeNone);
        break;
    case TCommand::LabelSize:
        flags |= setLabelSize(lesson, value);
        break;
    case TCommand::Larger:
        flags |= setLabelSize(lesson, NextLabelSize(lesson.LabelSize(), 1));
        break;
    case TCommand::Smaller:
        flags |= setLabelSize(lesson, NextLabelSize(lesson.LabelSize(), -1));
        break;
    case TCommand::WrittenSize:
        flags |= setLabelSize(lesson, WrittenLabelSize);
        break;
    case TCommand::ThinLabels:
        lesson.SetLabelsThinned(!lesson.ChosenThinning());
        flags |= relabelled(lesson);
        break;
    case TCommand::Roll: flags |= DoStartRolling; break;
    case TCommand::PauseRolling: flags |= DoPauseRolling; break;
    case TCommand::StopRolling: flags |= DoStopRolling; break;
    case TCommand::Copy: flags |= DoCopy; break;
    case TCommand::Save: flags |= DoSave; break;
    case TCommand::Print: flags |= DoPrint; break;
    case TCommand::Handout: flags |= DoHandout; break;
    case TCommand::KeyList: flags |= DoKeyList; break;
    case TCommand::FullScreen: flags |= DoFullScreen; break;
    case TCommand::Quit: flags |= DoQuit; break;
    case TCommand::PictureMenu: flags |= DoPictureMenu; break;
    case TCommand::CopyLink: flags |= DoCopyLink; break;
    case TCommand::SavePlot: flags |= DoSavePlot; break;
    case TCommand::PrintPlot: flags |= DoPrintPlot; break;
    case TCommand::Convergence:
        lesson.SetConvergenceShown(!lesson.ConvergenceShown());
        flags |= ChangeConvergence;
        break;
    case TCommand::Language:
        lesson.SetLanguage(TLanguage(value));
        if (lesson.Language() != TLanguage::Japanese)
            lesson.SetFurigana(false);
        flags |= ChangeLanguage | (lesson.Started() ? ChangePicture : ChangeNone);
        break;
    case TCommand::Furigana:
        lesson.SetFurigana(!lesson.Furigana());
        flags |= ChangeLanguage;
        break;
    case TCommand::Why:
        lesson.SetWhyShown(!lesson.WhyShown());
        flags |= ChangeWhy | (lesson.Started() ? ChangeOverlay | ChangePicture : ChangeNone);
        break;
    case TCommand::Presentation:
        lesson.SetPresenting(!lesson.Presenting());
        flags |= relabelled(lesson) | ChangeMapping | (lesson.Started() ? ChangePicture : ChangeNone);
        break;
    case TCommand::ColourSafe:
        lesson.SetColourSafe(!lesson.ColourSafe());
        flags |= lesson.Started() ? ChangePicture : ChangeNone;
        break;
    case TCommand::SetN:
        setN(lesson, face, value, changes);
        break;
    case TCommand::NUp:
    case TCommand::NDown:
        setN(lesson, face, nOfBox(lesson, text) + (command == TCommand::NUp ? 1 : -1), changes);
        break;
    case TCommand::Practice:
        lesson.SetPracticeOn(!lesson.PracticeOn());
        flags |= ChangePractice | (lesson.Started() ? ChangeStep | ChangePicture : ChangeNone);
        break;
    case TCommand::ShowAnswer:
        lesson.Practice().ShowAnswer(lesson.Construction(), lesson.Step());
        flags |= ChangePractice | ChangePicture;
        break;
    case TCommand::Place:
        flags |= place(lesson, PixelToWorld(input.Mapping, input.PixelX, input.PixelY));
        break;
    case TCommand::PlaceTyped: {
        const std::optional<double> x = CoordinateOfText(input.X), y = CoordinateOfText(input.Y);
        if (x && y) {
            flags |= place(lesson, {*x, *y});
        } else {
            lesson.Practice().SetBadInput();
            flags |= ChangePractice;
        }
        break;
    }
    case TCommand::CrossHairLeft:
    case TCommand::CrossHairRight:
    case TCommand::CrossHairUp:
    case TCommand::CrossHairDown:
        flags |= moveCrossHair(lesson, command, value);
        break;
    case TCommand::PlaceCrossHair:
        flags |= place(lesson, lesson.Practice().CrossHair());
        break;
    case TCommand::CrossHairTo: {
        const TWorldPoint to = PixelToWorld(input.Mapping, input.PixelX, input.PixelY);
        const TWorldPoint from = lesson.Practice().CrossHair();
        lesson.Practice().MoveCrossHair(to.X - from.X, to.Y - from.Y);
        flags |= ChangePractice | ChangePicture;
        break;
    }
    case TCommand::SaveRecord: flags |= DoSaveRecord; break;
    case TCommand::PracticeName:
        // The learner's own: kept whatever the lesson does, until the program ends.
        lesson.Practice().SetName(text);
        flags |= ChangePractice;
        break;
    case TCommand::None:
    case TCommand::StopAutoPlay:
        break;
    }
    // Back, First and a step clicked show the practice's step anew.
    if (lesson.Practice().Active() && (flags & ChangeStep))
        flags |= ChangePractice;
    return changes;
}

// The keys that scroll a box of text: the arrows up and down, the pages, its ends.
bool scrollsText(const TKey &key)
{
    switch (key.Code) {
    case KeyUp:
    case KeyDown:
    case KeyHome:
    case KeyEnd:
    case KeyPageUp:
    case KeyPageDown:
        return key.Modifiers == 0;
    default:
        return false;
    }
}

TKeyOutcome MapKey(TFace face, const TKey &key, TKeyFocus focus, const TLessonState &state)
{
    if (focus == TKeyFocus::ScrollingText && scrollsText(key))
        return {state.AutoPlaying ? TCommand::StopAutoPlay : TCommand::None, true};
    if (focus == TKeyFocus::Drawing && state.PracticeAsking)
        for (const TBinding &binding : CrossHairBindings)
            if (matches(binding, key))
                return {binding.Command, false, (key.Modifiers & ModShift) ? CrossHairLongSteps : 1};
    for (const TBinding &binding : Bindings) {
        if (!matches(binding, key) || !offered(face, binding.Command) || (binding.Faces & face) == 0 ||
            !inScope(binding, focus, state))
            continue;
        if (state.Step == 0 && binding.BeforeStart == TBeforeStart::Starts)
            return {TCommand::Start, false};
        if (state.Step == 0 && binding.BeforeStart == TBeforeStart::Nothing)
            return {TCommand::None, false};
        return {binding.Command, false};
    }
    // No command: any key still stops auto-play; the procedure text keeps
    // its caret where the step's line is.
    const TCommand stop = state.AutoPlaying ? TCommand::StopAutoPlay : TCommand::None;
    return {stop, !(focus == TKeyFocus::Procedure && movesCaret(key))};
}

std::vector<TKeyRow> KeyListRows(TFace face)
{
    std::vector<TKeyRow> rows;
    for (const TRow &row : Rows)
        if ((row.Command == TCommand::None || offered(face, row.Command)) && (row.Faces & face) != 0)
            rows.push_back({Tr(row.Keys), Tr(row.What)});
    return rows;
}

std::vector<std::vector<TMenuEntry>> PictureMenuLayout(TFace face)
{
    using C = TCommand;
    const bool formats = face == FaceBrowser;
    auto one = [](C command) { return TMenuEntry{command, {}, {}, true}; };
    auto saves = [&](C command, const char *png, const char *svg) {
        return formats ? std::vector<TMenuEntry>{{command, png, "png", true}, {command, svg, "svg", false}}
                       : std::vector<TMenuEntry>{one(command)};
    };
    std::vector<std::vector<TMenuEntry>> groups;
    auto group = [&](std::initializer_list<std::vector<TMenuEntry>> parts) {
        std::vector<TMenuEntry> entries;
        for (const auto &part : parts)
            for (const TMenuEntry &entry : part)
                if (CommandInfo(entry.Command).Faces & face)
                    entries.push_back(entry);
        if (!entries.empty())
            groups.push_back(entries);
    };
    group({{one(C::Copy)}, saves(C::Save, "画像を保存 (PNG)", "SVG で保存"), {one(C::Print), one(C::Handout)}});
    group({{one(C::Next), one(C::Back), one(C::First), one(C::Last)}});
    group({{one(C::AutoPlay), one(C::WholeView), one(C::FullScreen)}});
    group({{one(C::TrueCycloid), one(C::Roll)}});
    group({{one(C::LabelSize), one(C::ThinLabels), one(C::Presentation), one(C::ColourSafe)}});
    group({{one(C::CopyLink), one(C::KeyList)}});
    group({{one(C::Convergence)}, saves(C::SavePlot, "グラフを保存 (PNG)", "グラフを保存 (SVG)"),
           {one(C::PrintPlot), one(C::Why)}});
    group({{one(C::Practice), one(C::ShowAnswer), one(C::SaveRecord)}});
    group({{one(C::Language)}});
    return groups;
}
