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
    explicit TLabelMetrics(const QFont &font);

    using TKnown = std::unordered_map<std::string, TPixelSize>;
    // The cells measured so far in this font, kept for the program's life
    // and shared by every measure of the same font (the GUI thread's only):
    // fitting the picture measures every label at each scale it tries, and
    // every Start fits it again.
    static TKnown &knownIn(const QFont &font);

    QFontMetrics m_metrics;
    TKnown &m_known;
};
