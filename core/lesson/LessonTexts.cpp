#include "lesson/LessonTexts.h"

#include "drawing/CycloidDrawing.h"
#include "drawing/LabelThinning.h"
#include "lesson/Procedure.h"

std::string PrintTitle(int n, int lastStep)
{
    const std::string steps = lastStep <= 1 ? "(1)" : "(1)〜(" + std::to_string(lastStep) + ")";
    return "サイクロイド（によく似た曲線）を描く方法の説明　ｎ＝" + std::to_string(n) + "，手順 " + steps;
}

std::string LessonTitle()
{
    return "サイクロイドの作図";
}

std::string PictureBaseName(int n, int step)
{
    return "cycloid-n" + std::to_string(n) + "-step" + std::to_string(step);
}

std::string ConvergenceBaseName(int n)
{
    return n >= 1 ? "cycloid-convergence-n" + std::to_string(n) : std::string("cycloid-convergence");
}

std::string ConvergencePrintTitle(int n)
{
    std::string title = "収束の様子　ｎ と最大のずれ（両対数）";
    if (n >= 1)
        title += "　ｎ＝" + std::to_string(n);
    return title;
}

std::string ConvergenceSvgTitle()
{
    return "収束の様子";
}

std::string ConvergenceSvgDescription(int n)
{
    std::string text = "ｎ＝1〜50 の最大のずれ（a を 1 として），両対数";
    if (n >= 1)
        text += "，ｎ＝" + std::to_string(n) + " に印";
    return text;
}

std::string HandoutBaseName(int n)
{
    return "cycloid-n" + std::to_string(n) + "-handout";
}

std::string Announcement(const TLesson &lesson, TCommand command, unsigned changes)
{
    std::string what;
    switch (command) {
    case TCommand::Next:
    case TCommand::AutoPlayTick:
    case TCommand::Back:
    case TCommand::First:
    case TCommand::Last:
    case TCommand::GoToStep:
    case TCommand::Start:
        if (!(changes & ChangeStep))
            return {};
        break;
    case TCommand::TrueCycloid:
        if (!(changes & ChangeOverlay))
            return {};
        what = lesson.TrueCycloidShown() ? "本当のサイクロイドを重ねました" : "本当のサイクロイドを外しました";
        break;
    case TCommand::WholeView:
        if (!(changes & ChangeMapping))
            return {};
        what = lesson.WholeView() ? "全体を表示します" : "元の表示に戻します";
        break;
    case TCommand::ThinLabels:
        if (!(changes & ChangeLabels))
            return {};
        what = lesson.LabelsThinned() ? "ラベルを間引いて表示します" : "ラベルをすべて表示します";
        break;
    case TCommand::LabelSize:
    case TCommand::Larger:
    case TCommand::Smaller:
    case TCommand::WrittenSize:
        if (!(changes & ChangeLabels))
            return {};
        what = "文字の大きさ " + LabelSizeText(lesson.LabelSize());
        break;
    case TCommand::Presentation:
        if (!(changes & ChangeLabels))
            return {};
        what = lesson.Presenting() ? "発表用の表示にしました" : "元の表示に戻しました";
        break;
    case TCommand::ColourSafe:
        what = lesson.ColourSafe() ? "色覚に配慮した配色にしました" : "元の配色に戻しました";
        break;
    default:
        return {};
    }
    if (!lesson.Started())
        return what;
    std::string text = what.empty() ? std::string() : what + "。";
    text += "手順 " + StepText(lesson.Step());
    if (lesson.TrueCycloidShown())
        text += "。本当のサイクロイドとの最大のずれ " + DeviationFigure(lesson.Construction()) + " a";
    return text;
}

std::string SaveFailedText(const std::string &name, const std::string &reason)
{
    return "「" + name + "」に保存できませんでした: " + reason;
}

std::string NRangeText()
{
    return std::to_string(SmallestLiveN) + "〜" + std::to_string(LargestLiveN);
}

std::string OptionsHelp(const std::string &program)
{
    std::string sizes;
    for (int size : LabelSizes)
        sizes += (sizes.empty() ? "" : "，") + std::to_string(size);
    const std::string n = std::to_string(SmallestLiveN) + " から " + std::to_string(LargestLiveN);
    const std::string steps = "1 から " + std::to_string(TLesson::LastStep);
    return "使い方: " + program + " [オプション…]\n"
           + LessonTitle() + "：サイクロイド（によく似た曲線）を描く方法を手順ごとに示します。\n"
           "\n"
           "オプション（どれも省けます。一つずつ，順は問いません）:\n"
           "  --n=ｎ            ｎ（" + n + "）で始める\n"
           "  --step=手順       その手順（" + steps + "）まで描く。--n とともに。省くと 1\n"
           "  --cycloid[=1|0]   本当のサイクロイドを重ねる\n"
           "  --labels=大きさ   文字の大きさ（" + sizes + " ピクセルのどれか）\n"
           "  --thin[=1|0]      ラベルを間引く\n"
           "  --whole[=1|0]     全体を表示\n"
           "  --why[=1|0]       なぜ？を表示\n"
           "  --plot[=1|0]      収束の様子を表示\n"
           "  --present[=1|0]   発表用の表示（太い線，大きな文字）\n"
           "  --colours[=1|0]   色覚に配慮した配色\n"
           "  --help            この説明を表示して終わる\n"
           "  --version         版を表示して終わる\n";
}

std::string VersionText(const std::string &program, const std::string &version)
{
    return program + " " + version + "\n";
}
