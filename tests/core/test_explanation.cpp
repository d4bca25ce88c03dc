// なぜ？: each statement of the explanation checked against the
// construction's own numbers (the points its steps draw) and against the
// cycloid worked out here: the circle of radius a = 1 rolling on the ground
// y = -1 from x = -pi, its point at angle theta (x[0] - 1 ... ) at
//   X = -pi + theta - sin theta,  Y = -1 + (1 - cos theta).
#include "construction/Construction.h"
#include "CoreTesting.h"
#include "lesson/Explanation.h"
#include "plot/RecordingTarget.h"
#include "drawing/StepDrawing.h"
#include "construction/TrueCycloid.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

const double Pi = std::acos(-1.0);
constexpr double Close = 1e-12;
const int Ns[] = {1, 2, 3, 4, 5, 6, 7, 12, 25, 49, 50};

struct TP {
    double X, Y;
};

TP traced(double theta)
{
    return {-Pi + theta - std::sin(theta), -1 + (1 - std::cos(theta))};
}

TConstruction built(int n)
{
    return BuildConstruction(std::to_string(n));
}

// The segments a step draws, in order.
std::vector<TPlotOp> segments(const TConstruction &c, int step)
{
    TRecordingTarget r;
    DrawConstructionStep(r, c, step);
    std::vector<TPlotOp> found;
    for (const TPlotOp &op : r.Ops())
        if (op.Kind == TPlotOp::Segment)
            found.push_back(op);
    return found;
}

bool near(double a, double b, double tolerance = Close)
{
    return std::abs(a - b) < tolerance;
}

// Q[k] as step 4 draws it: the end of the radius from x[k].
std::vector<TP> intersections(const TConstruction &c)
{
    std::vector<TP> q;
    for (const TPlotOp &op : segments(c, 4))
        q.push_back({op.C, op.D});
    return q;
}

double deviationSampled(int n, int *where)
{
    const std::vector<TP> q = intersections(built(n));
    double largest = 0;
    for (int k = 0; k < 2 * n; ++k)
        for (int i = 1; i < 400; ++i) {
            const TP p = traced((k + i / 400.0) * Pi / n);
            double nearest = 1e9;
            for (int j = 0; j < 2 * n; ++j) {
                const double vx = q[j + 1].X - q[j].X, vy = q[j + 1].Y - q[j].Y;
                double u = ((p.X - q[j].X) * vx + (p.Y - q[j].Y) * vy) / (vx * vx + vy * vy);
                u = u < 0 ? 0 : u > 1 ? 1 : u;
                nearest = std::min(nearest, std::hypot(p.X - q[j].X - u * vx, p.Y - q[j].Y - u * vy));
            }
            if (nearest > largest) {
                largest = nearest;
                *where = k;
            }
        }
    return largest;
}

} // namespace

// (1) The line is 2 pi a long, the circle's circumference; x[k] is the
// rolling circle's centre after turning theta = k pi / n, a above the
// ground; theta runs from 0 to 2 pi.
TEST_CASE("step1")
{
    for (int n : Ns) {
        const TConstruction c = built(n);
        const TPlotOp line = segments(c, 1).front();
        CHECK_MESSAGE((near(line.C - line.A, 2 * Pi) && line.B == 0 && line.D == 0), std::to_string(n));
        for (int k = 0; k <= 2 * n; ++k) {
            const double theta = k * Pi / n;
            CHECK_MESSAGE(near(c.X[k] - c.X[0], theta), (std::to_string(n) + "," + std::to_string(k)));
            CHECK_MESSAGE((near(RollingCentre(theta).X, c.X[k]) && RollingCentre(theta).Y == 0), std::to_string(k));
            // The traced point is on that circle, and the ground is a below it.
            CHECK_MESSAGE(near(std::hypot(traced(theta).X - c.X[k], traced(theta).Y), 1), std::to_string(k));
        }
        CHECK_MESSAGE((near(traced(0).X, c.X[0]) && near(traced(0).Y, -1)), std::to_string(n));
    }
}

// (2) P[k] is the traced point with the circle turned theta in place:
// (-sin theta, -cos theta) from the centre, x[0] for k <= n and x[2n] for
// k >= n; its height above the ground is 1 - cos theta.
TEST_CASE("step2")
{
    for (int n : Ns) {
        const TConstruction c = built(n);
        const std::vector<TPlotOp> s = segments(c, 2);
        CHECK_EQ(int(s.size()), 2 * (n + 1));
        for (int k = 0; k <= n && int(s.size()) == 2 * (n + 1); ++k) {
            const double theta = k * Pi / n;
            const TPlotOp &left = s[2 * k];       // P[k] to x[0]
            const TPlotOp &right = s[2 * k + 1];  // P[2n-k] to x[2n]
            const double thetaRight = (2 * n - k) * Pi / n;
            const std::string row = std::to_string(n) + "," + std::to_string(k);
            CHECK_MESSAGE((near(left.C, c.X[0]) && near(right.C, c.X[2 * n])), row);
            CHECK_MESSAGE((near(left.A - c.X[0], -std::sin(theta)) && near(left.B, -std::cos(theta))), row);
            CHECK_MESSAGE((near(right.A - c.X[2 * n], -std::sin(thetaRight)) && near(right.B, -std::cos(thetaRight))), row);
            CHECK_MESSAGE(near(left.B - (-1), 1 - std::cos(theta)), row);
            // Left half for k <= n, right half for k >= n.
            CHECK_MESSAGE((left.A <= c.X[0] + Close && right.A >= c.X[2 * n] - Close), row);
        }
    }
}

// (3) The traced point's height depends on theta alone; P[k] and P[2n-k]
// at the same height, on one horizontal line.
TEST_CASE("step3")
{
    for (int n : Ns) {
        const TConstruction c = built(n);
        const std::vector<TPlotOp> s = segments(c, 3);
        CHECK_EQ(int(s.size()), n + 1);
        for (int k = 0; k <= n && int(s.size()) == n + 1; ++k) {
            const double theta = k * Pi / n;
            const std::string row = std::to_string(n) + "," + std::to_string(k);
            CHECK_MESSAGE(s[k].B == s[k].D, row);
            CHECK_MESSAGE((near(s[k].B, traced(theta).Y) && near(s[k].B, traced(2 * Pi - theta).Y)), row);
            // The true cycloid's point at theta and at 2 pi - theta is on it.
            CHECK_MESSAGE((near(CycloidPoint(theta).Y, s[k].B) && near(CycloidPoint(2 * Pi - theta).Y, s[k].B)), row);
        }
    }
}

// (4) Q[k] is P[k] moved across by theta (by -(2 pi - theta) for k >= n),
// and lies on the cycloid: x = theta - sin theta, y = 1 - cos theta from
// the start under x[0]. It is the intersection on P[k]'s side of the
// centre: left of it for k < n (P[k] on the left semicircle), right of it
// for k > n (on the right one); the other one is off the cycloid. At k = 0,
// n and 2n the line touches the circle: one intersection.
TEST_CASE("step4")
{
    for (int n : Ns) {
        const TConstruction c = built(n);
        const std::vector<TP> q = intersections(c);
        CHECK_EQ(int(q.size()), 2 * n + 1);
        for (int k = 0; k <= 2 * n && int(q.size()) == 2 * n + 1; ++k) {
            const double theta = k * Pi / n;
            const std::string row = std::to_string(n) + "," + std::to_string(k);
            const TP p = k <= n ? TP{c.X[0] - std::sin(theta), -std::cos(theta)}
                                : TP{c.X[2 * n] - std::sin(theta), -std::cos(theta)};
            const double across = k <= n ? theta : -(2 * Pi - theta);
            CHECK_MESSAGE((near(q[k].X - p.X, across) && near(q[k].Y, p.Y)), row);
            CHECK_MESSAGE((near(q[k].X - c.X[0], theta - std::sin(theta)) && near(q[k].Y + 1, 1 - std::cos(theta))), row);
            CHECK_MESSAGE((near(q[k].X, CycloidPoint(theta).X) && near(q[k].Y, CycloidPoint(theta).Y)), row);
            // The line through P[k] at the circle's height: tangent where
            // it lies a radius from the centre.
            const bool touches = near(std::abs(p.Y), 1, 1e-9);
            CHECK_MESSAGE(touches == (k == 0 || k == n || k == 2 * n), row);
            if (touches)
                continue;
            CHECK_MESSAGE((k < n ? q[k].X < c.X[k] : q[k].X > c.X[k]), row);
            // P[k]'s side: the semicircle it lies on is beyond every centre.
            CHECK_MESSAGE((q[k].X < c.X[k]) == (p.X < c.X[k]), row);
            CHECK_MESSAGE((k < n ? p.X < c.X[0] : p.X > c.X[2 * n]), row);
            // Two intersections, the other mirrored across the centre.
            CHECK_MESSAGE(std::abs(q[k].Y) < 1, row);
            const TP other{2 * c.X[k] - q[k].X, q[k].Y};
            double nearest = 1e9;
            for (int i = 0; i <= 20000; ++i) {
                const TP t = traced(2 * Pi * i / 20000);
                nearest = std::min(nearest, std::hypot(t.X - other.X, t.Y - other.Y));
            }
            CHECK_MESSAGE(nearest > 1e-3, (row + ": " + coretest::Show(nearest)));
        }
    }
}

// (5) The polyline joins Q[0] ... Q[2n] and runs below the curve between
// them; the segments beside the top Q[n] are the longest and carry the
// largest deviation. Near the top the curve is close to a circle of radius
// 4 and those segments are about 2 pi / n long, so the deviation is about
// (2 pi / n)^2 / (8 * 4) = pi^2/(8 n^2) (within 2 % from n = 6), a quarter
// for twice the n: on log-log axes a slope of -2 where n is large.
TEST_CASE("step5")
{
    std::vector<double> deviation(51);
    for (int n = 1; n <= 50; ++n) {
        const TConstruction c = built(n);
        const std::vector<TP> q = intersections(c);
        const std::vector<TPlotOp> red = segments(c, 5);
        const std::string row = std::to_string(n);
        CHECK_EQ(int(red.size()), 2 * n);
        for (int k = 0; k < 2 * n && int(red.size()) == 2 * n; ++k)
            CHECK_MESSAGE((red[k].A == q[k].X && red[k].B == q[k].Y && red[k].C == q[k + 1].X && red[k].D == q[k + 1].Y), row);
        int longest = 0;
        for (int k = 0; k < 2 * n; ++k) {
            const double length = std::hypot(q[k + 1].X - q[k].X, q[k + 1].Y - q[k].Y);
            if (length > std::hypot(q[longest + 1].X - q[longest].X, q[longest + 1].Y - q[longest].Y) + 1e-12)
                longest = k;
            // Below the curve: the polyline's height under each point of it.
            for (int i = 1; i < 50; ++i) {
                const TP p = traced((k + i / 50.0) * Pi / n);
                const double u = (p.X - q[k].X) / (q[k + 1].X - q[k].X);
                CHECK_MESSAGE((u > 0 && u < 1 && q[k].Y + u * (q[k + 1].Y - q[k].Y) < p.Y), row);
            }
        }
        CHECK_MESSAGE((longest == n - 1 || longest == n), (row + ": " + std::to_string(longest)));
        int where = -1;
        deviation[n] = deviationSampled(n, &where);
        CHECK_MESSAGE((where == n - 1 || where == n), (row + ": " + std::to_string(where)));
        CHECK_MESSAGE(std::abs(MaxDeviation(c) / deviation[n] - 1) < 1e-4, row);
        const double estimate = Pi * Pi / (8.0 * n * n);
        const double chord = std::hypot(q[n].X - q[n - 1].X, q[n].Y - q[n - 1].Y);
        CHECK_MESSAGE(near(chord, std::hypot(q[n + 1].X - q[n].X, q[n + 1].Y - q[n].Y), 1e-12), row);
        if (n >= 6) {
            CHECK_MESSAGE(std::abs(deviation[n] / estimate - 1) < 0.02, row);
            CHECK_MESSAGE(std::abs(chord / (2 * Pi / n) - 1) < 0.02, (row + ": " + coretest::Show(chord)));
        }
        // Not within 2 % below n = 6.
        if (n == 5)
            CHECK_MESSAGE(std::abs(deviation[n] / estimate - 1) > 0.02, row);
    }
    for (int n = 3; n <= 25; ++n)
        CHECK_MESSAGE(std::abs(deviation[2 * n] / deviation[n] - 0.25) < 0.015,
                      (std::to_string(n) + ": " + coretest::Show(deviation[2 * n] / deviation[n])));
    for (int n = 6; n <= 25; ++n) {
        const double slope = std::log(deviation[2 * n] / deviation[n]) / std::log(2.0);
        CHECK_MESSAGE(std::abs(slope + 2) < 0.03, (std::to_string(n) + ": " + coretest::Show(slope)));
    }
    // The radius of curvature at the top, from the traced point's
    // derivatives there: |v|^3 / |v x a| = 4.
    const double h = 1e-4;
    const TP before = traced(Pi - h), top = traced(Pi), after = traced(Pi + h);
    const double vx = (after.X - before.X) / (2 * h), vy = (after.Y - before.Y) / (2 * h);
    const double ax = (after.X - 2 * top.X + before.X) / (h * h), ay = (after.Y - 2 * top.Y + before.Y) / (h * h);
    CHECK(near(std::pow(std::hypot(vx, vy), 3) / std::abs(vx * ay - vy * ax), 4, 1e-4));
}

// The statements as the learner reads them, whole: step 1 to 4 the same
// for every n (and for none), step 5 with the figure for its n (sampled
// here: see step5) or without one.
TEST_CASE("texts")
{
    const std::string one = "なぜ？ (1)\n"
                            "長さ 2πa は半径 a の円の周の長さ：円が滑らずにちょうど 1 回転するあいだに転がる距離です。\n"
                            "この線は，地面の上を転がる半径 a の円の中心が進む線です：中心はいつも地面から高さ a "
                            "のところにあります（地面は図の薄い灰色の線）。\n"
                            "円が角 θ だけ回ると中心は aθ 進むので，x[k] は θ = kπ/n だけ回ったときの円の中心です"
                            "（k = 0, 1, …, 2n で θ は 0 から 2π まで）。";
    const std::string two = "なぜ？ (2)\n"
                            "はじめに地面に触れている円周上の点が，サイクロイドを描く点です。\n"
                            "P[k] は，円をその場で θ = kπ/n だけ回したときにその点が来る位置です：\n"
                            "中心から (−a sin θ, −a cos θ)，地面からの高さは a(1 − cos θ)。\n"
                            "k = 0, …, n は中心 x[0] の半円，k = n, …, 2n は中心 x[2n] の半円の上にあります。";
    const std::string three = "なぜ？ (3)\n"
                              "円がどこまで転がっても，点の高さは回った角 θ だけで決まります：y = a(1 − cos θ)。\n"
                              "だから θ = kπ/n のときの点は，P[k] を通る水平線の上にあります。\n"
                              "P[k] と P[2n−k] は同じ高さなので，1 本の水平線が 2 つの k に使われます。";
    const std::string four = "なぜ？ (4)\n"
                             "中心 x[k]，半径 a の円は，θ = kπ/n だけ転がったときの円そのものです。\n"
                             "交点 Q[k] は，P[k] を水平に aθ（k ≥ n では左へ a(2π − θ)）ずらした点で，\n"
                             "出発点（x[0] の真下の地面）から測ると\n"
                             "　x = a(θ − sin θ)，y = a(1 − cos θ)\n"
                             "つまり Q[k] は本当のサイクロイドの上にちょうどのっています。\n"
                             "円と水平線の交点はふつう 2 つあり，使うのは P[k] のある側（k < n では中心の左，k > n "
                             "では中心の右）の点です。もう一方はサイクロイドの上にありません。\n"
                             "k = 0, n, 2n では水平線が円に接していて，交点は 1 つだけです。";
    const std::string five = "なぜ？ (5)\n"
                             "赤い折れ線は，サイクロイドの上の点 Q[0], …, Q[2n] を結んだもの（内接する折れ線）です。\n"
                             "点と点のあいだでは，線分は曲線より少し下（地面の側）を通ります。\n"
                             "Q[k] の間隔は頂上 Q[n] の近くでいちばん広く，ずれがいちばん大きいのも Q[n] の両隣の線分です。\n"
                             "頂上の近くで曲線は半径 4a の円にほぼ重なり，その線分の長さはおよそ 2πa/n なので，\n"
                             "ずれの大きさはおよそ (2πa/n)²/(8·4a) = π²a/(8n²)（n ≥ 6 で 2% 以内）："
                             "n を 2 倍にするとずれはほぼ 1/4 になります。\n"
                             "だから収束の様子の両対数のグラフでは，n が大きいところで点が傾き −2 の直線に並びます。";
    const struct {
        int step, n;
        std::string text;
    } rows[] = {
        {1, 0, one},   {1, 6, one},   {1, 50, one},     {2, 0, two},     {2, 12, two},     {3, 0, three},
        {3, 1, three}, {4, 0, four},  {4, 12, four},    {4, 50, four},   {5, 0, five},     {5, 51, five},
        {5, 1, five + "\nｎ＝1 では最大のずれは 0.609 a です。"},
        {5, 6, five + "\nｎ＝6 では最大のずれは 0.0338 a です。"},
        {5, 12, five + "\nｎ＝12 では最大のずれは 0.00854 a です。"},
        {5, 50, five + "\nｎ＝50 では最大のずれは 0.000493 a です。"},
        {0, 12, ""},   {6, 12, ""},   {-1, 0, ""},
    };
    for (const auto &row : rows)
        CHECK_MESSAGE(Explanation(row.step, row.n) == row.text,
                      (std::to_string(row.step) + " " + std::to_string(row.n) + ":\n" + Explanation(row.step, row.n)));
}
