#pragma once

#include "plot/PlotTarget.h"
#include "plot/WorldMapping.h"
#include "plot/TextMetrics.h"

#include <cstdint>
#include <string>
#include <vector>

// A plotting target that keeps what is drawn onto it as a list of pixel
// operations for a page to replay onto its canvas: world coordinates are
// mapped and rounded here exactly as the desktop surface maps them, label cells are placed with the shared label arithmetic over
// the page's own text metrics, and every arc is the same polyline.
//
// Operations, as 32-bit integers one after the other (pixel coordinates are
// logical pixels of the drawing):
//   Clear
//   PenColor   r g b
//   PenWidth   w
//   Dot        left top right bottom      (inclusive)
//   Polyline   count x0 y0 x1 y1 ...      (count points, at least 2; none the same as
//                                          the one before, but for a polyline on one pixel)
//   Text       left top width height index (a cell of the paper's colour with texts[index])
//   Paper      r g b r g b                (the paper's colour, then the ink's: Clear
//                                          and label cells from then on; white and
//                                          black until given, and only given
//                                          when the palette has others)
class TCanvasRecorder : public TPlotTarget {
public:
    enum TOp : std::int32_t { OpClear = 0, OpPenColor, OpPenWidth, OpDot, OpPolyline, OpText, OpPaper };

    TCanvasRecorder(const TWorldMapping &mapping, const TTextMetrics &metrics);

    const std::vector<std::int32_t> &Ops() const { return m_ops; }
    const std::vector<std::string> &Texts() const { return m_texts; }
    // Forgets what was recorded (the mapping stays).
    void Reset();
    void SetMapping(const TWorldMapping &mapping) { m_mapping = mapping; }
    const TWorldMapping &Mapping() const { return m_mapping; }

    void SetPenColor(TColor color) override;
    void SetPenWidth(int width) override;
    void Clear() override;
    void SetPaper(TColor paper, TColor ink) override;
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
    TPixelSize LabelExtent(const std::string &text) const override { return m_metrics.TextExtent(text); }

private:
    void text(TPixelPoint topLeft, const std::string &text);

    TWorldMapping m_mapping;
    const TTextMetrics &m_metrics;
    std::vector<std::int32_t> m_ops;
    std::vector<std::string> m_texts;
};
