#pragma once

#include "TextMetrics.h"

#include <string>
#include <unordered_map>

// Label cells measured by the page: the advance of the text in the label
// font as the canvas measures it, and the font's line height. Each text is
// asked for once; the page's label font does not change.
class TPageTextMetrics : public TTextMetrics {
public:
    TPixelSize TextExtent(const std::string &text) const override;

private:
    mutable std::unordered_map<std::string, TPixelSize> m_cache;
};
