#pragma once

#include "base/Geometry.h"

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

#include "plot/PlotGeometry.inl"
