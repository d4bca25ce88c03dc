#pragma once

#include "base/Geometry.h"
#include "plot/WorldMapping.h"

#include <cstdint>
#include <string>
#include <vector>

// What the construction draws with, in world coordinates (x to the right,
// y upward, one unit the circle radius). The surface on screen is one such
// target; a painter on any paint device, a canvas in a web page and a
// bounds measurer are others. Each call draws at once over what is already
// there; only Clear() wipes. Texts are UTF-8.
class TPlotTarget {
public:
    virtual ~TPlotTarget() = default;

    virtual void SetPenColor(TColor color) = 0;
    virtual void SetPenWidth(int width) = 0;
    // Fills the whole target with the paper's colour: white, unless
    // SetPaper said otherwise.
    virtual void Clear() = 0;
    // The background Clear() fills and label cells take, and the colour of
    // the labels' text, from now on (white and black until told). A target
    // that draws no pixels passes it by.
    virtual void SetPaper(TColor /*paper*/, TColor /*ink*/) {}
    // A (2 halfW + 1) x (2 halfH + 1) pixel block in the pen colour, centred
    // on the point.
    virtual void PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH) = 0;
    virtual void DrawSegment(double x1, double y1, double x2, double y2) = 0;
    // Text in a cell of the paper's colour beside the point: dx, dy in pixels as LabelTopLeft()
    // places it.
    virtual void DrawLabel(double x, double y, const std::string &text, std::int8_t dx, std::int8_t dy) = 0;
    // The arc of radius r around (cx, cy) from angle t1 to t2, counter-clockwise
    // for t2 > t1, as a polyline of 360 segments.
    virtual void DrawCircleArc(double cx, double cy, double r, double t1, double t2) = 0;
    // Text in a cell of the paper's colour at the target's top-left corner, CaptionInset
    // pixels in from both edges; placed in pixels, not in the world.
    virtual void DrawCaption(const std::string &text) = 0;
    // A smooth curve given by its points, as one segment from each point to
    // the next. A target that can draw curves finer than its pixels (a
    // printer, a vector file) may join the points without rounding them, or
    // by a smooth curve through them.
    virtual void DrawPolyline(const std::vector<TWorldPoint> &points)
    {
        for (std::size_t i = 1; i < points.size(); ++i)
            DrawSegment(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y);
    }

    // Where the target draws in pixels, for a drawing that keeps a label
    // clear of the point it names: the mapping it draws through, and the
    // extent of a label's cell as DrawLabel measures it. A target that
    // draws no pixels of its own (a recording in world coordinates) answers
    // false and labels stay where the drawing puts them first.
    virtual bool PixelMapping(TWorldMapping &) const { return false; }
    virtual TPixelSize LabelExtent(const std::string &) const { return {}; }
    // Whether DrawLabel draws this text at all: a drawing need not work out
    // where a label goes that is not drawn.
    virtual bool DrawsLabel(const std::string &) const { return true; }

    static constexpr int CaptionInset = 6;
};
