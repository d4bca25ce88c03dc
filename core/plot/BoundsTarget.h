#pragma once

#include "plot/PlotTarget.h"
#include "plot/TextMetrics.h"
#include "plot/WorldMapping.h"

// A plotting target that draws nothing: it measures the smallest pixel
// rectangle that holds everything drawn onto it through the mapping (line
// end points widened by the pen, dots, arc points and label cells as the
// metrics measure them). Clear() forgets what was measured.
class TBoundsTarget : public TPlotTarget {
public:
    TBoundsTarget(const TWorldMapping &mapping, const TTextMetrics &metrics);

    TPixelRect Bounds() const { return m_bounds; }

    void SetPenColor(TColor) override {}
    void SetPenWidth(int width) override { m_penWidth = width; }
    void Clear() override { m_bounds = {}; }
    void PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH) override;
    void DrawSegment(double x1, double y1, double x2, double y2) override;
    void DrawLabel(double x, double y, const std::string &text, std::int8_t dx, std::int8_t dy) override;
    void DrawCircleArc(double cx, double cy, double r, double t1, double t2) override;
    // Captions sit in the corner whatever the mapping: not measured.
    void DrawCaption(const std::string &) override {}
    bool PixelMapping(TWorldMapping &mapping) const override
    {
        mapping = m_mapping;
        return true;
    }
    TPixelSize LabelExtent(const std::string &text) const override { return m_metrics.TextExtent(text); }

private:
    void addPoint(double x, double y);
    bool arcInside(double cx, double cy, double r, double t1, double t2) const;

    TWorldMapping m_mapping;
    const TTextMetrics &m_metrics;
    int m_penWidth = 1;
    TPixelRect m_bounds;
};
