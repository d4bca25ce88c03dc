#include "BoundsTarget.h"

#include "PlotGeometry.h"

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

void TBoundsTarget::DrawCircleArc(double cx, double cy, double r, double t1, double t2)
{
    auto add = [this](double x, double y) { addPoint(x, y); };
    TraceArc(cx, cy, r, r, t1, t2, CircleArcSegments, false, add, add);
}
