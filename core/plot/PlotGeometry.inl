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
        lineTo(cx + rx * std::cos(t), cy + ry * std::sin(t));
    }
    if (pie)
        lineTo(cx, cy);
}
