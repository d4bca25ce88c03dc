#pragma once

#include "plot/TextMetrics.h"

#include <QFont>
#include <QFontMetrics>

#include <string>
#include <unordered_map>

// The surface's label font at a height in pixels; at 12, its own font.
QFont LabelFont(int pixelSize);

// Label cells as the surface measures them: the advance of the text in the
// surface's label font, and the font's height.
class TLabelMetrics : public TTextMetrics {
public:
    TLabelMetrics();
    // Cells in the label font at this height (12 is the surface's own).
    explicit TLabelMetrics(int pixelSize);
    TPixelSize TextExtent(const std::string &text) const override;

private:
    QFontMetrics m_metrics;
    // Each text measured once: fitting the picture measures every label
    // at each scale it tries.
    mutable std::unordered_map<std::string, TPixelSize> m_known;
};
