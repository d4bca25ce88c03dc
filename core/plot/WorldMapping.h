#pragma once

#include "base/Geometry.h"
#include "base/SysUtils.h"

#include <array>
#include <cstdint>

// The world-to-pixel mapping as a plain value: world (0, 0) lands on Origin
// while Matrix is the identity, one world unit spans Scale pixels, world y
// grows upward and pixel y downward. Whatever draws in world coordinates,
// on screen or elsewhere, maps through one of these.
struct TWorldMapping {
    // Rows of the matrix: m11 m12 m13 / m21 m22 m23.
    using TMatrix = std::array<double, 6>;
    static constexpr TMatrix Identity{1, 0, 0, 0, 1, 0};

    TPixelPoint Origin;
    std::int32_t Scale = 0;
    TMatrix Matrix = Identity;

    // Rounded to the nearest pixel, ties to even; ERangeError outside the
    // 32-bit range.
    TPixelPoint WorldToPixel(double x, double y) const
    {
        const double a = Matrix[0] * x + Matrix[1] * y + Matrix[2];
        const double b = Matrix[3] * x + Matrix[4] * y + Matrix[5];
        const double scale = Scale;
        return {RoundInt32(Origin.X + scale * a), RoundInt32(Origin.Y - scale * b)};
    }

    bool operator==(const TWorldMapping &) const = default;
};
