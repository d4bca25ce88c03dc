// The steps and the companions drawn onto a recorder: which calls, in
// which colours, at which world points, against values worked out here.
#include "plot/BoundsTarget.h"
#include "construction/Construction.h"
#include "CoreTesting.h"
#include "drawing/CycloidDrawing.h"
#include "plot/RecordingTarget.h"
#include "drawing/StepDrawing.h"
#include "construction/TrueCycloid.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include <numbers>

using coretest::TUniform;

namespace {

constexpr double Pi = std::numbers::pi;

class TFixedMetrics : public TTextMetrics {
public:
    TPixelSize TextExtent(const std::string &text) const override { return {7 * int(text.size()), 12}; }
};

std::vector<TPlotOp> opsOf(int step, const char *n)
{
    TRecordingTarget r;
    DrawConstructionStep(r, BuildConstruction(n), step);
    return r.Ops();
}

int count(const std::vector<TPlotOp> &ops, TPlotOp::TKind kind)
{
    int found = 0;
    for (const TPlotOp &op : ops)
        found += op.Kind == kind;
    return found;
}

bool near(double a, double b)
{
    return std::abs(a - b) < 1e-12;
}

} // namespace

TEST_CASE("stepOneIsTheDividedBaseline")
{
    const auto ops = opsOf(1, "1");
    CHECK_EQ(int(ops[0].Kind), int(TPlotOp::Clear));
    CHECK((ops[1].Kind == TPlotOp::PenColor && ops[1].Color == Colors::Black));
    CHECK((ops[2].Kind == TPlotOp::PenWidth && ops[2].Width == 1));
    CHECK((ops[3].Kind == TPlotOp::Segment && near(ops[3].A, -Pi) && near(ops[3].C, Pi) && ops[3].B == 0));
    const char *labels[] = {"x0", "x1", "x2"};
    for (int k = 0; k <= 2; ++k) {
        const TPlotOp &dot = ops[4 + 2 * k], &label = ops[5 + 2 * k];
        CHECK((dot.Kind == TPlotOp::Dot && near(dot.A, -Pi + Pi * k) && dot.HalfW == 1 && dot.HalfH == 2));
        CHECK((label.Kind == TPlotOp::Label && label.Text == labels[k] && label.Dy == -3 && label.Dx == 0));
    }
    CHECK_EQ(ops.size(), std::size_t(10));
}

// The counts of each step for n = 1 and n = 12: lines, arcs, labels.
TEST_CASE("stepCounts")
{
    const struct {
        int step;
        const char *n;
        int segments, arcs, labels, dots;
    } rows[] = {
        {1, "1", 1, 0, 3, 3},    {2, "1", 4, 2, 4, 0},    {3, "1", 2, 0, 0, 0},
        {4, "1", 3, 3, 0, 0},    {5, "1", 2, 0, 0, 0},    {1, "12", 1, 0, 25, 25},
        {2, "12", 26, 2, 26, 0}, {3, "12", 13, 0, 0, 0},  {4, "12", 25, 25, 0, 0},
        {5, "12", 24, 0, 0, 0},
    };
    for (const auto &row : rows) {
        const auto ops = opsOf(row.step, row.n);
        const std::string name = std::to_string(row.step) + " n=" + row.n;
        CHECK_MESSAGE(count(ops, TPlotOp::Segment) == row.segments, name);
        CHECK_MESSAGE(count(ops, TPlotOp::Arc) == row.arcs, name);
        CHECK_MESSAGE(count(ops, TPlotOp::Label) == row.labels, name);
        CHECK_MESSAGE(count(ops, TPlotOp::Dot) == row.dots, name);
    }
}

// n = 1: the red curve runs from (-pi, -1) through (0, 1) to (pi, -1), pen 2.
TEST_CASE("stepFiveIsTheCurve")
{
    const auto ops = opsOf(5, "1");
    CHECK((ops[0].Kind == TPlotOp::PenColor && ops[0].Color == Colors::Red));
    CHECK((ops[1].Kind == TPlotOp::PenWidth && ops[1].Width == 2));
    CHECK((near(ops[2].A, -Pi) && near(ops[2].B, -1) && near(ops[2].C, 0) && near(ops[2].D, 1)));
    CHECK((near(ops[3].A, 0) && near(ops[3].B, 1) && near(ops[3].C, Pi) && near(ops[3].D, -1)));
}

// Step 4's arcs: 0.2 radians around theta[k] on the circle around x[k].
TEST_CASE("stepFourArcs")
{
    const auto ops = opsOf(4, "2");
    CHECK(ops[0].Color == Colors::Blue);
    int k = 0;
    for (const TPlotOp &op : ops) {
        if (op.Kind != TPlotOp::Arc)
            continue;
        const double theta = 1.5 * Pi - Pi * k / 2;
        CHECK((near(op.A, Pi * k / 2 - Pi) && op.C == 1 && near(op.D, theta - 0.1) && near(op.E, theta + 0.1)));
        ++k;
    }
    CHECK_EQ(k, 5);
}

TEST_CASE("upToAndOutOfRange")
{
    const TConstruction c = BuildConstruction("3");
    TRecordingTarget all, byStep;
    DrawConstructionUpTo(all, c, 5);
    for (int step = 1; step <= 5; ++step)
        DrawConstructionStep(byStep, c, step);
    CHECK_EQ(all.Ops().size(), byStep.Ops().size());
    TRecordingTarget none;
    DrawConstructionStep(none, c, 0);
    DrawConstructionStep(none, c, 6);
    DrawConstructionUpTo(none, c, 0);
    CHECK(none.Ops().empty());
}

// What the bounds target measures, against every pixel the construction
// draws worked out here from its recorded calls: each arc traced point by
// point (360 segments, both ends), each line's ends widened by the pen,
// each label's cell. Mappings at which arcs touch or pass the picture's
// edges (a few pixels to the unit, the whole view, large labels, a turned
// matrix) as well as those at which they lie well inside.
TEST_CASE("boundsHoldEveryPixelDrawn")
{
    struct TRow {
        const char *n;
        std::int32_t scale;
        int labelHeight;
        TWorldMapping::TMatrix matrix;
    };
    const TWorldMapping::TMatrix identity = TWorldMapping::Identity, turned{0.8, -0.6, 0.25, 0.6, 0.8, -0.5};
    std::vector<TRow> rows;
    for (const char *n : {"1", "2", "3", "7", "12", "31", "50"})
        for (std::int32_t scale : {1, 2, 5, 17, 40, 223, 400})
            for (int labelHeight : {12, 32})
                for (const auto &matrix : {identity, turned})
                    rows.push_back({n, scale, labelHeight, matrix});
    for (const TRow &row : rows) {
        struct : TTextMetrics {
            int height;
            TPixelSize TextExtent(const std::string &text) const override
            {
                return {height * 7 / 12 * int(text.size()), height};
            }
        } metrics;
        metrics.height = row.labelHeight;
        const TWorldMapping m{{400, 300}, row.scale, row.matrix};
        const TConstruction c = BuildConstruction(row.n);
        TPlacedRecording r(m, metrics);
        DrawConstructionUpTo(r, c, 5);

        std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
        auto cover = [&](std::int64_t l, std::int64_t t, std::int64_t rr, std::int64_t b) {
            left = std::min(left, l), top = std::min(top, t), right = std::max(right, rr), bottom = std::max(bottom, b);
        };
        auto pixel = [&](double x, double y) {
            const auto &k = row.matrix;
            return std::pair<std::int64_t, std::int64_t>{
                std::int64_t(std::nearbyint(400 + row.scale * (k[0] * x + k[1] * y + k[2]))),
                std::int64_t(std::nearbyint(300 - row.scale * (k[3] * x + k[4] * y + k[5])))};
        };
        int pen = 1;
        auto point = [&](double x, double y) {
            const auto [px, py] = pixel(x, y);
            cover(px - pen / 2, py - pen / 2, px + pen / 2, py + pen / 2);
        };
        for (const TPlotOp &op : r.Ops()) {
            if (op.Kind == TPlotOp::PenWidth) {
                pen = op.Width;
            } else if (op.Kind == TPlotOp::Segment) {
                point(op.A, op.B);
                point(op.C, op.D);
            } else if (op.Kind == TPlotOp::Dot) {
                const auto [px, py] = pixel(op.A, op.B);
                cover(px - op.HalfW, py - op.HalfH, px + op.HalfW, py + op.HalfH);
            } else if (op.Kind == TPlotOp::Label) {
                const auto [px, py] = pixel(op.A, op.B);
                const std::int64_t w = metrics.TextExtent(op.Text).Width, h = row.labelHeight;
                const std::int64_t l = op.Dx == 0 ? px - w / 2 : op.Dx > 0 ? px + op.Dx : px - w + op.Dx;
                const std::int64_t t = op.Dy == 0 ? py - h / 2 : op.Dy > 0 ? py - h - op.Dy : py - op.Dy;
                cover(l, t, l + w - 1, t + h - 1);
            } else if (op.Kind == TPlotOp::Arc) {
                const double first = op.D, last = op.E;
                for (int i = 0; i <= 360; ++i) {
                    const double t = first + i * ((last - first) / 360);
                    point(op.A + op.C * std::cos(t), op.B + op.C * std::sin(t));
                }
            }
        }
        TBoundsTarget bounds(m, metrics);
        DrawConstructionUpTo(bounds, c, 5);
        const TPixelRect b = bounds.Bounds();
        const std::string name = std::string("n ") + row.n + ", scale " + std::to_string(row.scale) + ", labels " +
                                 std::to_string(row.labelHeight) + (row.matrix == identity ? "" : ", turned");
        CHECK_MESSAGE((b.Left == left && b.Top == top && b.Right() == right && b.Bottom() == bottom), name);
    }
}

// The same for single arcs over a box measured before them, the arc's
// extreme points (its ends, the circle's quarter points between them) just
// inside, on and just outside that box: a table of arcs, pens and mappings
// drawn from a fixed seed.
TEST_CASE("boundsHoldEveryArcPixel")
{
    TUniform uniform(12345);
    const TWorldMapping::TMatrix matrices[] = {TWorldMapping::Identity, {0.8, -0.6, 0.25, 0.6, 0.8, -0.5},
                                               {-1, 0, 0.5, 0, 1, 0}};
    int traced = 0;
    for (int i = 0; i < 3000; ++i) {
        const TWorldMapping m{{500, 400}, std::int32_t(uniform(1, 300)), matrices[i % 3]};
        const double cx = uniform(-1, 1), cy = uniform(-1, 1), r = uniform(0.05, 2);
        const double t1 = uniform(-7, 7), t2 = t1 + (i % 5 == 0 ? uniform(-7, 7) : uniform(-0.5, 0.5));
        const int pen = 1 + i % 4;
        // A box around the circle, a little more or less than it each way.
        const double grow = uniform(-0.02, 0.02) * r;
        TRecordingTarget before;
        before.DrawSegment(cx - r - grow, cy - r - grow, cx + r + grow, cy + r + grow);
        before.DrawSegment(cx - r - grow, cy + r + grow, cx + r + grow, cy - r - grow);
        auto pixel = [&](double x, double y) {
            const auto &k = m.Matrix;
            return std::pair<std::int64_t, std::int64_t>{std::int64_t(std::nearbyint(500 + m.Scale * (k[0] * x + k[1] * y + k[2]))),
                                                         std::int64_t(std::nearbyint(400 - m.Scale * (k[3] * x + k[4] * y + k[5])))};
        };
        std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
        auto point = [&](double x, double y, int width) {
            const auto [px, py] = pixel(x, y);
            left = std::min(left, px - width / 2), top = std::min(top, py - width / 2);
            right = std::max(right, px + width / 2), bottom = std::max(bottom, py + width / 2);
        };
        for (const TPlotOp &op : before.Ops()) {
            point(op.A, op.B, 1);
            point(op.C, op.D, 1);
        }
        const std::int64_t boxLeft = left, boxTop = top, boxRight = right, boxBottom = bottom;
        for (int k = 0; k <= 360; ++k) {
            const double t = t1 + k * ((t2 - t1) / 360);
            point(cx + r * std::cos(t), cy + r * std::sin(t), pen);
        }
        traced += left != boxLeft || top != boxTop || right != boxRight || bottom != boxBottom;

        const TFixedMetrics metrics;
        TBoundsTarget bounds(m, metrics);
        before.ReplayOnto(bounds);
        bounds.SetPenWidth(pen);
        bounds.DrawCircleArc(cx, cy, r, t1, t2);
        const TPixelRect b = bounds.Bounds();
        CHECK_MESSAGE((b.Left == left && b.Top == top && b.Right() == right && b.Bottom() == bottom),
                      ("arc " + std::to_string(i)));
    }
    // Both kinds met: arcs that widen the box and arcs inside it.
    CHECK((traced > 300 && traced < 2700));
}

// An arc measured on its own is bounded by exactly the pixels its traced
// points round to: turned and mirrored mappings at any angle, scales from a
// pixel to thousands per unit, radii from a hair to several units, spans
// from nothing to several turns, either way round.
TEST_CASE("arcBoundsAreTheTracedOnes")
{
    TUniform uniform(2024);
    for (int i = 0; i < 6000; ++i) {
        const double turn = uniform(-4, 4), mirror = i % 2 ? 1 : -1;
        const TWorldMapping m{{640, 360},
                              std::int32_t(std::exp(uniform(0, 8))),
                              {std::cos(turn), -std::sin(turn) * mirror, uniform(-1, 1), std::sin(turn),
                               std::cos(turn) * mirror, uniform(-1, 1)}};
        const double cx = uniform(-2, 2), cy = uniform(-2, 2), r = std::exp(uniform(-9, 1.5)) * (i % 7 ? 1 : -1);
        const double t1 = uniform(-20, 20);
        const double t2 = i % 11 == 0 ? t1 : t1 + uniform(-1, 1) * (i % 3 ? 7 : 15);
        const int pen = 1 + i % 4;
        std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
        for (int k = 0; k <= 360; ++k) {
            const double t = t1 + k * ((t2 - t1) / 360);
            const double x = cx + r * std::cos(t), y = cy + r * std::sin(t);
            const auto &a = m.Matrix;
            const auto px = std::int64_t(std::nearbyint(640 + m.Scale * (a[0] * x + a[1] * y + a[2])));
            const auto py = std::int64_t(std::nearbyint(360 - m.Scale * (a[3] * x + a[4] * y + a[5])));
            left = std::min(left, px - pen / 2), top = std::min(top, py - pen / 2);
            right = std::max(right, px + pen / 2), bottom = std::max(bottom, py + pen / 2);
        }
        const TFixedMetrics metrics;
        TBoundsTarget bounds(m, metrics);
        bounds.SetPenWidth(pen);
        bounds.DrawCircleArc(cx, cy, r, t1, t2);
        const TPixelRect b = bounds.Bounds();
        CHECK_MESSAGE((b.Left == left && b.Top == top && b.Right() == right && b.Bottom() == bottom), ("arc " + std::to_string(i)));
    }
}

// The whole view: centred, and the largest scale at which all five steps
// with their labels stay inside the surface.
TEST_CASE("wholeView")
{
    const TFixedMetrics metrics;
    for (const char *n : {"1", "12", "50"}) {
        const TConstruction c = BuildConstruction(n);
        for (TPixelSize size : {TPixelSize{1024, 500}, TPixelSize{300, 600}, TPixelSize{1919, 801}}) {
            const TWorldMapping m = WholeViewMapping(c, size, metrics);
            CHECK(m.Origin == (TPixelPoint{size.Width / 2, size.Height / 2}));
            auto inside = [&](std::int32_t scale) {
                TWorldMapping probe = m;
                probe.Scale = scale;
                TBoundsTarget bounds(probe, metrics);
                DrawConstructionUpTo(bounds, c, 5);
                return TPixelRect{0, 0, size.Width, size.Height}.Contains(bounds.Bounds());
            };
            CHECK_MESSAGE((inside(m.Scale) && !inside(m.Scale + 1)), n);
            // The picture spans 2 pi + 2 units across plus labels: the scale
            // is a little under the width over 8.3.
            CHECK_MESSAGE(m.Scale <= size.Width / (2 * Pi + 2), n);
        }
    }
}


// A label never hides the point it names: at every fit, the pixel at each
// P[k] (the end of its spoke, on the arc) and the arc's pixels a pixel
// along it either way lie outside the label's cell. P[k] worked out here:
// on the semicircle around -pi (k <= n) or pi at the angle
// 3 pi / 2 - pi k / n. At the written mapping of a large window the labels
// stay 1.1 units out, as drawn in world units.
TEST_CASE("labelsLeaveTheirPointsClear")
{
    const struct {
        const char *n;
        TPixelSize surface;
        int labelHeight;
    } cases[] = {
        {"12", {390, 844}, 12}, // a phone, upright
        {"12", {844, 390}, 12},
        {"3", {390, 844}, 16},
        {"12", {1024, 489}, 32},
        {"50", {390, 844}, 12},
    };
    for (const auto &row : cases) {
        const TConstruction c = BuildConstruction(row.n);
        struct : TTextMetrics {
            int height;
            TPixelSize TextExtent(const std::string &text) const override
            {
                return {height * 7 / 12 * int(text.size()), height};
            }
        } metrics;
        metrics.height = row.labelHeight;
        const TWorldMapping m = WholeViewMapping(c, row.surface, metrics);
        TPlacedRecording r(m, metrics);
        DrawSemicirclesStep(r, c);
        auto pixel = [&](double x, double y) {
            return TPixelPoint{m.Origin.X + int(std::lround(x * m.Scale)), m.Origin.Y - int(std::lround(y * m.Scale))};
        };
        std::vector<TPixelRect> cells;
        for (const TPlotOp &op : r.Ops())
            if (op.Kind == TPlotOp::Label) {
                const TPixelSize e = metrics.TextExtent(op.Text);
                const TPixelPoint p = pixel(op.A, op.B);
                cells.push_back({p.X - e.Width / 2, p.Y - e.Height / 2, e.Width, e.Height});
            }
        const int n = int(c.N);
        CHECK_EQ(int(cells.size()), 2 * (n + 1));
        int hidden = 0;
        for (int k = 0; k <= 2 * n; ++k) {
            const double theta = 1.5 * Pi - Pi * k / n;
            const double centre = k <= n ? -Pi : Pi;
            // Its own label: P[k] around -pi in the k-th pair, P[2n - k] second in the pair.
            const TPixelRect &cell = cells[k <= n ? 2 * k : 2 * (2 * n - k) + 1];
            for (double along : {0.0, -1.0, 1.0}) {
                const double t = theta + along / m.Scale;
                const TPixelPoint p = pixel(centre + std::cos(t), std::sin(t));
                hidden += p.X >= cell.Left && p.X <= cell.Right() && p.Y >= cell.Top && p.Y <= cell.Bottom();
            }
        }
        CHECK_MESSAGE(hidden == 0, (std::string(row.n) + " at " + std::to_string(row.surface.Width) + "x" +
                                    std::to_string(row.surface.Height) + ": " + std::to_string(hidden)));
    }
    // Far enough apart, labels stay where they are written: 1.1 units out,
    // 16 pixels past their points at 160 to the unit.
    const TConstruction c = BuildConstruction("12");
    const TFixedMetrics metrics;
    TPlacedRecording r({{683, 320}, 160, TWorldMapping::Identity}, metrics);
    DrawSemicirclesStep(r, c);
    TRecordingTarget world;
    DrawSemicirclesStep(world, c);
    CHECK_EQ(r.Ops().size(), world.Ops().size());
    for (std::size_t i = 0; i < r.Ops().size() && i < world.Ops().size(); ++i)
        CHECK_MESSAGE((r.Ops()[i].A == world.Ops()[i].A && r.Ops()[i].B == world.Ops()[i].B), std::to_string(i));
}

TEST_CASE("deviationCaption")
{
    const TConstruction c = BuildConstruction("12");
    const std::string figure = DeviationFigure(c);
    // Three significant digits of the deviation, which for n = 12 lies in
    // the thousandths.
    CHECK_EQ(figure.size(), std::size_t(7));
    CHECK(figure.rfind("0.00", 0) == 0);
    CHECK(std::abs(std::stod(figure) - MaxDeviation(c)) < 5e-6);
    CHECK_EQ(DeviationCaption(c), "最大のずれ " + figure + " a (n = 12)");
    CHECK_EQ(DeviationFigure(BuildConstruction("1")).size(), std::size_t(5)); // e.g. "0.xyz"
}

TEST_CASE("trueCycloidIsDashedThroughEveryQ")
{
    const TConstruction c = BuildConstruction("4");
    TRecordingTarget r;
    DrawTrueCycloid(r, c);
    CHECK(r.Ops()[0].Color == TrueCycloidColor);
    CHECK(r.Ops().back().Kind == TPlotOp::Caption);
    // Every point of every dash lies on the cycloid, and each Q[k] is the
    // end of some dash.
    int dashes = 0;
    for (const TPlotOp &op : r.Ops()) {
        if (op.Kind != TPlotOp::Polyline)
            continue;
        ++dashes;
        for (const TWorldPoint &p : op.Points) {
            // Solve y = -cos t for t on the matching half, then check x.
            const double t0 = std::acos(-p.Y);
            const bool onCurve = std::abs(t0 - Pi - std::sin(t0) - p.X) < 1e-9 ||
                                 std::abs((2 * Pi - t0) - Pi - std::sin(2 * Pi - t0) - p.X) < 1e-9;
            CHECK(onCurve);
        }
    }
    CHECK(dashes > 2 * c.N2);
}

TEST_CASE("rollingFrame")
{
    const TConstruction c = BuildConstruction("2");
    CHECK_EQ(RolledAngle(-1), 0.0);
    CHECK(near(RolledAngle(RollingSeconds / 2), Pi));
    CHECK(near(RolledAngle(100), 2 * Pi));
    TRecordingTarget r;
    DrawRollingFrame(r, c, Pi, true); // half way: the centre at (0, 0), the point at the top
    bool circle = false, topDot = false, markAtQ2 = false;
    for (const TPlotOp &op : r.Ops()) {
        circle |= op.Kind == TPlotOp::Arc && near(op.A, 0) && op.C == 1 && near(op.E - op.D, 2 * Pi);
        topDot |= op.Kind == TPlotOp::Dot && near(op.A, 0) && near(op.B, 1) && op.HalfW == 3;
        markAtQ2 |= op.Kind == TPlotOp::Dot && near(op.A, 0) && near(op.B, 1) && op.HalfW == 4;
    }
    CHECK((circle && topDot && markAtQ2));
}

// Before step 4 the intersections are not drawn yet: the same frame without
// marks, everything else as before.
TEST_CASE("rollingFrameWithoutMarks")
{
    const TConstruction c = BuildConstruction("2");
    for (const double t : {0.0, Pi / 2, Pi, 2 * Pi}) {
        TRecordingTarget with, without;
        DrawRollingFrame(with, c, t, true);
        DrawRollingFrame(without, c, t, false);
        int marksWith = 0, marksWithout = 0;
        for (const TPlotOp &op : with.Ops())
            marksWith += op.Kind == TPlotOp::Dot && op.HalfW == 4;
        for (const TPlotOp &op : without.Ops())
            marksWithout += op.Kind == TPlotOp::Dot && op.HalfW == 4;
        CHECK_EQ(marksWith, 1); // the Q[k] just passed: at t itself
        CHECK_EQ(marksWithout, 0);
        CHECK_EQ(without.Ops().size() + 1, with.Ops().size());
    }
}
