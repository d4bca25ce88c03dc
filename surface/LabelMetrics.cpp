#include "LabelMetrics.h"

#include "Canvas.h"
#include "QtAdapters.h"

TLabelMetrics::TLabelMetrics() : m_metrics(TCanvas::DefaultFont()) {}

TLabelMetrics::TLabelMetrics(int pixelSize) : m_metrics(LabelFont(pixelSize)) {}

QFont LabelFont(int pixelSize)
{
    QFont font = TCanvas::DefaultFont();
    if (pixelSize > 0 && pixelSize != font.pixelSize())
        font.setPixelSize(pixelSize);
    return font;
}

TPixelSize TLabelMetrics::TextExtent(const std::string &text) const
{
    return {m_metrics.horizontalAdvance(ToQString(text)), m_metrics.height()};
}
