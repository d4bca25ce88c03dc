#pragma once

#include "PlotTarget.h"
#include "WorldMapping.h"

#include <QFontMetrics>
#include <QRect>

// A plotting target that draws nothing: it measures the smallest pixel
// rectangle that holds everything drawn onto it through the mapping (line
// end points widened by the pen, dots, arc points and label cells in the
// surface's label font). Clear() forgets what was measured.
class TBoundsTarget : public TPlotTarget {
public:
    explicit TBoundsTarget(const TWorldMapping &mapping);

    QRect Bounds() const { return m_bounds; }

    void SetPenColor(const QColor &) override {}
    void SetPenWidth(int width) override { m_penWidth = width; }
    void Clear() override { m_bounds = QRect(); }
    void PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH) override;
    void DrawSegment(double x1, double y1, double x2, double y2) override;
    void DrawLabel(double x, double y, const QString &text, std::int8_t dx, std::int8_t dy) override;
    void DrawCircleArc(double cx, double cy, double r, double t1, double t2) override;
    // Captions sit in the corner whatever the mapping: not measured.
    void DrawCaption(const QString &) override {}

private:
    void addPoint(double x, double y);

    TWorldMapping m_mapping;
    QFontMetrics m_metrics;
    int m_penWidth = 1;
    QRect m_bounds;
};
