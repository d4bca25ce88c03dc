#include "construction/TrueCycloid.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

double distanceToSegment(TWorldPoint p, TWorldPoint a, TWorldPoint b)
{
    const double abx = b.X - a.X, aby = b.Y - a.Y;
    const double length2 = abx * abx + aby * aby;
    double u = length2 > 0 ? ((p.X - a.X) * abx + (p.Y - a.Y) * aby) / length2 : 0;
    u = std::clamp(u, 0.0, 1.0);
    return std::hypot(p.X - (a.X + u * abx), p.Y - (a.Y + u * aby));
}

TWorldPoint intersection(const TConstruction &c, int k)
{
    return {c.X[k] + c.CosTheta[k], c.SinTheta[k]};
}

// Distance from the cycloid's point at t to the polyline; the nearest
// segment is the one over t's interval or a neighbour.
double distanceAt(const TConstruction &c, double t, int interval)
{
    const TWorldPoint p = CycloidPoint(t);
    double best = std::numeric_limits<double>::infinity();
    for (int k = std::max(0, interval - 1); k <= std::min(int(c.N2) - 1, interval + 1); ++k)
        best = std::min(best, distanceToSegment(p, intersection(c, k), intersection(c, k + 1)));
    return best;
}

} // namespace

TWorldPoint CycloidPoint(double t)
{
    return {t - Pi - std::sin(t), -std::cos(t)};
}

TWorldPoint RollingCentre(double t)
{
    return {t - Pi, 0};
}

namespace {

// Over each interval [k pi/n, (k+1) pi/n] the distance rises from 0 at Q[k]
// to one bulge and falls to 0 at Q[k+1]: sampled, then refined around the
// largest sample by golden-section search.
double measuredMaxDeviation(const TConstruction &c)
{
    if (c.N == 0 || c.N2 == 0)
        return 0;
    const double step = Pi / c.N;
    constexpr int Samples = 64;
    double largest = 0;
    for (int k = 0; k < c.N2; ++k) {
        const double t0 = k * step;
        int bestSample = 0;
        double bestValue = -1;
        for (int i = 0; i <= Samples; ++i) {
            const double value = distanceAt(c, t0 + step * i / Samples, k);
            if (value > bestValue) {
                bestValue = value;
                bestSample = i;
            }
        }
        double low = t0 + step * std::max(0, bestSample - 1) / Samples;
        double high = t0 + step * std::min(Samples, bestSample + 1) / Samples;
        const double ratio = (std::sqrt(5.0) - 1) / 2;
        for (int i = 0; i < 60; ++i) {
            const double a = high - ratio * (high - low);
            const double b = low + ratio * (high - low);
            if (distanceAt(c, a, k) < distanceAt(c, b, k))
                low = a;
            else
                high = b;
        }
        largest = std::max({largest, bestValue, distanceAt(c, (low + high) / 2, k)});
    }
    return largest;
}

} // namespace

// The picture's caption, the description and the state ask for the same
// construction's deviation at every redraw: the last few measured are kept.
double MaxDeviation(const TConstruction &c)
{
    struct TKnown {
        TConstruction Construction;
        double Deviation = 0;
    };
    constexpr std::size_t Kept = 4;
    thread_local std::array<TKnown, Kept> known;
    thread_local std::size_t count = 0, next = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (known[i].Construction == c)
            return known[i].Deviation;
    const double deviation = measuredMaxDeviation(c);
    known[next] = {c, deviation};
    next = (next + 1) % Kept;
    count = std::min(count + 1, Kept);
    return deviation;
}
