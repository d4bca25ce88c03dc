#include "Canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace {

using i128 = __int128;

// Floor and ceiling of n / d for d > 0.
i128 floorDiv(i128 n, i128 d)
{
    const i128 q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

i128 ceilDiv(i128 n, i128 d)
{
    const i128 q = n / d;
    return (n % d != 0 && n > 0) ? q + 1 : q;
}

QFont defaultCanvasFont()
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace

TCanvas::TCanvas(QSize size)
    : m_image(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32), m_font(defaultCanvasFont())
{
    m_image.fill(Qt::white);
}

TCanvas::~TCanvas() = default;

const QImage &TCanvas::Raster()
{
    Flush();
    return m_image;
}

void TCanvas::SetPenColor(const QColor &color)
{
    m_penColor = color;
    m_penRgb = color.rgb();
    m_painterPenValid = false;
}

void TCanvas::SetPenWidth(int width)
{
    m_penWidth = width;
    m_painterPenValid = false;
}

void TCanvas::SetFont(const QFont &font)
{
    m_font = font;
    if (m_painter)
        m_painter->setFont(m_font);
}

QPainter &TCanvas::painter()
{
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_image);
        m_painter->setFont(m_font);
        m_painterPenValid = false;
    }
    return *m_painter;
}

void TCanvas::Flush()
{
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
    m_notified = false;
}

void TCanvas::changed()
{
    if (!m_notified) {
        m_notified = true;
        if (m_onChange)
            m_onChange();
    }
}

void TCanvas::FillRect(const QRect &rect)
{
    if (m_brushStyle == BrushStyle::Clear)
        return;
    const QRect area = rect.intersected(m_image.rect());
    if (area.isEmpty())
        return;
    const QRgb rgb = m_brushColor.rgb();
    if (area == m_image.rect()) {
        m_image.fill(rgb);
    } else {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
            std::fill(line + area.left(), line + area.right() + 1, rgb);
        }
    }
    changed();
}

void TCanvas::SetPixel(int x, int y, const QColor &color)
{
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return;
    reinterpret_cast<QRgb *>(m_image.scanLine(y))[x] = color.rgb();
    changed();
}

QRgb TCanvas::Pixel(int x, int y)
{
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return 0;
    Flush();
    return reinterpret_cast<const QRgb *>(m_image.constScanLine(y))[x] & RGB_MASK;
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    if (m_penWidth <= 1)
        thinLine(m_penPos, to);
    else
        wideLine(m_penPos, to);
    m_penPos = to;
}

// A one-pixel line from `from` up to, but not including, `to`. Pixel i along
// the major axis sits at minor offset round(i * minor / major), halves up.
// Only the part inside the raster is walked, so far-away end points cost
// nothing.
void TCanvas::thinLine(QPoint from, QPoint to)
{
    const std::int64_t dx = std::int64_t(to.x()) - from.x();
    const std::int64_t dy = std::int64_t(to.y()) - from.y();
    if (dx == 0 && dy == 0)
        return;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t major = xMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t minor = xMajor ? std::abs(dy) : std::abs(dx);
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t major0 = xMajor ? from.x() : from.y();
    const std::int64_t minor0 = xMajor ? from.y() : from.x();
    const std::int64_t majorSize = xMajor ? m_image.width() : m_image.height();
    const std::int64_t minorSize = xMajor ? m_image.height() : m_image.width();
    if (majorSize <= 0 || minorSize <= 0)
        return;

    // Steps i in [first, last] keep the major coordinate inside the raster.
    i128 first = 0, last = major - 1;
    if (majorStep > 0) {
        first = std::max<i128>(first, -major0);
        last = std::min<i128>(last, majorSize - 1 - major0);
    } else {
        first = std::max<i128>(first, major0 - (majorSize - 1));
        last = std::min<i128>(last, major0);
    }
    // The minor offset t must keep the minor coordinate inside the raster.
    i128 tLow = minorStep > 0 ? -minor0 : minor0 - (minorSize - 1);
    i128 tHigh = minorStep > 0 ? minorSize - 1 - minor0 : minor0;
    tLow = std::max<i128>(tLow, 0);
    if (tLow > tHigh)
        return;
    const i128 twoMajor = i128(2) * major;
    const i128 twoMinor = i128(2) * minor;
    if (minor == 0) {
        if (tLow > 0)
            return;
    } else {
        // t_i = floor((2 i minor + major) / (2 major)), non-decreasing in i.
        first = std::max(first, ceilDiv(twoMajor * tLow - major, twoMinor));
        last = std::min(last, floorDiv(twoMajor * (tHigh + 1) - major - 1, twoMinor));
    }
    if (first > last)
        return;

    const i128 numerator = twoMinor * first + major;
    std::int64_t t = static_cast<std::int64_t>(numerator / twoMajor);
    std::int64_t remainder = static_cast<std::int64_t>(numerator % twoMajor);
    const std::int64_t twoMajor64 = static_cast<std::int64_t>(twoMajor);
    const std::int64_t twoMinor64 = static_cast<std::int64_t>(twoMinor);

    uchar *bits = m_image.bits();
    const qsizetype bytesPerLine = m_image.bytesPerLine();
    std::int64_t m = major0 + majorStep * static_cast<std::int64_t>(first);
    const std::int64_t count = static_cast<std::int64_t>(last - first) + 1;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t n = minor0 + minorStep * t;
        const std::int64_t px = xMajor ? m : n;
        const std::int64_t py = xMajor ? n : m;
        reinterpret_cast<QRgb *>(bits + py * bytesPerLine)[px] = m_penRgb;
        m += majorStep;
        remainder += twoMinor64;
        if (remainder >= twoMajor64) {
            remainder -= twoMajor64;
            ++t;
        }
    }
    changed();
}

void TCanvas::wideLine(QPoint from, QPoint to)
{
    QPainter &p = painter();
    if (!m_painterPenValid) {
        p.setPen(QPen(m_penColor, m_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painterPenValid = true;
    }
    p.drawLine(from, to);
    changed();
}

QSize TCanvas::TextExtent(const QString &text) const
{
    const QFontMetrics metrics(m_font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void TCanvas::TextOut(int x, int y, const QString &text)
{
    const QSize extent = TextExtent(text);
    if (m_brushStyle == BrushStyle::Solid)
        FillRect(QRect(QPoint(x, y), extent));
    QPainter &p = painter();
    p.setPen(m_fontColor);
    m_painterPenValid = false;
    p.drawText(x, y + QFontMetrics(m_font).ascent(), text);
    m_penPos = QPoint(x + extent.width(), y);
    changed();
}
