#include "PageTextMetrics.h"

#include <emscripten.h>

// The page hands these to the module before it draws (Module.labelWidth and
// Module.labelHeight); under Node, where there is no canvas, a test may give
// its own.
EM_JS(int, page_label_width, (const char *text), { return Module['labelWidth'](UTF8ToString(text)) | 0; });
EM_JS(int, page_label_height, (), { return Module['labelHeight']() | 0; });

TPixelSize TPageTextMetrics::TextExtent(const std::string &text) const
{
    const auto found = m_cache.find(text);
    if (found != m_cache.end())
        return found->second;
    const TPixelSize extent{page_label_width(text.c_str()), page_label_height()};
    m_cache.emplace(text, extent);
    return extent;
}
