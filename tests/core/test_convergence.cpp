// The error against n: the plotted points against the distance from the
// true cycloid to the red polyline worked out here from first principles,
// the slope written on the plot against a least-squares fit done here, the
// current n marked, the captions, and the plot fitting its surface.
#include "drawing/ConvergencePlot.h"
#include "CoreTest.h"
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
TEST(pointsAgainstSampling)
{
    TRecordingTarget r;
    DrawConvergencePlot(r, 0);
    std::vector<TDot> points;
    for (const TDot &d : dots(r))
        if (d.Color == ConvergencePointColor)
            points.push_back(d);
    CHECK_EQ(int(points.size()), 50);
    for (int i = 0; i < int(points.size()); ++i)
        CHECK_ROW(nShown(points[i]) == i + 1, std::to_string(i + 1));
    for (int n : {1, 2, 3, 6, 12, 25, 50}) {
        const double expected = sampledDeviation(n);
        const double shown = deviationShown(points[n - 1]);
        CHECK_ROW(std::abs(shown / expected - 1) < 1e-4, std::to_string(n) + ": " + coretest::Show(shown) + " against " +
                                                              coretest::Show(expected));
    }
}

// The slope: a least-squares line through (ln n, ln d) of the sampled
// deviations, and the figure written on the plot within 0.05 of it.
TEST(slopeAgainstFit)
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const int count = 50;
    for (int n = 1; n <= count; ++n) {
        const double x = std::log(double(n)), y = std::log(sampledDeviation(n, 200, false));
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double slope = (count * sxy - sx * sy) / (count * sxx - sx * sx);
    CHECK(std::abs(LogLogSlope(ConvergenceDeviations()) - slope) < 0.05);
    TRecordingTarget r;
    DrawConvergencePlot(r, 6);
    std::string written;
    for (const std::string &text : labels(r))
        if (text.rfind("傾き −", 0) == 0)
            written = text.substr(std::string("傾き −").size());
    CHECK(!written.empty());
    CHECK_ROW(std::abs(-std::atof(written.c_str()) - slope) < 0.05, written + " against " + coretest::Show(slope));
    CHECK_EQ(SlopeText(-1.931), std::string("傾き −1.93"));
    CHECK_EQ(SlopeText(-2.0), std::string("傾き −2.00"));
}

// The current n: one larger red dot on its own point with its figure
// beside it, the last n of the plot (50) too; none for n = 0 or one past
// the plot.
TEST(currentNMarked)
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
        CHECK_ROW(int(marks.size()) == (marked ? 1 : 0), std::to_string(row.n));
        if (marked && !marks.empty()) {
            CHECK_EQ(nShown(marks[0]), row.n);
            CHECK_ROW(std::abs(deviationShown(marks[0]) / sampledDeviation(row.n) - 1) < 1e-4, std::to_string(row.n));
            CHECK_ROW(marks[0].Half > 2, std::to_string(row.n));
            CHECK_ROW(has(labels(r), row.figure), row.figure);
        }
    }
}

TEST(axesAndCaptions)
{
    TRecordingTarget r;
    DrawConvergencePlot(r, 6);
    const std::vector<std::string> all = labels(r);
    for (const char *text : {"ｎ", "最大のずれ（a を 1 として）", "1", "2", "5", "10", "20", "50", "0.1", "0.01", "0.001",
                             "0.0001"})
        CHECK_ROW(has(all, text), text);
    CHECK(!r.Ops().empty() && r.Ops().front().Kind == TPlotOp::Clear);
}

// As large as it fits, centred, and all of it inside at every size tried.
TEST(mappingFits)
{
    const TFixedMetrics metrics;
    for (const TPixelSize size : {TPixelSize{400, 300}, TPixelSize{683, 768}, TPixelSize{360, 640}}) {
        const TWorldMapping mapping = ConvergenceMapping(size, metrics);
        const TPixelRect area{0, 0, size.Width, size.Height};
        for (int n : {1, 50}) {
            TBoundsTarget bounds(mapping, metrics);
            DrawConvergencePlot(bounds, n);
            CHECK_ROW(area.Contains(bounds.Bounds()), std::to_string(size.Width));
        }
        // Half again as large would not fit.
        TWorldMapping larger = mapping;
        larger.Scale = mapping.Scale * 3 / 2;
        TBoundsTarget bounds(larger, metrics);
        DrawConvergencePlot(bounds, 50);
        CHECK_ROW(!area.Contains(bounds.Bounds()) || larger.Scale == mapping.Scale, std::to_string(size.Width));
        CHECK_ROW(mapping.Scale > size.Width / 8, std::to_string(size.Width));
    }
}

// Where the plot lies over the picture: the browser's stylesheet rule, worked
// out by hand for a few drawings (wide ones at the top right, 8 pixels in;
// a phone's across the top, 6 pixels in).
TEST(placeOverPicture)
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
        CHECK_ROW(got.Left == row.place.Left && got.Top == row.place.Top, what);
        CHECK_ROW(got.Width == row.place.Width && got.Height == row.place.Height, what);
    }
}

CORE_TEST_MAIN("test_convergence")
