// One frame of the rolling circle over the finished picture (n = 50, step 5,
// 1920 x 1040): the program's frame (the surface's raster restored in the
// box the frame changes, then the circle, its radius, the traced path, the
// point and the marks drawn through the plotting target, clipped to it)
// against a floor: the same box restored and a bare QPainter drawing the
// same circle, radius and path in it.
#include "platform/Application.h"
#include "drawing/CycloidDrawing.h"
#include "app/MainForm.h"
#include "app/LessonModel.h"
#include "app/RollingView.h"
#include "surface/MyImageU.h"
#include "surface/PainterTarget.h"
#include "construction/TrueCycloid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "Medians.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
const QSize SurfaceSize(1920, 1040);
// Half way: the path is half drawn.
constexpr double Rolled = Pi;

// Drives the real form to the picture the benchmarks use and keeps what they need from it: the
// raster, the construction and the mapping. The form lives as long as the copies taken from it.
struct Picture {
    TFormMain form;
    QImage raster;
    TConstruction construction;
    TWorldMapping mapping;

    Picture()
    {
        form.resize(SurfaceSize.width(), SurfaceSize.height() + 219 + 41);
        form.show();
        // The surface does not exist until events have been processed, so the loop pumps them, up
        // to 10 ms at a time, until Image() is non-null. The clicks and reads below rely on that.
        while (!form.Image())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        form.EditN()->setText(QStringLiteral("50"));
        form.ButtonDraw()->click();
        for (int i = 0; i < 4; ++i)
            form.ButtonNext()->click();
        // A deep copy, so later painting on the form's canvas cannot change the background of the
        // timed frames.
        raster = form.Image()->Canvas().Raster().copy();
        construction = form.Construction();
        mapping = form.Image()->Mapping();
    }
};

// Benchmark functions receive only their State, so they reach the picture through this pointer.
// main must set it before any benchmark runs.
Picture *picture = nullptr;

QPointF toPixel(double x, double y)
{
    // Rounds to a whole pixel first, then moves to its middle: pixel (100, 40) gives (100.5,
    // 40.5). With antialiasing, whole coordinates would fall on the corners between pixels.
    const QPoint p = ToQPoint(picture->mapping.WorldToPixel(x, y));
    return QPointF(p.x() + 0.5, p.y() + 0.5);
}

// One frame's roll at 60 Hz, and the box the frame at Rolled paints anew
// after the frame before, as the view repaints it.
constexpr double FrameRoll = 2 * Pi / (RollingSeconds * 60);
QRect changedBox()
{
    const TPixelRect box = picture->form.Lesson()->Lesson().RollingFrameChange(picture->mapping, Rolled - FrameRoll, Rolled);
    return QRect(box.Left, box.Top, box.Width, box.Height);
}

// What the window does for a frame: the surface's picture restored in the
// box (its paint of the exposed part), then the view's frame clipped to it.
void programFrame(benchmark::State &state)
{
    QImage frame = picture->raster.copy();
    const QRect box = changedBox();
    const TLesson &lesson = picture->form.Lesson()->Lesson();
    for (auto _ : state) {
        QPainter painter(&frame);
        painter.setClipRect(box);
        picture->form.Image()->Canvas().PaintOn(painter, box);
        TRollingView::PaintFrame(painter, picture->mapping, SurfaceSize, lesson, Rolled);
    }
    benchmark::DoNotOptimize(frame.constBits());
}

// The same box restored from the same picture, and the same circle (a
// plain ellipse), radius and path (one polyline of the same points) drawn
// by a bare QPainter, clipped to it.
void floorFrame(benchmark::State &state)
{
    // The same shapes, worked out once, outside the timing.
    const QPointF centre = toPixel(RollingCentre(Rolled).X, 0);
    const QPointF point = toPixel(CycloidPoint(Rolled).X, CycloidPoint(Rolled).Y);
    const double radius = picture->mapping.Scale;
    QPolygonF path;
    const int pieces = int(std::ceil(Rolled * 120));
    for (int i = 0; i <= pieces; ++i) {
        const QPointF p = ToQPointF(CycloidPoint(Rolled * i / pieces));
        const QPoint pixel = ToQPoint(picture->mapping.WorldToPixel(p.x(), p.y()));
        if (path.isEmpty() || path.constLast() != QPointF(pixel))
            path.append(pixel);
    }
    QImage frame = picture->raster.copy();
    const QRect box = changedBox();
    for (auto _ : state) {
        QPainter painter(&frame);
        painter.setClipRect(box);
        painter.drawImage(box.topLeft(), picture->raster, box);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ToQColor(RollingCircleColor), 1));
        painter.drawEllipse(centre, radius, radius);
        painter.drawLine(centre, point);
        painter.fillRect(QRectF(centre - QPointF(1.5, 1.5), QSizeF(3, 3)), ToQColor(RollingCircleColor));
        painter.setPen(QPen(ToQColor(TracedPathColor), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(path);
        painter.fillRect(QRectF(point - QPointF(3.5, 3.5), QSizeF(7, 7)), Qt::black);
    }
    benchmark::DoNotOptimize(frame.constBits());
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, which chooses its platform plugin while being constructed. A
    // value already set by the user wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TApplication::Instance().Initialize();
    picture = new Picture;

    benchmark::RegisterBenchmark("rolling frame/program", programFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("rolling frame/floor", floorFrame)->Unit(benchmark::kMicrosecond);
    std::map<std::string, double> times = RunForMedians(argc, argv);
    // The keys must match the registered names exactly: operator[] inserts 0 for a missing one,
    // and the ratio is then printed as 0.
    const double program = times["rolling frame/program"];
    const double floor = times["rolling frame/floor"];
    std::printf("\nOne rolling-circle frame over the picture of n = 50, step 5, on a %dx%d surface, CPU time, medians of "
                "5 interleaved repetitions\n",
                SurfaceSize.width(), SurfaceSize.height());
    std::printf("%12s %12s %7s\n", "program us", "floor us", "ratio");
    std::printf("%12.1f %12.1f %7.2f\n", program, floor, floor > 0 ? program / floor : 0.0);
    // The form is a widget, so it has to go before the QApplication, which is destroyed when main
    // returns.
    delete picture;
    return 0;
}
