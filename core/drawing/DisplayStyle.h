#pragma once

#include "plot/ForwardingTarget.h"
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
class TWidenedTarget : public TForwardingTarget {
public:
    TWidenedTarget(TPlotTarget &target, int factor) : TForwardingTarget(target), m_factor(factor < 1 ? 1 : factor) {}

    void SetPenWidth(int width) override { m_target.SetPenWidth(width * m_factor); }
    void PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH) override
    {
        m_target.PlotDot(x, y, WidenedHalf(halfW, m_factor), WidenedHalf(halfH, m_factor));
    }

private:
    int m_factor;
};
