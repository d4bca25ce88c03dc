// The cheaper ways of drawing paint the pixels the plain ways paint: the
// construction's arcs traced by turning each point from the one before
// against every point taken from its own sine and cosine; the rolling
// circle's frames painted only in the box each changes against each frame
// painted whole over the picture, and its circle without repeated points
// against the circle of every traced point.
#include "LessonFixture.h"
#include "app/LessonModel.h"
#include "app/RollingView.h"
#include "drawing/CycloidDrawing.h"
#include "surface/PainterTarget.h"
#include "surface/MyImageU.h"
#include "surface/LabelMetrics.h"
#include "drawing/StepDrawing.h"
#include "construction/Construction.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <numbers>

#include <memory>
#include <string>

namespace {

// A surface whose arcs are traced point by point, each from its own sine
// and cosine, as DrawArc traces any arc.
class TTracedArcs : public TMyImage {
public:
    using TMyImage::TMyImage;
    void DrawCircleArc(double cx, double cy, double r, double t1, double t2) override
    {
        DrawArc(cx, cy, r, r, t1, t2, false);
    }
};

// Steps 1 to 4 of the construction of n, fitted to a surface of `size` at
// the device pixel ratio, on a surface of type Image: the raster.
template<typename Image>
QImage drawnSteps(int n, QSize size, qreal ratio)
{
    QWidget owner;
    owner.resize(size);
    auto *layout = new QVBoxLayout(&owner);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *image = new Image(&owner);
    image->Canvas().Renew(size, ratio, Qt::white);
    const TConstruction c = BuildConstruction(std::to_string(n));
    const TWorldMapping mapping = WholeViewMapping(c, {size.width(), size.height()}, TLabelMetrics());
    image->SetOrigin(mapping.Origin.X, mapping.Origin.Y);
    image->SetScale(mapping.Scale);
    DrawConstructionUpTo(*image, c, 4);
    return image->Canvas().Raster().copy();
}

} // namespace

class TestSamePixels : public QObject {
    Q_OBJECT

private slots:
    void turnedArcsAsTraced_data();
    void turnedArcsAsTraced();
    void rollingFramesInTheirBoxes_data();
    void rollingFramesInTheirBoxes();
    void rollingCircleWithoutRepeats();
};

void TestSamePixels::turnedArcsAsTraced_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    for (const int n : {1, 7, 12, 50})
        for (const QSize size : {QSize(1920, 1040), QSize(801, 601), QSize(317, 1203)})
            for (const qreal ratio : {1.0, 1.5, 2.0})
                QTest::addRow("n=%d %dx%d ratio %g", n, size.width(), size.height(), ratio) << n << size << ratio;
}

void TestSamePixels::turnedArcsAsTraced()
{
    QFETCH(int, n);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    const QImage turned = drawnSteps<TMyImage>(n, size, ratio);
    const QImage traced = drawnSteps<TTracedArcs>(n, size, ratio);
    QCOMPARE(turned.size(), traced.size());
    int differing = 0, blue = 0;
    for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x) {
            differing += turned.pixel(x, y) != traced.pixel(x, y);
            blue += (traced.pixel(x, y) & RGB_MASK) == (qRgb(0, 0, 255) & RGB_MASK);
        }
    // Step 4's arcs are there, and the same.
    QVERIFY(blue > 0);
    QCOMPARE(differing, 0);
}

int differingPixels(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

void TestSamePixels::rollingFramesInTheirBoxes_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("hz");
    // Commands given first: the lines as much wider, and dashed.
    QTest::addColumn<QList<int>>("commands");
    QTest::newRow("n=50 step 5 at 60 Hz") << 50 << 5 << 60 << QList<int>{};
    QTest::newRow("n=12 step 4 at 144 Hz") << 12 << 4 << 144 << QList<int>{};
    QTest::newRow("n=3 step 5 at 24 Hz") << 3 << 5 << 24 << QList<int>{};
    QTest::newRow("n=7 step 2 at 60 Hz") << 7 << 2 << 60 << QList<int>{};
    QTest::newRow("n=12 step 5 presenting") << 12 << 5 << 60 << QList<int>{int(TCommand::Presentation)};
    QTest::newRow("n=5 step 4 presenting, colour-safe")
        << 5 << 4 << 30 << QList<int>{int(TCommand::Presentation), int(TCommand::ColourSafe)};
    QTest::newRow("n=3 step 4 at 60 Hz presenting") << 3 << 4 << 60 << QList<int>{int(TCommand::Presentation)};
}

// Frame after frame through the whole roll, each painted only in the box
// it changes over what the screen showed: the same pixels as the frame
// painted whole over the surface's picture.
void TestSamePixels::rollingFramesInTheirBoxes()
{
    QFETCH(int, n);
    QFETCH(int, step);
    QFETCH(int, hz);
    QFETCH(QList<int>, commands);
    auto form = openForm(QSize(900, 500));
    QVERIFY(form);
    for (const int command : commands)
        form->RunCommand(TCommand(command));
    start(*form, QString::number(n));
    next(*form, step - 1);
    const QImage picture = raster(*form);
    const TWorldMapping mapping = form->Image()->Mapping();
    const TLesson &lesson = form->Lesson()->Lesson();
    auto whole = [&](double t) {
        QImage frame = picture.copy();
        QPainter painter(&frame);
        TRollingView::PaintFrame(painter, mapping, picture.size(), lesson, t);
        return frame;
    };
    QImage shown = whole(0);
    const int frames = int(RollingSeconds * hz);
    int checked = 0;
    for (int i = 1; i <= frames; ++i) {
        const double before = RolledAngle(RollingSeconds * (i - 1) / frames);
        const double t = RolledAngle(RollingSeconds * i / frames);
        const TPixelRect changed = lesson.RollingFrameChange(mapping, before, t);
        const QRect box(changed.Left, changed.Top, changed.Width, changed.Height);
        {
            QPainter painter(&shown);
            painter.setClipRect(box);
            painter.drawImage(box.topLeft(), picture, box.intersected(picture.rect()));
            TRollingView::PaintFrame(painter, mapping, picture.size(), lesson, t);
        }
        // A box is a small part of the picture.
        QVERIFY(box.width() * box.height() < picture.width() * picture.height() / 4);
        if (i % 7 == 0 || i == frames) {
            QCOMPARE(differingPixels(shown, whole(t)), 0);
            ++checked;
        }
    }
    QVERIFY(checked > 3);
}

// The antialiased circle of the frame, its repeated points left out, paints
// what the circle of all 362 traced points paints.
void TestSamePixels::rollingCircleWithoutRepeats()
{
    const QSize size(900, 500);
    for (const int scale : {20, 60, 125, 240}) {
        for (const double cx : {-2.0, -0.3, 0.0, 1.7}) {
            TWorldMapping mapping;
            mapping.Origin = {450, 250};
            mapping.Scale = scale;
            auto circle = [&](bool joined) {
                QImage image(size, QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                TPainterTarget target(painter, mapping, size);
                target.SetJoinedCurves(joined);
                target.SetPenColor({0, 128, 128});
                target.DrawCircleArc(cx, 0, 1, 0, 2 * std::numbers::pi);
                return image;
            };
            const QImage all = circle(false);
            QCOMPARE(differingPixels(circle(true), all), 0);
            QVERIFY(differingPixels(all, QImage(size, QImage::Format_RGB32)) > 0);
        }
    }
}

QTEST_MAIN(TestSamePixels)
#include "tst_samepixels.moc"
