// The error against n: the plotted points against the distance from the
// true cycloid to the red polyline worked out here from first principles,
// the slope written on the plot against a least-squares fit done here, the
// current n marked, the captions, and the plot fitting its surface.
#include "drawing/ConvergencePlot.h"
#include "CoreTesting.h"
#include "drawing/LabelThinning.h"
#include "plot/BoundsTarget.h"
#include "plot/RecordingTarget.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const double Pi = std::acos(-1.0);

struct TP {
    double X, Y;
};

// The cycloid of a circle of radius 1 rolling on y = 0: x = t - sin t,
// y = 1 - cos t; the polyline joins its points at t = k pi / n.
TP cycloid(double t)
{
    return {t - std::sin(t), 1 - std::cos(t)};
}

double toSegment(TP p, TP a, TP b)
{
    const double vx = b.X - a.X, vy = b.Y - a.Y;
    double u = ((p.X - a.X) * vx + (p.Y - a.Y) * vy) / (vx * vx + vy * vy);
    u = u < 0 ? 0 : u > 1 ? 1 : u;
    return std::hypot(p.X - a.X - u * vx, p.Y - a.Y - u * vy);
}

// The largest distance from the curve to the polyline, by dense sampling of
// the curve (`perInterval` points between consecutive Q[k]) against every
// segment of the polyline, or only the segments over the sample's interval
// and its neighbours.
double sampledDeviation(int n, int perInterval = 2000, bool everySegment = true)
{
    std::vector<TP> q;
    for (int k = 0; k <= 2 * n; ++k)
        q.push_back(cycloid(k * Pi / n));
    double largest = 0;
    for (int k = 0; k < 2 * n; ++k)
        for (int i = 0; i <= perInterval; ++i) {
            const TP p = cycloid((k + double(i) / perInterval) * Pi / n);
            double nearest = 1e9;
            const int first = everySegment ? 0 : std::max(0, k - 1);
            const int last = everySegment ? 2 * n - 1 : std::min(2 * n - 1, k + 1);
            for (int j = first; j <= last; ++j)
                nearest = std::min(nearest, toSegment(p, q[j], q[j + 1]));
            largest = std::max(largest, nearest);
        }
    return largest;
}

class TFixedMetrics : public TTextMetrics {
public:
    // 8 pixels a character, 14 a line.
    TPixelSize TextExtent(const std::string &text) const override
    {
        int characters = 0;
        for (unsigned char c : text)
            characters += (c & 0xC0) != 0x80;
        return {8 * characters, 14};
    }
};

struct TDot {
    TColor Color;
    double X, Y;
    int Half;
};

std::vector<TDot> dots(const TRecordingTarget &r)
{
    std::vector<TDot> all;
    TColor pen;
    for (const TPlotOp &op : r.Ops()) {
        if (op.Kind == TPlotOp::PenColor)
            pen = op.Color;
        if (op.Kind == TPlotOp::Dot)
            all.push_back({pen, op.A, op.B, op.HalfW});
    }
    return all;
}

std::vector<std::string> labels(const TRecordingTarget &r)
{
    std::vector<std::string> all;
    for (const TPlotOp &op : r.Ops())
        if (op.Kind == TPlotOp::Label)
            all.push_back(op.Text);
    return all;
}

bool has(const std::vector<std::string> &all, const std::string &text)
{
    for (const std::string &s : all)
        if (s == text)
            return true;
    return false;
}

// The deviation a dot shows, read back through the axes: 10^-4 at the
// bottom of the box, 1 at its top, on a log scale.
double deviationShown(const TDot &dot)
{
    return std::pow(10.0, -4 + 4 * dot.Y / ConvergencePlotHeight);
}

int nShown(const TDot &dot)
{
    return int(std::lround(std::pow(50.0, dot.X / ConvergencePlotWidth)));
}

} // namespace

// The points: the 50 dots, each at its n and at the deviation sampled here,
// for a few n.
TEST_CASE("pointsAgainstSampling")
{
    TRecordingTarget r;
    DrawConvergencePlot(r, 0);
    std::vector<TDot> points;
    for (const TDot &d : dots(r))
        if (d.Color == ConvergencePointColor)
            points.push_back(d);
    CHECK_EQ(int(points.size()), 50);
    for (int i = 0; i < int(points.size()); ++i)
        CHECK_MESSAGE(nShown(points[i]) == i + 1, std::to_string(i + 1));
    for (int n : {1, 2, 3, 6, 12, 25, 50}) {
        const double expected = sampledDeviation(n);
        const double shown = deviationShown(points[n - 1]);
        CHECK_MESSAGE(std::abs(shown / expected - 1) < 1e-4, (std::to_string(n) + ": " + coretest::Show(shown) + " against " +
                                                              coretest::Show(expected)));
    }
}

// The slope: a least-squares line through (ln n, ln d) of the sampled
// deviations where they follow 1/n^2 (within 2 % of pi^2/(8 n^2) from
// n = 6 on), and the figure written on the plot within 0.01 of it: -2.00,
// the slope a learner should take away.
TEST_CASE("slopeAgainstFit")
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    int count = 0;
    for (int n = 6; n <= 50; ++n) {
        ++count;
        const double x = std::log(double(n)), y = std::log(sampledDeviation(n, 200, false));
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double slope = (count * sxy - sx * sy) / (count * sxx - sx * sx);
    CHECK(std::abs(ConvergenceSlope() - slope) < 0.01);
    TRecordingTarget r;
    DrawConvergencePlot(r, 6);
    std::string written;
    for (const std::string &text : labels(r))
        if (text.rfind("傾き −", 0) == 0)
            written = text.substr(std::string("傾き −").size());
    CHECK_EQ(written, std::string("2.00"));
    CHECK_MESSAGE(std::abs(-std::atof(written.c_str()) - slope) < 0.01, (written + " against " + coretest::Show(slope)));
    // The fitted line drawn over the n it is fitted to, with that slope.
    std::vector<TPlotOp> grey;
    TColor pen;
    for (const TPlotOp &op : r.Ops()) {
        if (op.Kind == TPlotOp::PenColor)
            pen = op.Color;
        if (op.Kind == TPlotOp::Segment && pen == ConvergenceFitColor)
            grey.push_back(op);
    }
    CHECK_EQ(int(grey.size()), 1);
    if (grey.size() == 1) {
        const TDot from{pen, grey[0].A, grey[0].B, 0}, to{pen, grey[0].C, grey[0].D, 0};
        CHECK_EQ(nShown(from), 6);
        CHECK_EQ(nShown(to), 50);
        const double drawn = std::log(deviationShown(to) / deviationShown(from)) / std::log(50.0 / 6);
        CHECK_MESSAGE(std::abs(drawn - slope) < 0.01, coretest::Show(drawn));
    }
    CHECK_EQ(SlopeText(-1.931), std::string("傾き −1.93"));
    CHECK_EQ(SlopeText(-2.0), std::string("傾き −2.00"));
}

// The current n: one larger red dot on its own point with its figure
// beside it, the last n of the plot (50) too; none for n = 0 or one past
// the plot.
TEST_CASE("currentNMarked")
{
    const struct {
        int n;
        const char *figure;
    } rows[] = {{6, "ｎ＝6：0.0338 a"}, {12, "ｎ＝12：0.00854 a"}, {1, "ｎ＝1：0.609 a"},
                {50, "ｎ＝50：0.000493 a"}, {49, "ｎ＝49：0.000514 a"}, {0, ""}, {51, ""}};
    for (const auto &row : rows) {
        TRecordingTarget r;
        DrawConvergencePlot(r, row.n);
        std::vector<TDot> marks;
        for (const TDot &d : dots(r))
            if (d.Color == ConvergenceMarkColor)
                marks.push_back(d);
        const bool marked = *row.figure != '\0';
        CHECK_MESSAGE(int(marks.size()) == (marked ? 1 : 0), std::to_string(row.n));
        if (marked && !marks.empty()) {
            CHECK_EQ(nShown(marks[0]), row.n);
            CHECK_MESSAGE(std::abs(deviationShown(marks[0]) / sampledDeviation(row.n) - 1) < 1e-4, std::to_string(row.n));
            CHECK_MESSAGE(marks[0].Half > 2, std::to_string(row.n));
            CHECK_MESSAGE(has(labels(r), row.figure), row.figure);
        }
    }
}

TEST_CASE("axesAndCaptions")
{
    TRecordingTarget r;
    DrawConvergencePlot(r, 6);
    const std::vector<std::string> all = labels(r);
    for (const char *text : {"ｎ", "最大のずれ（a を 1 として）", "1", "2", "5", "10", "20", "50", "0.1", "0.01", "0.001",
                             "0.0001"})
        CHECK_MESSAGE(has(all, text), text);
    CHECK((!r.Ops().empty() && r.Ops().front().Kind == TPlotOp::Clear));
}

// As large as it fits, centred, and all of it inside at every size tried.
TEST_CASE("mappingFits")
{
    const TFixedMetrics metrics;
    for (const TPixelSize size : {TPixelSize{400, 300}, TPixelSize{683, 768}, TPixelSize{360, 640}}) {
        const TWorldMapping mapping = ConvergenceMapping(size, metrics);
        const TPixelRect area{0, 0, size.Width, size.Height};
        for (int n : {1, 50}) {
            TBoundsTarget bounds(mapping, metrics);
            DrawConvergencePlot(bounds, n);
            CHECK_MESSAGE(area.Contains(bounds.Bounds()), std::to_string(size.Width));
        }
        // Half again as large would not fit.
        TWorldMapping larger = mapping;
        larger.Scale = mapping.Scale * 3 / 2;
        TBoundsTarget bounds(larger, metrics);
        DrawConvergencePlot(bounds, 50);
        CHECK_MESSAGE((!area.Contains(bounds.Bounds()) || larger.Scale == mapping.Scale), std::to_string(size.Width));
        CHECK_MESSAGE(mapping.Scale > size.Width / 8, std::to_string(size.Width));
    }
}

// The current n's figure clear of every other text of the plot and of
// every other point, for each n, on the plots as the faces place them (a
// wide drawing's, a phone's): at n = 1, above its mark, it ran into the
// axis title. Cells worked out here from the placement rule (dx > 0
// starts dx right of the point, dx < 0 ends |dx| left, 0 centres; dy > 0
// ends dy above, dy < 0 starts |dy| below, 0 centres).
TEST_CASE("figureClearOfTheRest")
{
    const TFixedMetrics metrics;
    for (const TPixelSize size : {TPixelSize{560, 376}, TPixelSize{471, 376}, TPixelSize{378, 240},
                                  TPixelSize{688, 240}}) {
        const TWorldMapping mapping = ConvergenceMapping(size, metrics);
        for (int n = 1; n <= 50; ++n) {
            TPlacedRecording r(mapping, metrics);
            DrawConvergencePlot(r, n);
            const std::string figure = "ｎ＝" + std::to_string(n) + "：";
            TPixelRect mark{};
            std::vector<std::pair<std::string, TPixelRect>> others;
            std::vector<TPixelRect> points;
            TColor pen;
            for (const TPlotOp &op : r.Ops()) {
                if (op.Kind == TPlotOp::PenColor)
                    pen = op.Color;
                const TPixelPoint p = mapping.WorldToPixel(op.A, op.B);
                if (op.Kind == TPlotOp::Dot && pen == ConvergencePointColor)
                    points.push_back({p.X - op.HalfW, p.Y - op.HalfH, 2 * op.HalfW + 1, 2 * op.HalfH + 1});
                if (op.Kind != TPlotOp::Label)
                    continue;
                const TPixelSize e = metrics.TextExtent(op.Text);
                const int left = op.Dx == 0 ? p.X - e.Width / 2 : op.Dx > 0 ? p.X + op.Dx : p.X + op.Dx - e.Width;
                const int top = op.Dy == 0 ? p.Y - e.Height / 2 : op.Dy > 0 ? p.Y - op.Dy - e.Height : p.Y - op.Dy;
                const TPixelRect cell{left, top, e.Width, e.Height};
                if (op.Text.rfind(figure, 0) == 0)
                    mark = cell;
                else
                    others.push_back({op.Text, cell});
            }
            const std::string row = std::to_string(size.Width) + "x" + std::to_string(size.Height) + " n " + std::to_string(n);
            CHECK_MESSAGE((!mark.IsEmpty() && int(points.size()) == 50), row);
            for (const auto &other : others)
                CHECK_MESSAGE(!CellsOverlap(mark, other.second), (row + ": " + other.first));
            for (int i = 0; i < int(points.size()); ++i)
                CHECK_MESSAGE((i == n - 1 || !CellsOverlap(mark, points[i])), (row + ": the point of n = " + std::to_string(i + 1)));
            // Beside its mark where there is room, or at most the box's
            // width away (to the right of the box, just below its top).
            const TPixelPoint at = mapping.WorldToPixel(ConvergencePoint(n, ConvergenceDeviations()[n - 1]).X,
                                                        ConvergencePoint(n, ConvergenceDeviations()[n - 1]).Y);
            CHECK_MESSAGE(mark.Left - at.X <= 8 + ConvergencePlotWidth * mapping.Scale + 1, row);
            if (size.Width >= 471)
                CHECK_MESSAGE(mark.Left == at.X + 8, row);
        }
    }
}

// Where the plot lies over the picture: the browser's stylesheet rule, worked
// out by hand for a few drawings (wide ones at the top right, 8 pixels in;
// a phone's across the top, 6 pixels in).
TEST_CASE("placeOverPicture")
{
    const struct {
        TPixelSize drawing;
        TPixelRect place;
    } rows[] = {
        {{1366, 608}, {1366 - 8 - 560, 8, 560, 376}}, // 46 % = 628 > 560; 62 % = 376.96
        {{1024, 608}, {1024 - 8 - 471, 8, 471, 376}}, // 46 % = 471.04
        {{800, 700}, {800 - 8 - 368, 8, 368, 400}},   // 62 % = 434 > 400
        {{701, 500}, {701 - 8 - 322, 8, 322, 310}},   // 46 % = 322.46, 62 % = 310
        {{700, 500}, {6, 6, 688, 240}},               // narrow: 48 % = 240
        {{390, 500}, {6, 6, 378, 240}},
        {{390, 800}, {6, 6, 378, 320}},               // 48 % = 384 > 320
    };
    for (const auto &row : rows) {
        const TPixelRect got = ConvergencePlace(row.drawing);
        const std::string what = std::to_string(row.drawing.Width) + "x" + std::to_string(row.drawing.Height);
        CHECK_MESSAGE((got.Left == row.place.Left && got.Top == row.place.Top), what);
        CHECK_MESSAGE((got.Width == row.place.Width && got.Height == row.place.Height), what);
    }
}
