#pragma once

#include "base/Geometry.h"

#include <string>

// How large a label's text cell is in the label font, in pixels: the
// advance of the text (UTF-8) and the font's line height. Each front end
// measures with its own fonts (Qt's font metrics on the desktop, the
// canvas's text measuring in a browser).
class TTextMetrics {
public:
    virtual ~TTextMetrics() = default;
    virtual TPixelSize TextExtent(const std::string &text) const = 0;
};
