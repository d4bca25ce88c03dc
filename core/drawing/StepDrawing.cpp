#include "drawing/StepDrawing.h"

#include "plot/BoundsTarget.h"
#include "drawing/LabelThinning.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotTarget.h"
#include "base/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double Pi = std::numbers::pi;

using namespace Colors;

std::string numbered(char prefix, int k)
{
    return prefix + std::to_string(k);
}

// The label of point p on a circle, centred at `written` (beyond p along
// the radius, the unit direction u): there where its cell leaves p's pixel
// and the circle's pixels on either side of it clear, else further out
// along u a pixel at a time until it does, so that no fit hides the end of
// a spoke or the arc through p under a label. On a target that draws no
// pixels of its own the label stays as written.
void drawPointLabel(TPlotTarget &target, TWorldPoint p, TWorldPoint written, double ux, double uy,
                    const std::string &text)
{
    if (!target.DrawsLabel(text))
        return;
    TWorldMapping mapping;
    TWorldPoint at = written;
    if (target.PixelMapping(mapping) && mapping.Scale > 0) {
        const TPixelSize extent = target.LabelExtent(text);
        const TPixelPoint point = mapping.WorldToPixel(p.X, p.Y);
        // The circle (radius 1 around p - u) a pixel along it either way.
        const double turn = 1.0 / mapping.Scale, cosTurn = std::cos(turn), sinTurn = std::sin(turn);
        const TWorldPoint centre{p.X - ux, p.Y - uy};
        const TPixelPoint guarded[] = {
            point,
            mapping.WorldToPixel(centre.X + ux * cosTurn - uy * sinTurn, centre.Y + uy * cosTurn + ux * sinTurn),
            mapping.WorldToPixel(centre.X + ux * cosTurn + uy * sinTurn, centre.Y + uy * cosTurn - ux * sinTurn),
        };
        auto clear = [&](TWorldPoint centre) {
            const TPixelPoint topLeft = LabelTopLeft(mapping.WorldToPixel(centre.X, centre.Y), extent, 0, 0);
            const TPixelRect cell{topLeft.X, topLeft.Y, extent.Width, extent.Height};
            for (const TPixelPoint &q : guarded)
                if (CellsOverlap(cell, {q.X, q.Y, 1, 1}))
                    return false;
            return true;
        };
        // Half the cell's diagonal and the point's own pixels at most.
        const int most = (extent.Width + extent.Height) / 2 + 4;
        for (int pixels = 1; pixels <= most && !clear(at); ++pixels)
            at = {written.X + ux * pixels / mapping.Scale, written.Y + uy * pixels / mapping.Scale};
    }
    target.DrawLabel(at.X, at.Y, text, 0, 0);
}

} // namespace

void DrawBaselineStep(TPlotTarget &target, const TConstruction &c, const TPalette &palette)
{
    if (!(palette.Paper == White && palette.Ink == Black))
        target.SetPaper(palette.Paper, palette.Ink);
    target.Clear();
    TCuePen pen(target, palette, TLineRole::Baseline);
    pen.Apply();
    pen.Segment(-Pi, 0, Pi, 0);
    const int last = CheckShortInt(c.N2);
    for (int k = 0; k <= last; ++k) {
        const int i = CheckIndex(k);
        target.PlotDot(c.X[i], 0, 1, 2);
        target.DrawLabel(c.X[i], 0, numbered('x', k), 0, -3);
    }
}

void DrawSemicirclesStep(TPlotTarget &target, const TConstruction &c, const TPalette &palette)
{
    TCuePen pen(target, palette, TLineRole::Semicircles);
    pen.ApplyColour();
    pen.Arc(-Pi, 0, 1, Pi / 2, 3 * Pi / 2);
    pen.Arc(Pi, 0, 1, -Pi / 2, Pi / 2);
    const int last = CheckShortInt(c.N);
    for (int k = 0; k <= last; ++k) {
        const int i = CheckIndex(k);
        const int j = CheckIndex(c.N2 - k);
        const int n2 = CheckIndex(c.N2);
        pen.Segment(c.CosTheta[i] - Pi, c.SinTheta[i], c.X[0], 0);
        drawPointLabel(target, {c.CosTheta[i] - Pi, c.SinTheta[i]}, {1.1 * c.CosTheta[i] - Pi, 1.1 * c.SinTheta[i]},
                       c.CosTheta[i], c.SinTheta[i], numbered('P', k));
        pen.Segment(Pi + c.CosTheta[j], c.SinTheta[i], c.X[n2], 0);
        drawPointLabel(target, {Pi + c.CosTheta[j], c.SinTheta[i]}, {1.1 * c.CosTheta[j] + Pi, 1.1 * c.SinTheta[i]},
                       c.CosTheta[j], c.SinTheta[i], numbered('P', j));
    }
}

void DrawHorizontalsStep(TPlotTarget &target, const TConstruction &c, const TPalette &palette)
{
    TCuePen pen(target, palette, TLineRole::Horizontals);
    pen.ApplyColour();
    const int last = CheckShortInt(c.N);
    for (int k = 0; k <= last; ++k) {
        const int i = CheckIndex(k);
        const int j = CheckIndex(c.N2 - k);
        pen.Segment(c.CosTheta[i] - Pi, c.SinTheta[i], Pi + c.CosTheta[j], c.SinTheta[i]);
    }
}

void DrawIntersectionsStep(TPlotTarget &target, const TConstruction &c, const TPalette &palette)
{
    TCuePen pen(target, palette, TLineRole::Intersections);
    pen.ApplyColour();
    const int last = CheckShortInt(c.N2);
    for (int k = 0; k <= last; ++k) {
        const int i = CheckIndex(k);
        pen.Arc(c.X[i], 0, 1, c.Theta[i] - 0.1, c.Theta[i] + 0.1);
        pen.Segment(c.X[i], 0, c.X[i] + c.CosTheta[i], c.SinTheta[i]);
    }
}

void DrawCurveStep(TPlotTarget &target, const TConstruction &c, const TPalette &palette)
{
    TCuePen pen(target, palette, TLineRole::Curve);
    pen.Apply();
    const int last = CheckShortInt(c.N2 - 1);
    for (int k = 0; k <= last; ++k) {
        const int i = CheckIndex(k);
        const int i1 = CheckIndex(k + 1);
        pen.Segment(c.X[i] + c.CosTheta[i], c.SinTheta[i], c.X[i1] + c.CosTheta[i1], c.SinTheta[i1]);
    }
}

void DrawConstructionStep(TPlotTarget &target, const TConstruction &c, int step, const TPalette &palette)
{
    switch (step) {
    case 1:
        DrawBaselineStep(target, c, palette);
        break;
    case 2:
        DrawSemicirclesStep(target, c, palette);
        break;
    case 3:
        DrawHorizontalsStep(target, c, palette);
        break;
    case 4:
        DrawIntersectionsStep(target, c, palette);
        break;
    case 5:
        DrawCurveStep(target, c, palette);
        break;
    default:
        break;
    }
}

void DrawConstructionUpTo(TPlotTarget &target, const TConstruction &c, int lastStep, const TPalette &palette)
{
    for (int step = 1; step <= lastStep && step <= 5; ++step)
        DrawConstructionStep(target, c, step, palette);
}

TWorldMapping WholeViewMapping(const TConstruction &c, TPixelSize surface, const TTextMetrics &metrics)
{
    TWorldMapping mapping;
    mapping.Origin = {surface.Width / 2, surface.Height / 2};
    const TPixelRect area{0, 0, surface.Width, surface.Height};
    auto fits = [&](std::int32_t scale) {
        mapping.Scale = scale;
        TBoundsTarget bounds(mapping, metrics);
        DrawConstructionUpTo(bounds, c, 5);
        return area.Contains(bounds.Bounds());
    };
    // What is drawn grows with the scale: the largest that fits, by halving.
    std::int32_t low = 1, high = std::max(1, std::max(surface.Width, surface.Height));
    while (low < high) {
        const std::int32_t middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    mapping.Scale = low;
    return mapping;
}
