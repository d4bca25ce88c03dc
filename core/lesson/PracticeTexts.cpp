#include "lesson/PracticeTexts.h"

#include "base/Language.h"

#include <cmath>
#include <cstdio>

// Each text is one template in Japanese, looked up in the language shown
// (Tr) and filled with its figures and point names (Fill), so that each
// language orders a sentence as it writes it.

namespace {

std::string num(int value)
{
    return std::to_string(value);
}

// A length in units of a to two places: "0.15".
std::string length(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string named(TPointKind kind, int k)
{
    return PointName({kind, k});
}

// Where P[k] lies on its semicircle: counted from the left one's lower end
// P[0] up, or from the right one's top P[n] down.
std::string semicircleCount(TAskedPoint asked, int n)
{
    if (asked.K <= n)
        return Fill(Tr("左の半円（中心 x[0]）の上，下の端 {1} から {2} つ目の分点"),
                    {named(TPointKind::Semicircle, 0), num(asked.K)});
    return Fill(Tr("右の半円（中心 x[{1}]）の上，上の端 {2} から {3} つ目の分点"),
                {num(2 * n), named(TPointKind::Semicircle, n), num(asked.K - n)});
}

} // namespace

std::string PromptText(std::optional<TAskedPoint> asked, int step, bool finished)
{
    if (finished)
        return Tr("課題: 練習は終わりました。結果は下のとおりです");
    if (asked) {
        switch (asked->Kind) {
        case TPointKind::Division: return Fill(Tr("課題: 底辺の分点 {1} を置いてください"), {PointName(*asked)});
        case TPointKind::Semicircle: return Fill(Tr("課題: 半円の上の点 {1} を置いてください"), {PointName(*asked)});
        case TPointKind::Intersection: return Fill(Tr("課題: 交点 {1} を置いてください"), {PointName(*asked)});
        }
    }
    if (step == 3)
        return Tr("課題: この手順で置く点はありません。置いた点を通る水平線を確かめて，次の手順 へ進んでください");
    if (step >= 1)
        return Tr("課題: この手順の点はすべて置きました。次の手順 へ進んでください");
    return {};
}

std::string PromptBeforeStart()
{
    return Tr("課題: 開始 を押すと，ｎ＝ の欄の ｎ で練習が始まります");
}

std::string RightText(TAskedPoint point)
{
    return Fill(Tr("正解です（{1}）"), {PointName(point)});
}

std::string NearText(TAskedPoint point, double distance, double tolerance)
{
    return Fill(Tr("惜しい: {1} まで {2} a ずれています（{3} a 以内で正解）"),
                {PointName(point), length(distance), length(tolerance)});
}

std::string ShownText(TAskedPoint point)
{
    return Fill(Tr("答え: {1} はここです（ヒント 1 回と数えます）"), {PointName(point)});
}

std::string BadInputText()
{
    return Tr("x と y には数を入れてください（a を 1 として，小数点は . ，例: x = -2.0944，y = 0）");
}

std::string OtherDivisionText(TAskedPoint asked, int other, int n)
{
    return Fill(Tr("底辺の上ですが，そこは {1} です。{2} は左端 x[0] から {3} つ目の分点です（底辺を {4} 等分）"),
                {named(TPointKind::Division, other), PointName(asked), num(asked.K), num(2 * n)});
}

std::string BetweenDivisionsText(TAskedPoint asked, int n)
{
    return Fill(Tr("底辺の上ですが，分点ではありません。底辺を {1} 等分した点のうち，左端 x[0] から {2} つ目が {3} です"),
                {num(2 * n), num(asked.K), PointName(asked)});
}

std::string OffBaselineText(TAskedPoint asked)
{
    return Fill(Tr("{1} は底辺（y = 0 の直線）の上にあります"), {PointName(asked)});
}

std::string OtherSemicirclePointText(TAskedPoint asked, int other, int n)
{
    return Fill(Tr("半円の上ですが，そこは {1} です。{2} は{3}です（半円を {4} 等分）"),
                {named(TPointKind::Semicircle, other), PointName(asked), semicircleCount(asked, n), num(n)});
}

std::string BetweenSemicirclePointsText(TAskedPoint asked, int n)
{
    return Fill(Tr("半円の上ですが，分点ではありません。半円を {1} 等分した点のうち，{2} は{3}です"),
                {num(n), PointName(asked), semicircleCount(asked, n)});
}

std::string WrongSemicircleText(TAskedPoint asked, int n)
{
    if (asked.K < n)
        return Fill(Tr("反対側の半円です。{1} は左の半円（中心 x[0]）の上にあります"), {PointName(asked)});
    return Fill(Tr("反対側の半円です。{1} は右の半円（中心 x[{2}]）の上にあります"), {PointName(asked), num(2 * n)});
}

std::string OtherIntersectionText(TAskedPoint asked, int n)
{
    const char *left = "それはもう一つの交点です。円と水平線は二点で交わり，その取り違えはよくある間違いです。"
                       "{1} は x[{2}] から見て，P[{2}] が半円の中心から見えるのと同じ向き（左）にあります";
    const char *right = "それはもう一つの交点です。円と水平線は二点で交わり，その取り違えはよくある間違いです。"
                        "{1} は x[{2}] から見て，P[{2}] が半円の中心から見えるのと同じ向き（右）にあります";
    return Fill(Tr(asked.K < n ? left : right), {PointName(asked), num(asked.K)});
}

std::string OtherCircleText(TAskedPoint asked, int other)
{
    return Fill(Tr("P[{1}] を通る水平線の上ですが，x[{2}] を中心とする円との交点です。使う円は x[{1}] を中心とする半径 a の円です"),
                {num(asked.K), num(other)});
}

std::string OffCircleText(TAskedPoint asked)
{
    return Fill(Tr("P[{1}] を通る水平線の上ですが，x[{1}] を中心とする半径 a の円の上にありません"), {num(asked.K)});
}

std::string OtherHorizontalText(TAskedPoint asked, int other)
{
    return Fill(Tr("x[{1}] を中心とする円の上ですが，そこは P[{2}] を通る水平線です。使う水平線は P[{1}] を通る線です"),
                {num(asked.K), num(other)});
}

std::string OffHorizontalText(TAskedPoint asked)
{
    return Fill(Tr("x[{1}] を中心とする円の上ですが，P[{1}] を通る水平線の上にありません"), {num(asked.K)});
}

std::string WhereToLookText(TAskedPoint asked, int n)
{
    const std::string k = num(asked.K);
    switch (asked.Kind) {
    case TPointKind::Division:
        return Fill(Tr("違います。{1} は底辺の上，左端 x[0] から右へ {2} つ目の分点です（底辺を {3} 等分）"),
                    {PointName(asked), k, num(2 * n)});
    case TPointKind::Semicircle:
        return Fill(Tr("違います。{1} は{2}です（半円を {3} 等分）"), {PointName(asked), semicircleCount(asked, n), num(n)});
    case TPointKind::Intersection:
        return Fill(Tr("違います。{1} は x[{2}] を中心とする半径 a の円と，P[{2}] を通る水平線の交わるところです"),
                    {PointName(asked), k});
    }
    return {};
}

std::string DurationText(double seconds)
{
    const long long total = seconds > 0 ? std::llround(seconds) : 0;
    const long long hours = total / 3600, minutes = total / 60 % 60, secs = total % 60;
    if (hours > 0)
        return Fill(Tr("{1} 時間 {2} 分 {3} 秒"), {std::to_string(hours), std::to_string(minutes), std::to_string(secs)});
    if (minutes > 0)
        return Fill(Tr("{1} 分 {2} 秒"), {std::to_string(minutes), std::to_string(secs)});
    return Fill(Tr("{1} 秒"), {std::to_string(secs)});
}

namespace {

std::string firstTryFigure(const TPractice &practice)
{
    return Fill(Tr("{1} / {2} 点"), {num(practice.FirstTryRight()), num(practice.AskedCount())});
}

std::string hintsFigure(const TPractice &practice)
{
    return Fill(Tr("{1} 回（うち 答えを見る {2} 回）"), {num(practice.HintsUsed()), num(practice.AnswersShown())});
}

std::string scoreFigure(const TPractice &practice)
{
    return Fill(Tr(practice.Passed() ? "{1} 点（合格，合格は {2} 点から）" : "{1} 点（不合格，合格は {2} 点から）"),
                {num(practice.Score()), num(PassingScore)});
}

} // namespace

std::string SummaryText(const TPractice &practice)
{
    return Fill(Tr("練習の結果: 最初で正解 {1}，ヒント {2}，時間 {3}，得点 {4}"),
                {firstTryFigure(practice), hintsFigure(practice), DurationText(practice.Seconds()), scoreFigure(practice)});
}

std::string RecordBaseName(int n, int score)
{
    return "cycloid-practice-n" + num(n) + "-score" + num(score);
}

std::string RecordTitle(int n)
{
    return Fill(Tr("サイクロイドの作図の練習　ｎ＝{1}"), {num(n)});
}

std::vector<std::string> RecordLines(const TPractice &practice)
{
    const std::string name = practice.Name().empty() ? Tr("＿＿＿＿＿＿＿＿＿＿＿＿") : practice.Name();
    return {
        Fill(Tr("最初で正解: {1}"), {firstTryFigure(practice)}),
        Fill(Tr("ヒント: {1}"), {hintsFigure(practice)}),
        Fill(Tr("時間: {1}"), {DurationText(practice.Seconds())}),
        Fill(Tr("得点: {1}"), {scoreFigure(practice)}),
        Fill(Tr("名前: {1}"), {name}),
    };
}

std::string RecordLearnerCaption()
{
    return Tr("あなたの作図");
}

std::string RecordTrueCaption()
{
    return Tr("本当の作図");
}

std::string PracticeDescription(const TPractice &practice, int step)
{
    int placed = 0;
    for (const TPracticePoint &point : practice.Points())
        placed += point.Done() ? 1 : 0;
    return Fill(Tr("ｎ＝{1} の作図の練習，手順 ({2})，置いた点 {3} / {4}"),
                {num(practice.N()), num(step), num(placed), num(practice.AskedCount())});
}
