// The platform's raster canvas, image control and application object.
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/ImageControl.h"
#include "base/Errors.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <stdexcept>

using Points = QList<QPoint>;

namespace {

// Colours as pixel() & RGB_MASK gives them.
constexpr QRgb rgb(int r, int g, int b)
{
    // qRgb sets the alpha byte to 255. Masking it off here, as the checks mask each pixel they
    // read, makes the comparison independent of the alpha the raster stores.
    return qRgb(r, g, b) & RGB_MASK;
}

const QRgb White = rgb(255, 255, 255);
// The masked value has alpha 0, yet QColor::fromRgb ignores alpha, so a brush made from Grey is
// still opaque.
const QRgb Grey = rgb(128, 128, 128);

// The pixels of the raster that are not `background`, row by row.
Points paintedPixels(const QImage &image, QRgb background = White)
{
    Points points;
    // Rows are the outer loop, so the list comes out in the order sorted() gives. Two lists made
    // here can be compared directly; a list written by hand has to be sorted first.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & RGB_MASK) != (background & RGB_MASK))
                points.append(QPoint(x, y));
    return points;
}

Points sorted(Points points)
{
    // Orders by y, then x. Duplicates are kept, so a pixel listed twice by mistake in an expected
    // list makes the comparison fail.
    std::sort(points.begin(), points.end(),
              [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    return points;
}

// An image control shown in a window of its own size.
struct ShownImage {
    explicit ShownImage(QSize size) : image(&owner)
    {
        owner.resize(size);
        // The geometry has to be set before the first call of Canvas(), because the canvas takes
        // the control's size at that moment and keeps it.
        image.setGeometry(QRect(QPoint(0, 0), size));
        owner.show();
    }
    // Must stay declared before image. It is constructed first, so image can take it as parent,
    // and destroyed last, so image has already left its child list and is not deleted a second
    // time.
    QWidget owner;
    TImage image;
};

QRect boundingBox(const Points &points)
{
    // A null rectangle united with another gives that other one, so the first point sets the box.
    // An empty list returns the null rectangle.
    QRect box;
    for (const QPoint &p : points)
        box |= QRect(p, QSize(1, 1));
    return box;
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void thinLineLeavesOutItsEnd_data();
    void thinLineLeavesOutItsEnd();
    void thinLineClipsToRaster_data();
    void thinLineClipsToRaster();
    void farAwayLineIsCheap();
    void widePenIsTwoPixelsThick();
    void fillRectUsesBrush();
    void textOutFillsItsCell();
    void textOutNearIntegerLimits_data();
    void textOutNearIntegerLimits();
    void deviceRaster_data();
    void deviceRaster();
    void thinLineWidthAtRatio_data();
    void thinLineWidthAtRatio();
    void thinLinePixelsAtRatio_data();
    void thinLinePixelsAtRatio();
    void thinLinesFollowTheRule();
    void textAtDeviceResolution();
    void blankCanvasReshapes();
    void imageControlKeepsFirstSize();
    void drawnImageFollowsWhenTold();
    void imageControlShowsDrawing();
    void oneColourRasterShows();
    void reportText_data();
    void reportText();
    void guardReportsAndReturns();
};

void TestCanvas::thinLineLeavesOutItsEnd_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<Points>("pixels");
    QTest::newRow("rightwards") << QPoint(1, 1) << QPoint(4, 1) << Points{{1, 1}, {2, 1}, {3, 1}};
    // The start pixel is painted and the end pixel is not, whichever way the line runs: from 4 to
    // 1 gives 4, 3, 2, while the same span drawn rightwards gives 1, 2, 3.
    QTest::newRow("leftwards") << QPoint(4, 1) << QPoint(1, 1) << Points{{2, 1}, {3, 1}, {4, 1}};
    QTest::newRow("downwards") << QPoint(2, 0) << QPoint(2, 3) << Points{{2, 0}, {2, 1}, {2, 2}};
    QTest::newRow("upwards") << QPoint(2, 3) << QPoint(2, 0) << Points{{2, 1}, {2, 2}, {2, 3}};
    QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(3, 3) << Points{{0, 0}, {1, 1}, {2, 2}};
    QTest::newRow("diagonal back") << QPoint(3, 3) << QPoint(0, 0) << Points{{3, 3}, {2, 2}, {1, 1}};
    // Four steps down and one across: the x offset is i / 4 rounded with halves up, so i = 0, 1,
    // 2, 3 gives 0, 0, 1, 1.
    QTest::newRow("steep") << QPoint(0, 0) << QPoint(1, 4) << Points{{0, 0}, {0, 1}, {1, 2}, {1, 3}};
    // The half is rounded away from the start even though y decreases: offsets 0, 0.5, 1, 1.5
    // become 0, 1, 1, 2, hence y = 5, 4, 4, 3.
    QTest::newRow("shallow") << QPoint(0, 5) << QPoint(4, 3) << Points{{0, 5}, {1, 4}, {2, 4}, {3, 3}};
    QTest::newRow("one pixel long") << QPoint(5, 5) << QPoint(6, 5) << Points{{5, 5}};
    QTest::newRow("zero length") << QPoint(5, 5) << QPoint(5, 5) << Points{};
}

void TestCanvas::thinLineLeavesOutItsEnd()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(Points, pixels);
    TCanvas canvas(QSize(10, 10));
    canvas.SetPenColor(Qt::black);
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
    QCOMPARE(sorted(paintedPixels(canvas.Raster())), sorted(pixels));
    // The pen rests on the end point although that pixel was left out. A line continued from there
    // starts by painting it, so joined segments have no gap.
    QCOMPARE(canvas.PenPos(), to);
}

void TestCanvas::thinLineClipsToRaster_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("across, shallow") << QPoint(-250, -40) << QPoint(290, 130);
    QTest::newRow("across, steep") << QPoint(-30, -290) << QPoint(150, 270);
    QTest::newRow("enters from the right") << QPoint(280, 10) << QPoint(50, 60);
    QTest::newRow("leaves at the bottom") << QPoint(20, 30) << QPoint(-100, 300);
    // x + y is -140 along the whole line and at least 0 on the raster, so nothing may be painted.
    // The line's bounding box does overlap the raster, so a test of the boxes alone would not
    // reject it.
    QTest::newRow("misses the corner") << QPoint(-200, 60) << QPoint(60, -200);
    QTest::newRow("along the top edge") << QPoint(-300, 0) << QPoint(300, 0);
    // The start is far outside and the end inside, so clipping moves the start. The rounding must
    // still count from the original start, or the pixels near the end shift sideways.
    QTest::newRow("ends inside from afar") << QPoint(299, -299) << QPoint(40, 40);
}

// A line clipped to a small raster paints exactly the pixels that the same
// line paints inside that window of a raster large enough to hold it whole.
void TestCanvas::thinLineClipsToRaster()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    // The coordinates in the rows lie between -300 and 300. Shifted by 300 they fall between 0 and
    // 600, inside the 700 x 700 raster, so the reference line needs no clipping. A row outside
    // that range would need a larger offset and raster.
    const QPoint offset(300, 300);
    const QSize small(100, 80);
    TCanvas clipped(small);
    TCanvas whole(QSize(700, 700));
    for (TCanvas *canvas : {&clipped, &whole}) {
        const QPoint shift = canvas == &whole ? offset : QPoint();
        canvas->SetPenColor(Qt::black);
        canvas->MoveTo(from.x() + shift.x(), from.y() + shift.y());
        canvas->LineTo(to.x() + shift.x(), to.y() + shift.y());
    }
    // The copy has its own origin at (0, 0), which undoes the shift and makes both lists use the
    // small raster's coordinates.
    const QImage window = whole.Raster().copy(QRect(offset, small));
    QCOMPARE(paintedPixels(clipped.Raster()), paintedPixels(window));
}

void TestCanvas::farAwayLineIsCheap()
{
    TCanvas canvas(QSize(100, 80));
    canvas.SetPenColor(Qt::black);
    // The x difference is 4000000000, more than a 32-bit int holds, so the line also needs wider
    // arithmetic than its end points do.
    canvas.MoveTo(-2000000000, -1000000000);
    canvas.LineTo(2000000000, 1000000000); // would be 4e9 steps unclipped
    const QImage raster = canvas.Raster();
    // The slope is 1/2 and the line passes through (0, 0), so it crosses the 100 columns well
    // above row 80 and paints one pixel in each.
    QCOMPARE(paintedPixels(raster).size(), 100);
    // The columns tested are even, where y is exactly x / 2. An odd column would fall on a half
    // and make the check depend on rounding.
    for (int x = 0; x < 100; x += 10)
        QCOMPARE(raster.pixel(x, x / 2) & RGB_MASK, 0u);
}

void TestCanvas::widePenIsTwoPixelsThick()
{
    TCanvas canvas(QSize(40, 20));
    canvas.SetPenColor(Qt::red);
    canvas.SetPenWidth(2);
    canvas.MoveTo(5, 10);
    canvas.LineTo(35, 10);
    const QImage raster = canvas.Raster();
    // Counts the red rows in column 20, the middle of the line, away from whatever shape its ends
    // have. Which two rows are painted is left open.
    int rows = 0;
    for (int y = 0; y < raster.height(); ++y)
        rows += (raster.pixel(20, y) & RGB_MASK) == rgb(255, 0, 0) ? 1 : 0;
    QCOMPARE(rows, 2);
}

void TestCanvas::fillRectUsesBrush()
{
    TCanvas canvas(QSize(10, 10));
    canvas.SetBrushColor(QColor::fromRgb(Grey));
    canvas.FillRect(QRect(8, 8, 5, 5));
    // The rectangle runs from 8 to 12 and the raster ends at 9, leaving 2 x 2 pixels. The box
    // together with the count of 4 on the next line proves that the square is solid.
    QCOMPARE(boundingBox(paintedPixels(canvas.Raster())), QRect(8, 8, 2, 2));
    QCOMPARE(paintedPixels(canvas.Raster()).size(), 4);

    canvas.SetBrushColor(Qt::black);
    canvas.SetBrushStyle(TCanvas::BrushStyle::Clear);
    canvas.FillRect(canvas.ClipRect());
    // Still the 4 grey pixels. A black fill that ignored the Clear style would have painted all
    // 100.
    QCOMPARE(paintedPixels(canvas.Raster()).size(), 4);
}

void TestCanvas::textOutFillsItsCell()
{
    TCanvas canvas(QSize(120, 60));
    canvas.SetBrushColor(QColor::fromRgb(Grey));
    // The grey ground is what makes the white cell visible: on the raster's initial white, the
    // cell's edges could not be told from what surrounds it.
    canvas.FillRect(canvas.ClipRect());
    canvas.SetBrushColor(Qt::white);
    const QString text = QStringLiteral("x24");
    const QSize extent = canvas.TextExtent(text);
    QVERIFY(extent.width() > 0 && extent.height() > 0);
    canvas.TextOut(30, 20, text);
    const QImage raster = canvas.Raster();
    // Everything that is not grey is the cell or the text inside it.
    QCOMPARE(boundingBox(paintedPixels(raster, Grey)), QRect(QPoint(30, 20), extent));
    // Inside the copied cell the background is white, so what remains is the glyphs. These points
    // are relative to the cell, which is why the loop below adds (30, 20) again.
    const Points ink = paintedPixels(raster.copy(QRect(QPoint(30, 20), extent)), White);
    QVERIFY(!ink.isEmpty());
    for (const QPoint &p : ink)
        QCOMPARE(raster.pixel(p + QPoint(30, 20)) & RGB_MASK, 0u); // black, not smoothed
    // The pen moves to the cell's right edge and keeps its y, so text written from there continues
    // the line.
    QCOMPARE(canvas.PenPos(), QPoint(30 + extent.width(), 20));
}

void TestCanvas::textOutNearIntegerLimits_data()
{
    QTest::addColumn<QPoint>("origin");
    // -1 and -2 are markers that the test turns into a sum with the measured width, which depends
    // on the font. Other values are taken as the pen position itself.
    QTest::addColumn<int>("expectedPenX"); // -1: the cell's own right edge
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    QTest::newRow("bottom limit") << QPoint(0, Max) << -1;
    // Only 2 is left up to the largest int and the text is wider than that, so the pen's x stops
    // at Max instead of wrapping to a negative number.
    QTest::newRow("right limit") << QPoint(Max - 2, 0) << Max;
    QTest::newRow("both limits") << QPoint(Max, Max) << Max;
    QTest::newRow("top limit") << QPoint(0, Min) << -1;
    QTest::newRow("left limit") << QPoint(Min, 0) << -2;
}

// A cell that runs past the 32-bit range lands nowhere on the raster: nothing
// is drawn and nothing overflows (the sanitizer build checks the latter).
void TestCanvas::textOutNearIntegerLimits()
{
    QFETCH(QPoint, origin);
    QFETCH(int, expectedPenX);
    TCanvas canvas(QSize(40, 30));
    const QString text = QStringLiteral("x24");
    const int width = canvas.TextExtent(text).width();
    canvas.TextOut(origin.x(), origin.y(), text);
    QVERIFY(paintedPixels(canvas.Raster()).isEmpty());
    // The conditional evaluates just the chosen branch. The width is added where the sum fits, at
    // x = 0 or Min; for the rows near Max the addition would itself overflow, so they carry the
    // finished value.
    const int penX = expectedPenX == -1 ? origin.x() + width
                   : expectedPenX == -2 ? std::numeric_limits<int>::min() + width
                                        : expectedPenX;
    QCOMPARE(canvas.PenPos(), QPoint(penX, origin.y()));
}

void TestCanvas::deviceRaster_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("device");
    QTest::newRow("1") << 1.0 << QSize(40, 30);
    // 30 * 1.25 is 37.5, rounded up to 38 so that the half-covered last row still has a pixel.
    QTest::newRow("1.25") << 1.25 << QSize(50, 38);
    QTest::newRow("1.5") << 1.5 << QSize(60, 45);
    QTest::newRow("2") << 2.0 << QSize(80, 60);
}

// The raster covers every device pixel of the logical size; clip rectangle
// and whole-raster fills stay logical.
void TestCanvas::deviceRaster()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, device);
    TCanvas canvas(QSize(40, 30), ratio);
    QCOMPARE(canvas.ClipRect(), QRect(0, 0, 40, 30));
    canvas.SetBrushColor(QColor::fromRgb(Grey));
    canvas.FillRect(canvas.ClipRect());
    const QImage raster = canvas.Raster();
    QCOMPARE(raster.size(), device);
    QCOMPARE(raster.devicePixelRatio(), ratio);
    // The partly covered last row at ratio 1.25 must be plain grey too; a fill that blended its
    // edge with the white below would leave pixels here.
    QVERIFY(paintedPixels(raster, Grey).isEmpty());
}

void TestCanvas::thinLineWidthAtRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("width"); // device pixels across the line, everywhere
    // The expected width is the ratio rounded to a whole number, halves up: 1.25 gives 1, while
    // 1.5 and 2 give 2.
    for (const auto &[name, ratio, width] : {std::tuple{"1.25", 1.25, 1}, {"1.5", 1.5, 2}, {"2", 2.0, 2}}) {
        QTest::addRow("%s horizontal", name) << ratio << QPoint(3, 10) << QPoint(37, 10) << width;
        QTest::addRow("%s vertical", name) << ratio << QPoint(20, 28) << QPoint(20, 2) << width;
        QTest::addRow("%s shallow", name) << ratio << QPoint(2, 5) << QPoint(38, 17) << width;
        QTest::addRow("%s steep", name) << ratio << QPoint(30, 1) << QPoint(11, 29) << width;
        QTest::addRow("%s diagonal", name) << ratio << QPoint(35, 2) << QPoint(9, 28) << width;
    }
}

// A one-pixel line is as many device pixels across (counted along the minor
// axis) at every step of its length, never alternating.
void TestCanvas::thinLineWidthAtRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, width);
    TCanvas canvas(QSize(40, 30), ratio);
    canvas.SetPenColor(Qt::black);
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
    const QImage raster = canvas.Raster();
    // On a tie the line counts as x-major, as in ruleLine, so the diagonal rows are measured
    // column by column.
    const bool xMajor = std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y());
    const int lines = xMajor ? raster.width() : raster.height();
    const int across = xMajor ? raster.height() : raster.width();
    QList<int> widths;
    for (int i = 0; i < lines; ++i) {
        int count = 0;
        for (int j = 0; j < across; ++j)
            count += (raster.pixel(xMajor ? QPoint(i, j) : QPoint(j, i)) & RGB_MASK) == 0u;
        // Columns or rows without ink lie beyond the line's ends and would otherwise bring the
        // minimum down to 0.
        if (count)
            widths.append(count);
    }
    // Its length: the logical length scaled, to within a device pixel.
    const int length = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    // At ratio 1.25 the horizontal line is 34 * 1.25 = 42.5 device pixels long, so 42 or 43 both
    // pass. This check must come before the next two: it returns on an empty list, for which
    // min_element would give an end iterator that may not be read.
    QVERIFY2(std::abs(widths.size() - length * ratio) <= 1.0, qPrintable(QString::number(widths.size())));
    QCOMPARE(*std::min_element(widths.begin(), widths.end()), width);
    QCOMPARE(*std::max_element(widths.begin(), widths.end()), width);
}

void TestCanvas::thinLinePixelsAtRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<Points>("pixels"); // device pixels, on a 10 x 10 logical raster
    // Ratio 2: logical pixel p is device pixels 2p and 2p + 1.
    QTest::newRow("2 one pixel long") << 2.0 << QPoint(5, 5) << QPoint(6, 5)
                                      << Points{{10, 10}, {11, 10}, {10, 11}, {11, 11}};
    // Six device steps from (0, 0) to (6, 6), not three blocks of 2 x 2. Each step paints its own
    // pixel and the one below it, hence 12 pixels in a staircase.
    QTest::newRow("2 diagonal") << 2.0 << QPoint(0, 0) << QPoint(3, 3)
                                << Points{{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3},
                                          {3, 3}, {3, 4}, {4, 4}, {4, 5}, {5, 5}, {5, 6}};
    // The minor offset moves at device steps: over 8 rows it is i / 4 rounded, giving x = 0, 0, 1,
    // 1, 1, 1, 2, 2 for the left pixel of each pair.
    QTest::newRow("2 steep") << 2.0 << QPoint(0, 0) << QPoint(1, 4)
                             << Points{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3},
                                       {1, 4}, {2, 4}, {1, 5}, {2, 5}, {2, 6}, {3, 6}, {2, 7}, {3, 7}};
    QTest::newRow("2 shallow, leftwards") << 2.0 << QPoint(3, 1) << QPoint(1, 2)
                                          << Points{{6, 2}, {6, 3}, {5, 3}, {5, 4}, {4, 3}, {4, 4}, {3, 4}, {3, 5}};
    QTest::newRow("2 steep, upwards") << 2.0 << QPoint(1, 4) << QPoint(2, 0)
                                      << Points{{2, 8}, {3, 8}, {2, 7}, {3, 7}, {3, 6}, {4, 6}, {3, 5}, {4, 5},
                                                {3, 4}, {4, 4}, {3, 3}, {4, 3}, {4, 2}, {5, 2}, {4, 1}, {5, 1}};
    // The device line goes from (2, 0) to (-4, 2). Columns 2, 1 and 0 are kept with y offsets 0,
    // 0, 1; the three steps at negative x are dropped without changing the others.
    QTest::newRow("2 leaves at the left") << 2.0 << QPoint(1, 0) << QPoint(-2, 1)
                                          << Points{{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 1}, {0, 2}};
    // The raster is 20 x 20 device pixels. Column 19 should hold rows 19 and 20, but row 20 is
    // outside, so half of the pair is cut off and three pixels remain.
    QTest::newRow("2 leaves at the bottom right") << 2.0 << QPoint(9, 9) << QPoint(11, 10)
                                                  << Points{{18, 18}, {18, 19}, {19, 19}};
    // Ratio 1.5: two device pixels from floor(1.5 p + 1/4): 0, 1, 3, 4, 6.
    QTest::newRow("1.5 shallow") << 1.5 << QPoint(0, 0) << QPoint(4, 1)
                                 << Points{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1},
                                           {3, 1}, {3, 2}, {4, 1}, {4, 2}, {5, 1}, {5, 2}};
    // Rows 3 and 1 start at device rows 4 and 1, so the line covers rows 4, 3 and 2 and leaves out
    // row 1. Column 2 starts at 3 and is two pixels wide.
    QTest::newRow("1.5 upwards") << 1.5 << QPoint(2, 3) << QPoint(2, 1)
                                 << Points{{3, 4}, {4, 4}, {3, 3}, {4, 3}, {3, 2}, {4, 2}};
}

// The exact device pixels of short one-pixel segments, as the pictures are
// made of them.
void TestCanvas::thinLinePixelsAtRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(Points, pixels);
    TCanvas canvas(QSize(10, 10), ratio);
    canvas.SetPenColor(Qt::black);
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
    QCOMPARE(sorted(paintedPixels(canvas.Raster())), sorted(pixels));
}

namespace {

// A one-pixel line drawn step by step from the rule alone, with nothing
// clipped beforehand: the start of the run for logical pixel p is
// round((p + 1/2) * ratio - run / 2), step i of the line sits at minor
// offset round(i * minor / major), halves up, and the run goes on in the
// positive minor direction. Pixels outside the raster are dropped.
QImage ruleLine(QSize size, qreal ratio, QPoint from, QPoint to)
{
    // The small subtraction keeps a product that floating point puts just above a whole number
    // from adding a row or column; a real fraction such as 37.5 still rounds up to 38.
    const QSize device(int(std::ceil(size.width() * ratio - 1e-9)), int(std::ceil(size.height() * ratio - 1e-9)));
    QImage image(device, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int run = std::max(1, int(std::lround(ratio)));
    // floor, not a cast, because p may be negative: at ratio 2, p = -2 gives -3.5 and so -4, where
    // a cast would give -3 and break the even spacing across zero.
    auto start = [&](int p) { return int(std::floor((p + 0.5) * ratio - run / 2.0 + 0.5)); };
    const QPoint a(start(from.x()), start(from.y())), b(start(to.x()), start(to.y()));
    // The direction and the major axis come from the device points, after rounding, so they can
    // differ slightly from the logical slope.
    const int dx = b.x() - a.x(), dy = b.y() - a.y();
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int major = std::max(std::abs(dx), std::abs(dy)), minor = std::min(std::abs(dx), std::abs(dy));
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    // Stopping before major leaves out the end point. A line of length zero has major 0 and skips
    // the loop, which also keeps the division below from dividing by zero.
    for (int i = 0; i < major; ++i) {
        // Rounds i * minor / major in whole numbers: with major 6 and minor 2, step 1 gives 10 /
        // 12 = 0 and step 2 gives 14 / 12 = 1. The operands are not negative, so the division
        // rounds down; the sign is applied afterwards, which sends halves away from the start in
        // both directions.
        const int t = (2 * i * minor + major) / (2 * major);
        const QPoint p = xMajor ? QPoint(a.x() + sx * i, a.y() + sy * t) : QPoint(a.x() + sx * t, a.y() + sy * i);
        for (int k = 0; k < run; ++k) {
            // The run extends right or down even where the line itself goes left or up; following
            // sx or sy here would move such lines by up to run - 1 pixels.
            const QPoint q = p + (xMajor ? QPoint(0, k) : QPoint(k, 0));
            if (image.rect().contains(q))
                image.setPixel(q, qRgb(0, 0, 0));
        }
    }
    return image;
}

} // namespace

// Many segments at several ratios, short and long, inside the raster and
// running off any of its sides, paint exactly the pixels of the rule.
void TestCanvas::thinLinesFollowTheRule()
{
    const QSize size(16, 12);
    // A fixed seed makes a build draw the same segments on each run, so a failure can be repeated
    // from its message.
    std::mt19937 random(20240611);
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        for (int reach : {3, 8, 150}) {
            // Reach is how far past each side the points may lie: with 3 they stay close to the 16
            // x 12 raster, with 150 most are outside and test the clipping.
            std::uniform_int_distribution<int> x(-reach, size.width() + reach), y(-reach, size.height() + reach);
            std::uniform_int_distribution<int> step(-3, 3);
            for (int i = 0; i < 300; ++i) {
                const QPoint from(x(random), y(random));
                // Half of them as short as the arcs' pieces.
                const QPoint to = i % 2 ? QPoint(x(random), y(random)) : from + QPoint(step(random), step(random));
                // A new canvas for each segment, since pixels left by an earlier one would count
                // as painted here.
                TCanvas canvas(size, ratio);
                canvas.SetPenColor(Qt::black);
                canvas.MoveTo(from.x(), from.y());
                canvas.LineTo(to.x(), to.y());
                const QImage expected = ruleLine(size, ratio, from, to);
                QVERIFY2(paintedPixels(canvas.Raster()) == paintedPixels(expected),
                         qPrintable(QStringLiteral("ratio %1, (%2, %3) to (%4, %5)")
                                        .arg(ratio).arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y())));
            }
        }
    }
}

// At ratio 2 a label is drawn from the font at twice the size, not doubled
// from the logical one: it differs from every picture made of 2 x 2 blocks.
void TestCanvas::textAtDeviceResolution()
{
    TCanvas canvas(QSize(60, 30), 2.0);
    const QString text = QStringLiteral("P24");
    canvas.TextOut(10, 5, text);
    const QImage raster = canvas.Raster();
    // The text was placed at logical (10, 5), which is device (20, 10), and TextExtent gives
    // logical sizes, hence the factor of 2.
    const QRect cell(QPoint(20, 10), canvas.TextExtent(text) * 2);
    const Points ink = paintedPixels(raster);
    QVERIFY(!ink.isEmpty());
    QVERIFY(cell.contains(boundingBox(ink)));
    // Counts the 2 x 2 blocks whose four pixels differ. Both the blocks and the text's origin lie
    // on even coordinates, so a label merely doubled from ratio 1 would give 0.
    int oddBlocks = 0;
    for (int y = 0; y + 1 < raster.height(); y += 2)
        for (int x = 0; x + 1 < raster.width(); x += 2) {
            const QRgb a = raster.pixel(x, y);
            oddBlocks += raster.pixel(x + 1, y) != a || raster.pixel(x, y + 1) != a || raster.pixel(x + 1, y + 1) != a;
        }
    QVERIFY(oddBlocks > 10);
}

// Until something is drawn, a canvas may take another size and ratio; a
// whole-raster fill is not drawing, its colour is kept.
void TestCanvas::blankCanvasReshapes()
{
    TCanvas canvas(QSize(20, 10));
    canvas.SetBrushColor(QColor::fromRgb(Grey));
    canvas.FillRect(canvas.ClipRect());
    // Reading the raster comes before the check of IsBlank() on purpose: looking at the pixels
    // must not count as drawing.
    QVERIFY(canvas.Raster().size() == QSize(20, 10));
    QVERIFY(canvas.IsBlank());
    QVERIFY(canvas.Reshape(QSize(30, 15), 2.0));
    QCOMPARE(canvas.Raster().size(), QSize(60, 30));
    // The kept grey has to fill the new 60 x 30 raster, not just the area of the old one.
    QVERIFY(paintedPixels(canvas.Raster(), Grey).isEmpty());
    canvas.SetPixel(100, 100, Qt::black); // outside, yet a drawing
    QVERIFY(!canvas.IsBlank());
    // A refused Reshape returns false and changes nothing: 60 x 30 device pixels with a logical 30
    // x 15 below show that the ratio of 2 has stayed as well.
    QVERIFY(!canvas.Reshape(QSize(40, 40), 1.0));
    QCOMPARE(canvas.Raster().size(), QSize(60, 30));
    QCOMPARE(canvas.ClipRect(), QRect(0, 0, 30, 15));
}

void TestCanvas::imageControlKeepsFirstSize()
{
    QWidget owner;
    TImage image(&owner);
    image.resize(64, 48);
    // Has to be asked before Canvas(), which creates the canvas on its first call.
    QVERIFY(!image.HasCanvas());
    TCanvas &canvas = image.Canvas();
    QCOMPARE(canvas.Raster().size(), QSize(64, 48));
    image.resize(200, 100);
    // Growing the control does not resize an existing canvas, so a finished picture is neither
    // lost nor stretched.
    QCOMPARE(image.Canvas().Raster().size(), QSize(64, 48));
}

// Told to, a control drawn on takes its new size too: the raster anew, all
// white at the new size, blank again, the pen kept; the owner is told, to
// draw again. A control shrunk to nothing keeps what it has.
void TestCanvas::drawnImageFollowsWhenTold()
{
    ShownImage shown(QSize(64, 48));
    QVERIFY(QTest::qWaitForWindowExposed(&shown.owner));
    TImage &image = shown.image;
    image.SetFollowSizeWhenDrawn(true);
    int told = 0;
    connect(&image, &TImage::DrawnReshaped, this, [&] { ++told; });
    TCanvas &canvas = image.Canvas();
    canvas.SetPenColor(Qt::blue);
    canvas.MoveTo(2, 2);
    canvas.LineTo(40, 2);
    QVERIFY(!canvas.IsBlank());
    image.resize(90, 30);
    QCOMPARE(told, 1);
    QCOMPARE(&image.Canvas(), &canvas);
    QCOMPARE(canvas.Raster().size(), QSize(90, 30));
    QVERIFY(paintedPixels(canvas.Raster()).isEmpty());
    QVERIFY(canvas.IsBlank());
    QCOMPARE(canvas.PenColor(), QColor(Qt::blue));
    canvas.MoveTo(1, 1);
    canvas.LineTo(3, 1);
    QCOMPARE(paintedPixels(canvas.Raster()), (Points{QPoint(1, 1), QPoint(2, 1)}));
    image.resize(90, 0);
    QCOMPARE(told, 1);
    QCOMPARE(canvas.Raster().size(), QSize(90, 30));
}

void TestCanvas::imageControlShowsDrawing()
{
    ShownImage shown(QSize(80, 60));
    QVERIFY(QTest::qWaitForWindowExposed(&shown.owner));
    TImage &image = shown.image;
    image.Canvas().SetPenColor(Qt::blue);
    image.Canvas().MoveTo(10, 10);
    image.Canvas().LineTo(30, 10);
    // The raster shows unscaled at the control's top-left corner.
    const QImage screen = image.grab().toImage();
    QCOMPARE(screen.pixel(10, 10) & RGB_MASK, rgb(0, 0, 255));
    QCOMPARE(screen.pixel(29, 10) & RGB_MASK, rgb(0, 0, 255));
    // Column 30 is the end point that a thin line leaves out; 29 is the last blue one.
    QCOMPARE(screen.pixel(30, 10) & RGB_MASK, White);
}

// A raster filled whole with one colour shows that colour, and keeps it
// under what is drawn later.
void TestCanvas::oneColourRasterShows()
{
    ShownImage shown(QSize(40, 30));
    QVERIFY(QTest::qWaitForWindowExposed(&shown.owner));
    TImage &image = shown.image;
    TCanvas &canvas = image.Canvas();
    canvas.SetBrushColor(QColor::fromRgb(Grey));
    canvas.FillRect(canvas.ClipRect());
    // The far corner shows that the fill reaches the edges. The grab comes before Raster() is
    // called or anything is drawn, so the control must be able to show a canvas that holds nothing
    // but its fill.
    QCOMPARE(image.grab().toImage().pixel(39, 29) & RGB_MASK, Grey);
    canvas.SetPixel(5, 5, Qt::black);
    const QImage raster = canvas.Raster();
    QCOMPARE(raster.size(), QSize(40, 30));
    // One differing pixel in the whole raster means the grey survived the change from a plain fill
    // to a drawing.
    QCOMPARE(paintedPixels(raster, Grey), Points{QPoint(5, 5)});
    QCOMPARE(image.grab().toImage().pixel(5, 5) & RGB_MASK, rgb(0, 0, 0));
}

void TestCanvas::reportText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("japanese") << "範囲チェックエラー" << "範囲チェックエラー.";
    QTest::newRow("quoted text") << "'abc' は整数ではありません" << "'abc' は整数ではありません.";
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("exclamation") << "Stop!" << "Stop!";
    QTest::newRow("blank") << "Trailing " << "Trailing ";
    // The rows fit a comparison of the last character's code with that of the full stop: a slash
    // comes directly after it and gets one added, while a blank, an exclamation mark and the full
    // stop itself do not come after it and are left as they are.
    QTest::newRow("slash sorts above") << "a/" << "a/.";
    QTest::newRow("digit") << "Error 7" << "Error 7.";
}

void TestCanvas::reportText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(TApplication::ReportText(message), shown);
}

void TestCanvas::guardReportsAndReturns()
{
    TApplication &application = TApplication::Instance();
    application.SetTitle(QStringLiteral("cycloid-lesson"));
    QStringList reports;
    // The handler holds a reference to the local list, so it must not stay installed once this
    // function has ended; the last line replaces it with an empty one.
    application.SetErrorReport(
        [&](const QString &title, const QString &text) { reports.append(title + QLatin1Char('|') + text); });

    bool after = false;
    application.Guard([&] {
        throw EZeroDivide();
        after = true;
    });
    application.Guard([] { throw std::runtime_error("plain failure"); });
    // Returns normally and must add no report, which is why five calls to Guard leave four
    // entries.
    application.Guard([] {});
    // An int has no message to show, so the report is a fixed text for unknown errors.
    application.Guard([] { throw 42; });
    // bad_alloc is a std::exception too, but it is reported with its own text instead of what(),
    // unlike the runtime_error above.
    application.Guard([] { throw std::bad_alloc(); });

    // Still false: the exception leaves the guarded function at the throw, and Guard resumes after
    // the call, not inside it.
    QVERIFY(!after);
    QCOMPARE(reports, QStringList({QStringLiteral("cycloid-lesson|0 による浮動小数点数除算."),
                                   QStringLiteral("cycloid-lesson|plain failure."),
                                   QStringLiteral("cycloid-lesson|原因のわからないエラーが起きました."),
                                   QStringLiteral("cycloid-lesson|メモリが足りません.")}));
    application.SetErrorReport({});
}

// QTEST_MAIN creates the QApplication that the widgets and fonts need before a test runs. The moc
// file is included below because the class with Q_OBJECT is defined in this source file, not in a
// header.
QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
