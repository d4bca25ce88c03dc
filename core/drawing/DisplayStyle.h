#pragma once

#include "plot/PlotTarget.h"

#include <cstdint>
#include <string>
#include <vector>

// How large the lesson is shown: as written, or for the back row of a room
// (発表用の表示), where a 1024 x 768 projector is read from 8 m. One value
// for every face and every target: the screen, saved and printed pictures.
struct TDisplayStyle {
    // Every pen width of the picture times this (the baseline's 1 px, the
    // red curve's 2 px), and the dots' blocks as wide.
    int LineWidthFactor = 1;
    // Labels and the caption at least this high in pixels; 0: the size
    // chosen, whatever it is.
    int LeastLabelPixels = 0;
    // Labels thinned out so that at least this many pixels lie between any
    // two kept ones, of any row (KeptLabels); 0: each row on its own, cells
    // only kept from overlapping.
    int LabelsApart = 0;
    // The procedure's and なぜ？'s text, and the plot's texts, in pixels; 0:
    // the face's own sizes.
    int TextPixels = 0;
    bool operator==(const TDisplayStyle &) const = default;
};

// The lesson as written.
inline constexpr TDisplayStyle WrittenDisplay{};
// 発表用の表示: lines three times as wide (3 px, the red curve 6 px), labels,
// caption, procedure, なぜ？ and the plot's texts at 24 px or more, labels
// thinned out 4 px apart.
inline constexpr int PresentationPixels = 24;
inline constexpr TDisplayStyle PresentationDisplay{3, PresentationPixels, 4, PresentationPixels};

// The label size in force for a chosen one under the style.
int DisplayedLabelSize(const TDisplayStyle &style, int chosen);
// A dot's half extent (PlotDot) widened as its lines are: a pixel more on
// each side for each pixel a line grows on it (a tick's 3 x 5 block is
// 7 x 9 at factor 3), centred as before.
std::uint8_t WidenedHalf(std::uint8_t half, int factor);

// Passes every call on to another target, its pen widths and dots widened
// by the style's factor.
class TWidenedTarget : public TPlotTarget {
public:
    TWidenedTarget(TPlotTarget &target, int factor) : m_target(target), m_factor(factor < 1 ? 1 : factor) {}

    void SetPenColor(TColor color) override { m_target.SetPenColor(color); }
    void SetPenWidth(int width) override { m_target.SetPenWidth(width * m_factor); }
    void Clear() override { m_target.Clear(); }
    void SetPaper(TColor paper, TColor ink) override { m_target.SetPaper(paper, ink); }
    void PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH) override
    {
        m_target.PlotDot(x, y, WidenedHalf(halfW, m_factor), WidenedHalf(halfH, m_factor));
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

private:
    TPlotTarget &m_target;
    int m_factor;
};
