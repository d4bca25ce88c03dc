// The cheaper ways of drawing paint the pixels the plain ways paint: the
// construction's arcs traced by turning each point from the one before
// against every point taken from its own sine and cosine.
#include "surface/MyImageU.h"
#include "surface/LabelMetrics.h"
#include "drawing/StepDrawing.h"
#include "construction/Construction.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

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

QTEST_MAIN(TestSamePixels)
#include "tst_samepixels.moc"
