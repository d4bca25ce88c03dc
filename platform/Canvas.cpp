#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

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

// The raster behind a logical size: every device pixel that a logical pixel
// touches.
QSize deviceSizeOf(QSize size, qreal ratio)
{
    if (ratio == 1.0)
        return size;
    return QSize(int(std::ceil(size.width() * ratio - 1e-9)), int(std::ceil(size.height() * ratio - 1e-9)));
}

qreal validRatio(qreal ratio)
{
    return ratio > 0 ? ratio : 1.0;
}

// A line's steps through the raster, one pixel along the major axis each.
struct Steps {
    std::int64_t count;          // steps, the major length
    std::int64_t twoMinor;       // twice the minor length
    std::ptrdiff_t majorStride;  // pixels from one step to the next
    std::ptrdiff_t minorStride;  // pixels more when the minor offset grows
    std::ptrdiff_t runStride;    // pixels from one pixel of a run to the next
};

// Paints `steps.count` runs of `run` pixels from `pixel` on; step i sits at
// minor offset round(i * minor / major), halves up. FixedRun is the run when
// known here, 0 when not.
template <int FixedRun>
void plotSteps(QRgb *pixel, const Steps &steps, int run, QRgb rgb)
{
    const int width = FixedRun ? FixedRun : run;
    const std::int64_t twoMajor = 2 * steps.count;
    // The minor offset is floor((2 i minor + major) / (2 major)); this is
    // the numerator's remainder.
    std::int64_t remainder = steps.count;
    for (std::int64_t i = 0; i < steps.count; ++i) {
        for (int k = 0; k < width; ++k)
            pixel[k * steps.runStride] = rgb;
        pixel += steps.majorStride;
        remainder += steps.twoMinor;
        if (remainder >= twoMajor) {
            remainder -= twoMajor;
            pixel += steps.minorStride;
        }
    }
}

} // namespace

QFont TCanvas::DefaultFont()
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QHash<QString, int> &TextAdvancesIn(const QFont &font)
{
    static std::map<QString, QHash<QString, int>> fonts;
    // The key leaves out hinting, which moves advances.
    return fonts[font.key() + u'/' + QString::number(font.hintingPreference())];
}

int TextAdvance(QHash<QString, int> &advances, const QFontMetrics &metrics, const QString &text)
{
    auto known = advances.constFind(text);
    if (known == advances.constEnd()) {
        // Texts other than labels (any text a caller draws) must not grow
        // it without end.
        if (advances.size() >= 4096)
            advances.clear();
        known = advances.insert(text, metrics.horizontalAdvance(text));
    }
    return *known;
}

TCanvas::TCanvas(QSize size, qreal devicePixelRatio)
    : m_font(DefaultFont()), m_metrics(m_font), m_advances(&TextAdvancesIn(m_font))
{
    setGeometry(size, devicePixelRatio);
}

// Takes the logical size and the ratio, and what follows from them.
void TCanvas::setGeometry(QSize size, qreal devicePixelRatio)
{
    m_size = size.expandedTo(QSize(0, 0));
    m_dpr = validRatio(devicePixelRatio);
    m_deviceSize = deviceSizeOf(m_size, m_dpr);
    m_thinRun = deviceWidth(1);
    // For a whole ratio k the run of a one-pixel pen is k wide and starts at
    // exactly p * k.
    m_wholeRatio = (m_dpr == std::floor(m_dpr) && m_dpr <= MaxWholeRatio) ? int(m_dpr) : 0;
}

QImage &TCanvas::image()
{
    if (m_image.isNull() && !m_deviceSize.isEmpty()) {
        m_image = QImage(m_deviceSize, QImage::Format_RGB32);
        m_image.fill(m_uniform);
        m_image.setDevicePixelRatio(m_dpr);
    }
    return m_image;
}

bool TCanvas::Reshape(QSize size, qreal devicePixelRatio)
{
    if (!m_blank)
        return false;
    Flush();
    setGeometry(size, devicePixelRatio);
    m_image = QImage();
    return true;
}

void TCanvas::Renew(QSize size, qreal devicePixelRatio, QColor colour)
{
    Flush();
    setGeometry(size, devicePixelRatio);
    m_image = QImage();
    m_uniform = colour.rgb();
    m_blank = true;
}

void TCanvas::PaintOn(QPainter &painter, const QRect &exposed)
{
    Flush();
    const QRect area = exposed.intersected(ClipRect());
    if (m_image.isNull()) {
        painter.fillRect(area, QColor::fromRgb(m_uniform));
    } else if (m_dpr == 1.0) {
        painter.drawImage(area.topLeft(), m_image, area);
    } else {
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
        painter.drawImage(QPointF(0, 0), m_image);
        painter.restore();
    }
}

// Where the run of `run` device pixels for logical pixel p starts.
std::int64_t TCanvas::anchor(std::int64_t p, int run) const
{
    return std::int64_t(std::floor((double(p) + 0.5) * m_dpr - run / 2.0 + 0.5));
}

// Where the run of a one-pixel pen starts for logical pixel p.
inline std::int64_t TCanvas::thinAnchor(std::int64_t p) const
{
    return m_wholeRatio ? p * m_wholeRatio : anchor(p, m_thinRun);
}

// The device position of the logical edge x.
std::int64_t TCanvas::edge(std::int64_t x) const
{
    return std::int64_t(std::floor(double(x) * m_dpr + 0.5));
}

// The device width of a pen of `width` logical pixels.
int TCanvas::deviceWidth(int width) const
{
    return std::max(1, int(std::lround(width * m_dpr)));
}

TCanvas::~TCanvas() = default;

const QImage &TCanvas::Raster()
{
    Flush();
    return image();
}

void TCanvas::SetPenColor(const QColor &color)
{
    drawPendingLines();
    m_penColor = color;
    m_penRgb = color.rgb();
    m_painterPenValid = false;
}

void TCanvas::SetPenWidth(int width)
{
    drawPendingLines();
    m_penWidth = width;
    m_painterPenValid = false;
}

void TCanvas::SetFont(const QFont &font)
{
    m_font = font;
    m_metrics = QFontMetrics(m_font);
    m_advances = &TextAdvancesIn(m_font);
    if (m_painter)
        m_painter->setFont(m_font);
}

QPainter &TCanvas::painter()
{
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&image());
        m_painter->setFont(m_font);
        m_painterPenValid = false;
    }
    return *m_painter;
}

void TCanvas::Flush()
{
    drawPendingLines();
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
    const QRect area = rect.intersected(ClipRect());
    if (area.isEmpty())
        return;
    drawPendingLines();
    const QRgb rgb = m_brushColor.rgb();
    if (m_observer)
        m_observer->Filled(area, rgb);
    fillArea(area, rgb);
    changed();
}

// Fills an area inside the raster; a fill of the whole raster keeps a raster
// that has not been made yet unmade.
void TCanvas::fillArea(const QRect &area, QRgb rgb)
{
    if (area == ClipRect()) {
        m_uniform = rgb;
        if (!m_image.isNull())
            m_image.fill(rgb);
        return;
    }
    m_blank = false;
    if (m_dpr != 1.0) {
        fillDevice(edge(area.left()), edge(area.top()), edge(std::int64_t(area.right()) + 1),
                   edge(std::int64_t(area.bottom()) + 1), rgb);
        return;
    }
    QImage &raster = image();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(raster.scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, rgb);
    }
}

// Fills device pixels [left, right) x [top, bottom), clipped to the raster.
void TCanvas::fillDevice(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QRgb rgb)
{
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, m_deviceSize.width());
    bottom = std::min<std::int64_t>(bottom, m_deviceSize.height());
    if (left >= right || top >= bottom)
        return;
    QImage &raster = image();
    for (std::int64_t y = top; y < bottom; ++y) {
        auto *line = reinterpret_cast<QRgb *>(raster.scanLine(int(y)));
        std::fill(line + left, line + right, rgb);
    }
}

void TCanvas::SetPixel(int x, int y, const QColor &color)
{
    m_blank = false;
    if (x < 0 || y < 0 || x >= m_size.width() || y >= m_size.height())
        return;
    drawPendingLines();
    if (m_observer)
        m_observer->PixelSet(QPoint(x, y), color.rgb());
    if (m_dpr == 1.0) {
        reinterpret_cast<QRgb *>(image().scanLine(y))[x] = color.rgb();
    } else {
        const std::int64_t left = thinAnchor(x), top = thinAnchor(y);
        fillDevice(left, top, left + m_thinRun, top + m_thinRun, color.rgb());
    }
    changed();
}

QRgb TCanvas::Pixel(int x, int y)
{
    if (x < 0 || y < 0 || x >= m_size.width() || y >= m_size.height())
        return 0;
    if (m_dpr != 1.0) {
        x = std::min(int(std::floor((x + 0.5) * m_dpr)), m_deviceSize.width() - 1);
        y = std::min(int(std::floor((y + 0.5) * m_dpr)), m_deviceSize.height() - 1);
    }
    return reinterpret_cast<const QRgb *>(Raster().constScanLine(y))[x] & RGB_MASK;
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    m_blank = false;
    if (m_observer)
        m_observer->Line(m_penPos, to, m_penRgb, m_penWidth);
    if (m_penWidth <= 1) {
        if (!m_pendingLines.empty())
            drawPendingLines();
        // A line of no length has no pixel (many of an arc's pieces are such).
        if (to != m_penPos && m_dpr == 1.0) {
            walkLine(m_penPos.x(), m_penPos.y(), x, y, m_size, 1);
        } else if (to != m_penPos) {
            walkLine(thinAnchor(m_penPos.x()), thinAnchor(m_penPos.y()), thinAnchor(x), thinAnchor(y),
                     m_deviceSize, m_thinRun);
        }
    } else {
        m_pendingLines.emplace_back(m_penPos, to);
        changed();
    }
    m_penPos = to;
}

// A line from `from` up to, but not including, `to`, in the pixels of a
// raster of size `bounds`. Pixel i along the major axis sits at minor offset
// round(i * minor / major), halves up, and is the first of `run` pixels
// that go on in the positive minor direction (one for a one-pixel line).
// Only the part inside the raster is walked, so far-away end points cost
// nothing.
void TCanvas::walkLine(std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY, QSize bounds,
                       int run)
{
    const std::int64_t dx = toX - fromX;
    const std::int64_t dy = toY - fromY;
    if (dx == 0 && dy == 0)
        return;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // Slanted and inside: no clipping (straight lines are filled span by span below).
    if (dx != 0 && dy != 0 && runsInside(fromX, fromY, toX, toY, bounds, xMajor ? 1 : run, xMajor ? run : 1)) {
        walkInside(fromX, fromY, dx, dy, run);
        changed();
        return;
    }
    const std::int64_t major = xMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t minor = xMajor ? std::abs(dy) : std::abs(dx);
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t major0 = xMajor ? fromX : fromY;
    const std::int64_t minor0 = xMajor ? fromY : fromX;
    const std::int64_t majorSize = xMajor ? bounds.width() : bounds.height();
    const std::int64_t minorSize = xMajor ? bounds.height() : bounds.width();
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
    // The minor offset t must keep some of the run, which starts at minor
    // coordinate n, inside the raster: n in [lowest, highest].
    const std::int64_t lowest = 1 - run, highest = minorSize - 1;
    i128 tLow = minorStep > 0 ? lowest - minor0 : minor0 - highest;
    i128 tHigh = minorStep > 0 ? highest - minor0 : minor0 - lowest;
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

    QImage &raster = image();
    uchar *bits = raster.bits();
    const qsizetype bytesPerLine = raster.bytesPerLine();
    if (minor == 0) {
        // Horizontal or vertical: a rectangle, filled span by span.
        const std::int64_t a = major0 + majorStep * static_cast<std::int64_t>(first);
        const std::int64_t b = major0 + majorStep * static_cast<std::int64_t>(last);
        const std::int64_t majorLow = std::min(a, b), majorHigh = std::max(a, b);
        const std::int64_t minorLow = std::max<std::int64_t>(minor0, 0);
        const std::int64_t minorHigh = std::min<std::int64_t>(minor0 + run, minorSize) - 1;
        const std::int64_t x0 = xMajor ? majorLow : minorLow, x1 = xMajor ? majorHigh : minorHigh;
        const std::int64_t y0 = xMajor ? minorLow : majorLow, y1 = xMajor ? minorHigh : majorHigh;
        for (std::int64_t y = y0; y <= y1; ++y) {
            auto *line = reinterpret_cast<QRgb *>(bits + y * bytesPerLine);
            std::fill(line + x0, line + x1 + 1, m_penRgb);
        }
        changed();
        return;
    }

    const i128 numerator = twoMinor * first + major;
    std::int64_t t = static_cast<std::int64_t>(numerator / twoMajor);
    std::int64_t remainder = static_cast<std::int64_t>(numerator % twoMajor);
    const std::int64_t twoMajor64 = static_cast<std::int64_t>(twoMajor);
    const std::int64_t twoMinor64 = static_cast<std::int64_t>(twoMinor);

    auto put = [&](std::int64_t m, std::int64_t n) {
        const std::int64_t px = xMajor ? m : n;
        const std::int64_t py = xMajor ? n : m;
        reinterpret_cast<QRgb *>(bits + py * bytesPerLine)[px] = m_penRgb;
    };
    std::int64_t m = major0 + majorStep * static_cast<std::int64_t>(first);
    const std::int64_t count = static_cast<std::int64_t>(last - first) + 1;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t n = minor0 + minorStep * t;
        if (run == 1) {
            put(m, n);
        } else {
            const std::int64_t end = std::min(n + run, minorSize);
            for (std::int64_t k = std::max<std::int64_t>(n, 0); k < end; ++k)
                put(m, k);
        }
        m += majorStep;
        remainder += twoMinor64;
        if (remainder >= twoMajor64) {
            remainder -= twoMajor64;
            ++t;
        }
    }
    changed();
}

// True when the box from `from` to `to`, widened by `runX` - 1 pixels to the
// right and `runY` - 1 down, lies inside a raster of size `bounds`: then so
// does every pixel of the line between them.
bool TCanvas::runsInside(std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY, QSize bounds,
                         int runX, int runY)
{
    return std::min(fromX, toX) >= 0 && std::min(fromY, toY) >= 0 && std::max(fromX, toX) + runX <= bounds.width()
        && std::max(fromY, toY) + runY <= bounds.height();
}

// walkLine() for a line whose pixels, runs included, all lie inside the
// raster: no clipping, one pointer stepped through the raster.
void TCanvas::walkInside(std::int64_t fromX, std::int64_t fromY, std::int64_t dx, std::int64_t dy, int run)
{
    QImage &raster = image();
    const std::ptrdiff_t stride = raster.bytesPerLine() / std::ptrdiff_t(sizeof(QRgb));
    QRgb *pixel = reinterpret_cast<QRgb *>(raster.bits()) + fromY * stride + fromX;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::ptrdiff_t stepX = dx < 0 ? -1 : 1, stepY = dy < 0 ? -stride : stride;
    Steps steps;
    steps.count = xMajor ? std::abs(dx) : std::abs(dy);
    steps.twoMinor = 2 * (xMajor ? std::abs(dy) : std::abs(dx));
    steps.majorStride = xMajor ? stepX : stepY;
    steps.minorStride = xMajor ? stepY : stepX;
    steps.runStride = xMajor ? stride : 1;
    switch (run) {
    case 1:
        plotSteps<1>(pixel, steps, run, m_penRgb);
        break;
    case 2:
        plotSteps<2>(pixel, steps, run, m_penRgb);
        break;
    default:
        plotSteps<0>(pixel, steps, run, m_penRgb);
        break;
    }
}

void TCanvas::drawPendingLines()
{
    if (m_pendingLines.empty())
        return;
    QPainter &p = painter();
    if (!m_painterPenValid) {
        // The painter scales by the ratio: a whole number of device pixels.
        const qreal width = m_dpr == 1.0 ? qreal(m_penWidth) : deviceWidth(m_penWidth) / m_dpr;
        p.setPen(QPen(m_penColor, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painterPenValid = true;
    }
    p.drawLines(m_pendingLines.data(), int(m_pendingLines.size()));
    m_pendingLines.clear();
}

QSize TCanvas::TextExtent(const QString &text) const
{
    return QSize(TextAdvance(*m_advances, m_metrics, text), m_metrics.height());
}

// The text cell in 64-bit arithmetic: a cell near the ends of the 32-bit
// range would overflow a QRect.
TCanvas::TextCell TCanvas::textCell(int x, int y, const QString &text) const
{
    const QSize extent = TextExtent(text);
    return {x, y, std::int64_t(x) + extent.width(), std::int64_t(y) + extent.height()};
}

// The part of the cell inside the raster; empty when it lies wholly outside.
QRect TCanvas::visiblePart(const TextCell &cell) const
{
    const std::int64_t left = std::max<std::int64_t>(cell.left, 0);
    const std::int64_t top = std::max<std::int64_t>(cell.top, 0);
    const std::int64_t right = std::min<std::int64_t>(cell.right, m_size.width());
    const std::int64_t bottom = std::min<std::int64_t>(cell.bottom, m_size.height());
    if (left >= right || top >= bottom)
        return {};
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

void TCanvas::TextOut(int x, int y, const QString &text)
{
    m_blank = false;
    drawPendingLines();
    if (m_observer)
        m_observer->Text(QPoint(x, y), text, m_brushStyle == BrushStyle::Solid);
    const TextCell cell = textCell(x, y, text);
    m_penPos = QPoint(int(std::clamp<std::int64_t>(cell.right, INT32_MIN, INT32_MAX)), y);
    const QRect visible = visiblePart(cell);
    if (visible.isEmpty())
        return; // nothing of it lands on the raster
    if (m_brushStyle == BrushStyle::Solid)
        fillArea(visible, m_brushColor.rgb());
    QPainter &p = painter();
    p.setPen(m_fontColor);
    m_painterPenValid = false;
    // The cell reaches into the raster, so x and the baseline are near it.
    p.drawText(x, y + m_metrics.ascent(), text);
    changed();
}
