#include "drawing/ConvergencePlot.h"

#include "plot/BoundsTarget.h"
#include "drawing/CycloidDrawing.h"
#include "plot/PlotTarget.h"
#include "base/SysUtils.h"
#include "construction/TrueCycloid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The ticks along n, and the tick labels down the deviation axis, one a decade.
const int NTicks[] = {1, 2, 5, 10, 20, 50};
const char *const DecadeLabels[] = {"1", "0.1", "0.01", "0.001", "0.0001"};

double nToX(double n)
{
    return ConvergencePlotWidth * std::log10(n) / std::log10(double(ConvergenceLargestN));
}

double deviationToY(double deviation)
{
    return ConvergencePlotHeight * (std::log10(deviation) - ConvergenceLowestDecade) / -ConvergenceLowestDecade;
}

// The fitted line's value at n: through the mean of the logs with the slope.
struct TFit {
    double MeanLogN = 0;
    double MeanLogD = 0;
    double Slope = 0;
    double At(double n) const { return std::exp(MeanLogD + Slope * (std::log(n) - MeanLogN)); }
};

TFit fit(const std::vector<double> &deviations)
{
    TFit f;
    const int count = int(deviations.size());
    if (count < 2)
        return f;
    double sx = 0, sy = 0;
    for (int i = 0; i < count; ++i) {
        sx += std::log(double(i + 1));
        sy += std::log(deviations[i]);
    }
    f.MeanLogN = sx / count;
    f.MeanLogD = sy / count;
    double sxx = 0, sxy = 0;
    for (int i = 0; i < count; ++i) {
        const double dx = std::log(double(i + 1)) - f.MeanLogN;
        sxx += dx * dx;
        sxy += dx * (std::log(deviations[i]) - f.MeanLogD);
    }
    f.Slope = sxx > 0 ? sxy / sxx : 0;
    return f;
}

} // namespace

const std::vector<double> &ConvergenceDeviations()
{
    static const std::vector<double> deviations = [] {
        std::vector<double> all;
        for (int n = 1; n <= ConvergenceLargestN; ++n)
            all.push_back(MaxDeviation(BuildConstruction(std::to_string(n))));
        return all;
    }();
    return deviations;
}

double LogLogSlope(const std::vector<double> &deviations)
{
    return fit(deviations).Slope;
}

std::string SlopeText(double slope)
{
    std::string figure = FormatFigure("%.2f", slope);
    if (!figure.empty() && figure[0] == '-')
        figure.replace(0, 1, "−");
    return "傾き " + figure;
}

TWorldPoint ConvergencePoint(int n, double deviation)
{
    return {nToX(n), deviationToY(deviation)};
}

void DrawConvergencePlot(TPlotTarget &target, int currentN)
{
    const std::vector<double> &deviations = ConvergenceDeviations();
    const double w = ConvergencePlotWidth, h = ConvergencePlotHeight;
    constexpr double Tick = 0.03;
    target.Clear();
    target.SetPenWidth(1);

    target.SetPenColor(ConvergenceGridColor);
    for (int n : NTicks)
        target.DrawSegment(nToX(n), 0, nToX(n), h);
    for (int decade = ConvergenceLowestDecade; decade <= 0; ++decade)
        target.DrawSegment(0, deviationToY(std::pow(10.0, decade)), w, deviationToY(std::pow(10.0, decade)));

    target.SetPenColor(Colors::Black);
    target.DrawSegment(0, 0, w, 0);
    target.DrawSegment(0, 0, 0, h);
    for (int n : NTicks) {
        target.DrawSegment(nToX(n), 0, nToX(n), -Tick);
        target.DrawLabel(nToX(n), -Tick, std::to_string(n), 0, -3);
    }
    for (int decade = ConvergenceLowestDecade; decade <= 0; ++decade) {
        const double y = deviationToY(std::pow(10.0, decade));
        target.DrawSegment(0, y, -Tick, y);
        target.DrawLabel(-Tick, y, DecadeLabels[-decade], -3, 0);
    }
    target.DrawLabel(w, 0, "ｎ", 8, 0);
    target.DrawLabel(0, h, "最大のずれ（a を 1 として）", 1, 6);

    const TFit line = fit(deviations);
    target.SetPenColor(ConvergenceFitColor);
    const TWorldPoint from = ConvergencePoint(1, line.At(1));
    const TWorldPoint to = ConvergencePoint(ConvergenceLargestN, line.At(ConvergenceLargestN));
    target.DrawSegment(from.X, from.Y, to.X, to.Y);

    target.SetPenColor(ConvergencePointColor);
    for (int n = 1; n <= int(deviations.size()); ++n) {
        const TWorldPoint p = ConvergencePoint(n, deviations[n - 1]);
        target.PlotDot(p.X, p.Y, 2, 2);
    }

    target.SetPenColor(Colors::Black);
    target.DrawLabel(w, h, SlopeText(line.Slope), -1, -6);

    if (currentN >= 1 && currentN <= int(deviations.size())) {
        const double d = deviations[currentN - 1];
        const TWorldPoint p = ConvergencePoint(currentN, d);
        target.SetPenColor(ConvergenceMarkColor);
        target.PlotDot(p.X, p.Y, 4, 4);
        target.DrawLabel(p.X, p.Y, "ｎ＝" + std::to_string(currentN) + "：" + FormatFigure("%.3g", d) + " a", 8, 8);
    }
}

TWorldMapping ConvergenceMapping(TPixelSize surface, const TTextMetrics &metrics)
{
    constexpr int Margin = 8;
    TWorldMapping mapping;
    const TPixelRect area{Margin, Margin, surface.Width - 2 * Margin, surface.Height - 2 * Margin};
    auto place = [&](std::int32_t scale) {
        mapping.Scale = scale;
        mapping.Origin = {std::int32_t(surface.Width / 2 - std::lround(scale * ConvergencePlotWidth / 2)),
                          std::int32_t(surface.Height / 2 + std::lround(scale * ConvergencePlotHeight / 2))};
    };
    auto fits = [&](std::int32_t scale) {
        place(scale);
        TBoundsTarget bounds(mapping, metrics);
        // The mark's label reaches furthest at n = 1 and at n = 50.
        DrawConvergencePlot(bounds, 1);
        const bool first = area.Contains(bounds.Bounds());
        bounds.Clear();
        DrawConvergencePlot(bounds, ConvergenceLargestN);
        return first && area.Contains(bounds.Bounds());
    };
    std::int32_t low = 1, high = std::max(1, std::max(surface.Width, surface.Height));
    while (low < high) {
        const std::int32_t middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    place(low);
    return mapping;
}

TPixelRect ConvergencePlace(TPixelSize drawing)
{
    const std::int32_t w = std::max<std::int32_t>(0, drawing.Width);
    const std::int32_t h = std::max<std::int32_t>(0, drawing.Height);
    if (w <= NarrowDrawingWidth) {
        constexpr std::int32_t Inset = 6;
        return {Inset, Inset, std::max<std::int32_t>(0, w - 2 * Inset), std::min<std::int32_t>(h * 48 / 100, 320)};
    }
    constexpr std::int32_t Inset = 8;
    const std::int32_t width = std::min<std::int32_t>(w * 46 / 100, 560);
    const std::int32_t height = std::min<std::int32_t>(h * 62 / 100, 400);
    return {w - Inset - width, Inset, width, height};
}
