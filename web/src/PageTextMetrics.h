#pragma once

#include "plot/TextMetrics.h"

#include <string>
#include <unordered_map>

// Label cells measured by the page: the advance of the text in the label
// font at the label size in force as the canvas measures it, and the
// font's line height at that size. Each text is asked for once a size.
class TPageTextMetrics : public TTextMetrics {
public:
    TPixelSize TextExtent(const std::string &text) const override;

    // The label size (pixels) the page measures at; true when it changed.
    bool SetPixels(int pixels);
    int Pixels() const { return m_pixels; }

private:
    int m_pixels = 12;
    mutable std::unordered_map<std::string, TPixelSize> m_cache;
};
