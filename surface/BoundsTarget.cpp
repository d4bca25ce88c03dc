#include "BoundsTarget.h"

#include "Canvas.h"
#include "PlotGeometry.h"

TBoundsTarget::TBoundsTarget(const TWorldMapping &mapping) : m_mapping(mapping), m_metrics(TCanvas::DefaultFont()) {}

void TBoundsTarget::addPoint(double x, double y)
{
    const QPoint p = m_mapping.WorldToPixel(x, y);
    const int half = m_penWidth / 2;
    m_bounds |= QRect(p - QPoint(half, half), QSize(half * 2 + 1, half * 2 + 1));
}

void TBoundsTarget::PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH)
{
    const QPoint p = m_mapping.WorldToPixel(x, y);
    m_bounds |= QRect(p - QPoint(halfW, halfH), QSize(2 * halfW + 1, 2 * halfH + 1));
}

void TBoundsTarget::DrawSegment(double x1, double y1, double x2, double y2)
{
    addPoint(x1, y1);
    addPoint(x2, y2);
}

void TBoundsTarget::DrawLabel(double x, double y, const QString &text, std::int8_t dx, std::int8_t dy)
{
    const QSize extent(m_metrics.horizontalAdvance(text), m_metrics.height());
    m_bounds |= QRect(LabelTopLeft(m_mapping.WorldToPixel(x, y), extent, dx, dy), extent);
}

void TBoundsTarget::DrawCircleArc(double cx, double cy, double r, double t1, double t2)
{
    auto add = [this](double x, double y) { addPoint(x, y); };
    TraceArc(cx, cy, r, r, t1, t2, 360, false, add, add);
}
