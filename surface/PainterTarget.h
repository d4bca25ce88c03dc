#pragma once

#include "plot/PlotTarget.h"
#include "platform/QtAdapters.h"
#include "plot/WorldMapping.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QTransform>

class QPainter;

// How a painter target draws arcs and smooth curves: on the pixels the
// surface uses (the screen), or smooth in the painter's own coordinates, for
// a vector file or a printer whose resolution is finer than the surface's.
enum class TCurveMode { Pixels, Smooth };

// A plotting target that draws with a QPainter on any paint device (an
// image, an SVG generator, a printer), through a world-to-pixel mapping
// given as a value. It places everything on the pixels the surface would
// use: one-pixel lines through the centres of the pixels the surface maps
// to, wider lines, dots, label cells and text exactly where the surface
// puts them. It sets the painter's font once, to the label font. The
// picture covers `area` in the painter's coordinates, which Clear() fills;
// the painter's own transform scales it (printing).
//
// With smooth curves, arcs are true circular arcs and polylines join their
// points unrounded, both through the mapping without rounding to pixels and
// offset as the surface's lines are; straight segments, dots and labels stay
// on the surface's pixels.
class TPainterTarget : public TPlotTarget {
public:
    TPainterTarget(QPainter &painter, const TWorldMapping &mapping, QSize area,
                   TCurveMode curves = TCurveMode::Pixels);

    void SetPenColor(TColor color) override { m_penColor = ToQColor(color); }
    void SetPenWidth(int width) override { m_penWidth = width; }
    void Clear() override;
    void PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH) override;
    void DrawSegment(double x1, double y1, double x2, double y2) override;
    void DrawLabel(double x, double y, const std::string &text, std::int8_t dx, std::int8_t dy) override;
    void DrawCircleArc(double cx, double cy, double r, double t1, double t2) override;
    void DrawCaption(const std::string &text) override;
    void DrawPolyline(const std::vector<TWorldPoint> &points) override;

    bool PixelMapping(TWorldMapping &mapping) const override
    {
        mapping = m_mapping;
        return true;
    }
    TPixelSize LabelExtent(const std::string &text) const override;

    const TWorldMapping &Mapping() const { return m_mapping; }
    // Labels and captions at this height in pixels from now on (12 as the
    // surface writes them).
    void SetLabelSize(int pixels);
    // With pixel curves, whether a polyline is stroked as one line through
    // its pixels and an arc without the points that repeat the one before
    // (joined, as an antialiased frame wants them: no doubly blended joins,
    // a quarter of the points), or each piece on its own as the surface
    // draws it (the default: the same pixels as the surface's).
    void SetJoinedCurves(bool joined) { m_joined = joined; }

private:
    // Where a line through the mapped pixel runs: its centre for a one-pixel
    // pen, its corner for wider pens, as the surface's canvas draws them.
    QPointF lineVertex(double x, double y) const;
    void applyPen();
    void drawTextCell(QPoint topLeft, const QString &text);
    // World to the painter's coordinates without rounding, for smooth curves.
    QTransform smoothTransform() const;

    QPainter &m_painter;
    TWorldMapping m_mapping;
    QRect m_area;
    QColor m_penColor = Qt::black;
    int m_penWidth = 1;
    TCurveMode m_curves;
    bool m_joined = false;
    QFont m_font;
    QFontMetrics m_metrics;
};
