#include "drawing/ConvergencePlot.h"

#include "plot/BoundsTarget.h"
#include "drawing/LabelThinning.h"
#include "plot/PlotGeometry.h"
#include "drawing/CycloidDrawing.h"
#include "plot/PlotTarget.h"
#include "base/Language.h"
#include "base/SysUtils.h"
#include "construction/TrueCycloid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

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

TFit fit(const std::vector<double> &deviations, int fromN)
{
    TFit f;
    const int first = std::max(0, fromN - 1);
    const int size = int(deviations.size());
    const int count = size - first;
    if (count < 2)
        return f;
    double sx = 0, sy = 0;
    for (int i = first; i < size; ++i) {
        sx += std::log(double(i + 1));
        sy += std::log(deviations[i]);
    }
    f.MeanLogN = sx / count;
    f.MeanLogD = sy / count;
    double sxx = 0, sxy = 0;
    for (int i = first; i < size; ++i) {
        const double dx = std::log(double(i + 1)) - f.MeanLogN;
        sxx += dx * dx;
        sxy += dx * (std::log(deviations[i]) - f.MeanLogD);
    }
    f.Slope = sxx > 0 ? sxy / sxx : 0;
    return f;
}

// A label's place as DrawLabel takes it.
struct TLabelPlace {
    double X, Y;
    std::int8_t Dx, Dy;
    std::string Text;
};

constexpr double Tick = 0.03;

// The axes' texts in the order they are drawn: the ticks along n, down the
// deviation axis, and the captions (in the language shown, each made once).
const std::vector<TLabelPlace> &tickLabels()
{
    static std::vector<TLabelPlace> made[LanguageCount];
    std::vector<TLabelPlace> &labels = made[int(CurrentLanguage())];
    if (labels.empty())
        labels = [] {
        std::vector<TLabelPlace> all;
        for (int n : NTicks)
            all.push_back({nToX(n), -Tick, 0, -3, std::to_string(n)});
        for (int decade = ConvergenceLowestDecade; decade <= 0; ++decade)
            all.push_back({-Tick, deviationToY(std::pow(10.0, decade)), -3, 0, DecadeLabels[-decade]});
        all.push_back({ConvergencePlotWidth, 0, 8, 0, Tr("ｎ")});
        all.push_back({0, ConvergencePlotHeight, 1, 6, Tr("最大のずれ（a を 1 として）")});
        return all;
    }();
    return labels;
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

double LogLogSlope(const std::vector<double> &deviations, int fromN)
{
    return fit(deviations, fromN).Slope;
}

double ConvergenceSlope()
{
    return LogLogSlope(ConvergenceDeviations(), ConvergenceFitFromN);
}

std::string SlopeText(double slope)
{
    std::string figure = FormatFigure("%.2f", slope);
    if (!figure.empty() && figure[0] == '-')
        figure.replace(0, 1, "−");
    return Fill(Tr("傾き {1}"), {figure});
}

TWorldPoint ConvergencePoint(int n, double deviation)
{
    return {nToX(n), deviationToY(deviation)};
}

void DrawConvergencePlot(TPlotTarget &target, int currentN)
{
    const std::vector<double> &deviations = ConvergenceDeviations();
    const double w = ConvergencePlotWidth, h = ConvergencePlotHeight;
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
    for (int n : NTicks)
        target.DrawSegment(nToX(n), 0, nToX(n), -Tick);
    for (int decade = ConvergenceLowestDecade; decade <= 0; ++decade) {
        const double y = deviationToY(std::pow(10.0, decade));
        target.DrawSegment(0, y, -Tick, y);
    }
    for (const TLabelPlace &label : tickLabels())
        target.DrawLabel(label.X, label.Y, label.Text, label.Dx, label.Dy);

    const TFit line = fit(deviations, ConvergenceFitFromN);
    target.SetPenColor(ConvergenceFitColor);
    const TWorldPoint from = ConvergencePoint(ConvergenceFitFromN, line.At(ConvergenceFitFromN));
    const TWorldPoint to = ConvergencePoint(ConvergenceLargestN, line.At(ConvergenceLargestN));
    target.DrawSegment(from.X, from.Y, to.X, to.Y);

    target.SetPenColor(ConvergencePointColor);
    for (int n = 1; n <= int(deviations.size()); ++n) {
        const TWorldPoint p = ConvergencePoint(n, deviations[n - 1]);
        target.PlotDot(p.X, p.Y, 2, 2);
    }

    target.SetPenColor(Colors::Black);
    const TLabelPlace slope{w, h, -1, -6, {}};
    target.DrawLabel(slope.X, slope.Y, SlopeText(line.Slope), slope.Dx, slope.Dy);

    if (currentN >= 1 && currentN <= int(deviations.size())) {
        const double d = deviations[currentN - 1];
        const TWorldPoint p = ConvergencePoint(currentN, d);
        target.SetPenColor(ConvergenceMarkColor);
        target.PlotDot(p.X, p.Y, 4, 4);
        const std::string figure = Fill(Tr("ｎ＝{1}：{2} a"), {std::to_string(currentN), FormatFigure("%.3g", d)});
        // Above and to the right of the mark, where the points falling to
        // the right leave room; where that would cover another text or
        // point of the plot (near the top: the axis title), to the right of
        // the mark, centred on it; else to the right of the box, just below
        // its top, where nothing else is drawn. A target without pixels of
        // its own gets the first for a mark below the top tenth of the box,
        // the second above it.
        const TLabelPlace places[] = {{p.X, p.Y, 8, 8, {}}, {p.X, p.Y, 8, 0, {}}, {w, h, 8, -3, {}}};
        TLabelPlace chosen = places[p.Y > 0.9 * h ? 1 : 0];
        TWorldMapping mapping;
        if (target.PixelMapping(mapping)) {
            std::vector<TPixelRect> taken;
            auto cell = [&](const TLabelPlace &place, const std::string &text) {
                const TPixelSize extent = target.LabelExtent(text);
                const TPixelPoint topLeft =
                    LabelTopLeft(mapping.WorldToPixel(place.X, place.Y), extent, place.Dx, place.Dy);
                return TPixelRect{topLeft.X, topLeft.Y, extent.Width, extent.Height};
            };
            for (const TLabelPlace &tick : tickLabels())
                taken.push_back(cell(tick, tick.Text));
            taken.push_back(cell(slope, SlopeText(line.Slope)));
            for (int n = 1; n <= int(deviations.size()); ++n) {
                if (n == currentN)
                    continue;
                const TPixelPoint q = mapping.WorldToPixel(ConvergencePoint(n, deviations[n - 1]).X,
                                                           ConvergencePoint(n, deviations[n - 1]).Y);
                taken.push_back({q.X - 2, q.Y - 2, 5, 5});
            }
            chosen = places[2];
            for (const TLabelPlace &place : places) {
                const TPixelRect at = cell(place, figure);
                if (std::none_of(taken.begin(), taken.end(), [&](const TPixelRect &t) { return CellsOverlap(at, t); })) {
                    chosen = place;
                    break;
                }
            }
        }
        target.DrawLabel(chosen.X, chosen.Y, figure, chosen.Dx, chosen.Dy);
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
