// The SVG document the core writes of a picture: well formed, its text
// escaped, lines, dots and label cells on the surface's pixels, arcs on
// their circles and curves through their points, numbers with a decimal
// point in any locale, the same bytes wherever it is built.
#include "CoreTesting.h"
#include "drawing/CycloidDrawing.h"
#include "drawing/PictureSvg.h"
#include "drawing/StepDrawing.h"
#include "plot/SvgTarget.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

// Every byte 7 pixels wide, lines 12 pixels high.
class TFixedMetrics : public TTextMetrics {
public:
    TPixelSize TextExtent(const std::string &text) const override { return {7 * int(text.size()), 12}; }
};

// ------------------------------------------------------------ a small XML reader

// An element: its name, its attributes and its children, and the text
// directly inside it, entities decoded.
struct TNode {
    std::string Name;
    std::map<std::string, std::string> Attributes;
    std::vector<std::unique_ptr<TNode>> Children;
    std::string Text;

    std::vector<const TNode *> All(const std::string &name) const
    {
        std::vector<const TNode *> found;
        collect(name, found);
        return found;
    }

private:
    void collect(const std::string &name, std::vector<const TNode *> &found) const
    {
        if (Name == name)
            found.push_back(this);
        for (const auto &child : Children)
            child->collect(name, found);
    }
};

// Reads the document as XML allows it (the declaration, elements, quoted
// attributes, the five entities, character data), failing at anything
// else: a stray '<' or '&', an unquoted or repeated attribute, a tag left
// open or closed by another name, text after the root.
class TXmlReader {
public:
    explicit TXmlReader(const std::string &text) : m_text(text) {}

    std::unique_ptr<TNode> Read(std::string &error)
    {
        if (m_text.compare(0, 6, "<?xml ") == 0) {
            const auto end = m_text.find("?>");
            if (end == std::string::npos)
                return fail(error, "declaration not closed");
            m_at = end + 2;
        }
        skipSpace();
        auto root = element(error);
        if (!root)
            return nullptr;
        skipSpace();
        if (m_at != m_text.size())
            return fail(error, "text after the root element");
        return root;
    }

private:
    std::unique_ptr<TNode> fail(std::string &error, const std::string &what)
    {
        if (error.empty())
            error = what + " at byte " + std::to_string(m_at);
        return nullptr;
    }

    void skipSpace()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\n' || m_text[m_at] == '\t' || m_text[m_at] == '\r'))
            ++m_at;
    }

    std::string name()
    {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '-'
                                        || m_text[m_at] == ':' || m_text[m_at] == '_'))
            ++m_at;
        return m_text.substr(start, m_at - start);
    }

    // Character data up to `stop`, entities decoded; false at a stray '<'
    // or '&'.
    bool characters(char stop, std::string &out)
    {
        while (m_at < m_text.size() && m_text[m_at] != stop) {
            const char c = m_text[m_at];
            if (c == '<')
                return false;
            if (c == '&') {
                static const std::pair<const char *, char> Entities[] = {
                    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
                bool known = false;
                for (const auto &[entity, ch] : Entities) {
                    const std::string e = entity;
                    if (m_text.compare(m_at, e.size(), e) == 0) {
                        out += ch;
                        m_at += e.size();
                        known = true;
                        break;
                    }
                }
                if (!known)
                    return false;
                continue;
            }
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t' && c != '\r')
                return false;
            out += c;
            ++m_at;
        }
        return true;
    }

    std::unique_ptr<TNode> element(std::string &error)
    {
        if (m_at >= m_text.size() || m_text[m_at] != '<')
            return fail(error, "no element");
        ++m_at;
        auto node = std::make_unique<TNode>();
        node->Name = name();
        if (node->Name.empty())
            return fail(error, "element without a name");
        for (;;) {
            const std::size_t before = m_at;
            skipSpace();
            if (m_text.compare(m_at, 2, "/>") == 0) {
                m_at += 2;
                return node;
            }
            if (m_at < m_text.size() && m_text[m_at] == '>') {
                ++m_at;
                break;
            }
            if (m_at == before)
                return fail(error, "no space before an attribute");
            const std::string attribute = name();
            if (attribute.empty() || m_text.compare(m_at, 2, "=\"") != 0)
                return fail(error, "attribute not name=\"value\"");
            m_at += 2;
            std::string value;
            if (!characters('"', value) || m_at >= m_text.size())
                return fail(error, "bad attribute value");
            ++m_at;
            if (!node->Attributes.emplace(attribute, value).second)
                return fail(error, "attribute given twice");
        }
        for (;;) {
            if (!characters('<', node->Text))
                return fail(error, "stray '&' or '<' in text");
            if (m_at >= m_text.size())
                return fail(error, "element " + node->Name + " not closed");
            if (m_text.compare(m_at, 2, "</") == 0) {
                m_at += 2;
                if (name() != node->Name || m_at >= m_text.size() || m_text[m_at] != '>')
                    return fail(error, "element " + node->Name + " closed by another");
                ++m_at;
                return node;
            }
            auto child = element(error);
            if (!child)
                return nullptr;
            node->Children.push_back(std::move(child));
        }
    }

    const std::string &m_text;
    std::size_t m_at = 0;
};

std::unique_ptr<TNode> parsed(const std::string &document)
{
    std::string error;
    auto root = TXmlReader(document).Read(error);
    if (!root)
        FAIL_CHECK(("not well formed: " + error));
    return root;
}

// ------------------------------------------------------------ paths

struct TPt {
    double X = 0, Y = 0;
};

double distance(TPt a, TPt b)
{
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

// One piece of a path: a straight line (two points) or a cubic (four).
struct TPiece {
    std::vector<TPt> Points;
    TPt At(double t) const
    {
        if (Points.size() == 2)
            return {Points[0].X + t * (Points[1].X - Points[0].X), Points[0].Y + t * (Points[1].Y - Points[0].Y)};
        const double u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        return {a * Points[0].X + b * Points[1].X + c * Points[2].X + d * Points[3].X,
                a * Points[0].Y + b * Points[1].Y + c * Points[2].Y + d * Points[3].Y};
    }
};

// The subpaths of a path's d: absolute M, L and C only.
std::vector<std::vector<TPiece>> subpaths(const std::string &d)
{
    std::vector<std::vector<TPiece>> found;
    std::size_t at = 0;
    auto number = [&]() {
        while (at < d.size() && (d[at] == ' ' || d[at] == ','))
            ++at;
        char *end = nullptr;
        const double value = std::strtod(d.c_str() + at, &end);
        if (end == d.c_str() + at)
            FAIL_CHECK(("no number at " + std::to_string(at) + " of " + d.substr(0, 80)));
        at = std::size_t(end - d.c_str());
        return value;
    };
    auto point = [&]() {
        const double x = number();
        return TPt{x, number()};
    };
    TPt current;
    while (at < d.size()) {
        const char command = d[at++];
        if (command == 'M') {
            current = point();
            found.emplace_back();
        } else if ((command == 'L' || command == 'C') && !found.empty()) {
            TPiece piece{{current}};
            for (int i = 0; i < (command == 'L' ? 1 : 3); ++i)
                piece.Points.push_back(point());
            current = piece.Points.back();
            found.back().push_back(piece);
        } else {
            FAIL_CHECK((std::string("unexpected command ") + command));
            return found;
        }
    }
    return found;
}

// The strokes of a document, by the stroke colour of their group.
std::vector<std::vector<TPiece>> strokesIn(const TNode &root, const std::string &stroke)
{
    std::vector<std::vector<TPiece>> all;
    for (const TNode *group : root.All("g")) {
        if (group->Attributes.count("stroke") == 0 || group->Attributes.at("stroke") != stroke)
            continue;
        for (const auto &child : group->Children)
            if (child->Name == "path")
                for (auto &sub : subpaths(child->Attributes.at("d")))
                    all.push_back(sub);
    }
    return all;
}

TSvgPage page(int width = 400, int height = 300)
{
    TSvgPage p;
    p.Size = {width, height};
    p.Title = "title";
    p.Description = "description";
    p.FontAscent = 10;
    return p;
}

// A mapping as a surface of 400 x 300 pixels with the origin at its centre
// has it, at the given scale and matrix.
TWorldMapping mapping(int scale, TWorldMapping::TMatrix matrix = TWorldMapping::Identity)
{
    TWorldMapping m;
    m.Origin = {200, 150};
    m.Scale = scale;
    m.Matrix = matrix;
    return m;
}

// World to the document's pixels as the program's lines sit on them: the
// mapping unrounded (for curves), half a pixel in for a one-pixel pen.
TPt unrounded(const TWorldMapping &m, double x, double y, double offset)
{
    return {m.Origin.X + m.Scale * (m.Matrix[0] * x + m.Matrix[1] * y + m.Matrix[2]) + offset,
            m.Origin.Y - m.Scale * (m.Matrix[3] * x + m.Matrix[4] * y + m.Matrix[5]) + offset};
}

std::string fnv1a(const std::string &text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char out[24];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

// The finished picture of n = 12 with the true cycloid, as a 1400 x 500
// surface with its origin at the centre and 125 pixels to the unit draws it
// (wide enough for every label).
std::string finishedPicture(const TTextMetrics &metrics)
{
    const TConstruction c = BuildConstruction("12");
    TSvgPage p;
    p.Size = {1400, 500};
    p.Title = PictureSvgTitle();
    p.Description = PictureSvgDescription(c, 5);
    TWorldMapping m;
    m.Origin = {700, 250};
    m.Scale = 125;
    TSvgTarget target(m, metrics, p);
    DrawConstructionUpTo(target, c, 5);
    DrawTrueCycloid(target, c);
    return target.TakeDocument();
}

} // namespace

// The finished picture parses as XML: an svg root of the surface's size in
// plain pixels with its viewBox, the title and description as the program
// gives them, a white background, every label and the caption as text.
TEST_CASE("finishedPictureIsWellFormed")
{
    const TFixedMetrics metrics;
    const std::string document = finishedPicture(metrics);
    CHECK(document.compare(0, 38, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>") == 0);
    const auto root = parsed(document);
    if (!root)
        return;
    CHECK_EQ(root->Name, std::string("svg"));
    CHECK_EQ(root->Attributes["xmlns"], std::string("http://www.w3.org/2000/svg"));
    CHECK_EQ(root->Attributes["width"], std::string("1400"));
    CHECK_EQ(root->Attributes["height"], std::string("500"));
    CHECK_EQ(root->Attributes["viewBox"], std::string("0 0 1400 500"));
    const auto titles = root->All("title");
    const auto descriptions = root->All("desc");
    CHECK((titles.size() == 1 && titles[0]->Text == "サイクロイド（によく似た曲線）"));
    CHECK((descriptions.size() == 1 && descriptions[0]->Text == "n = 12, 手順 5"));

    const auto rects = root->All("rect");
    CHECK((!rects.empty() && rects[0]->Attributes.at("width") == "1400" && rects[0]->Attributes.at("height") == "500"
          && rects[0]->Attributes.at("fill") == "#ffffff"));
    std::vector<std::string> texts;
    for (const TNode *text : root->All("text"))
        texts.push_back(text->Text);
    // x[k] once each; P[k] once each, P[n] at the top of both semicircles.
    for (int k = 0; k <= 24; ++k) {
        const std::string number = std::to_string(k);
        const std::string x = std::string(1, 'x').append(number), p = std::string(1, 'P').append(number);
        CHECK_MESSAGE(std::count(texts.begin(), texts.end(), x) == 1, x);
        CHECK_MESSAGE(std::count(texts.begin(), texts.end(), p) == (k == 12 ? 2 : 1), p);
    }
    CHECK(std::count(texts.begin(), texts.end(), DeviationCaption(BuildConstruction("12"))) == 1);
    // Lime semicircles, fuchsia horizontals, blue arcs, the red curve, the
    // grey dashes; nothing stroked outside a group of its colour.
    for (const char *stroke : {"#000000", "#00ff00", "#ff00ff", "#0000ff", "#ff0000", "#505050"})
        CHECK_MESSAGE(!strokesIn(*root, stroke).empty(), std::string(stroke));
    CHECK_EQ(root->All("path").size(), [&] {
        std::size_t inGroups = 0;
        for (const TNode *group : root->All("g"))
            inGroups += group->All("path").size();
        return inGroups;
    }());
}

// Whatever a label, the caption, the title or the font's name hold, they
// read back as they were given; characters XML forbids become U+FFFD.
TEST_CASE("textIsEscaped")
{
    const struct {
        std::string Given, ReadBack;
    } rows[] = {
        {"a & b", "a & b"},
        {"<x1>", "<x1>"},
        {"\"quoted\" 'too'", "\"quoted\" 'too'"},
        {"&amp; stays", "&amp; stays"},
        {"]]> end", "]]> end"},
        {"bell\x07", "bell\xEF\xBF\xBD"},
        {"ｎ＝12 手順", "ｎ＝12 手順"},
    };
    for (const auto &row : rows) {
        const TFixedMetrics metrics;
        TSvgPage p = page();
        p.Title = row.Given;
        p.Description = row.Given;
        p.FontFamily = "\"" + row.Given + "\", sans-serif";
        TSvgTarget target(mapping(50), metrics, p);
        target.DrawLabel(0, 0, row.Given, 0, 0);
        target.DrawCaption(row.Given);
        const std::string document = target.TakeDocument();
        const auto root = parsed(document);
        if (!root)
            continue;
        CHECK_MESSAGE((root->All("title").size() == 1 && root->All("title")[0]->Text == row.ReadBack), row.Given);
        CHECK_MESSAGE(root->All("desc")[0]->Text == row.ReadBack, row.Given);
        const auto texts = root->All("text");
        CHECK_MESSAGE(texts.size() == 2, row.Given);
        for (const TNode *text : texts)
            CHECK_MESSAGE(text->Text == row.ReadBack, row.Given);
        const auto styles = root->All("style");
        CHECK_MESSAGE((styles.size() == 1 && styles[0]->Text == "text { font-family: \"" + row.ReadBack + "\", sans-serif }"),
                      row.Given);
    }
}

// The labels' font: the whole list in the style sheet, which browsers
// take, and its first family, unquoted, on each text.
TEST_CASE("fontFamilies")
{
    const struct {
        std::string List, First;
    } rows[] = {
        {"IPAPGothic, sans-serif", "IPAPGothic"},
        {"\"IPAPGothic\", \"IPAexGothic\", \"Hiragino Sans\", sans-serif", "IPAPGothic"},
        {"'Noto Sans CJK JP', sans-serif", "Noto Sans CJK JP"},
        {"  A&B <1>,serif", "A&B <1>"},
        {"sans-serif", "sans-serif"},
    };
    for (const auto &row : rows) {
        const TFixedMetrics metrics;
        TSvgPage p = page();
        p.FontFamily = row.List;
        p.FontSize = 24;
        TSvgTarget target(mapping(50), metrics, p);
        target.DrawCaption("x");
        const auto root = parsed(target.TakeDocument());
        if (!root)
            continue;
        const auto styles = root->All("style");
        CHECK_MESSAGE((styles.size() == 1 && styles[0]->Text == "text { font-family: " + row.List + " }"), row.List);
        CHECK_MESSAGE((styles.size() == 1 && styles[0]->Attributes.count("type") && styles[0]->Attributes.at("type") == "text/css"), row.List);
        const auto texts = root->All("text");
        CHECK_MESSAGE((texts.size() == 1 && texts[0]->Attributes.at("font-family") == row.First), row.List);
        CHECK_MESSAGE((texts.size() == 1 && texts[0]->Attributes.at("font-size") == "24"), row.List);
    }
}

// Straight segments and dots sit on the pixels the surface maps them to:
// a one-pixel line through the centres of its pixels, a wider one through
// their corners; a dot covers its (2 halfW + 1) x (2 halfH + 1) pixels.
TEST_CASE("segmentsAndDotsOnThePixels")
{
    const TFixedMetrics metrics;
    TSvgTarget target(mapping(100), metrics, page());
    // (0.123, 0.456) lands on pixel (212, 104), (-1, -0.5) on (100, 200).
    target.SetPenColor({1, 2, 3});
    target.DrawSegment(0.123, 0.456, -1, -0.5);
    target.SetPenWidth(3);
    target.DrawSegment(0.123, 0.456, -1, -0.5);
    target.SetPenColor({255, 128, 0});
    target.PlotDot(0.123, 0.456, 1, 2);
    const auto root = parsed(target.TakeDocument());
    if (!root)
        return;
    const auto groups = root->All("g");
    CHECK_EQ(groups.size(), std::size_t(2));
    if (groups.size() != 2)
        return;
    CHECK_EQ(groups[0]->Attributes.at("stroke"), std::string("#010203"));
    CHECK_EQ(groups[0]->Attributes.at("stroke-width"), std::string("1"));
    CHECK_EQ(groups[1]->Attributes.at("stroke-width"), std::string("3"));
    CHECK_EQ(groups[0]->Children.at(0)->Attributes.at("d"), std::string("M212.5,104.5L100.5,200.5"));
    CHECK_EQ(groups[1]->Children.at(0)->Attributes.at("d"), std::string("M212,104L100,200"));
    const auto rects = root->All("rect");
    CHECK_EQ(rects.size(), std::size_t(1));
    if (rects.size() == 1) {
        const std::map<std::string, std::string> expected{
            {"x", "211"}, {"y", "102"}, {"width", "3"}, {"height", "5"}, {"fill", "#ff8000"}};
        CHECK(rects[0]->Attributes == expected);
    }
}

// A number that rounds to zero from below is written "0", never "-0"; one
// that rounds to a thousandth below zero keeps its sign. Each row: the
// pixel an arc starts on (across and down alike), and how it is written.
TEST_CASE("numbersJustBelowZero")
{
    const TFixedMetrics metrics;
    const struct {
        double pixel;
        const char *written;
    } rows[] = {
        {-0.0004, "0"}, {-0.0001, "0"}, {-1e-9, "0"}, {0.0004, "0"}, {-0.0006, "-0.001"},
        {-0.4, "-0.4"}, {-1.0004, "-1"}, {-10.0001, "-10"}, {0.25, "0.25"},
    };
    for (const auto &row : rows) {
        TSvgTarget target(mapping(100), metrics, page());
        target.SetPenWidth(3); // no half-pixel offset: the arc's start is the pixel itself
        // Pixel (200 + 100 x, 150 - 100 y); the arc starts at (cx + 1, cy).
        const double x = (row.pixel - 200) / 100, y = (150 - row.pixel) / 100;
        target.DrawCircleArc(x - 1, y, 1, 0, 0.5);
        const auto root = parsed(target.TakeDocument());
        if (!root)
            continue;
        const auto paths = root->All("path");
        CHECK_MESSAGE(paths.size() == 1, coretest::Show(row.pixel));
        if (paths.size() != 1)
            continue;
        const std::string d = paths[0]->Attributes.at("d");
        const std::string start = d.substr(0, d.find('C'));
        CHECK_MESSAGE(start == "M" + std::string(row.written) + "," + row.written, (coretest::Show(row.pixel) + ": " + start));
    }
}

// Every number is written as printf's "%.3f" writes it, trailing zeros and
// a bare point dropped, "-0" as "0": whole numbers, halves, thousandths,
// values on and beside a tie of the thousandths, large and tiny ones, and
// a spread of values of every size. Each is the x of a polyline's start,
// with no offset and a mapping that leaves it as it is.
TEST_CASE("numbersAsPrintfWritesThem")
{
    std::vector<double> values = {0, -0.0, 1, -1, 0.5, -0.5, 12.5, 0.001, -0.001, 0.0005, -0.0005, 0.0015,
                                  1.0005, 2.675, 1.2345, 0.0625, -0.0625, 0.1875, 1e14 + 0.5, 123456.789,
                                  -98765.4321, 1e15, 9.99e14, 4.9999999999, 0.9995, 0.99949999999, 1e-300};
    // Ties of the thousandths, exact in binary (k / 16) and not (k / 2000),
    // and their neighbours a few units in the last place away.
    for (int k = -40; k <= 40; ++k) {
        for (const double tie : {k / 16.0, (2 * k + 1) / 2000.0, (2 * k + 1) / 2000.0 + 1000}) {
            values.push_back(tie);
            values.push_back(std::nextafter(tie, 1e300));
            values.push_back(std::nextafter(std::nextafter(tie, -1e300), -1e300));
        }
    }
    std::uint64_t state = 88172645463325252ull;
    for (int i = 0; i < 3000; ++i) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        const double unit = double(state >> 11) / double(1ull << 53);
        values.push_back((unit - 0.5) * std::pow(10.0, double(i % 19) - 4));
    }
    const TFixedMetrics metrics;
    TWorldMapping plain;
    plain.Origin = {0, 0};
    plain.Scale = 1;
    for (const double value : values) {
        char text[400];
        int length = std::snprintf(text, sizeof text, "%.3f", value);
        std::string expected(text, std::size_t(length));
        if (expected.find('.') != std::string::npos) {
            expected.erase(expected.find_last_not_of('0') + 1);
            if (expected.back() == '.')
                expected.pop_back();
        }
        if (expected == "-0")
            expected = "0";
        TSvgTarget target(plain, metrics, page());
        target.SetPenWidth(2); // lines through the pixels' corners: no offset
        target.DrawPolyline({{value, 0}, {0, 0}});
        const std::string document = target.TakeDocument();
        const std::size_t start = document.find(" d=\"M");
        REQUIRE(start != std::string::npos);
        const std::string written = document.substr(start + 5, document.find(',', start) - start - 5);
        CHECK_MESSAGE(written == expected, coretest::Show(value));
    }
}

// A label's cell as the surface places it beside its point, the text's
// baseline the font's ascent below the cell's top; a cell wholly outside
// the picture is left out; the caption sits in the corner.
TEST_CASE("labelCells")
{
    const TFixedMetrics metrics;
    // Pixel (200, 150): "x12" is 21 x 12. Under it 3 pixels down: the cell
    // from (190, 153); to its right by 5 and above by 4: from (205, 134).
    const struct {
        double X, Y;
        int Dx, Dy;
        int Left, Top; // -1: left out
    } rows[] = {
        {0, 0, 0, -3, 190, 153},
        {0, 0, 5, 4, 205, 134},
        {0, 0, -2, 0, 177, 144},
        {-4.5, 0, 0, 0, -1, -1},   // pixel -25: the cell ends left of the picture
        {-4.0, 0, 0, 0, -10, 144}, // pixel 0: half of it shows
        {4.2, 0, 0, 0, -1, -1},    // pixel 410: the cell starts right of it
        {4.18, 0, 0, 0, 399, 144}, // pixel 409: its first column shows
        {0, 3.3, 0, 0, -1, -1},    // pixel row -15: above the picture
        {0, -3.0, 0, 0, 190, 294}, // pixel row 300, just below: its top half shows
        {0, -3.3, 0, 0, -1, -1},   // pixel row 315: below the picture
    };
    for (const auto &row : rows) {
        const std::string name = std::to_string(row.X) + "," + std::to_string(row.Y);
        TSvgTarget target(mapping(50), metrics, page());
        target.DrawLabel(row.X, row.Y, "x12", std::int8_t(row.Dx), std::int8_t(row.Dy));
        const auto root = parsed(target.TakeDocument());
        if (!root)
            continue;
        const auto rects = root->All("rect");
        const auto texts = root->All("text");
        if (row.Left == -1 && row.Top == -1) {
            CHECK_MESSAGE((rects.empty() && texts.empty()), name);
            continue;
        }
        CHECK_MESSAGE((rects.size() == 1 && texts.size() == 1), name);
        if (rects.size() != 1 || texts.size() != 1)
            continue;
        const std::map<std::string, std::string> cell{{"x", std::to_string(row.Left)}, {"y", std::to_string(row.Top)},
                                                      {"width", "21"}, {"height", "12"}, {"fill", "#ffffff"}};
        CHECK_MESSAGE(rects[0]->Attributes == cell, name);
        CHECK_MESSAGE(texts[0]->Attributes.at("x") == std::to_string(row.Left), name);
        CHECK_MESSAGE(texts[0]->Attributes.at("y") == std::to_string(row.Top + 10), name);
        CHECK_MESSAGE(texts[0]->Attributes.at("font-size") == "12", name);
        CHECK_MESSAGE(texts[0]->Text == "x12", name);
    }
    TSvgTarget target(mapping(50), metrics, page());
    target.DrawCaption("caption");
    const auto root = parsed(target.TakeDocument());
    if (root) {
        const auto rects = root->All("rect");
        CHECK((rects.size() == 1 && rects[0]->Attributes.at("x") == "6" && rects[0]->Attributes.at("y") == "6"
              && rects[0]->Attributes.at("width") == "49"));
    }
}

// Arcs: every point of every Bezier piece on the circle (the mapped
// centre, the radius in pixels), from the point at t1 to the point at t2
// the way the angle runs, at most 45 degrees a piece; under a rotated
// mapping too.
TEST_CASE("arcsOnTheirCircles")
{
    const double c = std::cos(0.3), s = std::sin(0.3);
    const struct {
        const char *Name;
        double Cx, Cy, R, T1, T2;
        int PenWidth;
    } rows[] = {
        {"left semicircle", -Pi, 0, 1, Pi / 2, 3 * Pi / 2, 1},
        {"right semicircle", Pi, 0, 1, -Pi / 2, Pi / 2, 1},
        {"short arc", 0.5, 0.25, 1, 1.2, 1.4, 1},
        {"clockwise", 0, 0, 0.7, 2, -1, 1},
        {"whole circle, wide pen", 1, -1, 1.5, 0, 2 * Pi, 3},
    };
    for (const TWorldMapping::TMatrix &matrix : {TWorldMapping::Identity, TWorldMapping::TMatrix{c, -s, 0.1, s, c, -0.2}}) {
        for (const auto &row : rows) {
            const std::string name = std::string(row.Name) + (matrix == TWorldMapping::Identity ? "" : ", rotated");
            const TWorldMapping m = mapping(80, matrix);
            const TFixedMetrics metrics;
            TSvgTarget target(m, metrics, page());
            target.SetPenWidth(row.PenWidth);
            target.DrawCircleArc(row.Cx, row.Cy, row.R, row.T1, row.T2);
            const auto root = parsed(target.TakeDocument());
            if (!root)
                continue;
            const auto strokes = strokesIn(*root, "#000000");
            CHECK_MESSAGE(strokes.size() == 1, name);
            if (strokes.size() != 1)
                continue;
            const double offset = row.PenWidth <= 1 ? 0.5 : 0;
            const TPt centre = unrounded(m, row.Cx, row.Cy, offset);
            const double radius = row.R * m.Scale;
            const double sweep = row.T2 - row.T1;
            CHECK_MESSAGE(int(strokes[0].size()) == int(std::ceil(std::abs(sweep) / (Pi / 4) - 1e-9)), name);
            // The angle in the world: y upward, so the document's y flips it;
            // the matrix turns it by 0.3.
            const double turn = matrix == TWorldMapping::Identity ? 0 : 0.3;
            double previous = row.T1;
            double worst = 0;
            bool forward = true;
            for (const TPiece &piece : strokes[0]) {
                for (int i = 0; i <= 16; ++i) {
                    const TPt p = piece.At(i / 16.0);
                    worst = std::max(worst, std::abs(distance(p, centre) - radius));
                    double angle = std::atan2(-(p.Y - centre.Y), p.X - centre.X) - turn;
                    // Unwrapped next to the angle before.
                    while (angle - previous > Pi)
                        angle -= 2 * Pi;
                    while (previous - angle > Pi)
                        angle += 2 * Pi;
                    // (Thousandths of a pixel move the angle by about 1e-5.)
                    if ((sweep > 0 && angle < previous - 1e-4) || (sweep < 0 && angle > previous + 1e-4))
                        forward = false;
                    previous = angle;
                }
            }
            CHECK_MESSAGE(worst < 0.01, (name + ": off the circle by " + std::to_string(worst)));
            CHECK_MESSAGE(forward, name);
            const TPt first = strokes[0].front().Points.front();
            const TPt last = strokes[0].back().Points.back();
            CHECK_MESSAGE(distance(first, unrounded(m, row.Cx + row.R * std::cos(row.T1), row.Cy + row.R * std::sin(row.T1), offset)) < 0.001, name);
            CHECK_MESSAGE(distance(last, unrounded(m, row.Cx + row.R * std::cos(row.T2), row.Cy + row.R * std::sin(row.T2), offset)) < 0.001, name);
            CHECK_MESSAGE(std::abs(previous - (row.T1 + sweep)) < 1e-3, name);
        }
    }
}

// A polyline's points joined smoothly: each piece from one point to the
// next, no corner where two meet, and between the points nearer the curve
// they were taken from than the chord. Two points make a straight line.
TEST_CASE("curvesThroughTheirPoints")
{
    const TWorldMapping m = mapping(100);
    std::vector<TWorldPoint> points;
    for (int i = 0; i <= 12; ++i) {
        const double t = 0.2 + 0.1 * i;
        points.push_back({1.2 * std::cos(t), 1.2 * std::sin(t)});
    }
    const TFixedMetrics metrics;
    TSvgTarget target(m, metrics, page());
    target.DrawPolyline(points);
    target.DrawPolyline({{0, 0}, {1, 1}});
    target.DrawPolyline({{0, 0}});
    const auto root = parsed(target.TakeDocument());
    if (!root)
        return;
    const auto strokes = strokesIn(*root, "#000000");
    CHECK_EQ(strokes.size(), std::size_t(2));
    if (strokes.size() != 2)
        return;
    const auto &curve = strokes[0];
    CHECK_EQ(curve.size(), points.size() - 1);
    if (curve.size() != points.size() - 1)
        return;
    const TPt centre = unrounded(m, 0, 0, 0.5);
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const std::string name = "piece " + std::to_string(i);
        CHECK_MESSAGE(curve[i].Points.size() == 4, name);
        if (curve[i].Points.size() != 4)
            continue;
        CHECK_MESSAGE(distance(curve[i].Points[0], unrounded(m, points[i].X, points[i].Y, 0.5)) < 0.001, name);
        CHECK_MESSAGE(distance(curve[i].Points[3], unrounded(m, points[i + 1].X, points[i + 1].Y, 0.5)) < 0.001, name);
        // The chord's middle is 120 (1 - cos 0.05) = 0.15 pixels inside the
        // circle; the curve's stays within a hundredth of a pixel.
        CHECK_MESSAGE(std::abs(distance(curve[i].At(0.5), centre) - 120) < 0.01, name);
        if (i + 1 < curve.size()) {
            const TPt a = curve[i].Points[2], p = curve[i].Points[3], b = curve[i + 1].Points[1];
            const double cross = (p.X - a.X) * (b.Y - p.Y) - (p.Y - a.Y) * (b.X - p.X);
            CHECK_MESSAGE((std::abs(cross) < 0.01 && (p.X - a.X) * (b.X - p.X) + (p.Y - a.Y) * (b.Y - p.Y) > 0), name);
        }
    }
    CHECK((strokes[1].size() == 1 && strokes[1][0].Points.size() == 2));
}

// Clear wipes: what was drawn before it is not in the document.
TEST_CASE("clearWipes")
{
    const TFixedMetrics metrics;
    TSvgTarget target(mapping(50), metrics, page(30, 20));
    target.DrawSegment(0, 0, 1, 1);
    target.DrawLabel(0, 0, "gone", 0, 0);
    target.Clear();
    target.PlotDot(0, 0, 0, 0);
    const auto root = parsed(target.TakeDocument());
    if (!root)
        return;
    CHECK(root->All("g").empty());
    CHECK(root->All("text").empty());
    const auto rects = root->All("rect");
    CHECK((rects.size() == 2 && rects[0]->Attributes.at("width") == "30" && rects[0]->Attributes.at("height") == "20"));
}

// Under a locale whose decimal point is a comma, the numbers still have a
// point (checked where the system has such a locale: LOCPATH may point to
// one made with localedef).
TEST_CASE("decimalPointInAnyLocale")
{
    const TFixedMetrics metrics;
    auto document = [&] {
        TSvgTarget target(mapping(100), metrics, page());
        target.DrawCircleArc(0.3, 0.2, 0.77, 0.1, 2.9);
        return target.TakeDocument();
    };
    const std::string inC = document();
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    for (const char *name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE", "fr_FR"}) {
        if (!std::setlocale(LC_NUMERIC, name))
            continue;
        // (A C library may take the name and still write a point.)
        char check[16];
        std::snprintf(check, sizeof check, "%.1f", 0.5);
        const bool comma = std::string(check) == "0,5";
        const std::string there = comma ? document() : inC;
        std::setlocale(LC_NUMERIC, before.c_str());
        if (!comma)
            continue;
        CHECK_MESSAGE(there == inC, std::string(name));
        break;
    }
    CHECK((inC.find(',') != std::string::npos && inC.find('.') != std::string::npos));
}

// The finished picture's document, written the same wherever the core is
// built: its size and digest, compared between the native and the browser's
// runs of this test.
TEST_CASE("sameDocumentEverywhere")
{
    const TFixedMetrics metrics;
    const std::string document = finishedPicture(metrics);
    std::cout << "finished picture of n = 12 with the true cycloid: " << document.size() << " bytes, FNV-1a "
              << fnv1a(document) << "\n";
    CHECK(document.size() > 10000);
    CHECK(document == finishedPicture(metrics));
}
