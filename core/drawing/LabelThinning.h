#pragma once

#include "construction/Construction.h"
#include "base/Geometry.h"
#include "plot/ForwardingTarget.h"
#include "plot/PlotTarget.h"
#include "plot/TextMetrics.h"
#include "plot/WorldMapping.h"

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

// Labels for a room: the sizes they can be shown at, and thinning them out
// where they crowd.

// Label heights in pixels a teacher can choose; 12 is the size as written.
inline constexpr std::array<int, 5> LabelSizes{12, 16, 20, 24, 32};
inline constexpr int WrittenLabelSize = 12;
// The next size up (direction > 0) or down (direction < 0) from `size`,
// staying at the largest or smallest; a size not offered goes to the
// written one.
int NextLabelSize(int size, int direction);

// Two text cells overlap when they share a pixel.
bool CellsOverlap(const TPixelRect &a, const TPixelRect &b);
// Two cells lie closer than `apart` pixels: fewer than that many pixels
// between them across or down (at 0, CellsOverlap; at 1, they overlap or
// touch).
bool CellsCloser(const TPixelRect &a, const TPixelRect &b, int apart);

// Which labels of one row are kept when labels are thinned out: those at
// every k-th place (index % k == 0) and those at the places `always`, k the
// least for which no two kept cells overlap. Where even the cells `always`
// overlap, only they are kept.
// With `apart` above 0, cells CellsCloser than that count as overlapping.
std::vector<bool> ThinnedRow(const std::vector<TPixelRect> &cells, const std::vector<std::size_t> &always,
                             int apart = 0);

// The labels (by their text) drawn when the construction's labels are
// thinned out at this mapping, each cell measured by the metrics. Each row
// is thinned on its own: x0 ... x2n along the baseline, P0 ... Pn around
// the left semicircle, P2n ... Pn around the right one, Q0 ... Q2n along
// the curve (DrawIntersectionNames, shown with なぜ？); x0, x[n], x[2n],
// P0, P[n], P[2n], Q0, Q[n] and Q[2n] are always kept.
//
// With `apart` above 0 (発表用の表示) each row keeps its labels at least
// that many pixels apart, and then the rows are taken together: a label
// closer than that to one of a row before it, or to one always kept, is
// left out too, those always kept first and the rows in order. No two
// labels drawn then lie closer than `apart`, whichever rows they are of.
std::set<std::string> KeptLabels(const TConstruction &c, const TWorldMapping &mapping, const TTextMetrics &metrics,
                                 int apart = 0);

// Passes every call on to another target, except labels not among those
// kept.
class TThinnedLabelsTarget : public TForwardingTarget {
public:
    TThinnedLabelsTarget(TPlotTarget &target, std::set<std::string> kept)
        : TForwardingTarget(target), m_kept(std::move(kept))
    {
    }

    void DrawLabel(double x, double y, const std::string &text, std::int8_t dx, std::int8_t dy) override
    {
        if (m_kept.count(text))
            m_target.DrawLabel(x, y, text, dx, dy);
    }
    bool DrawsLabel(const std::string &text) const override { return m_kept.count(text) && m_target.DrawsLabel(text); }

private:
    std::set<std::string> m_kept;
};
