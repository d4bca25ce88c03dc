// Beside the construction: the true cycloid, how far the polyline strays
// from it, and the rolling circle that traces it. Expected values come from
// the test's own sampling and the rolling motion worked out here.
#include "LessonFixture.h"

#include "app/AutoPlayClock.h"
#include "app/RollingCircle.h"
#include "drawing/CycloidDrawing.h"
#include "surface/PainterTarget.h"
#include "app/PictureExport.h"
#include "app/RollingView.h"
#include "platform/Memo.h"
#include "construction/TrueCycloid.h"

#include <QAction>
#include <QTextEdit>
#include <QPainter>
#include <QScreen>
#include <QXmlStreamReader>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
const QSize Surface(1000, 500);

double segmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double u = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + u * dx), py - (ay + u * dy));
}

// The largest distance from the cycloid to the polyline through its points
// at t = k pi / n, by brute force: every sample against every segment.
double bruteDeviation(int n)
{
    std::vector<double> qx, qy;
    for (int k = 0; k <= 2 * n; ++k) {
        const double t = Pi * k / n;
        qx.push_back(t - Pi - std::sin(t));
        qy.push_back(-std::cos(t));
    }
    double largest = 0;
    const int samples = 400 * 2 * n;
    for (int i = 0; i <= samples; ++i) {
        const double t = 2 * Pi * i / samples;
        const double px = t - Pi - std::sin(t), py = -std::cos(t);
        double nearest = 1e300;
        for (int k = 0; k < 2 * n; ++k)
            nearest = std::min(nearest, segmentDistance(px, py, qx[k], qy[k], qx[k + 1], qy[k + 1]));
        largest = std::max(largest, nearest);
    }
    return largest;
}

bool colourNear(const QImage &image, QPoint p, QRgb colour, int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.rect().contains(p + QPoint(dx, dy)) && pixel(image, p + QPoint(dx, dy)) == (colour & RGB_MASK))
                return true;
    return false;
}

// The pixel of a world point: halves round to the even pixel, as the
// surface rounds them (Q[4] at n = 12 lies at y = -62.5 pixels).
QPoint mapped(const TMyImage &image, double x, double y)
{
    return QPoint(int(std::nearbyint(image.Origin().x() + image.Scale() * x)),
                  int(std::nearbyint(image.Origin().y() - image.Scale() * y)));
}

} // namespace

class TestCycloid : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void deviation_data();
    void deviation();
    void rimPointPassesEveryIntersection_data();
    void rimPointPassesEveryIntersection();
    void overlayOnTheRaster_data();
    void overlayOnTheRaster();
    void overlayInTheExport();
    void whyNamesInThePicture();
    void frameAtAGivenTime_data();
    void frameAtAGivenTime();
    void rollingLeavesThePicture();
    void rollingFollowsTheSurfaceSize();
    void spaceInTheBoxPausesTheRolling();
    void rollingMarksOnlyOnceDrawn();
    void rollingMarksOnScreen_data();
    void rollingMarksOnScreen();
};

void TestCycloid::initTestCase()
{
    TApplication::Instance().Initialize();
}

void TestCycloid::deviation_data()
{
    QTest::addColumn<int>("n");
    for (int n : {1, 2, 12, 50})
        QTest::addRow("n=%d", n) << n;
}

void TestCycloid::deviation()
{
    QFETCH(int, n);
    const double expected = bruteDeviation(n);
    const double got = MaxDeviation(BuildConstruction(std::to_string(n)));
    qInfo("n = %d: largest deviation %.4g a", n, got);
    QVERIFY2(std::abs(got - expected) <= 5e-4 * expected, qPrintable(QStringLiteral("%1 against %2").arg(got).arg(expected)));
    QCOMPARE(ToQString(DeviationCaption(BuildConstruction(std::to_string(n)))),
             QStringLiteral("最大のずれ %1 a (n = %2)").arg(QString::number(expected, 'g', 3)).arg(n));
}

void TestCycloid::rimPointPassesEveryIntersection_data()
{
    deviation_data();
}

// When the rolling circle's centre is over x[k], its point is Q[k].
void TestCycloid::rimPointPassesEveryIntersection()
{
    QFETCH(int, n);
    const TConstruction c = BuildConstruction(std::to_string(n));
    for (int k = 0; k <= 2 * n; ++k) {
        const double t = Pi * k / n;
        QVERIFY(std::abs(RollingCentre(t).X - c.X[k]) <= 1e-12);
        const QPointF rim = ToQPointF(CycloidPoint(t));
        QVERIFY2(std::abs(rim.x() - (c.X[k] + c.CosTheta[k])) <= 1e-12, qPrintable(QString::number(k)));
        QVERIFY2(std::abs(rim.y() - c.SinTheta[k]) <= 1e-12, qPrintable(QString::number(k)));
    }
}

void TestCycloid::overlayOnTheRaster_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("steps");
    QTest::newRow("n=12 step 1") << 12 << 1;
    QTest::newRow("n=12 step 5") << 12 << 5;
    QTest::newRow("n=2 step 5") << 2 << 5;
}

// Key C lays the grey curve through every Q[k] and the deviation in the
// corner; C again gives back the picture exactly. Next keeps it on top.
void TestCycloid::overlayOnTheRaster()
{
    QFETCH(int, n);
    QFETCH(int, steps);
    auto form = openForm(Surface);
    QVERIFY(form);
    ReportLog reports;
    start(*form, QString::number(n));
    next(*form, steps - 1);
    const QImage before = raster(*form);
    QTest::keyClick(form->MemoTejun(), Qt::Key_C);
    QVERIFY(form->TrueCycloidShown());
    QVERIFY(form->Actions()->Of(TCommand::TrueCycloid)->isChecked());
    const QImage with = raster(*form);
    for (int k = 0; k <= 2 * n; ++k) {
        const double t = Pi * k / n;
        QVERIFY2(colourNear(with, mapped(*form->Image(), t - Pi - std::sin(t), -std::cos(t)), ToQColor(TrueCycloidColor).rgb()),
                 qPrintable(QString::number(k)));
    }
    // Between the dashes the picture shows through: the curve is not solid.
    int grey = 0, along = 0;
    for (int i = 0; i < 2000; ++i) {
        const double t = 2 * Pi * (i + 0.5) / 2000;
        const QPoint p = mapped(*form->Image(), t - Pi - std::sin(t), -std::cos(t));
        along += 1;
        grey += pixel(with, p) == (ToQColor(TrueCycloidColor).rgb() & RGB_MASK);
    }
    QVERIFY2(grey > along / 3 && grey < along * 9 / 10, qPrintable(QStringLiteral("%1 of %2").arg(grey).arg(along)));
    // The caption in the top-left corner reads the deviation worked out
    // here: the corner is what the canvas writes for that text.
    QVERIFY(with.copy(0, 0, 300, 30) != before.copy(0, 0, 300, 30));
    {
        const QString caption = QStringLiteral("最大のずれ %1 a (n = %2)").arg(QString::number(bruteDeviation(n), 'g', 3)).arg(n);
        TCanvas written(Surface);
        written.SetBrushColor(Qt::white);
        written.FillRect(written.ClipRect());
        written.TextOut(6, 6, caption);
        const QRect corner(0, 0, Surface.width() / 2, 40);
        QCOMPARE(with.copy(corner).convertToFormat(QImage::Format_RGB32),
                 written.Raster().copy(corner).convertToFormat(QImage::Format_RGB32));
    }

    if (steps < 5) {
        next(*form);
        QVERIFY(colourNear(raster(*form), mapped(*form->Image(), -Pi, -1), ToQColor(TrueCycloidColor).rgb()));
        form->GoToStep(steps);
        QCOMPARE(raster(*form), with);
    }
    QTest::keyClick(form->MemoTejun(), Qt::Key_C);
    QVERIFY(!form->TrueCycloidShown());
    QCOMPARE(raster(*form), before);
    QVERIFY(reports.take().isEmpty());
}

// W: the ground the circle rolls on as a light line at y = -1, under the
// steps (the semicircles' lowest pixels stay theirs), and from step 4 on
// each Q[k] labelled on P[k]'s side: the cell ends 3 pixels above it, 3
// pixels left of it for k < n, right of it for k > n, centred on it for
// k = n, and holds "Qk" as the canvas writes it. W again gives back the
// picture exactly.
void TestCycloid::whyNamesInThePicture()
{
    const int n = 6;
    auto form = openForm(Surface);
    QVERIFY(form);
    ReportLog reports;
    start(*form, QString::number(n));
    const QImage plain = raster(*form);
    const QRgb ground = ToQColor(GroundColor).rgb() & RGB_MASK;
    QTest::keyClick(form->MemoTejun(), Qt::Key_W);
    QVERIFY(form->ExplanationBox()->isVisible());
    const QImage one = raster(*form);
    for (const double x : {-Pi - 0.9, -Pi - 0.5, -2.0, 0.0, 2.0, Pi + 0.5, Pi + 0.9}) {
        const QPoint p = mapped(*form->Image(), x, -1);
        QCOMPARE(pixel(plain, p), rgb(255, 255, 255));
        QCOMPARE(pixel(one, p), ground);
    }
    // Beyond the semicircles' outer ends nothing.
    const QPoint leftEnd = mapped(*form->Image(), -Pi - 1, -1);
    QVERIFY(leftEnd.x() >= 4);
    QCOMPARE(pixel(one, leftEnd - QPoint(3, 0)), rgb(255, 255, 255));
    next(*form);
    // The lime semicircle's lowest pixel, on the ground row, stays lime.
    QCOMPARE(pixel(raster(*form), mapped(*form->Image(), -Pi, -1) + QPoint(-1, 0)), rgb(0, 255, 0));
    next(*form, 2);
    const QImage four = raster(*form);
    const TCanvas &canvas = form->Image()->Canvas();
    for (int k = 0; k <= 2 * n; ++k) {
        const double t = Pi * k / n;
        const QPoint q = mapped(*form->Image(), t - Pi - std::sin(t), -std::cos(t));
        const QString name = QStringLiteral("Q%1").arg(k);
        const QSize extent = canvas.TextExtent(name);
        const int left = k < n ? q.x() - 3 - extent.width() : k > n ? q.x() + 3 : q.x() - extent.width() / 2;
        const QRect cell(QPoint(left, q.y() - 3 - extent.height()), extent);
        TCanvas written(Surface);
        written.SetFont(canvas.Font());
        written.SetBrushColor(Qt::white);
        written.FillRect(written.ClipRect());
        written.TextOut(cell.left(), cell.top(), name);
        QVERIFY2(four.copy(cell) == written.Raster().copy(cell).convertToFormat(four.format()), qPrintable(name));
    }
    QTest::keyClick(form->MemoTejun(), Qt::Key_W);
    QVERIFY(!form->ExplanationBox()->isVisible());
    form->GoToStep(1);
    QCOMPARE(raster(*form), plain);
    QVERIFY(reports.take().isEmpty());
}

void TestCycloid::overlayInTheExport()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    // The text of the SVG's text elements, run together (a line of mixed
    // scripts comes in several runs).
    auto svgText = [&] {
        QString text;
        QXmlStreamReader xml(PictureSvg(form->Picture()));
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
                text += xml.readElementText();
        return text;
    };
    QVERIFY(!svgText().contains(QStringLiteral("最大のずれ")));
    form->Actions()->Of(TCommand::TrueCycloid)->trigger();
    QVERIFY(form->Picture().TrueCycloid);
    QVERIFY(svgText().contains(ToQString(DeviationCaption(form->Construction()))));
}

void TestCycloid::frameAtAGivenTime_data()
{
    QTest::addColumn<double>("seconds");
    QTest::newRow("start") << 0.0;
    QTest::newRow("a quarter") << 1.5;
    QTest::newRow("half way") << 3.0;
    QTest::newRow("0.1 s after Q[1] of n = 12") << 0.35;
    QTest::newRow("end") << 6.0;
}

// A frame drawn for a given time: the circle around (-pi + 2 pi s / 6, 0)
// and the point on its rim rolled through the same angle.
void TestCycloid::frameAtAGivenTime()
{
    QFETCH(double, seconds);
    const TConstruction c = BuildConstruction("12");
    const TWorldMapping mapping{{500, 250}, 100, TWorldMapping::Identity};
    QImage frame(Surface, QImage::Format_RGB32);
    frame.fill(Qt::white);
    {
        QPainter painter(&frame);
        TPainterTarget target(painter, mapping, Surface);
        DrawRollingFrame(target, c, RolledAngle(seconds), true);
    }
    const double t = 2 * Pi * seconds / 6;
    const double cx = -Pi + t;
    auto at = [&](double x, double y) { return QPoint(int(std::lround(500 + 100 * x)), int(std::lround(250 - 100 * y))); };
    for (double a : {0.3, 1.9, 3.5, 5.1})
        QVERIFY2(colourNear(frame, at(cx + std::cos(a), std::sin(a)), ToQColor(RollingCircleColor).rgb()), qPrintable(QString::number(a)));
    // The point: a black block on the rim where the circle has rolled to.
    const QPoint rim = at(cx - std::sin(t), -std::cos(t));
    QCOMPARE(pixel(frame, rim), rgb(0, 0, 0));
    QCOMPARE(pixel(frame, rim + QPoint(3, 3)), rgb(0, 0, 0));
    QVERIFY(pixel(frame, rim + QPoint(5, 0)) != rgb(0, 0, 0));
    // The traced path behind it, and a mark on Q[1] just after passing it.
    if (seconds > 1) {
        const double back = t / 2;
        QVERIFY(colourNear(frame, at(back - Pi - std::sin(back), -std::cos(back)), ToQColor(TracedPathColor).rgb()));
    }
    const QPoint q1 = at(Pi / 12 - Pi - std::sin(Pi / 12), -std::cos(Pi / 12));
    QCOMPARE(pixel(frame, q1 + QPoint(-4, -4)) == (ToQColor(TracedPathColor).rgb() & RGB_MASK), seconds == 0.35);
}

// Rolling paints over the surface, never into its raster; Space pauses it,
// Esc ends it and the surface shows what it showed before.
void TestCycloid::rollingLeavesThePicture()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    next(*form, 4);
    const QImage before = raster(*form);
    const QImage shownBefore = form->Image()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTest::keyClick(form->MemoTejun(), Qt::Key_R);
    TRollingView *rolling = form->RollingCircle()->View();
    QVERIFY(rolling && rolling->Running());
    QTest::qWait(300);
    QVERIFY(form->Image()->grab().toImage().convertToFormat(QImage::Format_RGB32) != shownBefore);
    QCOMPARE(raster(*form), before);
    // Its own frames move it on: what the window shows (read back from the
    // screen, so nothing here asks for a repaint) changes from moment to moment.
    auto onScreen = [&] { return form->screen()->grabWindow(form->winId()).toImage(); };
    const QImage early = onScreen();
    QTest::qWait(300);
    QVERIFY(onScreen() != early);

    QTest::keyClick(form->MemoTejun(), Qt::Key_Space);
    QVERIFY(rolling->Paused());
    const double paused = rolling->Elapsed();
    QTest::qWait(150);
    QCOMPARE(rolling->Elapsed(), paused);
    QTest::keyClick(form->MemoTejun(), Qt::Key_Space);
    QVERIFY(!rolling->Paused());

    QTest::keyClick(form->MemoTejun(), Qt::Key_Escape);
    QVERIFY(!rolling->Running());
    QCOMPARE(form->Image()->grab().toImage().convertToFormat(QImage::Format_RGB32), shownBefore);
    QCOMPARE(raster(*form), before);

    // A click, and 開始, stop it too.
    form->Actions()->Of(TCommand::Roll)->trigger();
    QVERIFY(rolling->Running());
    QTest::mouseClick(form->Image(), Qt::LeftButton);
    QVERIFY(!rolling->Running());
    form->Actions()->Of(TCommand::Roll)->trigger();
    start(*form, QStringLiteral("12"));
    QVERIFY(!rolling->Running());
}

// The window grows and shrinks while the circle rolls: the view over the
// surface takes the surface's size each time, and keeps rolling.
void TestCycloid::rollingFollowsTheSurfaceSize()
{
    auto form = openForm(QSize(600, 300));
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    form->RunCommand(TCommand::Last);
    form->Actions()->Of(TCommand::Roll)->trigger();
    TRollingView *rolling = form->RollingCircle()->View();
    QVERIFY(rolling && rolling->Running());
    for (QSize grown : {QSize(1100, 600), QSize(500, 250)}) {
        form->resize(grown.width(), grown.height() + 219 + 41);
        QTRY_COMPARE(form->Image()->size(), grown);
        QCOMPARE(rolling->geometry(), form->Image()->rect());
        QVERIFY(rolling->Running());
    }
}

// Space pauses and resumes the rolling wherever the focus is; in the box for
// n it types nothing while the circle rolls.
void TestCycloid::spaceInTheBoxPausesTheRolling()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    form->Actions()->Of(TCommand::Roll)->trigger();
    TRollingView *rolling = form->RollingCircle()->View();
    QVERIFY(rolling && rolling->Running());
    QLineEdit *edit = form->EditN();
    edit->setFocus();
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_Space);
    QVERIFY(rolling->Paused());
    QCOMPARE(edit->text(), QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Space);
    QVERIFY(!rolling->Paused());
    QCOMPARE(edit->text(), QStringLiteral("12"));
    // Stopped, Space types again.
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!rolling->Running());
    QTest::keyClick(edit, Qt::Key_Space);
    QCOMPARE(edit->text(), QStringLiteral("12 "));
}

// The circle marks Q[k] only when the intersections are drawn (step 4 on),
// also when the step changes while it rolls.
void TestCycloid::rollingMarksOnlyOnceDrawn()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    form->Actions()->Of(TCommand::Roll)->trigger();
    TRollingView *rolling = form->RollingCircle()->View();
    QVERIFY(rolling && rolling->Running());
    const bool expected[] = {false, false, false, true, true};
    for (int step = 1; step <= 5; ++step) {
        QCOMPARE(int(form->Step()), step);
        QCOMPARE(rolling->MarksShown(), expected[step - 1]);
        form->Actions()->Of(TCommand::Roll)->trigger();
        QCOMPARE(rolling->MarksShown(), expected[step - 1]);
        if (step < 5)
            next(*form, 1);
    }
    form->RunCommand(TCommand::First);
    QVERIFY(!rolling->MarksShown());
    rolling->Stop();
}

QTEST_MAIN(TestCycloid)
// What the rolling circle shows, paused: the block on the Q[k] it passed
// last (the intersections are Q[k] = (t_k - pi - sin t_k, -cos t_k), t_k =
// k pi / n, marked for 0.4 of its 6 seconds, longer than between two of
// them at n = 12) is there from step 4 on, and not before.
void TestCycloid::rollingMarksOnScreen_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("marked");
    QTest::newRow("step 1") << 1 << false;
    QTest::newRow("step 3") << 3 << false;
    QTest::newRow("step 4") << 4 << true;
}

namespace {

// Where the rolling frame at angle t can cover one of the four corner pixels
// of the block that would mark Q[k] (at tk): the point's black dot, the
// circle and its spoke. The distances are in pixels at `scale`, with a margin
// for the pens' width and antialiasing.
bool frameCoversMark(double t, double tk, double scale)
{
    const double cx = t - Pi, cy = 0;
    const double px = t - Pi - std::sin(t), py = -std::cos(t);
    const double qx = tk - Pi - std::sin(tk), qy = -std::cos(tk);
    for (const QPoint corner : {QPoint(-4, -4), QPoint(4, -4), QPoint(-4, 4), QPoint(4, 4)}) {
        const double x = qx * scale + corner.x(), y = -qy * scale + corner.y();
        if (std::max(std::abs(x - px * scale), std::abs(y + py * scale)) < 3 + 3)
            return true;
        if (std::abs(std::hypot(x - cx * scale, y + cy * scale) - scale) < 3)
            return true;
        if (segmentDistance(x, y, cx * scale, -cy * scale, px * scale, -py * scale) < 3)
            return true;
    }
    return false;
}

} // namespace

void TestCycloid::rollingMarksOnScreen()
{
    QFETCH(int, step);
    QFETCH(bool, marked);
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    next(*form, step - 1);
    const double scale = form->Image()->Scale();
    const double markAngle = 2 * Pi * 0.4 / 6; // a mark stays while the circle rolls 0.4 s on
    TRollingView *rolling = nullptr;
    double t = 0, tk = 0;
    // The circle is paused where the point has just passed an intersection
    // (the mark, if any, still shown) but has moved off it far enough that
    // nothing of the frame lies on the mark's corners. Where a busy machine
    // pauses it too late, the roll starts again.
    bool clear = false;
    for (int attempt = 0; attempt < 5 && !clear; ++attempt) {
        if (rolling)
            rolling->Stop();
        QTest::keyClick(form->MemoTejun(), Qt::Key_R);
        rolling = form->RollingCircle()->View();
        QVERIFY(rolling && rolling->Running());
        auto phase = [&] { return 2 * Pi * rolling->Elapsed() / 6; };
        auto since = [](double angle) { return angle - std::floor(angle * 12 / Pi) * Pi / 12; };
        QTRY_VERIFY_WITH_TIMEOUT(phase() > Pi / 3 && since(phase()) > 0.12 && since(phase()) < 0.3, 8000);
        QTest::keyClick(form->MemoTejun(), Qt::Key_Space);
        QVERIFY(rolling->Paused());
        t = 2 * Pi * rolling->Elapsed() / 6;
        tk = std::floor(t * 12 / Pi) * Pi / 12;
        clear = t - tk < markAngle - 0.02 && t < 2.6 && !frameCoversMark(t, tk, scale);
    }
    QVERIFY2(clear, "the circle could not be paused off an intersection in five rolls");
    const QPoint q = mapped(*form->Image(), tk - Pi - std::sin(tk), -std::cos(tk));
    const QImage shown = form->Image()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb traced = ToQColor(TracedPathColor).rgb() & RGB_MASK;
    // The block's corners: the traced path, two pixels wide, crosses at
    // most two of them.
    int corners = 0;
    for (const QPoint corner : {QPoint(-4, -4), QPoint(4, -4), QPoint(-4, 4), QPoint(4, 4)})
        corners += (shown.pixel(q + corner) & RGB_MASK) == traced;
    QVERIFY2(marked ? corners == 4 : corners <= 2, qPrintable(QStringLiteral("%1 corners at t = %2").arg(corners).arg(t)));
    rolling->Stop();
}

#include "tst_cycloid.moc"
