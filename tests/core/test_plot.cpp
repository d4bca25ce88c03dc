// What every plotting target shares: the mapping, label placement, arcs,
// the bounds measurer and the recorder.
#include "plot/BoundsTarget.h"
#include "CoreTest.h"
#include "plot/PlotGeometry.h"
#include "plot/RecordingTarget.h"
#include "plot/WorldMapping.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

using coretest::ErrorOf;

namespace {

// Every character 7 pixels wide, lines 12 pixels high.
class TFixedMetrics : public TTextMetrics {
public:
    TPixelSize TextExtent(const std::string &text) const override { return {7 * int(text.size()), 12}; }
};

} // namespace

// On a 1000 x 500 surface with its origin at the centre and scale 125, the
// baseline of n = 12 runs from column 107 to 893 (pi * 125 = 392.7).
TEST(mapping)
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

TEST(labelPlacement)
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
        CHECK_ROW(LabelTopLeft({100, 50}, cell, std::int8_t(row.dx), std::int8_t(row.dy)) == row.topLeft,
                  std::to_string(row.dx) + "," + std::to_string(row.dy));
    // Halves round toward zero: a cell 7 wide centred on 0 starts at -3.
    CHECK(LabelTopLeft({0, 0}, {7, 5}, 0, 0) == (TPixelPoint{-3, -2}));
    CHECK_EQ(ErrorOf([&] { LabelTopLeft({std::numeric_limits<std::int32_t>::min(), 0}, cell, 0, 0); }),
             std::string("整数のオーバーフロー"));
}

TEST(traceArc)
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

TEST(bounds)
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

TEST(recorderReplays)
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

CORE_TEST_MAIN("core plot")
