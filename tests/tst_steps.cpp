// Next and construction steps 2 to 5, read off the picture.
#include "LessonFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextCursor>

#include "platform/Memo.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
const QRgb Lime = rgb(0, 255, 0);
const QRgb Fuchsia = rgb(255, 0, 255);
const QRgb Blue = rgb(0, 0, 255);
const QRgb Red = rgb(255, 0, 0);

// A surface wide enough for both semicircles: origin (700, 250), scale 125.
const QSize Surface(1400, 500);

QList<QPoint> pixelsOf(const QImage &image, QRgb colour)
{
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixel(image, QPoint(x, y)) == colour)
                points.append(QPoint(x, y));
    return points;
}

// Whether a pixel of the colour lies within `radius` pixels of p.
bool colourNear(const QImage &image, QPoint p, QRgb colour, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.rect().contains(p + QPoint(dx, dy)) && pixel(image, p + QPoint(dx, dy)) == colour)
                return true;
    return false;
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The intersection Q[k] in world units.
QPointF intersection(const TConstruction &c, int k)
{
    return {c.X[k] + c.CosTheta[k], c.SinTheta[k]};
}

QPoint mapped(TFormMain &form, QPointF world)
{
    return form.Image()->WorldToPixel(world.x(), world.y());
}


// The canvas's label font, set up here on its own: IPA P Gothic of 12
// pixels, without antialiasing, fully hinted.
QFont labelFont()
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A label as it must look: black text on its white cell.
QImage labelImage(const QString &text)
{
    const QFontMetrics metrics(labelFont());
    QImage image(metrics.horizontalAdvance(text), metrics.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(labelFont());
    painter.setPen(Qt::black);
    painter.drawText(0, metrics.ascent(), text);
    return image;
}

// Whether the picture shows the label image with its top-left corner at p.
bool showsAt(const QImage &picture, QPoint p, const QImage &label)
{
    if (!picture.rect().contains(QRect(p, label.size())))
        return false;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x)
            if (pixel(picture, p + QPoint(x, y)) != pixel(label, QPoint(x, y)))
                return false;
    return true;
}

// The whole pixels nearest to v: both neighbours where v is a hair from a
// half, since the tables' rounding may tip it either way.
QList<int> nearestPixels(double v)
{
    const double below = std::floor(v);
    if (std::abs(v - below - 0.5) < 1e-6)
        return {int(below), int(below) + 1};
    return {int(std::lround(v))};
}

// The controls the Tab key reaches, starting from the focus, one press each.
QStringList tabStops(int presses)
{
    QStringList names;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names << QApplication::focusWidget()->objectName();
    }
    return names;
}

} // namespace

class TestSteps : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void polylineThroughIntersections_data();
    void polylineThroughIntersections();
    void semicirclesAtBothEnds_data();
    void semicirclesAtBothEnds();
    void labelsOfTheDivisionPoints_data();
    void labelsOfTheDivisionPoints();
    void horizontalLinesAtHeightsOfP_data();
    void horizontalLinesAtHeightsOfP();
    void arcsAroundIntersections_data();
    void arcsAroundIntersections();
    void nextDisabledAfterStepFive();
    void startInTheMiddleRestarts();
    void errorInStepAbandonsIt();
    void wholeConstructionWithoutErrors_data();
    void wholeConstructionWithoutErrors();
};

void TestSteps::initTestCase()
{
    TApplication::Instance().Initialize();
}

void TestSteps::polylineThroughIntersections_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::newRow("n = 1") << 1 << QList<QPointF>{{-Pi, -1}, {0, 1}, {Pi, -1}};
    QTest::newRow("n = 2") << 2 << QList<QPointF>{{-Pi, -1}, {-Pi / 2 - 1, 0}, {0, 1}, {Pi / 2 + 1, 0}, {Pi, -1}};
}

// The red polyline runs through the intersections given in world units, and
// it is two pixels wide.
void TestSteps::polylineThroughIntersections()
{
    QFETCH(int, n);
    QFETCH(QList<QPointF>, points);
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QString::number(n));
    next(*form, 4);
    const QImage picture = raster(*form);

    double length = 0;
    for (int k = 0; k < points.size(); ++k) {
        QVERIFY(distance(intersection(form->Construction(), k), points[k]) < 1e-12);
        const QPoint q = mapped(*form, points[k]);
        QVERIFY2(colourNear(picture, q, Red, 1), qPrintable(QString::number(k)));
        if (k > 0) {
            const QPoint p = mapped(*form, points[k - 1]);
            length += distance(p, q);
            for (double t : {0.25, 0.5, 0.75}) // along the segment, not only at its ends
                QVERIFY(colourNear(picture, (p * (1 - t) + q * t), Red, 1));
        }
    }
    // A two-pixel pen paints about twice as many pixels as the path is long.
    const double ratio = pixelsOf(picture, Red).size() / length;
    QVERIFY2(ratio > 1.7 && ratio < 2.4, qPrintable(QString::number(ratio)));
}

void TestSteps::semicirclesAtBothEnds_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("n = 1") << 1;
    QTest::newRow("n = 2") << 2;
    QTest::newRow("n = 6") << 6;
}

// Lime lies on the half discs left of x[0] and right of x[2n]; the labels
// P0 ... P2n sit at 1.1 radii, P[n] on top of both.
void TestSteps::semicirclesAtBothEnds()
{
    QFETCH(int, n);
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QString::number(n));
    next(*form);
    const QImage picture = raster(*form);
    const TConstruction &c = form->Construction();
    const QPoint left = mapped(*form, {-Pi, 0});
    const QPoint right = mapped(*form, {Pi, 0});
    const QList<QPoint> lime = pixelsOf(picture, Lime);
    QVERIFY(!lime.isEmpty());
    for (const QPoint &p : lime) {
        const bool onLeft = p.x() <= left.x() && distance(p, left) <= 125.5;
        const bool onRight = p.x() >= right.x() && distance(p, right) <= 125.5;
        QVERIFY2(onLeft || onRight, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }
    // The outer points of both semicircles.
    QVERIFY(colourNear(picture, left - QPoint(125, 0), Lime, 1));
    QVERIFY(colourNear(picture, right + QPoint(125, 0), Lime, 1));
    // Each radius: lime half-way from P[k] to its centre.
    for (int k = 0; k <= n; ++k) {
        const QPointF pk(c.CosTheta[k] - Pi, c.SinTheta[k]);
        QVERIFY(colourNear(picture, (mapped(*form, pk) + left) / 2, Lime, 1));
        const QPointF pj(Pi + c.CosTheta[2 * n - k], c.SinTheta[k]);
        QVERIFY(colourNear(picture, (mapped(*form, pj) + right) / 2, Lime, 1));
    }
    // Labels: ink at 1.1 radii from each centre, P[n] on top of both.
    for (int k = 0; k <= 2 * n; ++k) {
        const QPointF centre = k <= n ? QPointF(-Pi, 0) : QPointF(Pi, 0);
        const QPointF at = centre + 1.1 * QPointF(c.CosTheta[k], c.SinTheta[k]);
        QVERIFY2(colourNear(picture, mapped(*form, at), rgb(0, 0, 0), 5), qPrintable(QString::number(k)));
    }
    QVERIFY(colourNear(picture, mapped(*form, {Pi, 1.1}), rgb(0, 0, 0), 5));
}

void TestSteps::labelsOfTheDivisionPoints_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("n = 1") << 1;
    QTest::newRow("n = 2") << 2;
    QTest::newRow("n = 12") << 12;
}

// Right after step 2 every label cell shows its text: P0 ... P[n] around
// the left semicircle, P[n] ... P[2n] around the right one, each centred at
// 1.1 radii in the direction 3pi/2 - i pi/n from its semicircle's centre.
void TestSteps::labelsOfTheDivisionPoints()
{
    QFETCH(int, n);
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QString::number(n));
    next(*form);
    const QImage picture = raster(*form);
    const QPoint origin = form->Image()->Origin();
    const int scale = form->Image()->Scale();
    QCOMPARE(origin, QPoint(700, 250));
    QCOMPARE(scale, 125);
    auto showsLabel = [&](int i, double centreX) {
        const QString text = QStringLiteral("P%1").arg(i);
        const QImage label = labelImage(text);
        if (pixelsOf(label, rgb(0, 0, 0)).isEmpty())
            return false; // the font drew nothing: the comparison would prove nothing
        const double angle = 3 * Pi / 2 - i * Pi / n;
        const double x = origin.x() + scale * (centreX + 1.1 * std::cos(angle));
        const double y = origin.y() - scale * (1.1 * std::sin(angle));
        for (int px : nearestPixels(x))
            for (int py : nearestPixels(y))
                if (showsAt(picture, QPoint(px - label.width() / 2, py - label.height() / 2), label))
                    return true;
        return false;
    };
    for (int i = 0; i <= n; ++i)
        QVERIFY2(showsLabel(i, -Pi), qPrintable(QStringLiteral("left P%1").arg(i)));
    for (int i = n; i <= 2 * n; ++i)
        QVERIFY2(showsLabel(i, Pi), qPrintable(QStringLiteral("right P%1").arg(i)));
}

void TestSteps::horizontalLinesAtHeightsOfP_data()
{
    semicirclesAtBothEnds_data();
}

// Fuchsia only on the rows of the heights of P[k], across the middle.
void TestSteps::horizontalLinesAtHeightsOfP()
{
    QFETCH(int, n);
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QString::number(n));
    next(*form, 2);
    const QImage picture = raster(*form);
    const TConstruction &c = form->Construction();
    QSet<int> rows;
    for (int k = 0; k <= n; ++k) {
        const int row = mapped(*form, {0, c.SinTheta[k]}).y();
        rows.insert(row);
        QCOMPARE(pixel(picture, QPoint(700, row)), Fuchsia);
        // From the left semicircle across to the right one.
        const int from = mapped(*form, {c.CosTheta[k] - Pi, 0}).x();
        const int to = mapped(*form, {Pi + c.CosTheta[2 * n - k], 0}).x();
        QCOMPARE(pixel(picture, QPoint(from + 1, row)), Fuchsia);
        QCOMPARE(pixel(picture, QPoint(to - 1, row)), Fuchsia);
    }
    for (const QPoint &p : pixelsOf(picture, Fuchsia))
        QVERIFY(rows.contains(p.y()));
}

void TestSteps::arcsAroundIntersections_data()
{
    semicirclesAtBothEnds_data();
}

// A short blue arc of the circle around x[k] through Q[k], and the radius
// from x[k] to Q[k].
void TestSteps::arcsAroundIntersections()
{
    QFETCH(int, n);
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QString::number(n));
    next(*form, 3);
    const QImage picture = raster(*form);
    const TConstruction &c = form->Construction();
    for (int k = 0; k <= 2 * n; ++k) {
        const QPointF centre(c.X[k], 0);
        for (double dt : {-0.1, -0.05, 0.0, 0.05, 0.1}) {
            const double t = c.Theta[k] + dt;
            QVERIFY(colourNear(picture, mapped(*form, centre + QPointF(std::cos(t), std::sin(t))), Blue, 1));
        }
        // Past the ends of the arc the circle is not drawn (with few circles,
        // where no other arc or radius passes there).
        const double beyond = c.Theta[k] + 0.2;
        const QPoint outside = mapped(*form, centre + QPointF(std::cos(beyond), std::sin(beyond)));
        if (n <= 2)
            QVERIFY(!colourNear(picture, outside, Blue, 0));
        QVERIFY(colourNear(picture, mapped(*form, centre + 0.5 * QPointF(c.CosTheta[k], c.SinTheta[k])), Blue, 1));
    }
    // Every blue pixel lies on or inside one of the circles.
    for (const QPoint &p : pixelsOf(picture, Blue)) {
        bool near = false;
        for (int k = 0; k <= 2 * n && !near; ++k)
            near = distance(p, mapped(*form, {c.X[k], 0})) <= 126;
        QVERIFY(near);
    }
}

// A keyboard user steps with Tab to 次 and Space, a mouse user clicks where 次
// is shown; after step 5 neither gets a sixth step: 次 looks as it did before
// the first Start, Tab passes it by and a click on it changes nothing.
void TestSteps::nextDisabledAfterStepFive()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    ReportLog reports;
    QPushButton *nextButton = form->ButtonNext();
    const QImage disabledLook = nextButton->grab().toImage();
    start(*form, QStringLiteral("12"));
    QVERIFY(nextButton->grab().toImage() != disabledLook);
    for (int step = 2; step <= 5; ++step) {
        // Each step leaves the focus in the procedure text; 次 is the third stop from there.
        QCOMPARE(QApplication::focusWidget(), form->MemoTejun());
        QCOMPARE(tabStops(3).last(), QStringLiteral("ButtonNext"));
        QTest::keyClick(nextButton, Qt::Key_Space);
        QCOMPARE(form->Step(), step);
    }
    QVERIFY(!nextButton->isEnabled());
    QCOMPARE(nextButton->grab().toImage(), disabledLook);
    const QImage finished = raster(*form);

    QCOMPARE(QApplication::focusWidget(), form->MemoTejun());
    QCOMPARE(tabStops(4), (QStringList{"ButtonDraw", "ButtonClose", "EditN", "ButtonDraw"}));
    // The click as the window receives it from the user.
    const QPoint centre = nextButton->mapTo(form.get(), nextButton->rect().center());
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, centre);
    QCOMPARE(form->Step(), 5);
    QCOMPARE(raster(*form), finished);

    start(*form, QStringLiteral("12"));
    QVERIFY(nextButton->isEnabled());
    QCOMPARE(form->Step(), 1);
    QVERIFY(reports.take().isEmpty());
}

// Start in the middle of the steps clears the surface and draws step 1: the
// same picture as a fresh window's after Start.
void TestSteps::startInTheMiddleRestarts()
{
    auto fresh = openForm(Surface);
    QVERIFY(fresh);
    start(*fresh, QStringLiteral("5"));
    const QImage stepOne = raster(*fresh);

    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    next(*form, 4);
    start(*form, QStringLiteral("5"));
    QCOMPARE(form->Step(), 1);
    QCOMPARE(raster(*form), stepOne);
    // The pen is one pixel again after step 5's wide pen.
    next(*form, 4);
    start(*fresh, QStringLiteral("5"));
    next(*fresh, 4);
    QCOMPARE(raster(*form), raster(*fresh));
}

// An error inside a step is reported and abandons the step where it stands:
// the step has advanced and its line is highlighted, the picture keeps what
// was drawn, and the program goes on.
void TestSteps::errorInStepAbandonsIt()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    ReportLog reports;
    start(*form, QStringLiteral("3"));
    const QImage stepOne = raster(*form);
    form->Image()->SetScale(1000000000); // every mapped point now lies beyond 32 bits
    next(*form);
    QCOMPARE(reports.take(), QStringList{QStringLiteral("%1|範囲チェックエラー.").arg(TApplication::Instance().Title())});
    QCOMPARE(form->Step(), 2);
    QVERIFY(form->ButtonNext()->isEnabled());
    QCOMPARE(form->MemoTejun()->textCursor().selectedText(),
             QStringLiteral("(2) 両端 x[0]，x[2n] を中心として，半径 a の半円を描いて，n 等分する"));
    QCOMPARE(raster(*form), stepOne);
    // Start puts everything right again.
    start(*form, QStringLiteral("3"));
    QCOMPARE(raster(*form), stepOne);
    next(*form);
    QVERIFY(reports.take().isEmpty());
    QCOMPARE(form->Step(), 2);
}

void TestSteps::wholeConstructionWithoutErrors_data()
{
    QTest::addColumn<int>("n");
    for (int n : {1, 2, 12, 50})
        QTest::newRow(qPrintable(QStringLiteral("n = %1").arg(n))) << n;
}

void TestSteps::wholeConstructionWithoutErrors()
{
    QFETCH(int, n);
    auto form = openForm(Surface);
    QVERIFY(form);
    ReportLog reports;
    start(*form, QString::number(n));
    next(*form, 4);
    QVERIFY(reports.take().isEmpty());
    QCOMPARE(form->Step(), 5);
    QVERIFY(!form->ButtonNext()->isEnabled());
    const QImage picture = raster(*form);
    for (QRgb colour : {Lime, Fuchsia, Blue, Red})
        QVERIFY(!pixelsOf(picture, colour).isEmpty());
}

QTEST_MAIN(TestSteps)
#include "tst_steps.moc"
