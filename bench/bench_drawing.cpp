// Drawing cost of Start and of steps 2 to 5, each beside a floor: the same
// primitives replayed through one bare QPainter on a QImage of the same size
// (one drawLines call for the step's lines, fillRect for blocks and text
// cells, drawText for labels).
#include "Application.h"
#include "Canvas.h"
#include "MainForm.h"
#include "MyImageU.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// Replays one step's primitives through one bare QPainter on `image`, whose
// ratio scales them from logical to device pixels: the floor.
void replay(QImage &image, const Recording &r, const QPen &pen, const QFont &font)
{
    const qreal ratio = image.devicePixelRatio();
    QPainter painter(&image);
    for (const auto &fill : r.fills)
        painter.fillRect(fill.rect, QColor::fromRgb(fill.colour));
    painter.setPen(pen);
    painter.drawLines(r.lines.data(), int(r.lines.size()));
    for (const auto &pixel : r.pixels) {
        if (ratio == 1) {
            painter.setPen(QColor::fromRgb(pixel.colour));
            painter.drawPoint(pixel.at);
        } else {
            painter.fillRect(QRect(pixel.at, QSize(1, 1)), QColor::fromRgb(pixel.colour));
        }
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    for (const auto &text : r.texts) {
        const QRect cell(text.topLeft, QSize(metrics.horizontalAdvance(text.text), metrics.height()));
        if (text.filled)
            painter.fillRect(cell, Qt::white);
        painter.drawText(text.topLeft.x(), text.topLeft.y() + metrics.ascent(), text.text);
    }
    painter.end();
}

void floorStep(benchmark::State &state, int n, int step)
{
    const Recording &r = recordings.at({n, step});
    const qreal ratio = lesson->form.Image()->Canvas().DevicePixelRatio();
    QImage image(SurfaceSize * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    const QFont font = lesson->form.Image()->Canvas().Font();
    const QPen pen = linePen(r, ratio);
    for (auto _ : state) {
        // The same set-up as the program's, so that both start with caches
        // in the same state: the program's steps before this one, and theirs
        // replayed on the floor's image.
        state.PauseTiming();
        lesson->drawUpTo(n, std::max(1, step - 1));
        for (int before = 1; before < step; ++before) {
            const Recording &earlier = recordings.at({n, before});
            replay(image, earlier, linePen(earlier, ratio), font);
        }
        state.ResumeTiming();
        replay(image, r, pen, font);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Collects the median CPU time of every benchmark for the table at the end.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.function_name] = run.GetAdjustedCPUTime();
        // Only the table at the end is printed.
    }
    std::map<std::string, double> times;
};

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

    const int ns[] = {1, 12, 50};
    for (int n : ns) {
        for (int step = 1; step <= 5; ++step) {
            lesson->drawUpTo(n, std::max(1, step - 1));
            Recording &recording = recordings[{n, step}];
            lesson->form.Image()->Canvas().SetObserver(&recording);
            lesson->drawStep(step);
            lesson->form.Image()->Canvas().SetObserver(nullptr);
            const std::string suffix = "/n=" + std::to_string(n) + "/step=" + std::to_string(step);
            benchmark::RegisterBenchmark(("program" + suffix).c_str(), programStep, n, step)->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("floor" + suffix).c_str(), floorStep, n, step)->Unit(benchmark::kMicrosecond);
        }
    }

    // Medians of several repetitions hold up on a busy machine.
    std::vector<char *> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, {repetitions.data(), aggregates.data(), interleave.data()});
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const qreal ratio = lesson->form.Image()->Canvas().DevicePixelRatio();
    std::printf("\nDrawing on a %dx%d surface at device pixel ratio %g (%dx%d device pixels), CPU time, medians of 5 "
                "interleaved repetitions (step 1 is the whole Start)\n",
                SurfaceSize.width(), SurfaceSize.height(), ratio, int(SurfaceSize.width() * ratio),
                int(SurfaceSize.height() * ratio));
    std::printf("%-4s %-5s %8s %8s %12s %12s %7s\n", "n", "step", "lines", "labels", "program us", "floor us", "ratio");
    for (int n : ns) {
        for (int step = 1; step <= 5; ++step) {
            const std::string suffix = "/n=" + std::to_string(n) + "/step=" + std::to_string(step);
            const auto program = reporter.times.find("program" + suffix);
            const auto floor = reporter.times.find("floor" + suffix);
            if (program == reporter.times.end() || floor == reporter.times.end())
                continue;
            const Recording &r = recordings[{n, step}];
            std::printf("%-4d %-5d %8zu %8zu %12.1f %12.1f %7.2f\n", n, step, r.lines.size(), r.texts.size(),
                        program->second, floor->second, program->second / floor->second);
        }
    }
    delete lesson;
    return 0;
}
