#pragma once

#include "plot/PlotTarget.h"
#include "plot/TextMetrics.h"
#include "plot/WorldMapping.h"

#include <cstdint>
#include <string>
#include <vector>

// What an SVG document says beside its drawing, and how it sets its labels.
struct TSvgPage {
    TPixelSize Size;          // the picture, in pixels: width, height and viewBox
    std::string Title;        // <title>, UTF-8
    std::string Description;  // <desc>, UTF-8
    // The labels' font as a CSS font-family list, ending in a generic family
    // for a viewer that has none of the others. The document's style sheet
    // gives the whole list, which browsers take; each text names the first
    // family too, for viewers that read one family only (Qt's SVG renderer
    // takes a list for a single name it cannot find), and that fall back by
    // themselves.
    std::string FontFamily = "IPAPGothic, sans-serif";
    int FontSize = 12;   // pixels
    int FontAscent = 11; // the text's baseline below the top of its cell, pixels
};

// A plotting target that writes an SVG document (UTF-8) of what is drawn
// onto it, in the picture's pixels, as a painter draws the surface's picture
// in vector form: straight segments, dots and label cells on the pixels the
// surface maps them to (a one-pixel line through the centres of its pixels,
// wider lines through their corners); arcs as true circular arcs (cubic
// Bezier pieces of at most 45 degrees) and polylines as a smooth curve
// through their points, both mapped without rounding and offset as the
// lines are. Lines have round caps and joins; labels are text in the given
// font in white cells measured by the metrics. Numbers are written with a
// decimal point whatever the locale; text is escaped.
class TSvgTarget : public TPlotTarget {
public:
    TSvgTarget(const TWorldMapping &mapping, const TTextMetrics &metrics, TSvgPage page);

    // The whole document; the target is spent afterwards.
    std::string TakeDocument();

    void SetPenColor(TColor color) override { m_penColor = color; }
    void SetPenWidth(int width) override { m_penWidth = width; }
    void Clear() override;
    void SetPaper(TColor paper, TColor ink) override
    {
        m_paper = paper;
        m_ink = ink;
    }
    void PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH) override;
    void DrawSegment(double x1, double y1, double x2, double y2) override;
    void DrawLabel(double x, double y, const std::string &text, std::int8_t dx, std::int8_t dy) override;
    void DrawCircleArc(double cx, double cy, double r, double t1, double t2) override;
    void DrawCaption(const std::string &text) override;
    void DrawPolyline(const std::vector<TWorldPoint> &points) override;
    bool PixelMapping(TWorldMapping &mapping) const override
    {
        mapping = m_mapping;
        return true;
    }
    TPixelSize LabelExtent(const std::string &text) const override { return m_metrics.TextExtent(text); }

    // How many degrees of a circle one Bezier piece of an arc covers at most.
    static constexpr double MaxArcPiece = 45;

private:
    struct TPoint {
        double X, Y;
    };
    // Where a line through the mapped pixel runs, and where a point of a
    // smooth curve lands (unrounded, with the same offset).
    TPoint lineVertex(double x, double y) const;
    TPoint smoothPoint(double x, double y) const;
    double lineOffset() const { return m_penWidth <= 1 ? 0.5 : 0.0; }

    // Strokes in the pen go into one path until something else is drawn.
    void beginStroke();
    void endStroke();
    void moveTo(TPoint p);
    void lineTo(TPoint p);
    void curveTo(TPoint c1, TPoint c2, TPoint end);
    void textCell(TPixelPoint topLeft, TPixelSize extent, const std::string &text);

    void number(double value);
    void integer(std::int64_t value);
    void point(TPoint p);
    void colour(TColor c);
    void escaped(const std::string &text);

    TWorldMapping m_mapping;
    const TTextMetrics &m_metrics;
    TSvgPage m_page;
    std::string m_firstFamily;
    std::string m_decimalPoint;
    std::string m_out;
    std::size_t m_headerLength = 0;
    TColor m_penColor = Colors::Black;
    TColor m_paper = Colors::White;
    TColor m_ink = Colors::Black;
    int m_penWidth = 1;
    bool m_stroking = false; // a group with a path is open
    TColor m_strokeColor;
    int m_strokeWidth = 0;
};
