#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

// What the construction draws with, in world coordinates (x to the right,
// y upward, one unit the circle radius). The surface on screen is one such
// target; a painter on any paint device is another. Each call draws at once
// over what is already there; only Clear() wipes.
class TPlotTarget {
public:
    virtual ~TPlotTarget() = default;

    virtual void SetPenColor(const QColor &color) = 0;
    virtual void SetPenWidth(int width) = 0;
    // Fills the whole target white.
    virtual void Clear() = 0;
    // A (2 halfW + 1) x (2 halfH + 1) pixel block in the pen colour, centred
    // on the point.
    virtual void PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH) = 0;
    virtual void DrawSegment(double x1, double y1, double x2, double y2) = 0;
    // Text in a white cell beside the point: dx, dy in pixels as LabelTopLeft()
    // places it.
    virtual void DrawLabel(double x, double y, const QString &text, std::int8_t dx, std::int8_t dy) = 0;
    // The arc of radius r around (cx, cy) from angle t1 to t2, counter-clockwise
    // for t2 > t1, as a polyline of 360 segments.
    virtual void DrawCircleArc(double cx, double cy, double r, double t1, double t2) = 0;
    // Text in a white cell at the target's top-left corner, CaptionInset
    // pixels in from both edges; placed in pixels, not in the world.
    virtual void DrawCaption(const QString &text) = 0;

    static constexpr int CaptionInset = 6;
};
