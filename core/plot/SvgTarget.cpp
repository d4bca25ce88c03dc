#include "plot/SvgTarget.h"

#include "plot/PlotGeometry.h"
#include "base/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <utility>

namespace {

constexpr double Pi = std::numbers::pi;

// The first family of a CSS font-family list, without its quotes.
std::string firstFamily(const std::string &list)
{
    std::string family;
    char quote = 0;
    for (const char c : list) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                family += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ',') {
            break;
        } else {
            family += c;
        }
    }
    const auto first = family.find_first_not_of(' ');
    const auto last = family.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : family.substr(first, last - first + 1);
}

} // namespace

TSvgTarget::TSvgTarget(const TWorldMapping &mapping, const TTextMetrics &metrics, TSvgPage page)
    : m_mapping(mapping), m_metrics(metrics), m_page(std::move(page))
{
    // printf writes the locale's decimal point; the document wants '.'.
    const char *point = std::localeconv()->decimal_point;
    m_decimalPoint = point && *point ? point : ".";

    m_out.reserve(1 << 16);
    m_out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    integer(m_page.Size.Width);
    m_out += "\" height=\"";
    integer(m_page.Size.Height);
    m_out += "\" viewBox=\"0 0 ";
    integer(m_page.Size.Width);
    m_out += ' ';
    integer(m_page.Size.Height);
    m_out += "\">\n<title>";
    escaped(m_page.Title);
    m_out += "</title>\n<desc>";
    escaped(m_page.Description);
    m_out += "</desc>\n<style type=\"text/css\">text { font-family: ";
    escaped(m_page.FontFamily);
    m_out += " }</style>\n";
    m_firstFamily = firstFamily(m_page.FontFamily);
    m_headerLength = m_out.size();
}

std::string TSvgTarget::TakeDocument()
{
    endStroke();
    m_out += "</svg>\n";
    return std::move(m_out);
}

// ------------------------------------------------------------ writing

// Fixed to thousandths (far finer than any screen or printer shows), the
// trailing zeros and a bare point dropped: "12", "12.5", "-0.125".
void TSvgTarget::number(double value)
{
    if (!std::isfinite(value))
        value = 0;
    // Thousandths as a whole number, rounded as printf rounds the exact
    // value: the product is off by at most half a unit in its last place,
    // so wherever it lies further than twice that from a half its rounding
    // is printf's. Only a number that near a half (a tie among them) goes
    // through printf.
    const double thousandths = value * 1000;
    if (std::fabs(thousandths) < 1e15) {
        const double rounded = std::nearbyint(thousandths);
        const double fraction = std::fabs(thousandths - rounded);
        if (0.5 - fraction > std::fabs(thousandths) * 2.3e-16) {
            const std::int64_t whole = static_cast<std::int64_t>(rounded);
            if (whole < 0)
                m_out += '-';
            const std::uint64_t size = whole < 0 ? std::uint64_t(-whole) : std::uint64_t(whole);
            char text[32];
            char *end = std::to_chars(text, text + sizeof text, size / 1000).ptr;
            if (const unsigned part = unsigned(size % 1000)) {
                *end++ = '.';
                *end++ = char('0' + part / 100);
                if (part % 100) {
                    *end++ = char('0' + part / 10 % 10);
                    if (part % 10)
                        *end++ = char('0' + part % 10);
                }
            }
            m_out.append(text, end);
            return;
        }
    }
    char text[400];
    int length = std::snprintf(text, sizeof text, "%.3f", value);
    if (length <= 0 || length >= int(sizeof text)) {
        m_out += '0';
        return;
    }
    char *point = nullptr;
    if (m_decimalPoint == ".") {
        point = std::strchr(text, '.');
    } else if (char *found = std::strstr(text, m_decimalPoint.c_str())) {
        // The locale's point, possibly several bytes, becomes '.'.
        const std::size_t width = m_decimalPoint.size();
        *found = '.';
        std::memmove(found + 1, found + width, std::size_t(length) - std::size_t(found - text) - width + 1);
        length -= int(width) - 1;
        point = found;
    }
    if (point) {
        while (length > 0 && text[length - 1] == '0')
            --length;
        if (text + length - 1 == point)
            --length;
    }
    if (length == 2 && text[0] == '-' && text[1] == '0')
        m_out += '0';
    else
        m_out.append(text, std::size_t(length));
}

void TSvgTarget::integer(std::int64_t value)
{
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    m_out.append(text, result.ptr);
}

void TSvgTarget::point(TPoint p)
{
    number(p.X);
    m_out += ',';
    number(p.Y);
}

void TSvgTarget::colour(TColor c)
{
    static constexpr char Hex[] = "0123456789abcdef";
    const char text[7] = {'#', Hex[c.R >> 4], Hex[c.R & 15], Hex[c.G >> 4], Hex[c.G & 15], Hex[c.B >> 4], Hex[c.B & 15]};
    m_out.append(text, sizeof text);
}

// For text and attribute values alike. Control characters XML does not
// allow become U+FFFD.
void TSvgTarget::escaped(const std::string &text)
{
    for (const char ch : text) {
        switch (ch) {
        case '&': m_out += "&amp;"; break;
        case '<': m_out += "&lt;"; break;
        case '>': m_out += "&gt;"; break;
        case '"': m_out += "&quot;"; break;
        case '\'': m_out += "&apos;"; break;
        case '\t': case '\n': case '\r': m_out += ch; break;
        default:
            if (static_cast<unsigned char>(ch) < 0x20)
                m_out += "\xEF\xBF\xBD";
            else
                m_out += ch;
        }
    }
}

// ------------------------------------------------------------ strokes

TSvgTarget::TPoint TSvgTarget::lineVertex(double x, double y) const
{
    const TPixelPoint p = m_mapping.WorldToPixel(x, y);
    const double offset = lineOffset();
    return {p.X + offset, p.Y + offset};
}

TSvgTarget::TPoint TSvgTarget::smoothPoint(double x, double y) const
{
    // As WorldToPixel before rounding, then through the same point of the
    // pixel as lineVertex().
    const auto &m = m_mapping.Matrix;
    const double s = m_mapping.Scale;
    const double offset = lineOffset();
    return {m_mapping.Origin.X + s * (m[0] * x + m[1] * y + m[2]) + offset,
            m_mapping.Origin.Y - s * (m[3] * x + m[4] * y + m[5]) + offset};
}

void TSvgTarget::beginStroke()
{
    const int width = std::max(1, m_penWidth);
    if (m_stroking && m_strokeColor == m_penColor && m_strokeWidth == width)
        return;
    endStroke();
    m_out += "<g fill=\"none\" stroke=\"";
    colour(m_penColor);
    m_out += "\" stroke-width=\"";
    integer(width);
    m_out += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n<path d=\"";
    m_stroking = true;
    m_strokeColor = m_penColor;
    m_strokeWidth = width;
}

void TSvgTarget::endStroke()
{
    if (!m_stroking)
        return;
    m_out += "\"/>\n</g>\n";
    m_stroking = false;
}

void TSvgTarget::moveTo(TPoint p)
{
    m_out += 'M';
    point(p);
}

void TSvgTarget::lineTo(TPoint p)
{
    m_out += 'L';
    point(p);
}

void TSvgTarget::curveTo(TPoint c1, TPoint c2, TPoint end)
{
    m_out += 'C';
    point(c1);
    m_out += ' ';
    point(c2);
    m_out += ' ';
    point(end);
}

void TSvgTarget::DrawSegment(double x1, double y1, double x2, double y2)
{
    const TPoint from = lineVertex(x1, y1);
    const TPoint to = lineVertex(x2, y2);
    beginStroke();
    moveTo(from);
    lineTo(to);
}

// Each piece of at most MaxArcPiece degrees is the cubic whose control
// points lie on the tangents at its ends, 4/3 tan(sweep / 4) of the radius
// away: within a few millionths of the radius of the circle. Built in the
// world and mapped, since an affine map takes a Bezier curve to the one of
// the mapped control points.
void TSvgTarget::DrawCircleArc(double cx, double cy, double r, double t1, double t2)
{
    double sweep = t2 - t1;
    if (!std::isfinite(sweep))
        return;
    // More than a whole turn draws the same circle.
    if (std::abs(sweep) > 2 * Pi)
        sweep = std::copysign(2 * Pi, sweep);
    const int pieces = std::max(1, int(std::ceil(std::abs(sweep) * 180 / Pi / MaxArcPiece - 1e-9)));
    const double piece = sweep / pieces;
    const double k = 4.0 / 3.0 * std::tan(piece / 4) * r;
    auto on = [&](double t) { return TWorldPoint{cx + r * std::cos(t), cy + r * std::sin(t)}; };

    TWorldPoint start = on(t1);
    const TPoint first = smoothPoint(start.X, start.Y);
    beginStroke();
    moveTo(first);
    for (int i = 0; i < pieces; ++i) {
        const double a = t1 + piece * i;
        const double b = i + 1 == pieces ? t1 + sweep : t1 + piece * (i + 1);
        const TWorldPoint end = on(b);
        const TPoint c1 = smoothPoint(start.X - k * std::sin(a), start.Y + k * std::cos(a));
        const TPoint c2 = smoothPoint(end.X + k * std::sin(b), end.Y - k * std::cos(b));
        curveTo(c1, c2, smoothPoint(end.X, end.Y));
        start = end;
    }
}

// Through every point, one cubic from each to the next with the tangents
// of a Catmull-Rom spline (at the ends those of the parabola through the
// first or last three points): the curve the points were taken from,
// without corners.
void TSvgTarget::DrawPolyline(const std::vector<TWorldPoint> &points)
{
    const std::size_t n = points.size();
    if (n < 2)
        return;
    std::vector<TPoint> p;
    p.reserve(n);
    for (const TWorldPoint &world : points)
        p.push_back(smoothPoint(world.X, world.Y));
    beginStroke();
    moveTo(p[0]);
    if (n == 2) {
        lineTo(p[1]);
        return;
    }
    const TPoint before{3 * p[0].X - 3 * p[1].X + p[2].X, 3 * p[0].Y - 3 * p[1].Y + p[2].Y};
    const TPoint after{3 * p[n - 1].X - 3 * p[n - 2].X + p[n - 3].X, 3 * p[n - 1].Y - 3 * p[n - 2].Y + p[n - 3].Y};
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const TPoint &previous = i > 0 ? p[i - 1] : before;
        const TPoint &next = i + 2 < n ? p[i + 2] : after;
        curveTo({p[i].X + (p[i + 1].X - previous.X) / 6, p[i].Y + (p[i + 1].Y - previous.Y) / 6},
                {p[i + 1].X - (next.X - p[i].X) / 6, p[i + 1].Y - (next.Y - p[i].Y) / 6}, p[i + 1]);
    }
}

// ------------------------------------------------------------ fills and text

void TSvgTarget::Clear()
{
    // Nothing drawn before shows: it is left out.
    m_stroking = false;
    m_out.resize(m_headerLength);
    m_out += "<rect x=\"0\" y=\"0\" width=\"";
    integer(m_page.Size.Width);
    m_out += "\" height=\"";
    integer(m_page.Size.Height);
    m_out += "\" fill=\"";
    colour(m_paper);
    m_out += "\"/>\n";
}

void TSvgTarget::PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH)
{
    const TPixelPoint p = m_mapping.WorldToPixel(x, y);
    const std::int32_t left = SubInt32(p.X, halfW);
    const std::int32_t top = SubInt32(p.Y, halfH);
    const std::int32_t right = AddInt32(p.X, halfW);
    const std::int32_t bottom = AddInt32(p.Y, halfH);
    endStroke();
    m_out += "<rect x=\"";
    integer(left);
    m_out += "\" y=\"";
    integer(top);
    m_out += "\" width=\"";
    integer(std::int64_t(right) - left + 1);
    m_out += "\" height=\"";
    integer(std::int64_t(bottom) - top + 1);
    m_out += "\" fill=\"";
    colour(m_penColor);
    m_out += "\"/>\n";
}

void TSvgTarget::DrawLabel(double x, double y, const std::string &text, std::int8_t dx, std::int8_t dy)
{
    const TPixelSize extent = m_metrics.TextExtent(text);
    const TPixelPoint topLeft = LabelTopLeft(m_mapping.WorldToPixel(x, y), extent, dx, dy);
    // A cell wholly outside the picture is left out.
    const std::int64_t right = std::int64_t(topLeft.X) + extent.Width;
    const std::int64_t bottom = std::int64_t(topLeft.Y) + extent.Height;
    if (right <= 0 || topLeft.X >= m_page.Size.Width || bottom <= 0 || topLeft.Y >= m_page.Size.Height)
        return;
    textCell(topLeft, extent, text);
}

void TSvgTarget::DrawCaption(const std::string &text)
{
    textCell({CaptionInset, CaptionInset}, m_metrics.TextExtent(text), text);
}

// Text in the ink's colour in a cell of the paper's (black in white unless
// SetPaper said otherwise), as the surface writes it.
void TSvgTarget::textCell(TPixelPoint topLeft, TPixelSize extent, const std::string &text)
{
    endStroke();
    m_out += "<rect x=\"";
    integer(topLeft.X);
    m_out += "\" y=\"";
    integer(topLeft.Y);
    m_out += "\" width=\"";
    integer(extent.Width);
    m_out += "\" height=\"";
    integer(extent.Height);
    m_out += "\" fill=\"";
    colour(m_paper);
    m_out += "\"/>\n<text x=\"";
    integer(topLeft.X);
    m_out += "\" y=\"";
    integer(std::int64_t(topLeft.Y) + m_page.FontAscent);
    m_out += "\" font-family=\"";
    escaped(m_firstFamily);
    m_out += "\" font-size=\"";
    integer(m_page.FontSize);
    m_out += "\" fill=\"";
    colour(m_ink);
    m_out += "\">";
    escaped(text);
    m_out += "</text>\n";
}
