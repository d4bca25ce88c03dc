#pragma once

#include "construction/Construction.h"
#include "plot/WorldMapping.h"

#include "plot/TextMetrics.h"
#include "drawing/Palette.h"

class TPlotTarget;

// The five steps of the construction, each drawn onto any plotting target.
//
// The picture at step k is steps 1 ... k drawn in order on a cleared target:
// step 1 clears, and every later step draws over what the earlier ones left
// and relies on the pen width they set. Whatever redraws a picture (Next,
// a step back, an export) draws it that way.
//
// Each step draws its lines with its role's cue in the palette (the written
// colours, solid, unless told otherwise; see Palette.h).
//
// Each step checks its loop bounds and table indices as it goes (ERangeError);
// an error abandons the step where it stands, leaving what it drew.

// 1: the baseline from -pi to pi with a tick and a label x0 ... x2n at each
//    division point. Sets the palette's paper and clears the target first; black, pen width 1.
void DrawBaselineStep(TPlotTarget &target, const TConstruction &c, const TPalette &palette = WrittenPalette());
// 2: the semicircles around both ends, their radii to P[k] and labels P0 ... P2n. Lime.
void DrawSemicirclesStep(TPlotTarget &target, const TConstruction &c, const TPalette &palette = WrittenPalette());
// 3: the horizontal lines through P[k], from the left semicircle to the right. Fuchsia.
void DrawHorizontalsStep(TPlotTarget &target, const TConstruction &c, const TPalette &palette = WrittenPalette());
// 4: a short arc of the circle around x[k] where it meets the line through
//    P[k], and the radius to that intersection Q[k]. Blue.
void DrawIntersectionsStep(TPlotTarget &target, const TConstruction &c, const TPalette &palette = WrittenPalette());
// 5: the polyline Q[0] ... Q[2n], the finished curve. Red, pen width 2.
void DrawCurveStep(TPlotTarget &target, const TConstruction &c, const TPalette &palette = WrittenPalette());

// Step 1 to 5 by number; any other number draws nothing.
void DrawConstructionStep(TPlotTarget &target, const TConstruction &c, int step,
                          const TPalette &palette = WrittenPalette());
// The picture at lastStep: steps 1 ... lastStep in order.
void DrawConstructionUpTo(TPlotTarget &target, const TConstruction &c, int lastStep,
                          const TPalette &palette = WrittenPalette());

// The mapping at which the whole construction, all five steps with every
// label measured by the metrics, fits a surface of this size: origin at its centre, identity matrix,
// and the largest scale (at least 1) that keeps everything inside.
TWorldMapping WholeViewMapping(const TConstruction &c, TPixelSize surface, const TTextMetrics &metrics);
