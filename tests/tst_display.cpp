// 発表用の表示 in the window, read from its pixels at 1024 x 768, a
// projector's screen: every line of the picture at least 3 pixels wide (the
// red curve wider still), labels, the procedure and なぜ？ at 24 pixels or
// more, the procedure's lines whole; as written with the entry off.
#include "LessonFixture.h"

#include "app/ConvergenceView.h"
#include "app/ProcedureFit.h"
#include "lesson/LessonView.h"
#include "platform/Memo.h"

#include <QFontInfo>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

QPoint pixelOf(const TMyImage &image, double x, double y)
{
    return QPoint(int(std::lround(image.Origin().x() + image.Scale() * x)),
                  int(std::lround(image.Origin().y() - image.Scale() * y)));
}

// How many pixels of this colour run through p, down (across a level line)
// or across (through an upright one).
int run(const QImage &image, QPoint p, QRgb colour, bool down)
{
    auto is = [&](int i) {
        const QPoint q = down ? QPoint(p.x(), p.y() + i) : QPoint(p.x() + i, p.y());
        return image.rect().contains(q) && (image.pixel(q) & RGB_MASK) == colour;
    };
    // The nearest pixel of the colour within 8 of p, then the run through it.
    int at = 0;
    while (!is(at) && at <= 8)
        at = at > 0 ? -at : -at + 1;
    if (!is(at))
        return 0;
    int first = at, last = at;
    while (is(first - 1))
        --first;
    while (is(last + 1))
        ++last;
    return last - first + 1;
}

// Every word pdftotext finds on the pages of `pdf`, with the height of its
// box (its font's size on the page, in points).
QList<QPair<QString, double>> pdfWords(const QString &pdf)
{
    QList<QPair<QString, double>> words;
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                 pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return words;
    QXmlStreamReader xml(pdftotext.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"word")
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const double height = a.value(QLatin1StringView("yMax")).toDouble() - a.value(QLatin1StringView("yMin")).toDouble();
        words.append({xml.readElementText(), height});
    }
    return words;
}

} // namespace

class TestDisplay : public QObject {
    Q_OBJECT

private slots:
    void lineWidths_data();
    void lineWidths();
    void textSizes_data();
    void textSizes();
    void whyLeavesTheProcedureWhole_data();
    void whyLeavesTheProcedureWhole();
    void paperTextAtLeast8Points_data();
    void paperTextAtLeast8Points();

private:
    QTemporaryDir m_dir;
};

void TestDisplay::lineWidths_data()
{
    QTest::addColumn<bool>("presenting");
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<bool>("down"); // the run counted down or across
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("shown");
    // n = 5: no radius and no horizontal line on the semicircle's leftmost
    // point, none but the baseline between x0 and x1.
    for (const bool presenting : {false, true}) {
        const char *name = presenting ? "presenting" : "as written";
        QTest::addRow("%s baseline", name) << presenting << 1 << -Pi + Pi / 10 << 0.0 << rgb(0, 0, 0) << true << 1 << 3;
        QTest::addRow("%s semicircle", name) << presenting << 2 << -Pi - 1 << 0.0 << rgb(0, 255, 0) << false << 1 << 3;
        QTest::addRow("%s horizontal", name) << presenting << 3 << 0.0 << 1.0 << rgb(255, 0, 255) << true << 1 << 3;
        QTest::addRow("%s radius", name) << presenting << 4 << 0.0 << 0.5 << rgb(0, 0, 255) << false << 1 << 3;
        QTest::addRow("%s curve", name) << presenting << 5 << 0.0 << 1.0 << rgb(255, 0, 0) << true << 2 << 6;
    }
}

// Each step's line as wide as the display says, on the surface and in the
// picture saved from it.
void TestDisplay::lineWidths()
{
    QFETCH(bool, presenting);
    QFETCH(int, step);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QRgb, colour);
    QFETCH(bool, down);
    QFETCH(int, written);
    QFETCH(int, shown);
    auto form = std::make_unique<TFormMain>();
    form->resize(1024, 768);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY(form->Image());
    if (presenting)
        form->RunCommand(TCommand::Presentation);
    start(*form, QStringLiteral("5"));
    next(*form, step - 1);
    QCOMPARE(int(form->Step()), step);
    const QImage image = raster(*form);
    const QPoint p = pixelOf(*form->Image(), x, y);
    QCOMPARE(run(image, p, colour, down), presenting ? shown : written);
    QImage saved(form->Picture().Size, QImage::Format_RGB32);
    {
        QPainter painter(&saved);
        DrawPicture(painter, form->Picture());
    }
    QCOMPARE(run(saved, p, colour, down), presenting ? shown : written);
}

void TestDisplay::textSizes_data()
{
    QTest::addColumn<bool>("presenting");
    QTest::addRow("as written") << false;
    QTest::addRow("presenting") << true;
}

// The label x0's digits, the procedure's highlighted line and なぜ？'s
// text: 24 pixels or more while presenting (a 24-pixel font's digits are
// about 17 pixels of ink), the procedure's every line whole and inside its
// box; the plot's texts too.
void TestDisplay::textSizes()
{
    QFETCH(bool, presenting);
    auto form = std::make_unique<TFormMain>();
    form->resize(1024, 768);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY(form->Image());
    start(*form, QStringLiteral("12"));
    if (presenting)
        QTest::keyClick(form->MemoTejun(), Qt::Key_D);
    QCOMPARE(form->State().Presenting, presenting);
    form->RunCommand(TCommand::Why);
    form->RunCommand(TCommand::Convergence);
    QApplication::processEvents();

    const QPoint x0 = pixelOf(*form->Image(), -Pi, 0);
    const int ink = inkHeight(raster(*form), x0, 32);
    QVERIFY2(presenting ? ink >= 16 : ink <= 10, qPrintable(QString::number(ink)));

    TMemo *memo = form->MemoTejun();
    QVERIFY((QFontInfo(memo->font()).pixelSize() >= 24) == presenting);
    int lines = 0, steps = 0;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty())
            continue;
        ++lines;
        QCOMPARE(block.layout()->lineCount(), 1);
        // Each step's line inside the box, across and down.
        if (!block.text().contains(QStringLiteral(") ")))
            continue;
        ++steps;
        const QRectF place = memo->document()->documentLayout()->blockBoundingRect(block);
        QVERIFY2(place.bottom() <= memo->viewport()->height() && block.layout()->lineAt(0).naturalTextWidth() <= memo->viewport()->width(),
                 qPrintable(block.text()));
    }
    QCOMPARE(lines, 11);
    QCOMPARE(steps, 5);
    // The highlighted line's band, from the pixels: a column through it.
    const QImage box = memo->viewport()->grab().toImage();
    const QRgb highlight = memo->palette().color(memo->hasFocus() ? QPalette::Active : QPalette::Inactive,
                                                 QPalette::Highlight).rgb() & RGB_MASK;
    const int column = std::max(0, memo->cursorRect().left() - 4); // inside the selection, left of its end
    int band = 0;
    for (int y = 0; y < box.height(); ++y)
        band += (box.pixel(column, y) & RGB_MASK) == highlight;
    qInfo("x0 ink %d px, the highlighted line %d px high", ink, band);
    QVERIFY2(presenting ? band >= 24 : band < 24, qPrintable(QString::number(band)));

    QVERIFY(form->ExplanationBox()->isVisible());
    QVERIFY((QFontInfo(form->ExplanationBox()->font()).pixelSize() >= 24) == presenting);
    QCOMPARE(form->findChild<TConvergenceView *>()->Plot().LeastLabelSize, presenting ? 24 : 0);
}

void TestDisplay::whyLeavesTheProcedureWhole_data()
{
    QTest::addColumn<bool>("presenting");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("beside");
    QTest::addRow("as written 1024x768") << false << QSize(1024, 768) << true;
    QTest::addRow("as written 800x600") << false << QSize(800, 600) << true;
    QTest::addRow("presenting 1024x768") << true << QSize(1024, 768) << false;
    QTest::addRow("presenting 1920x1080") << true << QSize(1920, 1080) << true;
}

// With なぜ？ shown every line of the procedure is whole inside its box:
// beside it the box takes its part of the window (its font shrinking no
// further than its widest line needs); while presenting on a projector's
// 1024 x 768, なぜ？ goes under the procedure across the window and the
// procedure keeps 24 pixels; nothing of either lies over the picture.
void TestDisplay::whyLeavesTheProcedureWhole()
{
    QFETCH(bool, presenting);
    QFETCH(QSize, window);
    QFETCH(bool, beside);
    auto form = std::make_unique<TFormMain>();
    form->resize(window);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY(form->Image());
    if (presenting)
        form->RunCommand(TCommand::Presentation);
    start(*form, QStringLiteral("12"));
    next(*form, 3);
    form->RunCommand(TCommand::Why);
    QApplication::processEvents();
    TMemo *memo = form->MemoTejun();
    QTextEdit *why = form->ExplanationBox();
    QVERIFY(why->isVisible());
    const int room = memo->viewport()->width();
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        if (!block.text().contains(QStringLiteral(") ")))
            continue;
        QCOMPARE(block.layout()->lineCount(), 1);
        QVERIFY2(block.layout()->lineAt(0).naturalTextWidth() <= room,
                 qPrintable(QStringLiteral("%1 of %2: ").arg(block.layout()->lineAt(0).naturalTextWidth()).arg(room) +
                            block.text()));
    }
    QVERIFY(QFontInfo(memo->font()).pixelSize() >= (presenting ? 24 : TProcedureFit::MinimumPixelSize + 1));
    const QRect picture = form->Image()->geometry(), box = memo->geometry(), text = why->geometry();
    QVERIFY(!text.intersects(picture) && !text.intersects(box));
    QCOMPARE(text.left() > box.right(), beside);
    QCOMPARE(text.top() > box.bottom(), !beside);
    QCOMPARE(text.right(), form->width() - 1);
    if (!beside)
        QCOMPARE(text.left(), 0);
}

void TestDisplay::paperTextAtLeast8Points_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("presenting");
    for (const char *sheet : {"picture", "handout", "plot"})
        for (const int n : {12, 50})
            for (const bool presenting : {false, true})
                QTest::addRow("%s n=%d%s", sheet, n, presenting ? " presenting" : "") << QString::fromLatin1(sheet) << n
                                                                                    << presenting;
}

// Printed (to PDF, as the print dialog's "print to file" does) no text of
// any sheet is smaller than 8 points: the title, the procedure's lines,
// every label of every panel, the plot's figures and captions.
void TestDisplay::paperTextAtLeast8Points()
{
    QFETCH(QString, sheet);
    QFETCH(int, n);
    QFETCH(bool, presenting);
    QVERIFY(m_dir.isValid());
    auto form = std::make_unique<TFormMain>();
    form->resize(1024, 768);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY(form->Image());
    if (presenting)
        form->RunCommand(TCommand::Presentation);
    start(*form, QString::number(n));
    form->RunCommand(TCommand::Last);
    form->RunCommand(TCommand::TrueCycloid);
    form->RunCommand(TCommand::Convergence);
    QApplication::processEvents();
    const QString pdf = m_dir.filePath(QStringLiteral("%1-%2-%3.pdf").arg(sheet).arg(n).arg(presenting));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    if (sheet == u"picture")
        PrintPictureTo(printer, form->Picture());
    else if (sheet == u"handout")
        PrintHandoutTo(printer, form->Picture());
    else
        PrintConvergenceTo(printer, form->findChild<TConvergenceView *>()->Plot());
    const QList<QPair<QString, double>> words = pdfWords(pdf);
    QVERIFY(words.size() > 5);
    QString smallest;
    double least = 1000;
    for (const auto &[word, height] : words)
        if (height < least) {
            least = height;
            smallest = word;
        }
    qInfo("%d words, the smallest %s: %.2f pt", int(words.size()), qPrintable(smallest), least);
    QVERIFY2(least >= 8, qPrintable(QStringLiteral("%1 at %2 pt").arg(smallest).arg(least)));
}

QTEST_MAIN(TestDisplay)
#include "tst_display.moc"
