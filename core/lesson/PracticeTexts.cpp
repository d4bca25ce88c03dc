#include "lesson/PracticeTexts.h"

#include <cmath>
#include <cstdio>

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
        return "左の半円（中心 x[0]）の上，下の端 " + named(TPointKind::Semicircle, 0) + " から " + num(asked.K) +
               " つ目の分点";
    return "右の半円（中心 x[" + num(2 * n) + "]）の上，上の端 " + named(TPointKind::Semicircle, n) + " から " +
           num(asked.K - n) + " つ目の分点";
}

std::string divisions(int parts)
{
    return num(parts) + " 等分";
}

} // namespace

std::string PromptText(std::optional<TAskedPoint> asked, int step, bool finished)
{
    if (finished)
        return "課題: 練習は終わりました。結果は下のとおりです";
    if (asked) {
        switch (asked->Kind) {
        case TPointKind::Division: return "課題: 底辺の分点 " + PointName(*asked) + " を置いてください";
        case TPointKind::Semicircle: return "課題: 半円の上の点 " + PointName(*asked) + " を置いてください";
        case TPointKind::Intersection: return "課題: 交点 " + PointName(*asked) + " を置いてください";
        }
    }
    if (step == 3)
        return "課題: この手順で置く点はありません。置いた点を通る水平線を確かめて，次の手順 へ進んでください";
    if (step >= 1)
        return "課題: この手順の点はすべて置きました。次の手順 へ進んでください";
    return {};
}

std::string PromptBeforeStart()
{
    return "課題: 開始 を押すと，ｎ＝ の欄の ｎ で練習が始まります";
}

std::string RightText(TAskedPoint point)
{
    return "正解です（" + PointName(point) + "）";
}

std::string NearText(TAskedPoint point, double distance, double tolerance)
{
    return "惜しい: " + PointName(point) + " まで " + length(distance) + " a ずれています（" + length(tolerance) +
           " a 以内で正解）";
}

std::string ShownText(TAskedPoint point)
{
    return "答え: " + PointName(point) + " はここです（ヒント 1 回と数えます）";
}

std::string BadInputText()
{
    return "x と y には数を入れてください（a を 1 として，小数点は . ，例: x = -2.0944，y = 0）";
}

std::string OtherDivisionText(TAskedPoint asked, int other, int n)
{
    return "底辺の上ですが，そこは " + named(TPointKind::Division, other) + " です。" + PointName(asked) +
           " は左端 x[0] から " + num(asked.K) + " つ目の分点です（底辺を " + divisions(2 * n) + "）";
}

std::string BetweenDivisionsText(TAskedPoint asked, int n)
{
    return "底辺の上ですが，分点ではありません。底辺を " + divisions(2 * n) + " した点のうち，左端 x[0] から " +
           num(asked.K) + " つ目が " + PointName(asked) + " です";
}

std::string OffBaselineText(TAskedPoint asked)
{
    return PointName(asked) + " は底辺（y = 0 の直線）の上にあります";
}

std::string OtherSemicirclePointText(TAskedPoint asked, int other, int n)
{
    return "半円の上ですが，そこは " + named(TPointKind::Semicircle, other) + " です。" + PointName(asked) + " は" +
           semicircleCount(asked, n) + "です（半円を " + divisions(n) + "）";
}

std::string BetweenSemicirclePointsText(TAskedPoint asked, int n)
{
    return "半円の上ですが，分点ではありません。半円を " + divisions(n) + " した点のうち，" + PointName(asked) + " は" +
           semicircleCount(asked, n) + "です";
}

std::string WrongSemicircleText(TAskedPoint asked, int n)
{
    return "反対側の半円です。" + PointName(asked) + " は" +
           (asked.K < n ? std::string("左の半円（中心 x[0]）") : "右の半円（中心 x[" + num(2 * n) + "]）") +
           "の上にあります";
}

std::string OtherIntersectionText(TAskedPoint asked, int n)
{
    const std::string k = num(asked.K);
    return "それはもう一つの交点です。円と水平線は二点で交わり，その取り違えはよくある間違いです。" + PointName(asked) +
           " は x[" + k + "] から見て，P[" + k + "] が半円の中心から見えるのと同じ向き（" +
           (asked.K < n ? "左" : "右") + "）にあります";
}

std::string OtherCircleText(TAskedPoint asked, int other)
{
    const std::string k = num(asked.K);
    return "P[" + k + "] を通る水平線の上ですが，x[" + num(other) + "] を中心とする円との交点です。使う円は x[" + k +
           "] を中心とする半径 a の円です";
}

std::string OffCircleText(TAskedPoint asked)
{
    const std::string k = num(asked.K);
    return "P[" + k + "] を通る水平線の上ですが，x[" + k + "] を中心とする半径 a の円の上にありません";
}

std::string OtherHorizontalText(TAskedPoint asked, int other)
{
    const std::string k = num(asked.K);
    return "x[" + k + "] を中心とする円の上ですが，そこは P[" + num(other) + "] を通る水平線です。使う水平線は P[" + k +
           "] を通る線です";
}

std::string OffHorizontalText(TAskedPoint asked)
{
    const std::string k = num(asked.K);
    return "x[" + k + "] を中心とする円の上ですが，P[" + k + "] を通る水平線の上にありません";
}

std::string WhereToLookText(TAskedPoint asked, int n)
{
    const std::string k = num(asked.K);
    switch (asked.Kind) {
    case TPointKind::Division:
        return "違います。" + PointName(asked) + " は底辺の上，左端 x[0] から右へ " + k + " つ目の分点です（底辺を " +
               divisions(2 * n) + "）";
    case TPointKind::Semicircle:
        return "違います。" + PointName(asked) + " は" + semicircleCount(asked, n) + "です（半円を " + divisions(n) + "）";
    case TPointKind::Intersection:
        return "違います。" + PointName(asked) + " は x[" + k + "] を中心とする半径 a の円と，P[" + k +
               "] を通る水平線の交わるところです";
    }
    return {};
}

std::string DurationText(double seconds)
{
    const long long total = seconds > 0 ? std::llround(seconds) : 0;
    const long long hours = total / 3600, minutes = total / 60 % 60, secs = total % 60;
    std::string text;
    if (hours > 0)
        text += std::to_string(hours) + " 時間 ";
    if (hours > 0 || minutes > 0)
        text += std::to_string(minutes) + " 分 ";
    return text + std::to_string(secs) + " 秒";
}

namespace {

std::string firstTryFigure(const TPractice &practice)
{
    return num(practice.FirstTryRight()) + " / " + num(practice.AskedCount()) + " 点";
}

std::string hintsFigure(const TPractice &practice)
{
    return num(practice.HintsUsed()) + " 回（うち 答えを見る " + num(practice.AnswersShown()) + " 回）";
}

std::string scoreFigure(const TPractice &practice)
{
    return num(practice.Score()) + " 点（" + (practice.Passed() ? "合格" : "不合格") + "，合格は " +
           num(PassingScore) + " 点から）";
}

} // namespace

std::string SummaryText(const TPractice &practice)
{
    return "練習の結果: 最初で正解 " + firstTryFigure(practice) + "，ヒント " + hintsFigure(practice) + "，時間 " +
           DurationText(practice.Seconds()) + "，得点 " + scoreFigure(practice);
}

std::string RecordBaseName(int n, int score)
{
    return "cycloid-practice-n" + num(n) + "-score" + num(score);
}

std::string RecordTitle(int n)
{
    return "サイクロイドの作図の練習　ｎ＝" + num(n);
}

std::vector<std::string> RecordLines(const TPractice &practice)
{
    const std::string name = practice.Name().empty() ? std::string("＿＿＿＿＿＿＿＿＿＿＿＿") : practice.Name();
    return {
        "最初で正解: " + firstTryFigure(practice),
        "ヒント: " + hintsFigure(practice),
        "時間: " + DurationText(practice.Seconds()),
        "得点: " + scoreFigure(practice),
        "名前: " + name,
    };
}

std::string RecordLearnerCaption()
{
    return "あなたの作図";
}

std::string RecordTrueCaption()
{
    return "本当の作図";
}

std::string PracticeDescription(const TPractice &practice, int step)
{
    int placed = 0;
    for (const TPracticePoint &point : practice.Points())
        placed += point.Done() ? 1 : 0;
    return "ｎ＝" + num(practice.N()) + " の作図の練習，手順 (" + num(step) + ")，置いた点 " + num(placed) + " / " +
           num(practice.AskedCount());
}
