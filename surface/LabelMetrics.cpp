/*
 * Measures label text without drawing it: the constructors settle on one font, whose metrics give
 * the height and whose shared advance table serves the widths.
 */
#include "surface/LabelMetrics.h"

#include "platform/Canvas.h"
#include "platform/QtAdapters.h"

TLabelMetrics::TLabelMetrics() : TLabelMetrics(TCanvas::DefaultFont()) {}

TLabelMetrics::TLabelMetrics(int pixelSize) : TLabelMetrics(LabelFont(pixelSize)) {}

TLabelMetrics::TLabelMetrics(const QFont &font) : m_metrics(font), m_advances(TextAdvancesIn(font)) {}

QFont LabelFont(int pixelSize)
{
    QFont font = TCanvas::DefaultFont();
    // Zero, a negative size or the default's own size leaves the font as it is.
    if (pixelSize > 0 && pixelSize != font.pixelSize())
        font.setPixelSize(pixelSize);
    return font;
}

TPixelSize TLabelMetrics::TextExtent(const std::string &text) const
{
    return {TextAdvance(m_advances, m_metrics, ToQString(text)), m_metrics.height()};
}
