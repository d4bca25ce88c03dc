#pragma once

#include "plot/PlotTarget.h"
#include "plot/TextMetrics.h"
#include "plot/WorldMapping.h"

#include <cstdint>
#include <string>
#include <vector>

// One call made on a plotting target, kept as a value.
struct TPlotOp {
    enum TKind { PenColor, PenWidth, Clear, Dot, Segment, Label, Arc, Caption, Polyline };

    TKind Kind = Clear;
    TColor Color;              // PenColor
    int Width = 0;             // PenWidth
    double A = 0, B = 0;       // Dot, Label: the point; Segment: the start; Arc: the centre
    double C = 0, D = 0;       // Segment: the end; Arc: radius and first angle
    double E = 0;              // Arc: last angle
    std::uint8_t HalfW = 0, HalfH = 0; // Dot
    std::int8_t Dx = 0, Dy = 0;        // Label
    std::string Text;                  // Label, Caption
    std::vector<TWorldPoint> Points;   // Polyline
};

// A plotting target that keeps every call, in order, to be replayed onto
// another target later or elsewhere (a browser's canvas) and read by tests.
class TRecordingTarget : public TPlotTarget {
public:
    const std::vector<TPlotOp> &Ops() const { return m_ops; }
    void Forget() { m_ops.clear(); }
    // Makes the same calls on another target.
    void ReplayOnto(TPlotTarget &target) const;

    void SetPenColor(TColor color) override;
    void SetPenWidth(int width) override;
    void Clear() override;
    void PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH) override;
    void DrawSegment(double x1, double y1, double x2, double y2) override;
    void DrawLabel(double x, double y, const std::string &text, std::int8_t dx, std::int8_t dy) override;
    void DrawCircleArc(double cx, double cy, double r, double t1, double t2) override;
    void DrawCaption(const std::string &text) override;
    void DrawPolyline(const std::vector<TWorldPoint> &points) override;

private:
    TPlotOp &add(TPlotOp::TKind kind);

    std::vector<TPlotOp> m_ops;
};

// A recording of a drawing as a target at this mapping makes it: labels
// placed (pushed clear of their points) as such a target places them.
class TPlacedRecording : public TRecordingTarget {
public:
    TPlacedRecording(const TWorldMapping &mapping, const TTextMetrics &metrics) : m_mapping(mapping), m_metrics(metrics)
    {
    }
    bool PixelMapping(TWorldMapping &mapping) const override
    {
        mapping = m_mapping;
        return true;
    }
    TPixelSize LabelExtent(const std::string &text) const override { return m_metrics.TextExtent(text); }

private:
    TWorldMapping m_mapping;
    const TTextMetrics &m_metrics;
};
