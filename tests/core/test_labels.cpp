// Labels for the room: the sizes offered and thinning out crowded rows.
#include "construction/Construction.h"
#include "CoreTesting.h"
#include "drawing/CycloidDrawing.h"
#include "drawing/LabelThinning.h"
#include "plot/RecordingTarget.h"
#include "drawing/StepDrawing.h"

#include <string>
#include <vector>

namespace {


std::vector<TPixelRect> rowOf(int count, int spacing, int width)
{
    std::vector<TPixelRect> cells;
    for (int i = 0; i < count; ++i)
        cells.push_back({i * spacing, 0, width, 12});
    return cells;
}

std::string keptIndices(const std::vector<bool> &kept)
{
    std::string text;
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i])
            text += std::to_string(i) + ' ';
    return text;
}

} // namespace

TEST_CASE("labelSizes")
{
    const int cases[][3] = {// size, direction, next
                            {12, 1, 16}, {16, 1, 20}, {20, 1, 24}, {24, 1, 32}, {32, 1, 32},
                            {32, -1, 24}, {16, -1, 12}, {12, -1, 12}, {13, 1, 12}, {20, 0, 20}};
    for (const auto &c : cases)
        CHECK_EQ(NextLabelSize(c[0], c[1]), c[2]);
}

TEST_CASE("cellsOverlap")
{
    CHECK(CellsOverlap({0, 0, 10, 10}, {9, 9, 5, 5}));
    CHECK(!CellsOverlap({0, 0, 10, 10}, {10, 0, 5, 5})); // side by side
    CHECK(!CellsOverlap({0, 0, 10, 10}, {0, 10, 5, 5})); // one under the other
    CHECK(!CellsOverlap({0, 0, 0, 10}, {0, 0, 5, 5}));   // empty
}

// Rows worked out by hand: cells 10 wide every `spacing` pixels.
TEST_CASE("thinnedRowTakesTheLeastStep")
{
    struct {
        int count, spacing;
        std::vector<std::size_t> always;
        const char *kept;
    } cases[] = {
        {5, 10, {0, 4}, "0 1 2 3 4 "},     // touching, not overlapping: all
        {10, 6, {0}, "0 2 4 6 8 "},        // every second clears
        {10, 6, {0, 9}, "0 3 6 9 "},       // 8 and 9 would overlap: every third
        {9, 6, {0, 4, 8}, "0 2 4 6 8 "},   // the middle falls on the step
        {9, 4, {0, 4, 8}, "0 4 8 "},       // every third: 3 and 4 overlap; every fourth clears
        {7, 2, {0, 3, 6}, "0 3 6 "},       // cells 10 wide, 2 apart: 0 and 3 overlap, only the always ones
        {1, 6, {0}, "0 "},
    };
    for (const auto &c : cases)
        CHECK_EQ(keptIndices(ThinnedRow(rowOf(c.count, c.spacing, 10), c.always)), std::string(c.kept));
}

// At every size and n: the labels always kept are there, no two kept cells
// of a row overlap, and a row with room for all keeps all.
TEST_CASE("keptLabelsOfTheConstruction")
{
    for (const char *n : {"1", "12", "50"}) {
        const TConstruction c = BuildConstruction(n);
        const int N = c.N;
        for (int size : LabelSizes) {
            const coretest::TSizedMetrics metrics(size);
            for (int scale : {60, 150, 2000}) {
                const TWorldMapping mapping{{1000, 400}, scale, TWorldMapping::Identity};
                const auto kept = KeptLabels(c, mapping, metrics);
                for (const char prefix : {'x', 'P', 'Q'})
                    for (const int k : {0, N, 2 * N})
                        CHECK(kept.count(std::string(1, prefix).append(std::to_string(k))) == 1);
                // Each row's cells, as drawn through the mapping (labels
                // moved clear of their points where they would hide them),
                // in this test's own terms.
                struct : TRecordingTarget {
                    TWorldMapping m;
                    const TTextMetrics *metrics = nullptr;
                    bool PixelMapping(TWorldMapping &mapping) const override
                    {
                        mapping = m;
                        return true;
                    }
                    TPixelSize LabelExtent(const std::string &text) const override { return metrics->TextExtent(text); }
                } r;
                r.m = mapping;
                r.metrics = &metrics;
                DrawConstructionUpTo(r, c, 5);
                DrawIntersectionNames(r, c);
                std::vector<TPixelRect> rows[4];
                int all = 0;
                for (const TPlotOp &op : r.Ops()) {
                    if (op.Kind != TPlotOp::Label)
                        continue;
                    ++all;
                    if (!kept.count(op.Text))
                        continue;
                    const TPixelPoint p = mapping.WorldToPixel(op.A, op.B);
                    const TPixelSize e = metrics.TextExtent(op.Text);
                    // dx = 0 centres across p, dx = -3 ends 3 left of it, dx = 3
                    // starts 3 right of it; dy = -3 starts 3 below, dy = 0
                    // centres, dy = 3 ends 3 above.
                    const int left = op.Dx == 0 ? p.X - e.Width / 2 : op.Dx < 0 ? p.X - 3 - e.Width : p.X + 3;
                    const int top = op.Dy == 0 ? p.Y - e.Height / 2 : op.Dy < 0 ? p.Y + 3 : p.Y - 3 - e.Height;
                    const int row = op.Text[0] == 'x' ? 0 : op.Text[0] == 'Q' ? 3 : op.A < 0 ? 1 : 2;
                    rows[row].push_back({left, top, e.Width, e.Height});
                }
                for (const auto &row : rows)
                    for (std::size_t i = 0; i < row.size(); ++i)
                        for (std::size_t j = i + 1; j < row.size(); ++j)
                            CHECK((!CellsOverlap(row[i], row[j]) || row.size() <= 3));
                if (scale == 2000 && size == 12) {
                    // x0 ... x2n and P0 ... P2n: room for all; Q0 ... Q2n too
                    // but for n = 50, where Q0 and Q1 lie 4 pixels apart.
                    int intersections = 0;
                    for (const std::string &text : kept)
                        intersections += text[0] == 'Q';
                    CHECK_EQ(int(kept.size()) - intersections, 4 * N + 2);
                    CHECK((N == 50 ? intersections < 2 * N + 1 : intersections == 2 * N + 1));
                }
                if (N == 50 && scale == 150)
                    CHECK(int(kept.size()) < all / 2);
            }
        }
    }
}

// Thinned drawing draws every call but the labels left out.
TEST_CASE("thinnedTargetDropsOnlyLabels")
{
    const TConstruction c = BuildConstruction("12");
    TRecordingTarget all, thinned;
    TThinnedLabelsTarget filter(thinned, {"x0", "P3"});
    DrawConstructionUpTo(all, c, 5);
    DrawConstructionUpTo(filter, c, 5);
    std::vector<std::string> labels;
    std::size_t others = 0;
    for (const TPlotOp &op : thinned.Ops()) {
        if (op.Kind == TPlotOp::Label)
            labels.push_back(op.Text);
        else
            ++others;
    }
    std::size_t allOthers = 0;
    for (const TPlotOp &op : all.Ops())
        allOthers += op.Kind != TPlotOp::Label;
    CHECK_EQ(others, allOthers);
    CHECK(labels == (std::vector<std::string>{"x0", "P3"}));
}
