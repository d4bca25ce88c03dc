#include "LabelMetrics.h"

#include "Canvas.h"
#include "QtAdapters.h"

TLabelMetrics::TLabelMetrics() : m_metrics(TCanvas::DefaultFont()) {}

TPixelSize TLabelMetrics::TextExtent(const std::string &text) const
{
    return {m_metrics.horizontalAdvance(ToQString(text)), m_metrics.height()};
}
