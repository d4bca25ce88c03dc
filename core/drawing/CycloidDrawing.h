#pragma once

#include "construction/Construction.h"
#include "base/Geometry.h"

#include <string>

class TPlotTarget;

// What is drawn beside the construction: the true cycloid it approximates,
// and the circle rolling along y = -1 that traces it. World coordinates onto
// any plotting target, over whatever is drawn there.

// Colours of the companions: the true cycloid, and the rolling circle with
// the path its point has traced.
inline constexpr TColor TrueCycloidColor{80, 80, 80};
inline constexpr TColor RollingCircleColor{0, 128, 128};
inline constexpr TColor TracedPathColor{255, 128, 0};

// The true cycloid for 0 <= t <= 2 pi as a thin dark grey dashed curve, each
// Q[k] inside a dash, and in the top-left corner how far the red polyline
// strays from it, e.g. "最大のずれ 0.0123 a (n = 12)". Sets the pen to width 1.
void DrawTrueCycloid(TPlotTarget &target, const TConstruction &c);
std::string DeviationCaption(const TConstruction &c);
// The largest deviation as the caption writes it: three significant digits,
// e.g. "0.00854".
std::string DeviationFigure(const TConstruction &c);

// How long the circle takes to roll from x = -pi to x = pi, and for how
// long after the point has passed Q[k] it stays marked.
constexpr double RollingSeconds = 6.0;
constexpr double MarkSeconds = 0.4;

// The rolled angle after `seconds` of rolling: 0 at the start, 2 pi at the end.
double RolledAngle(double seconds);

// One frame of the rolling circle after it has rolled through angle t: the
// circle of radius 1 around (t - pi, 0) with its radius to the point, the path
// the point has traced from t = 0, the point itself as a dot, and a mark on
// each Q[k] the point has passed within the last MarkSeconds. The marks are
// left out while `marks` is false: Q[k] are constructed only from step 4 on.
// A lesson's frame is drawn by TLesson::DrawRollingFrame, which says which.
void DrawRollingFrame(TPlotTarget &target, const TConstruction &c, double t, bool marks);
