#pragma once

#include "construction/Construction.h"
#include "base/Geometry.h"

// The curve the construction approximates: the cycloid traced by a point of
// the circle of radius 1 that rolls without slipping along y = -1, its centre
// running along y = 0 from x = -pi to x = pi. The circle of step 4 around
// x[k] is that circle at the moment its centre passes x[k], and Q[k] is the
// point of the cycloid there.

// The cycloid's point at parameter t (0 <= t <= 2 pi): (t - pi - sin t, -cos t).
TWorldPoint CycloidPoint(double t);

// The rolling circle's centre when it has rolled through angle t: (t - pi, 0).
TWorldPoint RollingCentre(double t);

// The largest distance from a point of the true cycloid to the polyline
// Q[0] ... Q[2n] of the construction, in units of the radius a.
double MaxDeviation(const TConstruction &c);
