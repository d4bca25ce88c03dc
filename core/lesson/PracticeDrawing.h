#pragma once

#include "base/Geometry.h"
#include "construction/Construction.h"
#include "lesson/Practice.h"

class TPlotTarget;

// 練習's picture, drawn by the core onto any plotting target. Each step
// waits for the learner before it is drawn: at step s the steps before it
// are drawn whole, step s only as far as it is given.
// - step 1: the baseline from x[0] to x[2n], only its ends marked;
// - step 2: step 1 whole, the two semicircles without their points;
// - step 3: steps 1 and 2 whole, the horizontals through the learner's P[k];
// - step 4: the same, for the intersections to be placed on;
// - step 5: the polyline from Q[0] through the learner's Q[k] to Q[2n]
//   (red, pen width 2) over the true one (thin, grey), and the true
//   Q[0] ... Q[2n] as dots.
// Over that the learner's points of the steps up to s: a green square on
// each one placed right, a blue one where 答えを見る placed it, a red
// cross on the last placement that was not right; and, while a point is
// asked, the keyboard's cross-hair with a ring of the tolerance's radius.
inline constexpr TColor PracticeRightColor{0, 150, 0};
inline constexpr TColor PracticeShownColor{0, 90, 210};
inline constexpr TColor PracticeMissColor{220, 0, 0};
inline constexpr TColor PracticeCrossHairColor{40, 40, 40};
inline constexpr TColor PracticeTruePointColor{90, 90, 90};

void DrawPracticePicture(TPlotTarget &target, const TConstruction &c, int step, const TPractice &practice,
                         bool crossHair);
