#include "surface/PainterTarget.h"

#include "platform/Canvas.h"
#include "surface/LabelMetrics.h"
#include "plot/PlotGeometry.h"
#include "base/SysUtils.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

#include <algorithm>
#include <cmath>

TPainterTarget::TPainterTarget(QPainter &painter, const TWorldMapping &mapping, QSize area, TCurveMode curves)
    : m_painter(painter), m_mapping(mapping), m_area(QPoint(0, 0), area), m_curves(curves),
      m_font(TCanvas::DefaultFont()), m_metrics(m_font)
{
    // Every text goes out in the surface's label font.
    m_painter.setFont(m_font);
}

void TPainterTarget::SetLabelSize(int pixels)
{
    m_font = LabelFont(pixels);
    m_metrics = QFontMetrics(m_font);
    m_painter.setFont(m_font);
}

void TPainterTarget::Clear()
{
    m_painter.fillRect(m_area, Qt::white);
}

void TPainterTarget::PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH)
{
    const QPoint p = ToQPoint(m_mapping.WorldToPixel(x, y));
    const QPoint topLeft(SubInt32(p.x(), halfW), SubInt32(p.y(), halfH));
    const QPoint bottomRight(AddInt32(p.x(), halfW), AddInt32(p.y(), halfH));
    m_painter.fillRect(QRect(topLeft, bottomRight), m_penColor);
}

QPointF TPainterTarget::lineVertex(double x, double y) const
{
    const QPoint p = ToQPoint(m_mapping.WorldToPixel(x, y));
    const double offset = m_penWidth <= 1 ? 0.5 : 0.0;
    return QPointF(p.x() + offset, p.y() + offset);
}

void TPainterTarget::applyPen()
{
    const qreal width = m_penWidth <= 1 ? 1.0 : m_penWidth;
    m_painter.setPen(QPen(m_penColor, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.setBrush(Qt::NoBrush);
}

void TPainterTarget::DrawSegment(double x1, double y1, double x2, double y2)
{
    const QPointF from = lineVertex(x1, y1);
    const QPointF to = lineVertex(x2, y2);
    applyPen();
    m_painter.drawLine(from, to);
}

void TPainterTarget::DrawCaption(const std::string &caption)
{
    drawTextCell(QPoint(CaptionInset, CaptionInset), ToQString(caption));
}

TPixelSize TPainterTarget::LabelExtent(const std::string &label) const
{
    return {m_metrics.horizontalAdvance(ToQString(label)), m_metrics.height()};
}

void TPainterTarget::DrawLabel(double x, double y, const std::string &label, std::int8_t dx, std::int8_t dy)
{
    const QString text = ToQString(label);
    const QSize extent(m_metrics.horizontalAdvance(text), m_metrics.height());
    const QPoint topLeft = ToQPoint(LabelTopLeft(m_mapping.WorldToPixel(x, y), ToPixelSize(extent), dx, dy));
    // Worked out in 64 bits: a cell near the 32-bit limits would overflow a
    // QRect. A cell wholly outside the picture is not drawn.
    const std::int64_t right = std::int64_t(topLeft.x()) + extent.width();
    const std::int64_t bottom = std::int64_t(topLeft.y()) + extent.height();
    if (right <= m_area.left() || topLeft.x() > m_area.right() || bottom <= m_area.top() || topLeft.y() > m_area.bottom())
        return;
    drawTextCell(topLeft, text);
}

// Black text in a white cell, as the surface's canvas writes it.
void TPainterTarget::drawTextCell(QPoint topLeft, const QString &text)
{
    m_painter.fillRect(QRect(topLeft, QSize(m_metrics.horizontalAdvance(text), m_metrics.height())), Qt::white);
    m_painter.setPen(Qt::black);
    m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + m_metrics.ascent()), text);
}

QTransform TPainterTarget::smoothTransform() const
{
    // x' = Ox + S (m11 x + m12 y + m13), y' = Oy - S (m21 x + m22 y + m23), as
    // WorldToPixel before rounding, then through the same point of the pixel
    // as lineVertex().
    const auto &m = m_mapping.Matrix;
    const double s = m_mapping.Scale;
    const double offset = m_penWidth <= 1 ? 0.5 : 0.0;
    return QTransform(s * m[0], -s * m[3], s * m[1], -s * m[4], m_mapping.Origin.X + s * m[2] + offset,
                      m_mapping.Origin.Y - s * m[5] + offset);
}

void TPainterTarget::DrawPolyline(const std::vector<TWorldPoint> &points)
{
    if (m_curves == TCurveMode::Pixels && m_joined) {
        QPolygonF polyline;
        polyline.reserve(qsizetype(points.size()));
        for (const TWorldPoint &p : points) {
            const QPointF vertex = lineVertex(p.X, p.Y);
            if (polyline.isEmpty() || polyline.constLast() != vertex)
                polyline.append(vertex);
        }
        if (points.size() < 2)
            return;
        if (polyline.size() == 1)
            polyline.append(polyline.constFirst()); // a piece of no length, as drawn alone
        applyPen();
        m_painter.drawPolyline(polyline);
        return;
    }
    if (m_curves == TCurveMode::Pixels) {
        TPlotTarget::DrawPolyline(points);
        return;
    }
    if (points.size() < 2)
        return;
    const QTransform toDevice = smoothTransform();
    QPolygonF polyline;
    polyline.reserve(qsizetype(points.size()));
    for (const TWorldPoint &p : points)
        polyline.append(toDevice.map(QPointF(p.X, p.Y)));
    applyPen();
    m_painter.drawPolyline(polyline);
}

void TPainterTarget::DrawCircleArc(double cx, double cy, double r, double t1, double t2)
{
    if (m_curves == TCurveMode::Smooth) {
        // In the world, y upward: the point at angle t is (cx + r cos t,
        // cy + r sin t), which is Qt's angle -t in its y-downward sense. Cut
        // into pieces of at most 45 degrees, the Bezier curves Qt makes of
        // them stay within a few millionths of the radius of the circle.
        constexpr double MaxPiece = 45;
        const double start = -qRadiansToDegrees(t1);
        const double sweep = -qRadiansToDegrees(t2 - t1);
        const int pieces = std::max(1, int(std::ceil(std::abs(sweep) / MaxPiece)));
        const QRectF square(cx - r, cy - r, 2 * r, 2 * r);
        QPainterPath arc;
        arc.arcMoveTo(square, start);
        for (int i = 0; i < pieces; ++i)
            arc.arcTo(square, start + sweep * i / pieces, sweep / pieces);
        applyPen();
        m_painter.drawPath(smoothTransform().map(arc));
        return;
    }
    // The traced points' pixels, each turned from the one before.
    QPolygonF polyline;
    polyline.reserve(CircleArcSegments + 2);
    const double offset = m_penWidth <= 1 ? 0.5 : 0.0;
    TraceArcPixels(m_mapping, cx, cy, r, t1, t2, CircleArcSegments, [&](TPixelPoint p) {
        const QPointF vertex(p.X + offset, p.Y + offset);
        if (!m_joined || polyline.isEmpty() || polyline.constLast() != vertex)
            polyline.append(vertex);
    });
    if (polyline.size() == 1)
        polyline.append(polyline.constFirst());
    applyPen();
    m_painter.drawPolyline(polyline);
}
