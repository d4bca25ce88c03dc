#pragma once

#include "base/SysUtils.h"

#include <cmath>

template<typename MoveTo, typename LineTo>
void TraceArc(double cx, double cy, double rx, double ry, double t1, double t2, std::int32_t n, bool pie,
              MoveTo &&moveTo, LineTo &&lineTo)
{
    const double step = FDiv(t2 - t1, static_cast<double>(n));
    if (pie)
        moveTo(cx, cy);
    else
        moveTo(cx + rx * std::cos(t1), cy + ry * std::sin(t1));
    for (std::int64_t i = 0; i <= n; ++i) {
        const double t = t1 + static_cast<double>(i) * step;
        double s, c;
        SinCos(t, s, c);
        lineTo(cx + rx * c, cy + ry * s);
    }
    if (pie)
        lineTo(cx, cy);
}

template<typename Point>
void TraceArcPixels(const TWorldMapping &mapping, double cx, double cy, double r, double t1, double t2,
                    std::int32_t n, Point &&point)
{
    const double step = FDiv(t2 - t1, static_cast<double>(n));
    // The point as tracing computes it: the angle, its sine and cosine,
    // the world point, the pixel.
    auto traced = [&](std::int64_t i) {
        const double t = t1 + static_cast<double>(i) * step;
        double s, c;
        SinCos(t, s, c);
        return mapping.WorldToPixel(cx + r * c, cy + r * s);
    };
    // Far angles (their sum rounded coarsely), or anything not finite:
    // every point traced.
    const bool turnable = std::isfinite(cx) && std::isfinite(cy) && std::isfinite(r) && std::fabs(t1) <= 64 &&
                          std::fabs(t2) <= 64 && n >= 1;
    if (!turnable) {
        point(traced(0));
        for (std::int64_t i = 0; i <= n; ++i)
            point(traced(i));
        return;
    }
    // Each pixel coordinate is a + b cos t + q sin t.
    const auto &m = mapping.Matrix;
    const double scale = mapping.Scale;
    const double ax = mapping.Origin.X + scale * (m[0] * cx + m[1] * cy + m[2]);
    const double bx = scale * m[0] * r, qx = scale * m[1] * r;
    const double ay = mapping.Origin.Y - scale * (m[3] * cx + m[4] * cy + m[5]);
    const double by = -scale * m[3] * r, qy = -scale * m[4] * r;
    // How far a turned coordinate may lie from the traced one, against the
    // size of its terms: tracing rounds a few times, a few units in the
    // last place (2.2e-16) each, and its angle, a rounded sum, is off by up
    // to 3e-14 within 64; turning drifts by a few units in the last place
    // a segment. The slack allows ten times as much.
    auto size = [&](double origin, double toX, double toY, double shift) {
        return std::fabs(origin) + std::fabs(scale) * (std::fabs(toX) * (std::fabs(cx) + std::fabs(r)) +
                                                       std::fabs(toY) * (std::fabs(cy) + std::fabs(r)) + std::fabs(shift));
    };
    const double slack = 1e-14 * (static_cast<double>(n) + 1000);
    const double slackX = slack * size(mapping.Origin.X, m[0], m[1], m[2]);
    const double slackY = slack * size(mapping.Origin.Y, m[3], m[4], m[5]);
    // A turned coordinate rounds as the traced one where it lies further
    // than the slack from half a pixel, well inside the 32-bit range (every
    // point of the arc is, where its centre and reach are far inside it).
    const bool inRange = std::fabs(ax) + 2 * (std::fabs(bx) + std::fabs(qx)) < 1e9 &&
                         std::fabs(ay) + 2 * (std::fabs(by) + std::fabs(qy)) < 1e9;
    double c, s, turnC, turnS;
    SinCos(t1, s, c);
    SinCos(step, turnS, turnC);
    for (std::int64_t i = 0; i <= n; ++i) {
        const double x = ax + bx * c + qx * s;
        const double y = ay + by * c + qy * s;
        const double px = std::rint(x), py = std::rint(y);
        const bool sure = 0.5 - std::fabs(x - px) > slackX && 0.5 - std::fabs(y - py) > slackY &&
                          (inRange || (std::fabs(px) < 2e9 && std::fabs(py) < 2e9));
        const TPixelPoint p =
            sure ? TPixelPoint{static_cast<std::int32_t>(px), static_cast<std::int32_t>(py)} : traced(i);
        if (i == 0)
            point(p); // the start, twice, as tracing moves there first
        point(p);
        const double turnedC = c * turnC - s * turnS;
        s = s * turnC + c * turnS;
        c = turnedC;
    }
}
