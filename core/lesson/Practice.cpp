#include "lesson/Practice.h"

#include "lesson/PracticeTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

double distance(TWorldPoint a, TWorldPoint b)
{
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

int lastIndex(const TConstruction &c)
{
    return std::min<int>(c.N2, TConstruction::TableSize - 1);
}

TWorldPoint divisionAt(const TConstruction &c, int k)
{
    return {c.X[k], 0};
}

// P[k] on the left semicircle (centre x[0]) for k < n, on the right one
// (centre x[2n]) for k > n; P[n] stands on both, at their tops.
TWorldPoint semicirclePoint(const TConstruction &c, int k, bool right)
{
    return {(right ? Pi : -Pi) + c.CosTheta[k], c.SinTheta[k]};
}

TWorldPoint intersectionAt(const TConstruction &c, int k)
{
    return {c.X[k] + c.CosTheta[k], c.SinTheta[k]};
}

TJudgement judged(TVerdict verdict, std::string text)
{
    return {verdict, std::move(text)};
}

TJudgement judgeDivision(const TConstruction &c, TAskedPoint asked, TWorldPoint at, double tol)
{
    const int n = c.N;
    const double d = distance(at, divisionAt(c, asked.K));
    if (d <= tol)
        return judged(TVerdict::Right, RightText(asked));
    const bool alongBaseline = at.X >= -Pi - tol && at.X <= Pi + tol;
    const bool onBaseline = alongBaseline && std::fabs(at.Y) <= tol;
    if (onBaseline) {
        const int j = std::clamp(int(std::lround((at.X + Pi) * n / Pi)), 0, lastIndex(c));
        if (j != asked.K && distance(at, divisionAt(c, j)) <= tol)
            return judged(TVerdict::RuleBroken, OtherDivisionText(asked, j, n));
    }
    if (d <= NearFactor * tol)
        return judged(TVerdict::Near, NearText(asked, d, tol));
    if (onBaseline)
        return judged(TVerdict::RuleBroken, BetweenDivisionsText(asked, n));
    if (alongBaseline && std::fabs(at.Y) <= 0.5)
        return judged(TVerdict::RuleBroken, OffBaselineText(asked));
    return judged(TVerdict::Wrong, WhereToLookText(asked, n));
}

// On the semicircle around (cx, 0), on its outer half, within the tolerance.
bool onSemicircle(TWorldPoint at, bool right, double tol)
{
    const double cx = right ? Pi : -Pi;
    const bool outer = right ? at.X >= cx - tol : at.X <= cx + tol;
    return outer && std::fabs(std::hypot(at.X - cx, at.Y) - 1) <= tol;
}

TJudgement judgeSemicircle(const TConstruction &c, TAskedPoint asked, TWorldPoint at, double tol)
{
    const int n = c.N;
    // P[n] is asked on either semicircle: the nearer one judges it.
    bool right = asked.K > n;
    if (asked.K == n)
        right = at.X > 0;
    const double d = distance(at, semicirclePoint(c, asked.K, right));
    if (d <= tol)
        return judged(TVerdict::Right, RightText(asked));
    const bool onOwn = onSemicircle(at, right, tol);
    if (onOwn) {
        // θ = 3π/2 - (π/n) j on both semicircles: the left's between π/2
        // and 3π/2, the right's between -π/2 and π/2.
        double phi = std::atan2(at.Y, at.X - (right ? Pi : -Pi));
        if (!right && phi < 0)
            phi += 2 * Pi;
        const int j = std::clamp(int(std::lround((1.5 * Pi - phi) * n / Pi)), right ? n : 0, right ? lastIndex(c) : n);
        if (j != asked.K && distance(at, semicirclePoint(c, j, right)) <= tol)
            return judged(TVerdict::RuleBroken, OtherSemicirclePointText(asked, j, n));
    }
    if (d <= NearFactor * tol)
        return judged(TVerdict::Near, NearText(asked, d, tol));
    if (onOwn)
        return judged(TVerdict::RuleBroken, BetweenSemicirclePointsText(asked, n));
    if (asked.K != n && onSemicircle(at, !right, tol))
        return judged(TVerdict::RuleBroken, WrongSemicircleText(asked, n));
    return judged(TVerdict::Wrong, WhereToLookText(asked, n));
}

TJudgement judgeIntersection(const TConstruction &c, TAskedPoint asked, TWorldPoint at, double tol)
{
    const int n = c.N;
    const int k = asked.K;
    const TWorldPoint truth = intersectionAt(c, k);
    const TWorldPoint other{c.X[k] - c.CosTheta[k], c.SinTheta[k]};
    const double d = distance(at, truth);
    if (d <= tol)
        return judged(TVerdict::Right, RightText(asked));
    if (distance(at, other) <= tol)
        return judged(TVerdict::RuleBroken, OtherIntersectionText(asked, n));
    if (d <= NearFactor * tol)
        return judged(TVerdict::Near, NearText(asked, d, tol));
    const bool onLine = std::fabs(at.Y - c.SinTheta[k]) <= tol;
    const bool onCircle = std::fabs(distance(at, divisionAt(c, k)) - 1) <= tol;
    if (onLine && !onCircle) {
        // The circle around another division, the nearest such.
        int best = -1;
        double bestMiss = tol;
        for (int j = 0; j <= lastIndex(c); ++j) {
            const double miss = std::fabs(distance(at, divisionAt(c, j)) - 1);
            if (j != k && miss <= bestMiss) {
                best = j;
                bestMiss = miss;
            }
        }
        return judged(TVerdict::RuleBroken, best >= 0 ? OtherCircleText(asked, best) : OffCircleText(asked));
    }
    if (onCircle && !onLine) {
        // Another horizontal: the line through P[j], j on k's semicircle.
        const int from = k > n ? n : 0, to = k > n ? lastIndex(c) : n;
        for (int j = from; j <= to; ++j)
            if (j != k && std::fabs(at.Y - c.SinTheta[j]) <= tol)
                return judged(TVerdict::RuleBroken, OtherHorizontalText(asked, j));
        return judged(TVerdict::RuleBroken, OffHorizontalText(asked));
    }
    if (onCircle && onLine)
        return judged(TVerdict::Near, NearText(asked, d, tol));
    return judged(TVerdict::Wrong, WhereToLookText(asked, n));
}

} // namespace

double ToleranceFor(int n)
{
    return n >= 1 ? std::min(PracticeBaseTolerance, Pi / (4.0 * n)) : PracticeBaseTolerance;
}

std::vector<int> AskedIndices(int n)
{
    if (n < 1)
        return {};
    if (n == 1)
        return {1};
    const int third = (n + 2) / 3; // ⌈n/3⌉
    std::vector<int> ks{third, n - third, n + (n + 1) / 2};
    std::vector<int> kept;
    for (int k : ks)
        if (k > 0 && k < 2 * n && k != n && std::find(kept.begin(), kept.end(), k) == kept.end())
            kept.push_back(k);
    std::sort(kept.begin(), kept.end());
    return kept;
}

int StepOf(TPointKind kind)
{
    switch (kind) {
    case TPointKind::Division: return 1;
    case TPointKind::Semicircle: return 2;
    case TPointKind::Intersection: return 4;
    }
    return 0;
}

std::vector<TAskedPoint> AskedPoints(int n, int step)
{
    TPointKind kind;
    switch (step) {
    case 1: kind = TPointKind::Division; break;
    case 2: kind = TPointKind::Semicircle; break;
    case 4: kind = TPointKind::Intersection; break;
    default: return {};
    }
    std::vector<TAskedPoint> points;
    for (int k : AskedIndices(n))
        points.push_back({kind, k});
    return points;
}

TWorldPoint TruePosition(const TConstruction &c, TAskedPoint point)
{
    const int k = std::clamp(point.K, 0, lastIndex(c));
    switch (point.Kind) {
    case TPointKind::Division: return divisionAt(c, k);
    case TPointKind::Semicircle: return semicirclePoint(c, k, k > c.N);
    case TPointKind::Intersection: return intersectionAt(c, k);
    }
    return {};
}

std::string PointName(TAskedPoint point)
{
    const char *prefix = point.Kind == TPointKind::Division ? "x" : point.Kind == TPointKind::Semicircle ? "P" : "Q";
    return std::string(prefix) + "[" + std::to_string(point.K) + "]";
}

TJudgement Judge(const TConstruction &c, TAskedPoint asked, TWorldPoint at)
{
    if (asked.K < 0 || asked.K > lastIndex(c) || c.N == 0)
        return {};
    const double tol = ToleranceFor(c.N);
    switch (asked.Kind) {
    case TPointKind::Division: return judgeDivision(c, asked, at, tol);
    case TPointKind::Semicircle: return judgeSemicircle(c, asked, at, tol);
    case TPointKind::Intersection: return judgeIntersection(c, asked, at, tol);
    }
    return {};
}

std::optional<double> CoordinateOfText(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    double sign = 1;
    constexpr std::string_view Minus = "\u2212";
    if (text.substr(0, Minus.size()) == Minus) {
        sign = -1;
        text.remove_prefix(Minus.size());
    } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    // At most a few digits before the point: no coordinate of the drawing
    // is beyond ±5, and a long text is refused before it is read.
    if (text.empty() || text.size() > 24)
        return std::nullopt;
    double value = 0, scale = 1;
    bool point = false, digits = false;
    for (char ch : text) {
        if (ch == '.' && !point) {
            point = true;
        } else if (ch >= '0' && ch <= '9') {
            digits = true;
            if (point) {
                scale /= 10;
                value += (ch - '0') * scale;
            } else {
                value = value * 10 + (ch - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    return sign * value;
}

TWorldPoint PixelToWorld(const TWorldMapping &mapping, double x, double y)
{
    if (mapping.Scale == 0)
        return {};
    // The pixel in the mapping's frame, then the matrix undone.
    const double a = (x - mapping.Origin.X) / mapping.Scale;
    const double b = (mapping.Origin.Y - y) / mapping.Scale;
    const auto &m = mapping.Matrix;
    const double det = m[0] * m[4] - m[1] * m[3];
    if (det == 0)
        return {};
    const double u = a - m[2], v = b - m[5];
    return {(m[4] * u - m[1] * v) / det, (m[0] * v - m[3] * u) / det};
}

void TPractice::Start(const TConstruction &c, double now)
{
    *this = TPractice{std::move(m_name)};
    m_running = true;
    m_n = c.N;
    m_start = m_end = now;
    for (int step : {1, 2, 4})
        for (const TAskedPoint &point : AskedPoints(c.N, step))
            m_points.push_back(TPracticePoint{point, 0, false, false, false, {}});
}

TPractice::TPractice(std::string name) : m_name(std::move(name)) {}

void TPractice::Stop()
{
    *this = TPractice{std::move(m_name)};
}

void TPractice::Finish(double now)
{
    if (!m_running)
        return;
    m_running = false;
    m_finished = true;
    m_end = std::max(now, m_start);
    m_miss.reset();
    m_judgement = {TVerdict::None, SummaryText(*this)};
}

std::optional<TAskedPoint> TPractice::Asked(int step) const
{
    if (!m_running)
        return std::nullopt;
    for (const TPracticePoint &point : m_points)
        if (StepOf(point.Point.Kind) == step && !point.Done())
            return point.Point;
    return std::nullopt;
}

bool TPractice::StepDone(int step) const
{
    for (const TPracticePoint &point : m_points)
        if (StepOf(point.Point.Kind) == step && !point.Done())
            return false;
    return true;
}

TPracticePoint *TPractice::find(TAskedPoint asked)
{
    for (TPracticePoint &point : m_points)
        if (point.Point == asked)
            return &point;
    return nullptr;
}

TJudgement TPractice::Place(const TConstruction &c, int step, TWorldPoint at)
{
    const std::optional<TAskedPoint> asked = Asked(step);
    if (!asked)
        return {};
    TPracticePoint &point = *find(*asked);
    m_judgement = Judge(c, *asked, at);
    m_judged = *asked;
    m_judgedAt = at;
    ++point.Tries;
    if (m_judgement.Verdict == TVerdict::Right) {
        point.Right = true;
        point.FirstTry = point.Tries == 1;
        point.At = at;
        m_miss.reset();
    } else {
        ++m_misses;
        m_miss = at;
    }
    return m_judgement;
}

TJudgement TPractice::ShowAnswer(const TConstruction &c, int step)
{
    const std::optional<TAskedPoint> asked = Asked(step);
    if (!asked)
        return {};
    TPracticePoint &point = *find(*asked);
    point.Shown = true;
    point.At = TruePosition(c, *asked);
    m_miss.reset();
    m_judgement = {TVerdict::Shown, ShownText(*asked)};
    m_judged = *asked;
    return m_judgement;
}

void TPractice::Retell(const TConstruction &c)
{
    switch (m_judgement.Verdict) {
    case TVerdict::None:
        if (m_finished)
            m_judgement.Text = SummaryText(*this);
        break;
    case TVerdict::Shown: m_judgement.Text = ShownText(m_judged); break;
    case TVerdict::BadInput: m_judgement.Text = BadInputText(); break;
    default:
        if (c.N == m_n)
            m_judgement.Text = Judge(c, m_judged, m_judgedAt).Text;
        break;
    }
}

void TPractice::ClearJudgement()
{
    m_judgement = {};
    m_miss.reset();
}

void TPractice::SetBadInput()
{
    m_judgement = {TVerdict::BadInput, BadInputText()};
}

std::optional<TWorldPoint> TPractice::PlacedAt(TAskedPoint asked) const
{
    for (const TPracticePoint &point : m_points)
        if (point.Point == asked && point.Done())
            return point.At;
    return std::nullopt;
}

void TPractice::MoveCrossHair(double dx, double dy)
{
    // Kept within the drawing's construction, its labels' room around it.
    m_crossHair.X = std::clamp(m_crossHair.X + dx, -Pi - 1.5, Pi + 1.5);
    m_crossHair.Y = std::clamp(m_crossHair.Y + dy, -1.5, 1.5);
}

int TPractice::FirstTryRight() const
{
    return int(std::count_if(m_points.begin(), m_points.end(), [](const TPracticePoint &p) { return p.FirstTry; }));
}

int TPractice::AnswersShown() const
{
    return int(std::count_if(m_points.begin(), m_points.end(), [](const TPracticePoint &p) { return p.Shown; }));
}

int TPractice::HintsUsed() const
{
    return m_misses + AnswersShown();
}

int TPractice::Score() const
{
    if (m_points.empty())
        return 0;
    return int((200 * FirstTryRight() + int(m_points.size())) / (2 * int(m_points.size())));
}

std::string ScormSessionTime(double seconds)
{
    if (!(seconds > 0))
        seconds = 0;
    const long long hundredths = std::llround(seconds * 100);
    const long long hours = std::min(hundredths / 360000, 9999LL);
    const long long minutes = hundredths / 6000 % 60;
    const long long secs = hundredths / 100 % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%04lld:%02lld:%02lld.%02lld", hours, minutes, secs, hundredths % 100);
    return text;
}

std::string ScormLessonStatus(int score)
{
    return score >= PassingScore ? "passed" : "failed";
}
