#pragma once

#include "PlotTarget.h"
#include "QtAdapters.h"
#include "WorldMapping.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>

class QPainter;

// A plotting target that draws with a QPainter on any paint device (an
// image, an SVG generator, a printer), through a world-to-pixel mapping
// given as a value. It places everything on the pixels the surface would
// use: one-pixel lines through the centres of the pixels the surface maps
// to, wider lines, dots, label cells and text exactly where the surface
// puts them. It sets the painter's font once, to the label font. The
// picture covers `area` in the painter's coordinates, which Clear() fills;
// the painter's own transform scales it (printing).
class TPainterTarget : public TPlotTarget {
public:
    TPainterTarget(QPainter &painter, const TWorldMapping &mapping, QSize area);

    void SetPenColor(TColor color) override { m_penColor = ToQColor(color); }
    void SetPenWidth(int width) override { m_penWidth = width; }
    void Clear() override;
    void PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH) override;
    void DrawSegment(double x1, double y1, double x2, double y2) override;
    void DrawLabel(double x, double y, const std::string &text, std::int8_t dx, std::int8_t dy) override;
    void DrawCircleArc(double cx, double cy, double r, double t1, double t2) override;
    void DrawCaption(const std::string &text) override;

    const TWorldMapping &Mapping() const { return m_mapping; }

private:
    // Where a line through the mapped pixel runs: its centre for a one-pixel
    // pen, its corner for wider pens, as the surface's canvas draws them.
    QPointF lineVertex(double x, double y) const;
    void applyPen();
    void drawTextCell(QPoint topLeft, const QString &text);

    QPainter &m_painter;
    TWorldMapping m_mapping;
    QRect m_area;
    QColor m_penColor = Qt::black;
    int m_penWidth = 1;
    QFont m_font;
    QFontMetrics m_metrics;
};
