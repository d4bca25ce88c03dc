// なぜ？: each statement of the explanation checked against the
// construction's own numbers (the points its steps draw) and against the
// cycloid worked out here: the circle of radius a = 1 rolling on the ground
// y = -1 from x = -pi, its point at angle theta (x[0] - 1 ... ) at
//   X = -pi + theta - sin theta,  Y = -1 + (1 - cos theta).
#include "construction/Construction.h"
#include "CoreTest.h"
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
TEST(step1)
{
    for (int n : Ns) {
        const TConstruction c = built(n);
        const TPlotOp line = segments(c, 1).front();
        CHECK_ROW(near(line.C - line.A, 2 * Pi) && line.B == 0 && line.D == 0, std::to_string(n));
        for (int k = 0; k <= 2 * n; ++k) {
            const double theta = k * Pi / n;
            CHECK_ROW(near(c.X[k] - c.X[0], theta), std::to_string(n) + "," + std::to_string(k));
            CHECK_ROW(near(RollingCentre(theta).X, c.X[k]) && RollingCentre(theta).Y == 0, std::to_string(k));
            // The traced point is on that circle, and the ground is a below it.
            CHECK_ROW(near(std::hypot(traced(theta).X - c.X[k], traced(theta).Y), 1), std::to_string(k));
        }
        CHECK_ROW(near(traced(0).X, c.X[0]) && near(traced(0).Y, -1), std::to_string(n));
    }
}

// (2) P[k] is the traced point with the circle turned theta in place:
// (-sin theta, -cos theta) from the centre, x[0] for k <= n and x[2n] for
// k >= n; its height above the ground is 1 - cos theta.
TEST(step2)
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
            CHECK_ROW(near(left.C, c.X[0]) && near(right.C, c.X[2 * n]), row);
            CHECK_ROW(near(left.A - c.X[0], -std::sin(theta)) && near(left.B, -std::cos(theta)), row);
            CHECK_ROW(near(right.A - c.X[2 * n], -std::sin(thetaRight)) && near(right.B, -std::cos(thetaRight)), row);
            CHECK_ROW(near(left.B - (-1), 1 - std::cos(theta)), row);
            // Left half for k <= n, right half for k >= n.
            CHECK_ROW(left.A <= c.X[0] + Close && right.A >= c.X[2 * n] - Close, row);
        }
    }
}

// (3) The traced point's height depends on theta alone; P[k] and P[2n-k]
// at the same height, on one horizontal line.
TEST(step3)
{
    for (int n : Ns) {
        const TConstruction c = built(n);
        const std::vector<TPlotOp> s = segments(c, 3);
        CHECK_EQ(int(s.size()), n + 1);
        for (int k = 0; k <= n && int(s.size()) == n + 1; ++k) {
            const double theta = k * Pi / n;
            const std::string row = std::to_string(n) + "," + std::to_string(k);
            CHECK_ROW(s[k].B == s[k].D, row);
            CHECK_ROW(near(s[k].B, traced(theta).Y) && near(s[k].B, traced(2 * Pi - theta).Y), row);
            // The true cycloid's point at theta and at 2 pi - theta is on it.
            CHECK_ROW(near(CycloidPoint(theta).Y, s[k].B) && near(CycloidPoint(2 * Pi - theta).Y, s[k].B), row);
        }
    }
}

// (4) Q[k] is P[k] moved across by theta (by -(2 pi - theta) for k >= n),
// and lies on the cycloid: x = theta - sin theta, y = 1 - cos theta from
// the start under x[0]. It is the intersection on the side the circle came
// from; the other one is off the cycloid.
TEST(step4)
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
            CHECK_ROW(near(q[k].X - p.X, across) && near(q[k].Y, p.Y), row);
            CHECK_ROW(near(q[k].X - c.X[0], theta - std::sin(theta)) && near(q[k].Y + 1, 1 - std::cos(theta)), row);
            CHECK_ROW(near(q[k].X, CycloidPoint(theta).X) && near(q[k].Y, CycloidPoint(theta).Y), row);
            if (k == 0 || k == n || k == 2 * n)
                continue;
            CHECK_ROW(k < n ? q[k].X < c.X[k] : q[k].X > c.X[k], row);
            // Two intersections, the other mirrored across the centre.
            CHECK_ROW(std::abs(q[k].Y) < 1, row);
            const TP other{2 * c.X[k] - q[k].X, q[k].Y};
            double nearest = 1e9;
            for (int i = 0; i <= 20000; ++i) {
                const TP t = traced(2 * Pi * i / 20000);
                nearest = std::min(nearest, std::hypot(t.X - other.X, t.Y - other.Y));
            }
            CHECK_ROW(nearest > 1e-3, row + ": " + coretest::Show(nearest));
        }
    }
}

// (5) The polyline joins Q[0] ... Q[2n] and runs below the curve between
// them; the segments beside the top Q[n] are the longest and carry the
// largest deviation, about pi^2/(8 n^2) (within 2 % from n = 6), a quarter
// for twice the n.
TEST(step5)
{
    std::vector<double> deviation(51);
    for (int n = 1; n <= 50; ++n) {
        const TConstruction c = built(n);
        const std::vector<TP> q = intersections(c);
        const std::vector<TPlotOp> red = segments(c, 5);
        const std::string row = std::to_string(n);
        CHECK_EQ(int(red.size()), 2 * n);
        for (int k = 0; k < 2 * n && int(red.size()) == 2 * n; ++k)
            CHECK_ROW(red[k].A == q[k].X && red[k].B == q[k].Y && red[k].C == q[k + 1].X && red[k].D == q[k + 1].Y, row);
        int longest = 0;
        for (int k = 0; k < 2 * n; ++k) {
            const double length = std::hypot(q[k + 1].X - q[k].X, q[k + 1].Y - q[k].Y);
            if (length > std::hypot(q[longest + 1].X - q[longest].X, q[longest + 1].Y - q[longest].Y) + 1e-12)
                longest = k;
            // Below the curve: the polyline's height under each point of it.
            for (int i = 1; i < 50; ++i) {
                const TP p = traced((k + i / 50.0) * Pi / n);
                const double u = (p.X - q[k].X) / (q[k + 1].X - q[k].X);
                CHECK_ROW(u > 0 && u < 1 && q[k].Y + u * (q[k + 1].Y - q[k].Y) < p.Y, row);
            }
        }
        CHECK_ROW(longest == n - 1 || longest == n, row + ": " + std::to_string(longest));
        int where = -1;
        deviation[n] = deviationSampled(n, &where);
        CHECK_ROW(where == n - 1 || where == n, row + ": " + std::to_string(where));
        CHECK_ROW(std::abs(MaxDeviation(c) / deviation[n] - 1) < 1e-4, row);
        const double estimate = Pi * Pi / (8.0 * n * n);
        if (n >= 6)
            CHECK_ROW(std::abs(deviation[n] / estimate - 1) < 0.02, row);
    }
    for (int n = 3; n <= 25; ++n)
        CHECK_ROW(std::abs(deviation[2 * n] / deviation[n] - 0.25) < 0.015,
                  std::to_string(n) + ": " + coretest::Show(deviation[2 * n] / deviation[n]));
}

TEST(texts)
{
    for (int step = 1; step <= 5; ++step) {
        const std::string text = Explanation(step);
        CHECK_ROW(text.rfind("なぜ？ (" + std::to_string(step) + ")\n", 0) == 0, text);
    }
    CHECK(Explanation(4).find("x = a(θ − sin θ)，y = a(1 − cos θ)") != std::string::npos);
    CHECK(Explanation(1).find("θ = kπ/n") != std::string::npos);
    CHECK(Explanation(0).empty() && Explanation(6).empty());
    const std::string withN = Explanation(5, 12);
    CHECK(withN.size() > Explanation(5).size());
    CHECK(withN.find("ｎ＝12 では最大のずれ 0.00854 a。") != std::string::npos);
    CHECK_EQ(Explanation(4, 12), Explanation(4));
}

CORE_TEST_MAIN("test_explanation")
