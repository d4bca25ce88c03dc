#include "PageTextMetrics.h"

#include <emscripten.h>

// The page hands these to the module before it draws (Module.labelWidth and
// Module.labelHeight, each given the label size in pixels); under Node,
// where there is no canvas, a test may give its own.
EM_JS(int, page_label_width, (const char *text, int pixels),
      { return Module['labelWidth'](UTF8ToString(text), pixels) | 0; });
EM_JS(int, page_label_height, (int pixels), { return Module['labelHeight'](pixels) | 0; });

TPixelSize TPageTextMetrics::TextExtent(const std::string &text) const
{
    const auto found = m_cache.find(text);
    if (found != m_cache.end())
        return found->second;
    const TPixelSize extent{page_label_width(text.c_str(), m_pixels), page_label_height(m_pixels)};
    m_cache.emplace(text, extent);
    return extent;
}

bool TPageTextMetrics::SetPixels(int pixels)
{
    if (pixels == m_pixels)
        return false;
    m_pixels = pixels;
    m_cache.clear();
    return true;
}
