#pragma once

#include "construction/Construction.h"
#include "base/Geometry.h"
#include "drawing/Palette.h"
#include "plot/WorldMapping.h"

#include <string>

class TPlotTarget;

// What is drawn beside the construction: the true cycloid it approximates,
// the circle rolling along y = -1 that traces it, and what なぜ？ names in
// the picture. World coordinates onto any plotting target, over whatever is
// drawn there.

// Colours of the companions as written (WrittenPalette): the true cycloid,
// and the rolling circle with the path its point has traced. Each drawing
// below takes its roles' cues from the palette it is given.
inline constexpr TColor TrueCycloidColor{80, 80, 80};
inline constexpr TColor RollingCircleColor{0, 128, 128};
inline constexpr TColor TracedPathColor{255, 128, 0};

// The true cycloid for 0 <= t <= 2 pi as a thin dark grey dashed curve, each
// Q[k] inside a dash, and in the top-left corner how far the red polyline
// strays from it, e.g. "最大のずれ 0.0123 a (n = 12)". Sets the pen to width 1.
void DrawTrueCycloid(TPlotTarget &target, const TConstruction &c, const TPalette &palette = WrittenPalette());
std::string DeviationCaption(const TConstruction &c);
// The largest deviation as the caption writes it: three significant digits,
// e.g. "0.00854".
std::string DeviationFigure(const TConstruction &c);

// What なぜ？ speaks of, named in the picture. The ground the circle rolls
// on, y = -1, as a light line across the construction (x = -pi - 1 ...
// pi + 1, the outer ends of the semicircles), pen width 1: drawn under
// steps 2 to 5, it leaves every mark of theirs on top.
inline constexpr TColor GroundColor{185, 185, 185};
void DrawGround(TPlotTarget &target, const TPalette &palette = WrittenPalette());
// The intersections of step 4 labelled Q0 ... Q2n in order, each on the
// side of its point where P[k] lies, clear of the horizontal line through
// it: above and to the left for k < n, above for k = n, above and to the
// right for k > n (3 pixels from the point).
void DrawIntersectionNames(TPlotTarget &target, const TConstruction &c);

// What the picture shows beside the construction's steps.
struct TPictureCompanions {
    bool TrueCycloid = false; // the true cycloid over the steps, with its caption
    bool Why = false;         // what なぜ？ names: the ground, Q0 ... Q2n
};
// The picture at `step` (1 ... 5) with its companions, in the order the
// screen draws them: step 1, the ground under the later steps, steps 2 ...
// step, the true cycloid, from step 4 on the intersections' names. Saved and
// printed pictures are drawn by this too, so they hold what the screen does.
void DrawShownPicture(TPlotTarget &target, const TConstruction &c, int step, TPictureCompanions companions,
                      const TPalette &palette = WrittenPalette());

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
void DrawRollingFrame(TPlotTarget &target, const TConstruction &c, double t, bool marks,
                      const TPalette &palette = WrittenPalette());

// The pixels through the mapping that the frame at angle `after` may paint
// otherwise than the frame at `before` (before <= after), whether or not
// either shows the marks: both circles with their radii, centres and
// points, the path traced between them, and the marks either may show, each
// with room for its pen and antialiasing (pens and dots `widthFactor` times
// as wide as written). Outside it the two frames are the same, so a face
// repaints only this. ERangeError as the mapping raises it.
TPixelRect RollingFrameChange(const TWorldMapping &mapping, const TConstruction &c, double before, double after,
                              int widthFactor = 1);
