#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

// The advances of the texts measured in a font so far, kept for the
// program's life and shared by all who measure that font (the GUI thread's
// only), and a text's advance through them, measured on first use.
QHash<QString, int> &TextAdvancesIn(const QFont &font);
int TextAdvance(QHash<QString, int> &advances, const QFontMetrics &metrics, const QString &text);

// Watches what a canvas draws, primitive by primitive (benchmarks replay it
// through a bare QPainter).
class TCanvasObserver {
public:
    virtual ~TCanvasObserver() = default;
    virtual void Filled(const QRect &rect, QRgb colour) = 0;
    virtual void PixelSet(QPoint at, QRgb colour) = 0;
    virtual void Line(QPoint from, QPoint to, QRgb colour, int width) = 0;
    virtual void Text(QPoint topLeft, const QString &text, bool cellFilled) = 0;
};

// A raster with the drawing state of the platform's canvas: pen, brush,
// font and pen position. One-pixel lines follow the platform's rule (the end
// pixel is left out, whatever the direction) and are drawn straight into the
// raster; wider lines and text go through a QPainter that stays open until
// Flush(), so a run of primitives costs one painter set-up, and a run of wide
// lines in one pen is handed to it in one call. A raster that is all one
// colour takes no memory until something else is drawn on it.
//
// Coordinates, sizes and the clip rectangle are logical pixels. At a device
// pixel ratio other than 1 the raster has the device size and draws on
// device pixels: logical pixel p is the run of w device pixels starting at
// round((p + 1/2) * ratio - w/2), where w = max(1, round(ratio)) for dots and
// one-pixel lines; a wider pen is max(1, round(width * ratio)) device pixels
// wide; areas cover [round(left * ratio), round(right * ratio)); text is
// drawn at device resolution. At ratio 1 all of this is the logical raster.
class TCanvas {
public:
    enum class BrushStyle { Solid, Clear };

    explicit TCanvas(QSize size, qreal devicePixelRatio = 1.0);
    ~TCanvas();

    // The font a new canvas writes with.
    static QFont DefaultFont();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    // The raster; call Flush() before reading it while a painter may be open.
    const QImage &Raster();
    int Width() const { return m_size.width(); }
    int Height() const { return m_size.height(); }
    qreal DevicePixelRatio() const { return m_dpr; }

    // True while nothing but whole-raster fills has been drawn.
    bool IsBlank() const { return m_blank; }
    // Takes a new size and ratio, keeping the raster's one colour; only
    // while blank (false, and nothing changes, otherwise).
    bool Reshape(QSize size, qreal devicePixelRatio);
    // Takes a new size and ratio whatever has been drawn: what was drawn is
    // dropped and the raster is all of one colour, blank again. The pen,
    // brush and font stay.
    void Renew(QSize size, qreal devicePixelRatio, QColor colour);

    QColor PenColor() const { return m_penColor; }
    void SetPenColor(const QColor &color);
    int PenWidth() const { return m_penWidth; }
    void SetPenWidth(int width);

    QColor BrushColor() const { return m_brushColor; }
    void SetBrushColor(const QColor &color) { m_brushColor = color; }
    BrushStyle Brush() const { return m_brushStyle; }
    void SetBrushStyle(BrushStyle style) { m_brushStyle = style; }

    const QFont &Font() const { return m_font; }
    void SetFont(const QFont &font);
    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor &color) { m_fontColor = color; }

    // The whole raster.
    QRect ClipRect() const { return QRect(QPoint(0, 0), m_size); }

    // Fills the rectangle (clipped to the raster) with the brush; a clear
    // brush fills nothing.
    void FillRect(const QRect &rect);
    void SetPixel(int x, int y, const QColor &color);
    // At a ratio other than 1: the device pixel under the logical pixel's
    // centre.
    QRgb Pixel(int x, int y);

    QPoint PenPos() const { return m_penPos; }
    void MoveTo(int x, int y) { m_penPos = QPoint(x, y); }
    void LineTo(int x, int y);

    QSize TextExtent(const QString &text) const;
    // Writes text with its top-left corner at (x, y); a solid brush fills the
    // text cell first. The pen position moves to the cell's top-right corner.
    void TextOut(int x, int y, const QString &text);

    // Shows the exposed part of the raster at the painter's origin.
    void PaintOn(QPainter &painter, const QRect &exposed);

    // Ends the open painter, if any, and re-arms the change notification.
    void Flush();
    // Called once after the first change since the last Flush().
    void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }
    // Not owned; null stops watching.
    void SetObserver(TCanvasObserver *observer) { m_observer = observer; }

private:
    QPainter &painter();
    void changed();
    void drawPendingLines();
    void fillArea(const QRect &area, QRgb rgb);
    void fillDevice(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QRgb rgb);
    void walkLine(std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY, QSize bounds,
                  int run);
    static bool runsInside(std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY, QSize bounds,
                           int runX, int runY);
    void walkInside(std::int64_t fromX, std::int64_t fromY, std::int64_t dx, std::int64_t dy, int run);
    void setGeometry(QSize size, qreal devicePixelRatio);
    std::int64_t anchor(std::int64_t p, int run) const;
    std::int64_t thinAnchor(std::int64_t p) const;
    std::int64_t edge(std::int64_t x) const;
    int deviceWidth(int width) const;
    QImage &image();

    // A text cell's edges, right and bottom exclusive.
    struct TextCell {
        std::int64_t left, top, right, bottom;
    };
    TextCell textCell(int x, int y, const QString &text) const;
    QRect visiblePart(const TextCell &cell) const;

    // Until something other than a whole-raster fill is drawn, the raster is
    // one colour and its memory is not taken yet.
    QSize m_size;
    qreal m_dpr = 1.0;
    QSize m_deviceSize;
    // Device pixels across a one-pixel pen, and the ratio when it is a whole
    // number up to MaxWholeRatio (0 otherwise).
    static constexpr int MaxWholeRatio = 64;
    int m_thinRun = 1;
    int m_wholeRatio = 1;
    bool m_blank = true;
    QRgb m_uniform = qRgb(255, 255, 255);
    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
    // Wide lines wait here and go to the painter in one call, before anything
    // else is drawn and whenever the pen changes.
    std::vector<QLine> m_pendingLines;
    bool m_painterPenValid = false;
    QColor m_penColor = Qt::black;
    QRgb m_penRgb = qRgb(0, 0, 0);
    int m_penWidth = 1;
    QColor m_brushColor = Qt::white;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    QFont m_font;
    QFontMetrics m_metrics;
    // A label is measured for its cell each time it is drawn, and the same
    // few labels are drawn again and again.
    QHash<QString, int> *m_advances;
    QColor m_fontColor = Qt::black;
    QPoint m_penPos;
    bool m_notified = false;
    std::function<void()> m_onChange;
    TCanvasObserver *m_observer = nullptr;
};
