// What every plotting target shares: the mapping, label placement, arcs,
// the bounds measurer and the recorder.
#include "plot/BoundsTarget.h"
#include "base/Errors.h"
#include "CoreTesting.h"
#include "plot/PlotGeometry.h"
#include "plot/RecordingTarget.h"
#include "plot/WorldMapping.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <limits>
#include <numbers>
#include <vector>

using coretest::ErrorOf;
using coretest::TUniform;

namespace {

// Every character 7 pixels wide, lines 12 pixels high.
class TFixedMetrics : public TTextMetrics {
public:
    TPixelSize TextExtent(const std::string &text) const override { return {7 * int(text.size()), 12}; }
};

} // namespace

// On a 1000 x 500 surface with its origin at the centre and scale 125, the
// baseline of n = 12 runs from column 107 to 893 (pi * 125 = 392.7).
TEST_CASE("mapping")
{
    TWorldMapping m;
    m.Origin = {500, 250};
    m.Scale = 125;
    CHECK(m.WorldToPixel(-std::numbers::pi, 0) == (TPixelPoint{107, 250}));
    CHECK(m.WorldToPixel(std::numbers::pi, 0) == (TPixelPoint{893, 250}));
    CHECK(m.WorldToPixel(0, 1) == (TPixelPoint{500, 125}));
    // Ties go to the even pixel: 0.5 and 1.5 pixels right of the origin.
    m.Scale = 1;
    m.Origin = {0, 0};
    CHECK(m.WorldToPixel(0.5, 0) == (TPixelPoint{0, 0}));
    CHECK(m.WorldToPixel(1.5, 0) == (TPixelPoint{2, 0}));
    // A matrix that swaps the axes.
    m.Scale = 10;
    m.Matrix = {0, 1, 0, 1, 0, 0};
    CHECK(m.WorldToPixel(2, 3) == (TPixelPoint{30, -20}));
    m.Matrix = TWorldMapping::Identity;
    m.Scale = std::numeric_limits<std::int32_t>::max();
    CHECK_EQ(ErrorOf([&] { m.WorldToPixel(2, 0); }), std::string("範囲チェックエラー"));
}

TEST_CASE("labelPlacement")
{
    const TPixelSize cell{20, 12};
    const struct {
        int dx, dy;
        TPixelPoint topLeft;
    } rows[] = {
        {0, 0, {90, 44}},   // centred on (100, 50)
        {0, -3, {90, 53}},  // under it, 3 pixels down
        {5, 0, {105, 44}},  // starts 5 right
        {-5, 0, {75, 44}},  // ends 5 left
        {0, 4, {90, 34}},   // ends 4 above
    };
    for (const auto &row : rows)
        CHECK_MESSAGE(LabelTopLeft({100, 50}, cell, std::int8_t(row.dx), std::int8_t(row.dy)) == row.topLeft,
                      (std::to_string(row.dx) + "," + std::to_string(row.dy)));
    // Halves round toward zero: a cell 7 wide centred on 0 starts at -3.
    CHECK(LabelTopLeft({0, 0}, {7, 5}, 0, 0) == (TPixelPoint{-3, -2}));
    CHECK_EQ(ErrorOf([&] { LabelTopLeft({std::numeric_limits<std::int32_t>::min(), 0}, cell, 0, 0); }),
             std::string("整数のオーバーフロー"));
}

TEST_CASE("traceArc")
{
    std::vector<TWorldPoint> moves, lines;
    auto moveTo = [&](double x, double y) { moves.push_back({x, y}); };
    auto lineTo = [&](double x, double y) { lines.push_back({x, y}); };
    TraceArc(1, 2, 3, 3, 0, std::numbers::pi, 4, false, moveTo, lineTo);
    CHECK_EQ(moves.size(), std::size_t(1));
    CHECK_EQ(lines.size(), std::size_t(5));
    for (int i = 0; i <= 4; ++i) {
        const double t = std::numbers::pi * i / 4;
        CHECK(std::abs(lines[i].X - (1 + 3 * std::cos(t))) < 1e-12);
        CHECK(std::abs(lines[i].Y - (2 + 3 * std::sin(t))) < 1e-12);
    }
    moves.clear();
    lines.clear();
    TraceArc(1, 2, 3, 3, 0, 1, 2, true, moveTo, lineTo);
    CHECK(moves.front() == (TWorldPoint{1, 2}));
    CHECK(lines.back() == (TWorldPoint{1, 2}));
    CHECK_EQ(ErrorOf([&] { TraceArc(0, 0, 1, 1, 0, 1, 0, false, moveTo, lineTo); }),
             std::string("0 による浮動小数点数除算"));
}

// An arc's pixels traced and mapped point by point, as the test computes
// them: the pixel nearest each point, ties to even; "" or the error's text.
static std::string tracedPixels(const TWorldMapping &m, double cx, double cy, double r, double t1, double t2, int n,
                                std::vector<TPixelPoint> &pixels)
{
    return ErrorOf([&] {
        const double step = (t2 - t1) / n;
        for (int k = -1; k <= n; ++k) {
            const double t = t1 + std::max(k, 0) * step;
            const double x = cx + r * std::cos(t), y = cy + r * std::sin(t);
            const auto &a = m.Matrix;
            const double px = std::nearbyint(m.Origin.X + m.Scale * (a[0] * x + a[1] * y + a[2]));
            const double py = std::nearbyint(m.Origin.Y - m.Scale * (a[3] * x + a[4] * y + a[5]));
            if (std::isnan(px) || std::isnan(py))
                throw EInvalidOp();
            if (std::fabs(px) > 2147483647.0 || std::fabs(py) > 2147483647.0)
                throw ERangeError();
            pixels.push_back({std::int32_t(px), std::int32_t(py)});
        }
    });
}

// The cheaper trace of an arc's pixels gives every pixel tracing gives:
// over many arcs at any mapping, and where points fall on or next to half
// a pixel (where turning and tracing may round apart), at far angles, many
// segments, and where a point leaves the 32-bit range or is not a number.
TEST_CASE("arcPixelsAreTheTracedOnes")
{
    struct TRow {
        TWorldMapping mapping;
        double cx, cy, r, t1, t2;
        int n;
    };
    const double pi = std::numbers::pi;
    const TWorldMapping halves{{0, 0}, 2, TWorldMapping::Identity};
    std::vector<TRow> rows{
        // On half a pixel where the cosine or sine is all but nought.
        {halves, 0.25, 0.25, 1, 0, 2 * pi, 4},
        {halves, 0.25, 0.25, 1, 0, 2 * pi, 360},
        {halves, 0.25, 0.25, 1, -pi, pi, 8},
        {{{3, -7}, 4, TWorldMapping::Identity}, 0.125, -0.375, 2.5, pi / 2, -3 * pi / 2, 720},
        {{{0, 0}, 1000, TWorldMapping::Identity}, 0.0005, 0.0015, 0.001, 0, 64, 4096},
        // Far angles, more segments than are turned, nothing to turn.
        {{{640, 360}, 100, TWorldMapping::Identity}, 0, 0, 1, 1e12, 1e12 + 3, 360},
        {{{640, 360}, 1000, TWorldMapping::Identity}, 0, 0, 1000, 0, 2 * pi, 100000},
        {{{640, 360}, 100, TWorldMapping::Identity}, 0, 0, 1, 2, 2, 360},
        // Out of range, and not a number.
        {{{640, 360}, 1000000, TWorldMapping::Identity}, 0, 0, 3000, 0, pi, 360},
        {{{2147483000, 0}, 1000, TWorldMapping::Identity}, 0, 0, 1, 0, pi, 360},
        {{{640, 360}, 100, TWorldMapping::Identity}, std::nan(""), 0, 1, 0, pi, 360},
        {{{640, 360}, 100, TWorldMapping::Identity}, 0, 0, 1, 0, std::numeric_limits<double>::infinity(), 360},
    };
    TUniform uniform(77);
    for (int i = 0; i < 20000; ++i) {
        const double turn = uniform(-4, 4), mirror = i % 2 ? 1 : -1;
        const TWorldMapping m{{std::int32_t(uniform(-2000, 2000)), std::int32_t(uniform(-2000, 2000))},
                              std::int32_t(std::exp(uniform(0, 9))),
                              {std::cos(turn), -std::sin(turn) * mirror, uniform(-1, 1), std::sin(turn),
                               std::cos(turn) * mirror, uniform(-1, 1)}};
        const double t1 = uniform(-40, 40);
        rows.push_back({m, uniform(-3, 3), uniform(-3, 3), std::exp(uniform(-9, 2)) * (i % 7 ? 1 : -1), t1,
                        t1 + uniform(-1, 1) * (i % 3 ? 7 : 15), i % 5 ? 360 : 1 + int(uniform(0, 4000))});
    }
    int i = 0;
    for (const TRow &row : rows) {
        std::vector<TPixelPoint> expected, got;
        const std::string expectedError = tracedPixels(row.mapping, row.cx, row.cy, row.r, row.t1, row.t2, row.n, expected);
        const std::string error = ErrorOf([&] {
            TraceArcPixels(row.mapping, row.cx, row.cy, row.r, row.t1, row.t2, row.n,
                           [&](TPixelPoint p) { got.push_back(p); });
        });
        CHECK_MESSAGE((error == expectedError && (!error.empty() || got == expected)), ("arc " + std::to_string(i)));
        ++i;
    }
}

TEST_CASE("bounds")
{
    TWorldMapping m;
    m.Origin = {100, 100};
    m.Scale = 10;
    const TFixedMetrics metrics;
    TBoundsTarget b(m, metrics);
    CHECK(b.Bounds().IsEmpty());
    b.DrawSegment(0, 0, 1, 0);
    CHECK(b.Bounds() == (TPixelRect{100, 100, 11, 1}));
    b.SetPenWidth(2); // a wider pen spreads one pixel each way
    b.DrawSegment(0, 0, 1, 0);
    CHECK(b.Bounds() == (TPixelRect{99, 99, 13, 3}));
    b.PlotDot(0, -2, 1, 2); // rows 118 to 122
    CHECK(b.Bounds() == (TPixelRect{99, 99, 13, 24}));
    b.DrawLabel(0, 0, "x10", 0, -3); // 21 x 12 from (90, 103)
    CHECK(b.Bounds() == (TPixelRect{90, 99, 22, 24}));
    b.DrawCaption("not measured");
    CHECK(b.Bounds() == (TPixelRect{90, 99, 22, 24}));
    b.Clear();
    b.SetPenWidth(1);
    b.DrawCircleArc(0, 0, 1, 0, 2 * std::numbers::pi);
    CHECK(b.Bounds() == (TPixelRect{90, 90, 21, 21}));
}

TEST_CASE("recorderReplays")
{
    TRecordingTarget first, second;
    first.SetPenColor({1, 2, 3});
    first.SetPenWidth(2);
    first.Clear();
    first.PlotDot(1, 2, 3, 4);
    first.DrawSegment(1, 2, 3, 4);
    first.DrawLabel(1, 2, "P0", -1, 1);
    first.DrawCircleArc(1, 2, 3, 4, 5);
    first.DrawCaption("caption");
    first.DrawPolyline({{0, 0}, {1, 1}, {2, 0}});
    first.ReplayOnto(second);
    CHECK_EQ(second.Ops().size(), std::size_t(9));
    CHECK(second.Ops()[0].Color == (TColor{1, 2, 3}));
    CHECK_EQ(second.Ops()[5].Text, std::string("P0"));
    CHECK_EQ(int(second.Ops()[5].Dx), -1);
    CHECK_EQ(second.Ops()[6].E, 5.0);
    CHECK_EQ(second.Ops()[8].Points.size(), std::size_t(3));
    // A target that draws only segments gets a polyline as its pieces.
    class TSegments : public TRecordingTarget {
    public:
        void DrawPolyline(const std::vector<TWorldPoint> &points) override { TPlotTarget::DrawPolyline(points); }
    } segments;
    segments.DrawPolyline({{0, 0}, {1, 1}, {2, 0}});
    CHECK_EQ(segments.Ops().size(), std::size_t(2));
    CHECK_EQ(segments.Ops()[1].C, 2.0);
}
