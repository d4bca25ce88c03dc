#pragma once

#include "TextMetrics.h"

#include <QFontMetrics>

// Label cells as the surface measures them: the advance of the text in the
// surface's label font, and the font's height.
class TLabelMetrics : public TTextMetrics {
public:
    TLabelMetrics();
    TPixelSize TextExtent(const std::string &text) const override;

private:
    QFontMetrics m_metrics;
};
