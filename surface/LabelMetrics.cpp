#include "surface/LabelMetrics.h"

#include "platform/Canvas.h"
#include "platform/QtAdapters.h"

#include <map>

TLabelMetrics::TLabelMetrics() : TLabelMetrics(TCanvas::DefaultFont()) {}

TLabelMetrics::TLabelMetrics(int pixelSize) : TLabelMetrics(LabelFont(pixelSize)) {}

TLabelMetrics::TLabelMetrics(const QFont &font) : m_metrics(font), m_known(knownIn(font)) {}

TLabelMetrics::TKnown &TLabelMetrics::knownIn(const QFont &font)
{
    static std::map<QString, TKnown> fonts;
    // The key leaves out hinting, which moves advances.
    return fonts[font.key() + u'/' + QString::number(font.hintingPreference())];
}

QFont LabelFont(int pixelSize)
{
    QFont font = TCanvas::DefaultFont();
    if (pixelSize > 0 && pixelSize != font.pixelSize())
        font.setPixelSize(pixelSize);
    return font;
}

TPixelSize TLabelMetrics::TextExtent(const std::string &text) const
{
    const auto known = m_known.find(text);
    if (known != m_known.end())
        return known->second;
    const TPixelSize extent{m_metrics.horizontalAdvance(ToQString(text)), m_metrics.height()};
    m_known.emplace(text, extent);
    return extent;
}
