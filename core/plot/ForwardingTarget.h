#pragma once

#include "plot/PlotTarget.h"

// Passes every call on to another target. A target that changes a few of
// the calls on their way (widening the pens, leaving labels out) derives
// from it and overrides only those.
class TForwardingTarget : public TPlotTarget {
public:
    explicit TForwardingTarget(TPlotTarget &target) : m_target(target) {}

    void SetPenColor(TColor color) override { m_target.SetPenColor(color); }
    void SetPenWidth(int width) override { m_target.SetPenWidth(width); }
    void Clear() override { m_target.Clear(); }
    void SetPaper(TColor paper, TColor ink) override { m_target.SetPaper(paper, ink); }
    void PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH) override
    {
        m_target.PlotDot(x, y, halfW, halfH);
    }
    void DrawSegment(double x1, double y1, double x2, double y2) override { m_target.DrawSegment(x1, y1, x2, y2); }
    void DrawLabel(double x, double y, const std::string &text, std::int8_t dx, std::int8_t dy) override
    {
        m_target.DrawLabel(x, y, text, dx, dy);
    }
    void DrawCircleArc(double cx, double cy, double r, double t1, double t2) override
    {
        m_target.DrawCircleArc(cx, cy, r, t1, t2);
    }
    void DrawCaption(const std::string &text) override { m_target.DrawCaption(text); }
    void DrawPolyline(const std::vector<TWorldPoint> &points) override { m_target.DrawPolyline(points); }
    bool PixelMapping(TWorldMapping &mapping) const override { return m_target.PixelMapping(mapping); }
    TPixelSize LabelExtent(const std::string &text) const override { return m_target.LabelExtent(text); }
    bool DrawsLabel(const std::string &text) const override { return m_target.DrawsLabel(text); }

protected:
    TPlotTarget &m_target;
};
