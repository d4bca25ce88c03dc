#include "drawing/CycloidDrawing.h"

#include "plot/PlotTarget.h"
#include "base/Language.h"
#include "base/SysUtils.h"
#include "construction/TrueCycloid.h"
#include "drawing/StepDrawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

// World length of a dash and of the gap after it, along the curve.
constexpr double DashLength = 0.05;
// Pieces a dash or a path is drawn with, per unit of parameter t.
constexpr int PiecesPerRadian = 120;

// The cycloid's arc length from t = 0: 4 (1 - cos(t / 2)), and its inverse.
double arcLength(double t)
{
    return 4 * (1 - std::cos(t / 2));
}

double parameterAt(double s)
{
    return 2 * std::acos(std::clamp(1 - s / 4, -1.0, 1.0));
}

void drawCurve(TCuePen &pen, double t1, double t2)
{
    const int pieces = std::max(1, int(std::ceil((t2 - t1) * PiecesPerRadian)));
    std::vector<TWorldPoint> points;
    points.reserve(pieces + 1);
    points.push_back(CycloidPoint(t1));
    for (int i = 1; i <= pieces; ++i)
        points.push_back(CycloidPoint(t1 + (t2 - t1) * i / pieces));
    pen.Polyline(points);
}

} // namespace

std::string DeviationFigure(const TConstruction &c)
{
    // Three significant digits, trailing zeros dropped.
    return FormatFigure("%.3g", MaxDeviation(c));
}

std::string DeviationCaption(const TConstruction &c)
{
    return Fill(Tr("最大のずれ {1} a (n = {2})"), {DeviationFigure(c), std::to_string(c.N)});
}

// Between consecutive Q[k] the curve is cut into an odd number of equal
// lengths, dash and gap in turn, so that it begins and ends with a dash.
void DrawTrueCycloid(TPlotTarget &target, const TConstruction &c, const TPalette &palette)
{
    TCuePen pen(target, palette, TLineRole::TrueCycloid);
    pen.Apply();
    const int intervals = std::max(1, int(c.N2));
    for (int k = 0; k < intervals; ++k) {
        const double s1 = arcLength(2 * Pi * k / intervals);
        const double s2 = arcLength(2 * Pi * (k + 1) / intervals);
        const int pieces = 2 * std::max(0, int(std::lround((s2 - s1) / (2 * DashLength)))) + 1;
        for (int i = 0; i < pieces; i += 2)
            drawCurve(pen, parameterAt(s1 + (s2 - s1) * i / pieces), parameterAt(s1 + (s2 - s1) * (i + 1) / pieces));
    }
    target.DrawCaption(DeviationCaption(c));
}

void DrawGround(TPlotTarget &target, const TPalette &palette)
{
    TCuePen pen(target, palette, TLineRole::Ground);
    pen.Apply();
    pen.Segment(-Pi - 1, -1, Pi + 1, -1);
}

void DrawIntersectionNames(TPlotTarget &target, const TConstruction &c)
{
    const int last = CheckShortInt(c.N2);
    for (int k = 0; k <= last; ++k) {
        const int i = CheckIndex(k);
        const std::int8_t dx = k < c.N ? -3 : k > c.N ? 3 : 0;
        std::string name = std::to_string(k);
        name.insert(name.begin(), 'Q');
        target.DrawLabel(c.X[i] + c.CosTheta[i], c.SinTheta[i], name, dx, 3);
    }
}

void DrawShownPicture(TPlotTarget &target, const TConstruction &c, int step, TPictureCompanions companions,
                      const TPalette &palette)
{
    if (step < 1)
        return;
    DrawConstructionStep(target, c, 1, palette);
    if (companions.Why)
        DrawGround(target, palette);
    for (int later = 2; later <= step; ++later)
        DrawConstructionStep(target, c, later, palette);
    if (companions.TrueCycloid)
        DrawTrueCycloid(target, c, palette);
    if (companions.Why && step >= 4)
        DrawIntersectionNames(target, c);
}

double RolledAngle(double seconds)
{
    return 2 * Pi * std::clamp(seconds / RollingSeconds, 0.0, 1.0);
}

void DrawRollingFrame(TPlotTarget &target, const TConstruction &c, double t, bool marks, const TPalette &palette)
{
    const TWorldPoint centre = RollingCentre(t);
    const TWorldPoint point = CycloidPoint(t);
    TCuePen circle(target, palette, TLineRole::RollingCircle);
    target.SetPenWidth(circle.Width());
    circle.ApplyColour();
    circle.Arc(centre.X, centre.Y, 1, 0, 2 * Pi);
    circle.Segment(centre.X, centre.Y, point.X, point.Y);
    target.PlotDot(centre.X, centre.Y, 1, 1);

    TCuePen trace(target, palette, TLineRole::RollingTrace);
    trace.Apply();
    if (t > 0) {
        // Through the points at whole steps of the angle, then t: the path
        // of one frame is the path of the frame before and the piece since,
        // so a face need repaint only that piece.
        std::vector<TWorldPoint> points;
        const int whole = int(std::ceil(t * PiecesPerRadian)) - 1;
        points.reserve(std::size_t(std::max(0, whole)) + 2);
        for (int i = 0; i <= whole; ++i)
            points.push_back(CycloidPoint(double(i) / PiecesPerRadian));
        points.push_back(CycloidPoint(t));
        trace.Polyline(points);
    }
    const double markAngle = RolledAngle(MarkSeconds);
    for (int k = 0; marks && k <= c.N2; ++k) {
        const double tk = c.N ? Pi * k / c.N : 0;
        if (tk <= t && t - tk <= markAngle) {
            const TWorldPoint q = CycloidPoint(tk);
            target.PlotDot(q.X, q.Y, 4, 4);
        }
    }
    target.SetPenColor(palette.Ink);
    target.PlotDot(point.X, point.Y, 3, 3);
}

TPixelRect RollingFrameChange(const TWorldMapping &mapping, const TConstruction &c, double before, double after,
                              int widthFactor)
{
    // Room beyond a mapped point: a dot's half (the marks' 4), the pen's
    // half and a pixel of antialiasing, and one for rounding; dots and pens
    // widened, as much wider.
    const std::int64_t Room = 7 * std::int64_t(std::max(1, widthFactor));
    std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    auto add = [&](TWorldPoint p) {
        const TPixelPoint pixel = mapping.WorldToPixel(p.X, p.Y);
        left = std::min<std::int64_t>(left, pixel.X - Room);
        top = std::min<std::int64_t>(top, pixel.Y - Room);
        right = std::max<std::int64_t>(right, pixel.X + Room);
        bottom = std::max<std::int64_t>(bottom, pixel.Y + Room);
    };
    // The circles: radius 1 around their centres, the point on them.
    for (const double t : {before, after}) {
        const TWorldPoint centre = RollingCentre(t);
        for (const double dx : {-1.0, 1.0})
            for (const double dy : {-1.0, 1.0})
                add({centre.X + dx, centre.Y + dy});
    }
    // The path between them, sampled as finely as it is drawn: no piece of
    // it leaves the room around its ends.
    const int samples = 1 + int(std::ceil(std::max(0.0, after - before) * PiecesPerRadian));
    for (int i = 0; i <= samples; ++i)
        add(CycloidPoint(before + (after - before) * i / samples));
    const double markAngle = RolledAngle(MarkSeconds);
    for (int k = 0; k <= c.N2; ++k) {
        const double tk = c.N ? Pi * k / c.N : 0;
        if (tk <= after && before - tk <= markAngle)
            add(CycloidPoint(tk));
    }
    auto clamped = [](std::int64_t v) { return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); };
    const std::int32_t l = clamped(left), t = clamped(top);
    return {l, t, clamped(right) - l + 1, clamped(bottom) - t + 1};
}
