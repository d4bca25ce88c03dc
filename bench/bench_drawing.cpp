// Drawing cost of Start and of steps 2 to 5, each beside a floor: the same
// primitives replayed through one bare QPainter on a QImage of the same size
// (QImage::fill for a clearing of the whole surface; for one-pixel lines,
// those of no length dropped as the program drops them, fillRect for those
// along a row or a column, one drawLines call for the rest; one drawLines
// call for wider lines; the dots' pixels written into the image; fillRect
// for text cells measured through a memo as the program's, drawText for
// labels), and the step's line of the procedure
// selected in a bare QTextEdit laid out as the procedure box is (text, font,
// size, line spacing, margin and scrolling range), as every step selects it
// in the window. And the SVG export of the finished picture at
// n = 50 beside the same document written from its numbers and the text
// between them (taken apart once) with snprintf into one string, with the
// core's SVG target alone to tell the drawing from the rest of the export.
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "app/MainForm.h"
#include "platform/Memo.h"
#include "surface/MyImageU.h"
#include "app/PictureExport.h"
#include "surface/LabelMetrics.h"
#include "drawing/PictureSvg.h"
#include "platform/QtAdapters.h"
#include "drawing/StepDrawing.h"
#include "plot/SvgTarget.h"

#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextItem>

#include "Medians.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

const QSize SurfaceSize(1920, 1040);

// What one step draws, in order of kind.
struct Recording : TCanvasObserver {
    struct Fill { QRect rect; QRgb colour; };
    struct Pixel { QPoint at; QRgb colour; };
    struct TextCell { QPoint topLeft; QString text; bool filled; };
    std::vector<Fill> fills;
    std::vector<QLine> lines;
    QRgb lineColour = 0;
    int lineWidth = 1;
    std::vector<Pixel> pixels;
    std::vector<TextCell> texts;
    // The procedure's selection the step leaves.
    int selectionStart = 0;
    int selectionEnd = 0;

    void Filled(const QRect &rect, QRgb colour) override { fills.push_back({rect, colour}); }
    void PixelSet(QPoint at, QRgb colour) override { pixels.push_back({at, colour}); }
    void Line(QPoint from, QPoint to, QRgb colour, int width) override
    {
        lines.emplace_back(from, to);
        lineColour = colour;
        lineWidth = width;
    }
    void Text(QPoint topLeft, const QString &text, bool filled) override { texts.push_back({topLeft, text, filled}); }
};

struct Lesson {
    Lesson()
    {
        form.resize(SurfaceSize.width(), SurfaceSize.height() + 219 + 41);
        form.show();
        while (!form.Image())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (form.Image()->size() != SurfaceSize)
            std::fprintf(stderr, "surface is %dx%d, not %dx%d\n", form.Image()->width(), form.Image()->height(),
                         SurfaceSize.width(), SurfaceSize.height());
    }
    // Start with n, then Next until `step` is drawn.
    void drawUpTo(int n, int step)
    {
        form.EditN()->setText(QString::number(n));
        form.ButtonDrawClick();
        for (int s = 2; s <= step; ++s)
            form.ButtonNextClick();
        form.Image()->Canvas().Raster();
    }
    __attribute__((noinline)) void drawStep(int step)
    {
        if (step == 1)
            form.ButtonDrawClick();
        else
            form.ButtonNextClick();
        form.Image()->Canvas().Raster(); // ends the painter: all of it is on the raster
    }
    TFormMain form;
};

Lesson *lesson = nullptr;
// The bare text edit the floor selects the step's line in, shown beside the
// window with the procedure's text, font and size.
QTextEdit *bareProcedure = nullptr;
std::map<std::pair<int, int>, Recording> recordings;

void programStep(benchmark::State &state, int n, int step)
{
    for (auto _ : state) {
        state.PauseTiming();
        lesson->drawUpTo(n, std::max(1, step - 1));
        state.ResumeTiming();
        lesson->drawStep(step);
    }
}

// n live: the slider moved by one at n = 50, step 5, the true cycloid laid
// over: the lesson, its drawing and the window's painting of it, printed
// as a fraction of a 60 Hz frame.
void programLiveN(benchmark::State &state)
{
    lesson->drawUpTo(49, 5);
    if (!lesson->form.TrueCycloidShown())
        lesson->form.RunCommand(TCommand::TrueCycloid);
    int n = 49;
    for (auto _ : state) {
        n = n == 49 ? 50 : 49;
        lesson->form.RunCommand(TCommand::SetN, n);
        lesson->form.Image()->Canvas().Raster();
        lesson->form.Image()->repaint();
    }
    lesson->form.RunCommand(TCommand::TrueCycloid);
}

// The pen for a step's lines at the ratio: the fastest QPainter has for
// each, cosmetic for one pixel at ratio 1, else as wide as the program's in
// whole device pixels.
QPen linePen(const Recording &r, qreal ratio)
{
    auto deviceWide = [ratio](int width) { return std::max(1.0, std::round(width * ratio)) / ratio; };
    return r.lineWidth <= 1
        ? QPen(QColor::fromRgb(r.lineColour), ratio == 1 ? 0 : deviceWide(1), Qt::SolidLine, Qt::FlatCap)
        : QPen(QColor::fromRgb(r.lineColour), deviceWide(r.lineWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The floor's text: the label font, its metrics made once, and a memo of
// the labels' advances kept from one replay to the next, as the program
// keeps one memo per font for its life.
struct FloorText {
    explicit FloorText(const QFont &font) : font(font), metrics(font) {}
    QFont font;
    QFontMetrics metrics;
    QHash<QString, int> advances;
    int advance(const QString &text)
    {
        auto known = advances.constFind(text);
        if (known == advances.constEnd())
            known = advances.insert(text, metrics.horizontalAdvance(text));
        return *known;
    }
};

// Replays one step's primitives through one bare QPainter on `image`, whose
// ratio scales them from logical to device pixels: the floor.
void replay(QImage &image, const Recording &r, const QPen &pen, FloorText &text)
{
    const qreal ratio = image.devicePixelRatio();
    // A clearing of the whole surface is the cheapest as a fill of the image.
    const QRect whole(QPoint(0, 0), image.deviceIndependentSize().toSize());
    auto fill = r.fills.begin();
    for (; fill != r.fills.end() && fill->rect == whole; ++fill)
        image.fill(fill->colour);
    QPainter painter(&image);
    for (; fill != r.fills.end(); ++fill)
        painter.fillRect(fill->rect, QColor::fromRgb(fill->colour));
    if (r.lineWidth <= 1) {
        // One-pixel lines as the program draws them, end pixel left out: one
        // of no length has no pixel and is dropped here, as the program drops
        // it; one along a row or a column is a rectangle of pixels, cheapest
        // as a fillRect; the slanted rest go in one drawLines call.
        static std::vector<QLine> slanted;
        slanted.clear();
        const QColor colour = QColor::fromRgb(r.lineColour);
        for (const QLine &line : r.lines) {
            const QPoint a = line.p1(), b = line.p2();
            if (a == b)
                continue;
            if (a.y() == b.y())
                painter.fillRect(QRect(QPoint(a.x() < b.x() ? a.x() : b.x() + 1, a.y()),
                                       QPoint(a.x() < b.x() ? b.x() - 1 : a.x(), a.y())),
                                 colour);
            else if (a.x() == b.x())
                painter.fillRect(QRect(QPoint(a.x(), a.y() < b.y() ? a.y() : b.y() + 1),
                                       QPoint(a.x(), a.y() < b.y() ? b.y() - 1 : a.y())),
                                 colour);
            else
                slanted.push_back(line);
        }
        if (!slanted.empty()) {
            painter.setPen(pen);
            painter.drawLines(slanted.data(), int(slanted.size()));
        }
    } else if (!r.lines.empty()) {
        painter.setPen(pen);
        painter.drawLines(r.lines.data(), int(r.lines.size()));
    }
    if (!r.pixels.empty()) {
        // Single pixels (the dots) are cheapest written straight into the
        // image, each a block of device pixels as wide as the ratio.
        painter.end();
        const int run = std::max(1, int(std::lround(ratio)));
        const QRect device = image.rect();
        for (const auto &pixel : r.pixels) {
            const int left = int(pixel.at.x() * ratio), top = int(pixel.at.y() * ratio);
            for (int y = top; y < top + run; ++y) {
                if (y < 0 || y >= device.height())
                    continue;
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = std::max(0, left); x < std::min(device.width(), left + run); ++x)
                    line[x] = pixel.colour;
            }
        }
        if (r.texts.empty())
            return;
        painter.begin(&image);
    }
    if (r.texts.empty())
        return;
    painter.setFont(text.font);
    painter.setPen(Qt::black);
    for (const auto &cell : r.texts) {
        if (cell.filled)
            painter.fillRect(QRect(cell.topLeft, QSize(text.advance(cell.text), text.metrics.height())), Qt::white);
        painter.drawText(cell.topLeft.x(), cell.topLeft.y() + text.metrics.ascent(), cell.text);
    }
}

// Selects the step's line of the procedure as a bare text edit does.
void selectLine(const Recording &r)
{
    QTextCursor cursor(bareProcedure->document());
    cursor.setPosition(r.selectionStart);
    cursor.setPosition(r.selectionEnd, QTextCursor::KeepAnchor);
    bareProcedure->setTextCursor(cursor);
}

// One for the floor's whole life, as the program's memo is.
FloorText *floorText = nullptr;

void floorStep(benchmark::State &state, int n, int step)
{
    const Recording &r = recordings.at({n, step});
    const qreal ratio = lesson->form.Image()->Canvas().DevicePixelRatio();
    QImage image(SurfaceSize * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    FloorText &text = *floorText;
    const QPen pen = linePen(r, ratio);
    for (auto _ : state) {
        // The same set-up as the program's, so that both start with caches
        // in the same state: the program's steps before this one, and theirs
        // replayed on the floor's image.
        state.PauseTiming();
        lesson->drawUpTo(n, std::max(1, step - 1));
        for (int before = 1; before < step; ++before) {
            const Recording &earlier = recordings.at({n, before});
            replay(image, earlier, linePen(earlier, ratio), text);
            selectLine(earlier);
        }
        state.ResumeTiming();
        replay(image, r, pen, text);
        selectLine(r);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The highlight alone, beside the floor's selection: the program moves the
// procedure's highlight from the step before to this one, the floor moves
// the bare edit's selection alike. A floor that selected more slowly than
// the program highlights would flatter the drawing's ratios.
void programHighlight(benchmark::State &state, int step)
{
    lesson->drawUpTo(12, 5);
    for (auto _ : state) {
        state.PauseTiming();
        lesson->form.Highlight(step - 1);
        state.ResumeTiming();
        lesson->form.Highlight(step);
    }
}

void floorHighlight(benchmark::State &state, int step)
{
    for (auto _ : state) {
        state.PauseTiming();
        selectLine(recordings.at({12, step - 1}));
        state.ResumeTiming();
        selectLine(recordings.at({12, step}));
    }
}

// The SVG export of step 5 at n = 50, taken apart once into the numbers it
// writes and the text between them: a number is one only where writing it
// back as the export writes numbers (fixed to thousandths, trailing zeros
// dropped) gives the same bytes. The floor writes the same document from
// these pieces with plain appends and std::to_chars into one string: a
// whole number as an integer, any other fixed to thousandths, its trailing
// zeros dropped.
struct SvgPiece {
    std::string before;
    bool whole = false;
    std::int64_t integer = 0;
    double number = 0;
};
std::vector<SvgPiece> svgPieces;
std::string svgTail;
std::string svgProgramDocument;
qsizetype svgProgramBytes = 0, svgFloorBytes = 0;

// A number as the export writes it: "%.3f" without trailing zeros, "0" for
// "-0". What a piece's text must read back to.
std::string exportNumber(double value)
{
    char text[64];
    int length = std::snprintf(text, sizeof text, "%.3f", value);
    if (const char *point = static_cast<const char *>(std::memchr(text, '.', size_t(length)))) {
        while (text[length - 1] == '0')
            --length;
        if (text + length - 1 == point)
            --length;
    }
    if (length == 2 && text[0] == '-' && text[1] == '0')
        length = 1, text[0] = '0';
    return std::string(text, size_t(length));
}

inline void appendPiece(std::string &out, const SvgPiece &piece)
{
    char text[64];
    if (piece.whole) {
        out.append(text, std::to_chars(text, text + sizeof text, piece.integer).ptr);
        return;
    }
    char *end = std::to_chars(text, text + sizeof text, piece.number, std::chars_format::fixed, 3).ptr;
    while (end[-1] == '0')
        --end;
    if (end[-1] == '.')
        --end;
    out.append(text, end);
}

std::string floorDocument()
{
    std::string out;
    out.reserve(svgProgramDocument.size());
    for (const SvgPiece &piece : svgPieces) {
        out += piece.before;
        appendPiece(out, piece);
    }
    out += svgTail;
    return out;
}

void recordSvgPieces()
{
    lesson->drawUpTo(50, 5);
    const QByteArray svg = PictureSvg(lesson->form.Picture());
    svgProgramDocument.assign(svg.constData(), size_t(svg.size()));
    const std::string &doc = svgProgramDocument;
    auto separator = [](char c) { return c == '"' || c == ' ' || c == ',' || c == 'M' || c == 'L' || c == 'C'; };
    std::string text;
    std::size_t i = 0;
    while (i < doc.size()) {
        std::size_t end = i;
        if (i > 0 && separator(doc[i - 1]) && (doc[i] == '-' || std::isdigit(static_cast<unsigned char>(doc[i])))) {
            end = i + (doc[i] == '-');
            while (end < doc.size() && (std::isdigit(static_cast<unsigned char>(doc[end])) || doc[end] == '.'))
                ++end;
        }
        if (end > i && end < doc.size() && separator(doc[end])) {
            const std::string candidate = doc.substr(i, end - i);
            const double value = std::strtod(candidate.c_str(), nullptr);
            if (exportNumber(value) == candidate) {
                const bool whole = candidate.find('.') == std::string::npos;
                svgPieces.push_back({text, whole, whole ? std::int64_t(value) : 0, value});
                text.clear();
                i = end;
                continue;
            }
        }
        text += doc[i++];
    }
    svgTail = text;
    if (floorDocument() != svgProgramDocument)
        std::fprintf(stderr, "svg floor: the document written back differs from the export's\n");
}

void programSvg(benchmark::State &state)
{
    lesson->drawUpTo(50, 5);
    for (auto _ : state) {
        const QByteArray svg = PictureSvg(lesson->form.Picture());
        svgProgramBytes = svg.size();
        benchmark::DoNotOptimize(svg.constData());
    }
}

// The core's writer alone: the construction drawn onto its SVG target with
// the label metrics and page the export uses, the document as a string.
void drawOnlySvg(benchmark::State &state)
{
    lesson->drawUpTo(50, 5);
    const TPicture picture = lesson->form.Picture();
    const TLabelMetrics metrics(picture.LabelSize);
    TSvgPage page;
    page.Size = ToPixelSize(picture.Size);
    page.Title = PictureSvgTitle();
    page.Description = PictureSvgDescription(picture.Construction, picture.Step);
    page.FontAscent = QFontMetrics(LabelFont(picture.LabelSize)).ascent();
    for (auto _ : state) {
        TSvgTarget target(picture.Mapping, metrics, page);
        target.Clear();
        DrawConstructionUpTo(target, picture.Construction, picture.Step);
        const std::string document = target.TakeDocument();
        benchmark::DoNotOptimize(document.data());
    }
}

// The same document from its recorded pieces, written into one string.
void floorSvg(benchmark::State &state)
{
    for (auto _ : state) {
        const std::string document = floorDocument();
        svgFloorBytes = qsizetype(document.size());
        benchmark::DoNotOptimize(document.data());
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TApplication::Instance().Initialize();
    TApplication::Instance().SetErrorReport([](const QString &, const QString &text) {
        std::fprintf(stderr, "error report: %s\n", qPrintable(text));
    });
    lesson = new Lesson;
    const TMemo *memo = lesson->form.MemoTejun();
    bareProcedure = new QTextEdit;
    bareProcedure->setAcceptRichText(false);
    bareProcedure->setReadOnly(true);
    bareProcedure->setFont(memo->font());
    bareProcedure->document()->setDocumentMargin(memo->document()->documentMargin());
    {
        QTextCursor cursor(bareProcedure->document());
        cursor.setBlockFormat(memo->document()->firstBlock().blockFormat());
        cursor.insertText(memo->toPlainText());
    }
    bareProcedure->resize(memo->size());
    // The procedure box does not scroll while its text fits: the selection
    // then moves nothing.
    QObject::connect(bareProcedure->verticalScrollBar(), &QScrollBar::rangeChanged, [memo](int, int maximum) {
        if (maximum > 0 && memo->verticalScrollBar()->maximum() == 0)
            bareProcedure->verticalScrollBar()->setRange(0, 0);
    });
    bareProcedure->show();
    if (bareProcedure->verticalScrollBar()->maximum() != memo->verticalScrollBar()->maximum())
        std::fprintf(stderr, "the bare text edit scrolls to %d, the procedure to %d\n",
                     bareProcedure->verticalScrollBar()->maximum(), memo->verticalScrollBar()->maximum());

    const int ns[] = {1, 12, 50};
    for (int n : ns) {
        for (int step = 1; step <= 5; ++step) {
            lesson->drawUpTo(n, std::max(1, step - 1));
            Recording &recording = recordings[{n, step}];
            lesson->form.Image()->Canvas().SetObserver(&recording);
            lesson->drawStep(step);
            lesson->form.Image()->Canvas().SetObserver(nullptr);
            recording.selectionStart = memo->textCursor().selectionStart();
            recording.selectionEnd = memo->textCursor().selectionEnd();
            if (recording.selectionStart == recording.selectionEnd)
                std::fprintf(stderr, "step %d selects nothing in the procedure\n", step);
            const std::string suffix = "/n=" + std::to_string(n) + "/step=" + std::to_string(step);
            benchmark::RegisterBenchmark(("program" + suffix).c_str(), programStep, n, step)->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("floor" + suffix).c_str(), floorStep, n, step)->Unit(benchmark::kMicrosecond);
        }
    }

    for (int step = 2; step <= 5; ++step) {
        const std::string suffix = "/step=" + std::to_string(step);
        benchmark::RegisterBenchmark(("highlight/program" + suffix).c_str(), programHighlight, step)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("highlight/floor" + suffix).c_str(), floorHighlight, step)
            ->Unit(benchmark::kMicrosecond);
    }

    // The floor's memo holds every label before the timing, as the
    // program's does after recording.
    floorText = new FloorText(lesson->form.Image()->Canvas().Font());
    {
        const qreal ratio = lesson->form.Image()->Canvas().DevicePixelRatio();
        QImage scratch(SurfaceSize * ratio, QImage::Format_RGB32);
        scratch.setDevicePixelRatio(ratio);
        for (const auto &[key, recording] : recordings)
            replay(scratch, recording, linePen(recording, ratio), *floorText);
    }

    benchmark::RegisterBenchmark("live n/n=50/step=5/true cycloid", programLiveN)->Unit(benchmark::kMicrosecond);

    recordSvgPieces();
    benchmark::RegisterBenchmark("svg/program", programSvg)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("svg/floor", floorSvg)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("svg/draw", drawOnlySvg)->Unit(benchmark::kMicrosecond);

    const std::map<std::string, double> times = RunForMedians(argc, argv);

    const qreal ratio = lesson->form.Image()->Canvas().DevicePixelRatio();
    std::printf("\nDrawing on a %dx%d surface at device pixel ratio %g (%dx%d device pixels), CPU time, medians of 5 "
                "interleaved repetitions (step 1 is the whole Start)\n",
                SurfaceSize.width(), SurfaceSize.height(), ratio, int(SurfaceSize.width() * ratio),
                int(SurfaceSize.height() * ratio));
    std::printf("%-4s %-5s %8s %8s %12s %12s %7s\n", "n", "step", "lines", "labels", "program us", "floor us", "ratio");
    for (int n : ns) {
        for (int step = 1; step <= 5; ++step) {
            const std::string suffix = "/n=" + std::to_string(n) + "/step=" + std::to_string(step);
            const auto program = times.find("program" + suffix);
            const auto floor = times.find("floor" + suffix);
            if (program == times.end() || floor == times.end())
                continue;
            const Recording &r = recordings[{n, step}];
            std::printf("%-4d %-5d %8zu %8zu %12.1f %12.1f %7.2f\n", n, step, r.lines.size(), r.texts.size(),
                        program->second, floor->second, program->second / floor->second);
        }
    }

    bool highlightHeader = false;
    for (int step = 2; step <= 5; ++step) {
        const std::string suffix = "/step=" + std::to_string(step);
        const auto program = times.find("highlight/program" + suffix);
        const auto floor = times.find("highlight/floor" + suffix);
        if (program == times.end() || floor == times.end())
            continue;
        if (!highlightHeader) {
            std::printf("\nThe procedure's highlight alone (n = 12), moved from the step before; CPU time, medians of 5\n");
            std::printf("%-5s %12s %12s %7s\n", "step", "program us", "floor us", "ratio");
            highlightHeader = true;
        }
        std::printf("%-5d %12.1f %12.1f %7.2f\n", step, program->second, floor->second, program->second / floor->second);
    }

    const auto live = times.find("live n/n=50/step=5/true cycloid");
    if (live != times.end())
        std::printf("\nn live (the slider from 49 to 50 and back at step 5, the true cycloid laid over; the lesson, "
                    "its drawing and the window's painting): %.1f us, %.2f of a 60 Hz frame (16 667 us); CPU time, "
                    "medians of 5\n",
                    live->second, live->second / 16667.0);

    const auto program = times.find("svg/program");
    const auto floor = times.find("svg/floor");
    const auto drawOnly = times.find("svg/draw");
    if (program != times.end() && floor != times.end()) {
        auto count = [](const std::string &text, const char *what) {
            int found = 0;
            for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
                ++found;
            return found;
        };
        const std::string &doc = svgProgramDocument;
        // The paths' commands: straight pieces and cubic ones.
        int lines = 0, cubics = 0;
        for (std::size_t at = doc.find(" d=\""); at != std::string::npos; at = doc.find(" d=\"", at + 1))
            for (std::size_t i = at + 4; i < doc.size() && doc[i] != '"'; ++i)
                lines += doc[i] == 'L', cubics += doc[i] == 'C';
        std::printf("\nSVG export of step 5 at n = 50 (steps 1 to 5): %d rectangles (dots, label cells, background), "
                    "%d texts, %d stroked paths of %d lines and %d cubic pieces, %zu numbers; CPU time, medians of 5\n",
                    count(doc, "<rect"), count(doc, "<text"), count(doc, "<path"), lines, cubics, svgPieces.size());
        std::printf("%12s %12s %7s %14s %14s\n", "program us", "floor us", "ratio", "program bytes", "floor bytes");
        std::printf("%12.1f %12.1f %7.2f %14lld %14lld\n", program->second, floor->second,
                    program->second / floor->second, static_cast<long long>(svgProgramBytes),
                    static_cast<long long>(svgFloorBytes));
        if (drawOnly != times.end())
            std::printf("The core's SVG target alone: %.1f us, %.2f of the floor\n", drawOnly->second,
                        drawOnly->second / floor->second);
    }
    delete lesson;
    return 0;
}
