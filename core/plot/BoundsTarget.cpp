#include "plot/BoundsTarget.h"

#include "base/SysUtils.h"
#include "plot/PlotGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TBoundsTarget::TBoundsTarget(const TWorldMapping &mapping, const TTextMetrics &metrics)
    : m_mapping(mapping), m_metrics(metrics)
{
}

void TBoundsTarget::addPoint(double x, double y)
{
    const TPixelPoint p = m_mapping.WorldToPixel(x, y);
    const int half = m_penWidth / 2;
    m_bounds = m_bounds.United({p.X - half, p.Y - half, half * 2 + 1, half * 2 + 1});
}

void TBoundsTarget::PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH)
{
    const TPixelPoint p = m_mapping.WorldToPixel(x, y);
    m_bounds = m_bounds.United({p.X - halfW, p.Y - halfH, 2 * halfW + 1, 2 * halfH + 1});
}

void TBoundsTarget::DrawSegment(double x1, double y1, double x2, double y2)
{
    addPoint(x1, y1);
    addPoint(x2, y2);
}

void TBoundsTarget::DrawLabel(double x, double y, const std::string &text, std::int8_t dx, std::int8_t dy)
{
    const TPixelSize extent = m_metrics.TextExtent(text);
    const TPixelPoint topLeft = LabelTopLeft(m_mapping.WorldToPixel(x, y), extent, dx, dy);
    m_bounds = m_bounds.United({topLeft.X, topLeft.Y, extent.Width, extent.Height});
}

// Whether every pixel an arc's points could round to lies inside what is
// measured already, so that tracing it would add nothing. The world box of
// the arc (its end points and the quarter points of the circle it passes)
// is taken to pixels through the mapping's corners, widened by a pixel each
// way for rounding and by the pen.
bool TBoundsTarget::arcInside(double cx, double cy, double r, double t1, double t2) const
{
    if (m_bounds.IsEmpty() || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || !std::isfinite(t1) ||
        !std::isfinite(t2))
        return false;
    const double from = std::min(t1, t2), to = std::max(t1, t2);
    // A turn or more, or so far out that the angles lose their precision:
    // the whole circle.
    double left = cx - std::abs(r), right = cx + std::abs(r), bottom = cy - std::abs(r), top = cy + std::abs(r);
    constexpr double Quarter = std::numbers::pi / 2;
    if (to - from < 4 * Quarter && std::abs(from) < 1e6 && std::abs(to) < 1e6) {
        const double x1 = cx + r * std::cos(t1), y1 = cy + r * std::sin(t1);
        const double x2 = cx + r * std::cos(t2), y2 = cy + r * std::sin(t2);
        left = std::min(x1, x2), right = std::max(x1, x2), bottom = std::min(y1, y2), top = std::max(y1, y2);
        // The quarter points q * pi / 2 between the ends.
        for (double q = std::ceil(from / Quarter); q * Quarter <= to; ++q) {
            const double x = cx + r * std::cos(q * Quarter), y = cy + r * std::sin(q * Quarter);
            left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
        }
        // Points a hair either side of the box through rounding of the angles.
        const double slack = std::abs(r) * 1e-9;
        left -= slack, right += slack, bottom -= slack, top += slack;
    }
    const auto &m = m_mapping.Matrix;
    const double scale = m_mapping.Scale;
    double lowX = HUGE_VAL, highX = -HUGE_VAL, lowY = HUGE_VAL, highY = -HUGE_VAL;
    for (const double x : {left, right})
        for (const double y : {bottom, top}) {
            const double px = m_mapping.Origin.X + scale * (m[0] * x + m[1] * y + m[2]);
            const double py = m_mapping.Origin.Y - scale * (m[3] * x + m[4] * y + m[5]);
            lowX = std::min(lowX, px), highX = std::max(highX, px), lowY = std::min(lowY, py), highY = std::max(highY, py);
        }
    const double half = m_penWidth / 2;
    return std::isfinite(lowX) && std::isfinite(highX) && std::isfinite(lowY) && std::isfinite(highY) &&
           std::floor(lowX) - 1 - half >= m_bounds.Left && std::ceil(highX) + 1 + half <= m_bounds.Right() &&
           std::floor(lowY) - 1 - half >= m_bounds.Top && std::ceil(highY) + 1 + half <= m_bounds.Bottom();
}

// An arc is drawn through CircleArcSegments + 1 points at evenly spaced
// angles. Each pixel coordinate of a point is a sinusoid in the angle, so
// the points furthest each way are the arc's ends or the points on either
// side of an angle where a coordinate peaks: only those are taken, the same
// points computed as tracing computes them (a point more either side guards
// against rounding of the index), so the bounds are exactly the traced ones.
void TBoundsTarget::DrawCircleArc(double cx, double cy, double r, double t1, double t2)
{
    // Most arcs of the construction lie well inside what the lines and
    // labels before them spread over: those add nothing.
    if (arcInside(cx, cy, r, t1, t2))
        return;
    auto add = [this](double x, double y) { addPoint(x, y); };
    constexpr double Turn = 2 * std::numbers::pi;
    const double from = std::min(t1, t2), to = std::max(t1, t2);
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || !(to - from <= 2 * Turn) ||
        std::abs(from) > 1e6 || std::abs(to) > 1e6) {
        TraceArc(cx, cy, r, r, t1, t2, CircleArcSegments, false, add, add);
        return;
    }
    const double step = FDiv(t2 - t1, static_cast<double>(CircleArcSegments));
    auto sample = [&](std::int64_t i) {
        if (i < 0 || i > CircleArcSegments)
            return;
        const double t = t1 + static_cast<double>(i) * step;
        addPoint(cx + r * std::cos(t), cy + r * std::sin(t));
    };
    sample(0);
    sample(CircleArcSegments);
    if (step == 0)
        return;
    const auto &m = m_mapping.Matrix;
    // Where the pixel column and the pixel row peak either way.
    const double columnPeak = std::atan2(m[1], m[0]), rowPeak = std::atan2(m[4], m[3]);
    for (const double peak : {columnPeak, columnPeak + Turn / 2, rowPeak, rowPeak + Turn / 2})
        for (double k = std::ceil((from - peak) / Turn - 0.01); peak + k * Turn <= to + 0.01 * Turn; ++k) {
            const double index = std::floor((peak + k * Turn - t1) / step);
            if (!(index >= -2 && index <= CircleArcSegments + 2))
                continue;
            const auto near = static_cast<std::int64_t>(index);
            for (std::int64_t i = near - 1; i <= near + 2; ++i)
                sample(i);
        }
}
