#include "drawing/Palette.h"

#include "plot/PlotTarget.h"
#include "plot/WorldMapping.h"

#include <cmath>
#include <numbers>

namespace {

constexpr TDashPattern Solid{};
constexpr TDashPattern LongDashes{{10, 4, 0, 0}, 2};
constexpr TDashPattern Dots{{2, 4, 0, 0}, 2};
constexpr TDashPattern ShortDashes{{4, 4, 0, 0}, 2};
constexpr TDashPattern TraceDashes{{14, 4, 0, 0}, 2};
constexpr TDashPattern SparseDots{{2, 5, 0, 0}, 2};

TPalette written()
{
    using namespace Colors;
    TPalette p;
    auto set = [&](TLineRole role, TColor color, int width) { p.Lines[std::size_t(role)] = {color, width, Solid}; };
    set(TLineRole::Baseline, Black, 1);
    set(TLineRole::Semicircles, Lime, 1);
    set(TLineRole::Horizontals, Fuchsia, 1);
    set(TLineRole::Intersections, Blue, 1);
    set(TLineRole::Curve, Red, 2);
    set(TLineRole::TrueCycloid, {80, 80, 80}, 1);
    set(TLineRole::RollingCircle, {0, 128, 128}, 1);
    set(TLineRole::RollingTrace, {255, 128, 0}, 2);
    set(TLineRole::Ground, {185, 185, 185}, 1);
    return p;
}

// The true cycloid keeps its own dashes (DrawTrueCycloid) in every palette.
TPalette colourSafe()
{
    TPalette p;
    auto set = [&](TLineRole role, TColor color, int width, TDashPattern dash) {
        p.Lines[std::size_t(role)] = {color, width, dash};
    };
    set(TLineRole::Baseline, {0, 0, 0}, 1, Solid);
    set(TLineRole::Semicircles, {24, 140, 255}, 1, LongDashes);
    set(TLineRole::Horizontals, {26, 98, 86}, 1, Dots);
    set(TLineRole::Intersections, {93, 0, 177}, 1, ShortDashes);
    set(TLineRole::Curve, {245, 89, 2}, 2, Solid);
    set(TLineRole::TrueCycloid, {80, 80, 80}, 1, Solid);
    set(TLineRole::RollingCircle, {0, 128, 128}, 1, Solid);
    set(TLineRole::RollingTrace, {128, 64, 0}, 2, TraceDashes);
    set(TLineRole::Ground, {118, 118, 118}, 1, SparseDots);
    return p;
}

double linear(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(TColor c)
{
    return 0.2126 * linear(c.R) + 0.7152 * linear(c.G) + 0.0722 * linear(c.B);
}

} // namespace

const TPalette &WrittenPalette()
{
    static const TPalette palette = written();
    return palette;
}

const TPalette &ColourSafePalette()
{
    static const TPalette palette = colourSafe();
    return palette;
}

TPalette SystemPalette(const TSystemColors &colors)
{
    TPalette p = ColourSafePalette();
    p.Paper = colors.Canvas;
    p.Ink = colors.CanvasText;
    auto colour = [&](TLineRole role, TColor color) { p.Lines[std::size_t(role)].Color = color; };
    colour(TLineRole::Baseline, colors.CanvasText);
    colour(TLineRole::Semicircles, colors.LinkText);
    colour(TLineRole::Horizontals, colors.GrayText);
    colour(TLineRole::Intersections, colors.Highlight);
    colour(TLineRole::Curve, colors.CanvasText);
    colour(TLineRole::TrueCycloid, colors.GrayText);
    colour(TLineRole::RollingCircle, colors.LinkText);
    colour(TLineRole::RollingTrace, colors.Highlight);
    colour(TLineRole::Ground, colors.GrayText);
    p.WidthFactor = 2;
    return p;
}

TPalette ChoosePalette(bool colourSafe, bool highContrast, const TSystemColors *system)
{
    if (system)
        return SystemPalette(*system);
    if (!colourSafe && !highContrast)
        return WrittenPalette();
    TPalette p = ColourSafePalette();
    if (highContrast)
        p.WidthFactor = 2;
    return p;
}

double ContrastRatio(TColor a, TColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsHighContrastTheme(TColor window, TColor text)
{
    return ContrastRatio(window, text) >= HighContrastRatio;
}

TCuePen::TCuePen(TPlotTarget &target, const TPalette &palette, TLineRole role)
    : m_target(target), m_palette(palette), m_cue(palette.Cue(role))
{
}

void TCuePen::Apply()
{
    m_target.SetPenColor(m_cue.Color);
    m_target.SetPenWidth(m_cue.Width * m_palette.WidthFactor);
}

void TCuePen::ApplyColour()
{
    m_target.SetPenColor(m_cue.Color);
}

void TCuePen::Segment(double x1, double y1, double x2, double y2)
{
    if (m_cue.Dash.Solid())
        m_target.DrawSegment(x1, y1, x2, y2);
    else
        dashed({{x1, y1}, {x2, y2}});
}

void TCuePen::Arc(double cx, double cy, double r, double t1, double t2)
{
    if (m_cue.Dash.Solid()) {
        m_target.DrawCircleArc(cx, cy, r, t1, t2);
        return;
    }
    // As the targets draw arcs: 360 pieces over the span.
    std::vector<TWorldPoint> points;
    points.reserve(361);
    for (int i = 0; i <= 360; ++i) {
        const double t = t1 + (t2 - t1) * i / 360;
        points.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    dashed(points);
}

void TCuePen::Polyline(const std::vector<TWorldPoint> &points)
{
    if (m_cue.Dash.Solid())
        m_target.DrawPolyline(points);
    else
        dashed(points);
}

// Walks the line by its length in pixels (the target's scale, or 40 pixels
// to the unit where it draws none of its own), drawing the pattern's on
// pieces as polylines; the pattern starts afresh on each line, and a line
// that ends inside a gap ends there.
void TCuePen::dashed(const std::vector<TWorldPoint> &points)
{
    if (points.size() < 2)
        return;
    TWorldMapping mapping;
    const double scale = m_target.PixelMapping(mapping) && mapping.Scale > 0 ? double(mapping.Scale) : 40.0;
    const double factor = std::max(1, m_palette.WidthFactor);
    std::vector<double> lengths;
    for (int i = 0; i < m_cue.Dash.Count; ++i)
        lengths.push_back(m_cue.Dash.Lengths[std::size_t(i)] * factor / scale);

    std::size_t piece = 0;    // the pattern's piece we are in: even on, odd off
    double left = lengths[0]; // world length left of that piece
    std::vector<TWorldPoint> dash{points[0]};
    auto flush = [&] {
        if (dash.size() >= 2)
            m_target.DrawPolyline(dash);
        dash.clear();
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        TWorldPoint from = points[i - 1];
        const TWorldPoint to = points[i];
        double span = std::hypot(to.X - from.X, to.Y - from.Y);
        while (span > left) {
            const double f = left / span;
            const TWorldPoint cut{from.X + (to.X - from.X) * f, from.Y + (to.Y - from.Y) * f};
            if (piece % 2 == 0) {
                dash.push_back(cut);
                flush();
            } else {
                dash = {cut};
            }
            span -= left;
            from = cut;
            piece = (piece + 1) % lengths.size();
            left = lengths[piece];
        }
        left -= span;
        if (piece % 2 == 0)
            dash.push_back(to);
    }
    if (piece % 2 == 0)
        flush();
}
