#pragma once

#include "base/Geometry.h"
#include "plot/TextMetrics.h"
#include "plot/WorldMapping.h"

#include <string>
#include <vector>

class TPlotTarget;

// How fast the red polyline comes close to the true cycloid as n grows:
// the largest deviation (MaxDeviation, the figure the true cycloid's
// caption writes) for n = 1 ... 50 on log-log axes, the straight line
// fitted to them by least squares where they follow 1/n², and its slope.

inline constexpr int ConvergenceLargestN = 50;
// The fit's first n. The largest deviation is the sag of the segments
// beside the top, about pi^2 a / (8 n^2): within 2 % of it from n = 6 on
// (n = 5: 2.05 % under it, n = 1: half of it), so the line is fitted to
// n = 6 ... 50 and its slope is the -2 a learner should take away (-2.00;
// fitted to n = 1 ... 50 the few small n would tilt it to -1.93).
inline constexpr int ConvergenceFitFromN = 6;

// The largest deviation for each n = 1 ... 50, in units of the radius a:
// element n - 1 for n. Worked out once.
const std::vector<double> &ConvergenceDeviations();

// The least-squares slope of ln d against ln n over the deviations given
// (element i for n = i + 1), from n = fromN on.
double LogLogSlope(const std::vector<double> &deviations, int fromN = 1);
// The slope the plot writes: ConvergenceDeviations fitted from
// ConvergenceFitFromN on.
double ConvergenceSlope();
// As the plot writes it: "傾き −2.00", two decimals, the minus sign U+2212.
std::string SlopeText(double slope);

// The plot's world: the axes' box is PlotWidth by PlotHeight units with its
// lower left corner at (0, 0); n = 1 ... 50 spans the width on a log scale,
// the deviation 10^LowestDecade ... 1 the height.
inline constexpr double ConvergencePlotWidth = 1.6;
inline constexpr double ConvergencePlotHeight = 1.2;
inline constexpr int ConvergenceLowestDecade = -4;
TWorldPoint ConvergencePoint(int n, double deviation);

inline constexpr TColor ConvergencePointColor{0, 0, 255};
inline constexpr TColor ConvergenceMarkColor{255, 0, 0};
inline constexpr TColor ConvergenceFitColor{128, 128, 128};
inline constexpr TColor ConvergenceGridColor{210, 210, 210};

// The plot on a cleared target: grid, axes with their ticks ("1" ... "50",
// "1" ... "0.0001") and captions ("ｎ", "最大のずれ（a を 1 として）"),
// the fitted line over the n it is fitted to, a dot for each n, the slope
// written ("傾き −2.00") and the current n (1 to 50; 0 for none) marked
// with its figure ("ｎ＝6：0.0338 a"): above and to the right of the mark,
// or where that would cover another text or point (the axis title, at
// n = 1), to the right of the mark, centred on it, or else to the right of
// the axes' box just below its top.
void DrawConvergencePlot(TPlotTarget &target, int currentN);

// The mapping that shows the whole plot, ticks and captions included, as
// large as it fits on a surface of this size, centred.
TWorldMapping ConvergenceMapping(TPixelSize surface, const TTextMetrics &metrics);

// Where the plot lies over the picture, in the drawing's pixels, frame
// included: at the top right, 8 pixels in from both edges, 46 % of the
// drawing's width (at most 560 pixels) by 62 % of its height (at most 400);
// on a drawing at most NarrowDrawingWidth pixels wide (a phone), across the
// top instead, 6 pixels in from the left, right and top edges, 48 % of the
// height (at most 320). Every front end places it so.
inline constexpr int NarrowDrawingWidth = 700;
TPixelRect ConvergencePlace(TPixelSize drawing);
