#pragma once

#include "base/Geometry.h"
#include "plot/WorldMapping.h"

#include <cstdint>

// Arithmetic that every plotting target shares, so that all of them put a
// label or an arc in the same place. No drawing here.

// The top-left corner of a text cell of the given extent beside pixel p:
// dx = 0 centres it across p, dx > 0 starts it dx pixels right of p, dx < 0
// ends it |dx| pixels left of p; dy = 0 centres it on p, dy > 0 ends it dy
// pixels above p, dy < 0 starts it |dy| pixels below p. Halves round toward
// zero; EIntOverflow when a sum leaves the 32-bit range.
TPixelPoint LabelTopLeft(TPixelPoint p, TPixelSize extent, std::int8_t dx, std::int8_t dy);

// The number of segments every circle arc is drawn with.
constexpr std::int32_t CircleArcSegments = 360;

// The points of an arc of an axis-aligned ellipse as a polyline of n segments:
// moveTo(start), then n + 1 calls of lineTo, the first to the start itself;
// with pie, moveTo(centre) first and a last lineTo(centre). EZeroDivide for
// n = 0 (EInvalidOp when t1 = t2 too).
template<typename MoveTo, typename LineTo>
void TraceArc(double cx, double cy, double rx, double ry, double t1, double t2, std::int32_t n, bool pie,
              MoveTo &&moveTo, LineTo &&lineTo);

// The pixels of a circle arc's points, traced as TraceArc traces them (n
// segments, not a pie) and each mapped by mapping.WorldToPixel: point(p)
// for each of the n + 2 points, to the same pixel and with the same errors
// as mapping and tracing point by point. Cheaper: each point is turned
// from the one before instead of taking a sine and a cosine anew, and
// only a point whose coordinate lies too near half a pixel to be sure of
// its rounding is computed as tracing computes it.
template<typename Point>
void TraceArcPixels(const TWorldMapping &mapping, double cx, double cy, double r, double t1, double t2,
                    std::int32_t n, Point &&point);

#include "plot/PlotGeometry.inl"
