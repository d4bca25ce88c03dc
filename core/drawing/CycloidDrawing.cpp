#include "drawing/CycloidDrawing.h"

#include "plot/PlotTarget.h"
#include "base/Language.h"
#include "base/SysUtils.h"
#include "construction/TrueCycloid.h"
#include "drawing/StepDrawing.h"

#include <algorithm>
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

void drawCurve(TPlotTarget &target, double t1, double t2)
{
    const int pieces = std::max(1, int(std::ceil((t2 - t1) * PiecesPerRadian)));
    std::vector<TWorldPoint> points;
    points.reserve(pieces + 1);
    points.push_back(CycloidPoint(t1));
    for (int i = 1; i <= pieces; ++i)
        points.push_back(CycloidPoint(t1 + (t2 - t1) * i / pieces));
    target.DrawPolyline(points);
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
void DrawTrueCycloid(TPlotTarget &target, const TConstruction &c)
{
    target.SetPenColor(TrueCycloidColor);
    target.SetPenWidth(1);
    const int intervals = std::max(1, int(c.N2));
    for (int k = 0; k < intervals; ++k) {
        const double s1 = arcLength(2 * Pi * k / intervals);
        const double s2 = arcLength(2 * Pi * (k + 1) / intervals);
        const int pieces = 2 * std::max(0, int(std::lround((s2 - s1) / (2 * DashLength)))) + 1;
        for (int i = 0; i < pieces; i += 2)
            drawCurve(target, parameterAt(s1 + (s2 - s1) * i / pieces), parameterAt(s1 + (s2 - s1) * (i + 1) / pieces));
    }
    target.DrawCaption(DeviationCaption(c));
}

void DrawGround(TPlotTarget &target)
{
    target.SetPenColor(GroundColor);
    target.SetPenWidth(1);
    target.DrawSegment(-Pi - 1, -1, Pi + 1, -1);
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

void DrawShownPicture(TPlotTarget &target, const TConstruction &c, int step, TPictureCompanions companions)
{
    if (step < 1)
        return;
    DrawConstructionStep(target, c, 1);
    if (companions.Why)
        DrawGround(target);
    for (int later = 2; later <= step; ++later)
        DrawConstructionStep(target, c, later);
    if (companions.TrueCycloid)
        DrawTrueCycloid(target, c);
    if (companions.Why && step >= 4)
        DrawIntersectionNames(target, c);
}

double RolledAngle(double seconds)
{
    return 2 * Pi * std::clamp(seconds / RollingSeconds, 0.0, 1.0);
}

void DrawRollingFrame(TPlotTarget &target, const TConstruction &c, double t, bool marks)
{
    const TWorldPoint centre = RollingCentre(t);
    const TWorldPoint point = CycloidPoint(t);
    target.SetPenWidth(1);
    target.SetPenColor(RollingCircleColor);
    target.DrawCircleArc(centre.X, centre.Y, 1, 0, 2 * Pi);
    target.DrawSegment(centre.X, centre.Y, point.X, point.Y);
    target.PlotDot(centre.X, centre.Y, 1, 1);

    target.SetPenColor(TracedPathColor);
    target.SetPenWidth(2);
    if (t > 0)
        drawCurve(target, 0, t);
    const double markAngle = RolledAngle(MarkSeconds);
    for (int k = 0; marks && k <= c.N2; ++k) {
        const double tk = c.N ? Pi * k / c.N : 0;
        if (tk <= t && t - tk <= markAngle) {
            const TWorldPoint q = CycloidPoint(tk);
            target.PlotDot(q.X, q.Y, 4, 4);
        }
    }
    target.SetPenColor(Colors::Black);
    target.PlotDot(point.X, point.Y, 3, 3);
}
