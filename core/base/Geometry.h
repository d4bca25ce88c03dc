#pragma once

#include <algorithm>
#include <cstdint>

// The plain values every layer speaks: points of the world, pixels of a
// raster, and colours. No toolkit types here, so that any front end can
// draw the lesson.

// A point in world coordinates: x to the right, y upward, one unit the
// radius a of the rolling circle.
struct TWorldPoint {
    double X = 0;
    double Y = 0;

    bool operator==(const TWorldPoint &) const = default;
};

// A pixel of a raster: x to the right, y downward, (0, 0) at the top-left.
struct TPixelPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    bool operator==(const TPixelPoint &) const = default;
};

struct TPixelSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    bool operator==(const TPixelSize &) const = default;
};

// A rectangle of whole pixels; empty when either side is not positive.
struct TPixelRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    std::int32_t Right() const { return Left + Width - 1; }
    std::int32_t Bottom() const { return Top + Height - 1; }

    // True when every pixel of `inner` lies in this rectangle; an empty
    // rectangle holds nothing and is held by nothing.
    bool Contains(const TPixelRect &inner) const
    {
        if (IsEmpty() || inner.IsEmpty())
            return false;
        return inner.Left >= Left && inner.Top >= Top && inner.Right() <= Right() && inner.Bottom() <= Bottom();
    }

    // The smallest rectangle holding both; an empty one adds nothing.
    TPixelRect United(const TPixelRect &other) const
    {
        if (other.IsEmpty())
            return *this;
        if (IsEmpty())
            return other;
        const std::int32_t left = std::min(Left, other.Left);
        const std::int32_t top = std::min(Top, other.Top);
        const std::int32_t right = std::max(Right(), other.Right());
        const std::int32_t bottom = std::max(Bottom(), other.Bottom());
        return {left, top, right - left + 1, bottom - top + 1};
    }

    bool operator==(const TPixelRect &) const = default;
};

// A 24-bit RGB colour.
struct TColor {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;

    bool operator==(const TColor &) const = default;
};

namespace Colors {
inline constexpr TColor Black{0, 0, 0};
inline constexpr TColor White{255, 255, 255};
inline constexpr TColor Lime{0, 255, 0};
inline constexpr TColor Fuchsia{255, 0, 255};
inline constexpr TColor Blue{0, 0, 255};
inline constexpr TColor Red{255, 0, 0};
} // namespace Colors
