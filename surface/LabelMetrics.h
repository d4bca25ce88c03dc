#pragma once

#include "plot/TextMetrics.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

#include <string>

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
    explicit TLabelMetrics(const QFont &font);

    QFontMetrics m_metrics;
    // Shared with the canvas's: fitting the picture measures every label at
    // each scale it tries, and every Start fits it again.
    QHash<QString, int> &m_advances;
};
