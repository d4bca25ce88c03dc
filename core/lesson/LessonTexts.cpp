#include "lesson/LessonTexts.h"

#include "base/Language.h"
#include "drawing/CycloidDrawing.h"
#include "drawing/LabelThinning.h"
#include "lesson/Procedure.h"

std::string PrintTitle(int n, int lastStep)
{
    if (lastStep <= 1)
        return Fill(Tr("サイクロイド（によく似た曲線）を描く方法の説明　ｎ＝{1}，手順 (1)"), {std::to_string(n)});
    return Fill(Tr("サイクロイド（によく似た曲線）を描く方法の説明　ｎ＝{1}，手順 (1)〜({2})"),
                {std::to_string(n), std::to_string(lastStep)});
}

std::string LessonTitle()
{
    return Tr("サイクロイドの作図");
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
    if (n < 1)
        return Tr("収束の様子　ｎ と最大のずれ（両対数）");
    return Fill(Tr("収束の様子　ｎ と最大のずれ（両対数）　ｎ＝{1}"), {std::to_string(n)});
}

std::string ConvergenceSvgTitle()
{
    return Tr("収束の様子");
}

std::string ConvergenceSvgDescription(int n)
{
    if (n < 1)
        return Tr("ｎ＝1〜50 の最大のずれ（a を 1 として），両対数");
    return Fill(Tr("ｎ＝1〜50 の最大のずれ（a を 1 として），両対数，ｎ＝{1} に印"), {std::to_string(n)});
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
        what = Tr(lesson.TrueCycloidShown() ? "本当のサイクロイドを重ねました" : "本当のサイクロイドを外しました");
        break;
    case TCommand::WholeView:
        if (!(changes & ChangeMapping))
            return {};
        what = Tr(lesson.WholeView() ? "全体を表示します" : "元の表示に戻します");
        break;
    case TCommand::ThinLabels:
        if (!(changes & ChangeLabels))
            return {};
        what = Tr(lesson.LabelsThinned() ? "ラベルを間引いて表示します" : "ラベルをすべて表示します");
        break;
    case TCommand::LabelSize:
    case TCommand::Larger:
    case TCommand::Smaller:
    case TCommand::WrittenSize:
        if (!(changes & ChangeLabels))
            return {};
        what = Fill(Tr("文字の大きさ {1}"), {LabelSizeText(lesson.LabelSize())});
        break;
    case TCommand::Presentation:
        if (!(changes & ChangeLabels))
            return {};
        what = Tr(lesson.Presenting() ? "発表用の表示にしました" : "元の表示に戻しました");
        break;
    case TCommand::ColourSafe:
        what = Tr(lesson.ColourSafe() ? "色覚に配慮した配色にしました" : "元の配色に戻しました");
        break;
    default:
        return {};
    }
    if (!lesson.Started())
        return what;
    std::string text = what.empty() ? std::string() : what + Tr("。");
    text += Fill(Tr("手順 {1}"), {StepText(lesson.Step())});
    if (lesson.TrueCycloidShown())
        text += Fill(Tr("。本当のサイクロイドとの最大のずれ {1} a"), {DeviationFigure(lesson.Construction())});
    return text;
}

std::string SaveFailedText(const std::string &name, const std::string &reason)
{
    return Fill(Tr("「{1}」に保存できませんでした: {2}"), {name, reason});
}

std::string NRangeText()
{
    return std::to_string(SmallestLiveN) + Tr("〜") + std::to_string(LargestLiveN);
}

std::string OptionsHelp(const std::string &program)
{
    std::string sizes;
    for (int size : LabelSizes)
        sizes += (sizes.empty() ? "" : Tr("，")) + std::to_string(size);
    return Fill(Tr("使い方: {1} [オプション…]\n"
                   "{2}：サイクロイド（によく似た曲線）を描く方法を手順ごとに示します。\n"
                   "\n"
                   "オプション（どれも省けます。一つずつ，順は問いません）:\n"
                   "  --n=ｎ            ｎ（{3} から {4}）で始める\n"
                   "  --step=手順       その手順（1 から {5}）まで描く。--n とともに。省くと 1\n"
                   "  --cycloid[=1|0]   本当のサイクロイドを重ねる\n"
                   "  --labels=大きさ   文字の大きさ（{6} ピクセルのどれか）\n"
                   "  --thin[=1|0]      ラベルを間引く\n"
                   "  --whole[=1|0]     全体を表示\n"
                   "  --why[=1|0]       なぜ？を表示\n"
                   "  --plot[=1|0]      収束の様子を表示\n"
                   "  --present[=1|0]   発表用の表示（太い線，大きな文字）\n"
                   "  --colours[=1|0]   色覚に配慮した配色\n"
                   "  --lang=言語       en（English），pt（Português），zh（中文）で表示。省くと日本語\n"
                   "  --help            この説明を表示して終わる\n"
                   "  --version         版を表示して終わる\n"),
                {program, LessonTitle(), std::to_string(SmallestLiveN), std::to_string(LargestLiveN),
                 std::to_string(TLesson::LastStep), sizes});
}

std::string VersionText(const std::string &program, const std::string &version)
{
    return program + " " + version + "\n";
}
