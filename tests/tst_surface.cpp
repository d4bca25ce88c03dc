// The plotting surface: mapping, primitives, failures and the spatial view.
#include "surface/MyImageU.h"
#include "RtlErrorOf.h"
#include "base/Errors.h"

#include <QApplication>
#include <QSpacerItem>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// qRgb fills in an alpha of 0xff. Masking it off leaves the form painted() reduces raster pixels
// to, so the two compare equal: rgb(0, 0, 255) is 0x000000ff.
constexpr QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b) & RGB_MASK;
}

const QRgb White = rgb(255, 255, 255);
const QRgb Black = rgb(0, 0, 0);
const QRgb Grey = rgb(128, 128, 128);


// A surface whose matrix a test may set.
class TMatrixImage : public TMyImage {
public:
    using TMyImage::TMyImage;
    void SetMatrix(const TMatrix &matrix) { FMatrix = matrix; }
};

// A window whose client area, above a 100-pixel bar, the surface takes.
template<typename Image>
struct FixtureOf {
    // The owner is made 100 pixels taller than the area asked for, so 800 x 600 gives a window of
    // 800 x 700. The image comes last, once the layout and the bar are in place, because
    // creationTakesClientArea reads its geometry straight after construction.
    explicit FixtureOf(QSize clientArea = QSize(800, 600))
    {
        owner.resize(clientArea.width(), clientArea.height() + 100);
        auto *layout = new QVBoxLayout(&owner);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // Takes up all the height the bar leaves, which pushes the bar to the bottom edge.
        layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
        bar = new QWidget;
        bar->setFixedHeight(100);
        // Gives the parentless bar to owner, which then deletes it.
        layout->addWidget(bar);
        image = new Image(&owner);
    }
    QRgb pixel(int x, int y) { return image->Canvas().Pixel(x, y); }
    // Collects the pixels that differ from background, row by row from the top. Alpha is ignored,
    // so background must come without it, as rgb() gives it.
    QList<QPoint> painted(QRgb background = White)
    {
        const QImage &raster = image->Canvas().Raster();
        QList<QPoint> points;
        for (int y = 0; y < raster.height(); ++y)
            for (int x = 0; x < raster.width(); ++x)
                if ((raster.pixel(x, y) & RGB_MASK) != background)
                    points.append(QPoint(x, y));
        return points;
    }
    QRect paintedBox(QRgb background = White)
    {
        // Starts as a null rectangle, which a union ignores. With nothing painted the result is
        // therefore QRect(), the value fillBackgroundKeepsBrush expects.
        QRect box;
        for (const QPoint &p : painted(background))
            box |= QRect(p, QSize(1, 1));
        return box;
    }

    // Owns bar and image as child widgets. The two pointers below don't own anything and end with
    // the fixture.
    QWidget owner;
    QWidget *bar = nullptr;
    Image *image = nullptr;
};
using Fixture = FixtureOf<TMyImage>;

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once a row.
// Every test builds its own fixture, so no origin, pen or raster carries over and the order
// doesn't matter.
class TestSurface : public QObject {
    Q_OBJECT

private slots:
    void creationTakesClientArea();
    void worldToPixel_data();
    void worldToPixel();
    void worldToPixelAppliesMatrix();
    void worldToPixelOutOfRange();
    void plotDotBlock_data();
    void plotDotBlock();
    void labelPlacement_data();
    void labelPlacement();
    void segmentEndsOnItsEndPoint();
    void circleArcsLieOnTheirSide_data();
    void circleArcsLieOnTheirSide();
    void pieClosesAtCentre();
    void fillBackgroundKeepsBrush();
    void failures_data();
    void failures();
    void defaultView();
    void viewAlongX();
    void viewCoordsFromEye_data();
    void viewCoordsFromEye();
    void projectionFollowsEye();
    void viewFlatReference();
};

void TestSurface::creationTakesClientArea()
{
    // Odd sizes show that the origin's halves are cut to whole pixels: 801 / 2 gives 400 and 601 /
    // 2 gives 300.
    Fixture f(QSize(801, 601));
    QCOMPARE(f.image->geometry(), QRect(0, 0, 801, 601));
    QCOMPARE(f.image->parentWidget(), &f.owner);
    QCOMPARE(f.image->Origin(), QPoint(400, 300));
    QCOMPARE(f.image->Scale(), 60);
    // Two rows of three, the third number of each being a shift. A new surface has the identity
    // without a shift.
    QCOMPARE(f.image->Matrix(), (TMyImage2::TMatrix{1, 0, 0, 0, 1, 0}));
    // The raster is white at the control's size.
    f.image->Clear();
    QCOMPARE(f.image->Canvas().Raster().size(), QSize(801, 601));
    QVERIFY(f.painted().isEmpty());
}

void TestSurface::worldToPixel_data()
{
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QPoint>("pixel");
    // World y grows upwards and pixel y downwards: 400 + 60 * 1 = 460, but 300 - 60 * 1 = 240.
    QTest::newRow("(1, 1)") << QPoint(400, 300) << 60 << 1.0 << 1.0 << QPoint(460, 240);
    QTest::newRow("(-pi, 0)") << QPoint(400, 300) << 60 << -Pi << 0.0 << QPoint(212, 300);
    // Exact halves go to the even neighbour, so 2.5 becomes 2 while 3.5 becomes 4. Ordinary
    // rounding away from zero would give 3 for the first.
    QTest::newRow("tie 2.5") << QPoint(0, 0) << 1 << 2.5 << 0.0 << QPoint(2, 0);
    QTest::newRow("tie 3.5") << QPoint(0, 0) << 1 << 3.5 << 0.0 << QPoint(4, 0);
    QTest::newRow("tie -2.5") << QPoint(0, 0) << 1 << -2.5 << 0.0 << QPoint(-2, 0);
    QTest::newRow("tie in y") << QPoint(0, 0) << 1 << 0.0 << 2.5 << QPoint(0, -2);
    // Pi * 125 is about 392.70, so x lands at 892.70 and rounds to 893.
    QTest::newRow("scale 125") << QPoint(500, 250) << 125 << Pi << 1.0 << QPoint(893, 125);
}

void TestSurface::worldToPixel()
{
    QFETCH(QPoint, origin);
    QFETCH(int, scale);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QPoint, pixel);
    Fixture f;
    f.image->SetOrigin(origin.x(), origin.y());
    f.image->SetScale(scale);
    QCOMPARE(f.image->WorldToPixel(x, y), pixel);
}

void TestSurface::worldToPixelAppliesMatrix()
{
    FixtureOf<TMatrixImage> f;
    f.image->SetOrigin(100, 100);
    f.image->SetScale(10);
    // Rows: (0 -1 2) and (1 0 -3): a quarter turn, then a shift.
    f.image->SetMatrix({0, -1, 2, 1, 0, -3});
    // The matrix comes before scale and origin: x becomes 0 * 1 - 1 * 2 + 2 = 0 and y becomes 1 *
    // 1 + 0 * 2 - 3 = -2, which is pixel (100, 120).
    QCOMPARE(f.image->WorldToPixel(1, 2), QPoint(100 + 10 * (-2 + 2), 100 - 10 * (1 - 3)));
    f.image->ResetMatrix();
    // Only the matrix is reset. Origin 100 and scale 10 still hold: 100 + 10 = 110 and 100 - 20 =
    // 80.
    QCOMPARE(f.image->WorldToPixel(1, 2), QPoint(110, 80));
}

void TestSurface::worldToPixelOutOfRange()
{
    Fixture f;
    f.image->SetOrigin(0, 0);
    f.image->SetScale(1);
    // Because y is negated, it may go one further than x: 2147483648 becomes the smallest int.
    // That value is written as a difference because 2147483648 itself doesn't fit an int.
    QCOMPARE(f.image->WorldToPixel(2147483647.0, 2147483648.0), QPoint(2147483647, -2147483647 - 1));
    QCOMPARE(errorOf([&] { f.image->WorldToPixel(2147483648.0, 0); }), QStringLiteral("範囲チェックエラー"));
    // One step past the limit of y: the negated value, -2147483649, is below the smallest int.
    QCOMPARE(errorOf([&] { f.image->WorldToPixel(0, 2147483649.0); }), QStringLiteral("範囲チェックエラー"));
}

// The dot is drawn at (1, 1), which is pixel (460, 240). A half size h covers 2 * h + 1 pixels, so
// 1 and 2 give a block of 3 x 5 starting at (459, 238).
void TestSurface::plotDotBlock_data()
{
    QTest::addColumn<int>("halfW");
    QTest::addColumn<int>("halfH");
    QTest::addColumn<QRect>("block");
    QTest::newRow("tick") << 1 << 2 << QRect(459, 238, 3, 5);
    QTest::newRow("one pixel") << 0 << 0 << QRect(460, 240, 1, 1);
    QTest::newRow("wide") << 4 << 0 << QRect(456, 240, 9, 1);
}

void TestSurface::plotDotBlock()
{
    QFETCH(int, halfW);
    QFETCH(int, halfH);
    QFETCH(QRect, block);
    Fixture f;
    f.image->Clear();
    f.image->SetPenColor(Qt::blue);
    f.image->SetPenWidth(5); // plays no part
    f.image->PlotDot(1, 1, halfW, halfH);
    // The count and the bounding box together prove a solid block: a box of the right size with
    // too few pixels would have holes.
    QCOMPARE(f.painted().size(), block.width() * block.height());
    QCOMPARE(f.paintedBox(), block);
    QCOMPARE(f.pixel(block.left(), block.top()), rgb(0, 0, 255));
}

void TestSurface::labelPlacement_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<QPoint>("topLeft");
    // The point (0.5, -0.5) maps to (430, 330); "P12" is 23 x 13 pixels, so
    // centring takes 11 off the left and 6 off the top.
    QTest::newRow("centred") << 0 << 0 << QPoint(419, 324);
    QTest::newRow("centred, below") << 0 << -3 << QPoint(419, 333);
    // A positive dx puts the left edge that far right of the point: 430 + 5 = 435. A positive dy
    // puts the bottom of the cell above it, so the top is 330 - 4 - 13 = 313.
    QTest::newRow("right, above") << 5 << 4 << QPoint(435, 313);
    QTest::newRow("right, centred") << 1 << 0 << QPoint(431, 324);
    // A negative dx measures from the right edge, so the text width comes off too: 430 - 6 - 23 =
    // 401. A negative dy sets the top below the point: 330 + 2 = 332.
    QTest::newRow("left, below") << -6 << -2 << QPoint(401, 332);
    QTest::newRow("left, above") << -2 << 1 << QPoint(405, 316);
    QTest::newRow("left, centred") << -1 << 0 << QPoint(406, 324);
    // The ends of a signed 8-bit offset: 430 + 127 = 557 and 330 + 128 = 458.
    QTest::newRow("extremes") << 127 << -128 << QPoint(557, 458);
    QTest::newRow("other extremes") << -128 << 127 << QPoint(279, 190);
}

// The text cell (white on a grey surface) lands beside the mapped point as
// DX and DY say.
void TestSurface::labelPlacement()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(QPoint, topLeft);
    Fixture f;
    // On a white surface the white cell would not show, and the box would shrink to the strokes of
    // the letters.
    f.image->FillBackground(QColor::fromRgb(Grey));
    const QString text = QStringLiteral("P12");
    // The canvas font, measured once: the expectations above rest on it.
    QCOMPARE(f.image->Canvas().TextExtent(text), QSize(23, 13));
    f.image->DrawLabel(0.5, -0.5, text, dx, dy);
    QCOMPARE(f.paintedBox(Grey), QRect(topLeft, QSize(23, 13)));
}

void TestSurface::segmentEndsOnItsEndPoint()
{
    Fixture f;
    f.image->Clear();
    f.image->SetPenColor(Qt::black);
    f.image->SetPenWidth(1);
    f.image->DrawSegment(-Pi, 0, Pi, 0); // (212, 300) to (588, 300)
    // The end pixel is left unpainted although the pen moves onto it: the line stops at 587 and
    // the pen stands at 588.
    QCOMPARE(f.paintedBox(), QRect(QPoint(212, 300), QPoint(587, 300)));
    QCOMPARE(f.image->Canvas().PenPos(), QPoint(588, 300));
}

void TestSurface::circleArcsLieOnTheirSide_data()
{
    QTest::addColumn<double>("t1");
    QTest::addColumn<double>("t2");
    QTest::addColumn<QRect>("box");
    // Around (-pi, 0) = pixel (212, 300), radius 60.
    QTest::newRow("left half") << Pi / 2 << 3 * Pi / 2 << QRect(QPoint(152, 240), QPoint(212, 360));
    QTest::newRow("right half") << -Pi / 2 << Pi / 2 << QRect(QPoint(212, 240), QPoint(272, 360));
    QTest::newRow("upper half") << 0.0 << Pi << QRect(QPoint(152, 240), QPoint(272, 300));
}

void TestSurface::circleArcsLieOnTheirSide()
{
    QFETCH(double, t1);
    QFETCH(double, t2);
    QFETCH(QRect, box);
    Fixture f;
    f.image->Clear();
    f.image->SetPenColor(Qt::green);
    f.image->DrawCircleArc(-Pi, 0, 1, t1, t2);
    const QRect painted = f.paintedBox();
    // An arc drawn on the wrong side leaves the box. A blank surface fails too, since
    // QRect::contains is false for a null rectangle.
    QVERIFY2(box.contains(painted), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(painted.x()).arg(painted.y()).arg(painted.width()).arg(painted.height())));
    // The arc reaches its extreme point: the bounding box spans the half.
    QVERIFY(painted.width() >= box.width() - 2 && painted.height() >= box.height() - 2);
    // Every painted pixel lies on the circle.
    for (const QPoint &p : f.painted()) {
        // The distance is taken in pixels from the centre (212, 300). The tolerance of 1.5 leaves
        // room for points rounded to whole pixels.
        const double r = std::hypot(p.x() - 212, p.y() - 300);
        QVERIFY(std::abs(r - 60) <= 1.5);
    }
}

void TestSurface::pieClosesAtCentre()
{
    Fixture f;
    f.image->Clear();
    f.image->SetPenColor(Qt::black);
    // The radii 2 and 1 are world units, 120 and 60 pixels at scale 60, so this is a quarter of an
    // ellipse.
    f.image->DrawArc(0, 0, 2, 1, 0, Pi / 2, true); // centre (400, 300); ends (520, 300) and (400, 240)
    // Both radii are drawn: along the x axis and up the y axis.
    for (int x = 401; x < 520; x += 7)
        QCOMPARE(f.pixel(x, 300), Black);
    // Samples every seventh pixel, leaving out the centre and the arc's own end at y = 240.
    for (int y = 241; y < 300; y += 7)
        QCOMPARE(f.pixel(400, y), Black);
    // Closing the pie brings the pen back to the centre. The open arc below leaves it at the arc's
    // end.
    QCOMPARE(f.image->Canvas().PenPos(), QPoint(400, 300));

    Fixture open;
    open.image->Clear();
    open.image->SetPenColor(Qt::black);
    open.image->DrawArc(0, 0, 2, 1, 0, Pi / 2, false);
    // Halfway along the radius that the closed arc draws, so it must stay white here.
    QCOMPARE(open.pixel(460, 300), White);
    QCOMPARE(open.image->Canvas().PenPos(), QPoint(400, 240));
}

void TestSurface::fillBackgroundKeepsBrush()
{
    Fixture f;
    TCanvas &canvas = f.image->Canvas();
    canvas.SetBrushColor(Qt::yellow);
    // A clear brush normally fills nothing. FillBackground has to paint all the same and then put
    // back both colour and style.
    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    f.image->FillBackground(Qt::red);
    // Red counts as the background here, so an empty box means that the whole surface was filled.
    QCOMPARE(f.paintedBox(rgb(255, 0, 0)), QRect());
    QCOMPARE(canvas.BrushColor(), QColor(Qt::yellow));
    QCOMPARE(canvas.Brush(), TCanvas::BrushStyle::Clear);
    f.image->Clear();
    QVERIFY(f.painted().isEmpty());
}

void TestSurface::failures_data()
{
    // A column takes only values of exactly its declared type, which is why each lambda below is
    // wrapped in a std::function.
    QTest::addColumn<std::function<void(TMyImage &)>>("action");
    QTest::addColumn<QString>("error");
    const QString range = QStringLiteral("範囲チェックエラー");
    const QString overflow = QStringLiteral("整数のオーバーフロー");
    // Captured by value, because the actions run in failures(), after this function has returned.
    const int max = std::numeric_limits<int>::max();
    // The dot's right edge would be max - 1 + 5. The mapped point itself still fits, so the error
    // is an overflow and not a range error.
    QTest::newRow("dot beyond right edge of int")
        << std::function<void(TMyImage &)>([max](TMyImage &i) { i.SetOrigin(max - 1, 0); i.SetScale(1); i.PlotDot(0, 0, 5, 0); })
        << overflow;
    QTest::newRow("dot beyond top of int")
        << std::function<void(TMyImage &)>([](TMyImage &i) { i.SetOrigin(0, std::numeric_limits<int>::min()); i.SetScale(1); i.PlotDot(0, 0, 0, 1); })
        << overflow;
    // With dx = -1 the left edge lies one pixel and the text's width below the smallest int.
    QTest::newRow("label left edge overflows")
        << std::function<void(TMyImage &)>([](TMyImage &i) { i.SetOrigin(std::numeric_limits<int>::min(), 0); i.SetScale(1); i.DrawLabel(0, 0, QStringLiteral("x"), -1, 0); })
        << overflow;
    QTest::newRow("label top overflows")
        << std::function<void(TMyImage &)>([max](TMyImage &i) { i.SetOrigin(0, max); i.SetScale(1); i.DrawLabel(0, 0, QStringLiteral("x"), 0, -1); })
        << overflow;
    // 3 * 1000000000 doesn't fit an int, so mapping the end point already fails with the range
    // error.
    QTest::newRow("segment out of range")
        << std::function<void(TMyImage &)>([](TMyImage &i) { i.SetScale(1000000000); i.DrawSegment(0, 0, 3, 0); })
        << range;
    // A sweep of 1 over 0 segments is a division by zero. The next row has a sweep of 0, and 0 / 0
    // is an invalid operation instead.
    QTest::newRow("arc of no segments")
        << std::function<void(TMyImage &)>([](TMyImage &i) { i.DrawArcN(0, 0, 1, 1, 0, 1, 0, false); })
        << QStringLiteral("0 による浮動小数点数除算");
    QTest::newRow("empty arc of no segments")
        << std::function<void(TMyImage &)>([](TMyImage &i) { i.DrawArcN(0, 0, 1, 1, 1, 1, 0, false); })
        << QStringLiteral("不正な浮動小数点数演算命令");
    // A vector of length 0 has no direction to bring to unit length.
    QTest::newRow("no view direction")
        << std::function<void(TMyImage &)>([](TMyImage &i) { i.SetViewDir(0, 0, 0); })
        << QStringLiteral("不正な浮動小数点数演算命令");
}

// Each failure raises its error; what was drawn before the failing call stays.
void TestSurface::failures()
{
    QFETCH(std::function<void(TMyImage &)>, action);
    QFETCH(QString, error);
    Fixture f;
    f.image->Clear();
    f.image->SetPenColor(Qt::black);
    // Lands on (400, 300) under the default origin. The action may move the origin afterwards, but
    // pixels already painted stay where they are.
    f.image->PlotDot(0, 0, 0, 0);
    QCOMPARE(errorOf([&] { action(*f.image); }), error);
    QCOMPARE(f.pixel(400, 300), Black);
}

void TestSurface::defaultView()
{
    Fixture f;
    const double s3 = std::sqrt(3.0);
    QCOMPARE(f.image->ViewDir(), (TMyImage3::TVector{0, 0, 1}));
    QCOMPARE(f.image->UpDir(), (TMyImage3::TVector{0, 1, 0}));
    // std::array compares with plain ==, without the tolerance QCOMPARE gives single doubles, so
    // these entries must be exact.
    QCOMPARE(f.image->Rot(), (std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    QCOMPARE(f.image->RefView(), (TMyImage3::TVector{s3, 1, 6}));
    // Two numbers for each axis, its x and y on the drawing. The third pair is the reference
    // point's -x / z and -y / z, here -sqrt 3 / 6 and -1 / 6.
    const auto &p = f.image->Proj();
    QCOMPARE(p[0], 1.0);
    QCOMPARE(p[1], 0.0);
    QCOMPARE(p[2], 0.0);
    QCOMPARE(p[3], 1.0);
    QCOMPARE(p[4], -s3 / 6);
    QCOMPARE(p[5], -1.0 / 6);
    // The third axis is drawn at 210 degrees with a third of its length.
    QCOMPARE(std::hypot(p[4], p[5]), 1.0 / 3);
    // Both parts are negative, so atan2 answers -150 degrees. Adding 360 gives the 210 expected.
    QCOMPARE(std::atan2(p[5], p[4]) * 180 / Pi + 360, 210.0);
}

void TestSurface::viewAlongX()
{
    Fixture f;
    f.image->SetViewDir(1, 0, 0);
    QCOMPARE(f.image->Rot(), (std::array<double, 9>{0, 0, -1, 0, 1, 0, 1, 0, 0}));
    // The view direction becomes the view's z axis.
    const auto v = f.image->ToViewCoords({1, 0, 0});
    QCOMPARE(v, (TMyImage3::TVector{0, 0, 1}));
    // Rotation and up direction: any view direction with a usable up vector.
    f.image->SetViewDir(1, 2, 2);
    const auto d = f.image->ToViewCoords(f.image->ViewDir());
    // (1, 2, 2) has length 3. A z of 1 shows that the view direction is kept at unit length.
    QVERIFY(std::abs(d[0]) < 1e-12 && std::abs(d[1]) < 1e-12 && std::abs(d[2] - 1) < 1e-12);
    const auto up = f.image->ToViewCoords(f.image->UpDir());
    // The up direction may lean towards the viewer, so its z isn't checked: it need only have no
    // sideways part and point upwards.
    QVERIFY(std::abs(up[0]) < 1e-12 && up[1] > 0);
}

void TestSurface::viewCoordsFromEye_data()
{
    using V = TMyImage3::TVector;
    QTest::addColumn<V>("viewDir");
    QTest::addColumn<V>("eye");
    QTest::addColumn<V>("point");
    QTest::addColumn<V>("view");
    // Looking along z the rotation is the identity: the point less the eye.
    QTest::newRow("along z") << V{0, 0, 1} << V{1, 2, 3} << V{4, 6, 8} << V{3, 4, 5};
    // Subtracting a negative eye adds: 0 - (-2) = 2 and 0 - (-4) = 4.
    QTest::newRow("along z, eye below zero") << V{0, 0, 1} << V{-2, 0.5, -4} << V{0, 0, 0} << V{2, -0.5, 4};
    QTest::newRow("along z, the eye itself") << V{0, 0, 1} << V{1, 2, 3} << V{1, 2, 3} << V{0, 0, 0};
    // Looking along x the rows are (0, 0, -1), (0, 1, 0), (1, 0, 0): the
    // difference (3, 4, 5) becomes (-5, 4, 3).
    QTest::newRow("along x") << V{1, 0, 0} << V{1, 2, 3} << V{4, 6, 8} << V{-5, 4, 3};
    // The eye maps to zero under any rotation, which holds only if it is subtracted before
    // rotating.
    QTest::newRow("along x, the eye itself") << V{1, 0, 0} << V{-7, 1, 2} << V{-7, 1, 2} << V{0, 0, 0};
}

// View coordinates are measured from the eye.
void TestSurface::viewCoordsFromEye()
{
    using V = TMyImage3::TVector;
    QFETCH(V, viewDir);
    QFETCH(V, eye);
    QFETCH(V, point);
    QFETCH(V, view);
    Fixture f;
    f.image->SetViewDir(viewDir[0], viewDir[1], viewDir[2]);
    f.image->SetEye(eye[0], eye[1], eye[2]);
    QCOMPARE(f.image->Eye(), eye);
    QCOMPARE(f.image->ToViewCoords(point), view);
}

// Moving the eye changes the projection's direction, from the eye to the
// reference point: with the eye at (1, 2, 3) and the reference point
// (sqrt 3, 1, 6) that is (sqrt 3 - 1, -1, 3), so the third axis lands at
// (-(sqrt 3 - 1) / 3, 1 / 3).
void TestSurface::projectionFollowsEye()
{
    Fixture f;
    f.image->SetEye(1, 2, 3);
    const double s3 = std::sqrt(3.0);
    const auto &c = f.image->RefView();
    // The differences 1 - 2 and 6 - 3 are exact and are compared with ==. The one with sqrt 3
    // needs a tolerance.
    QVERIFY(std::abs(c[0] - (s3 - 1)) < 1e-15 && c[1] == -1 && c[2] == 3);
    const auto &p = f.image->Proj();
    QCOMPARE(p[0], 1.0);
    QCOMPARE(p[1], 0.0);
    QCOMPARE(p[2], 0.0);
    QCOMPARE(p[3], 1.0);
    QVERIFY(std::abs(p[4] + (s3 - 1) / 3) < 1e-15);
    QVERIFY(std::abs(p[5] - 1.0 / 3) < 1e-15);
}

void TestSurface::viewFlatReference()
{
    Fixture f;
    // The eye is still at depth 0, so the reference point has z = 0 and -x / z can't be formed.
    // Both quotients then become -1e20, whatever x and y are.
    f.image->SetRefPoint(1, 2, 0);
    QCOMPARE(f.image->RefView()[2], 0.0);
    const auto &p = f.image->Proj();
    QCOMPARE(p[0], 1.0);
    QCOMPARE(p[4], -1e20);
    QCOMPARE(p[5], -1e20);
}

// Creates the QApplication that widgets need before the first fixture is built.
QTEST_MAIN(TestSurface)
#include "tst_surface.moc"
