// The picture out of the program: the context menu, the saved PNG and SVG,
// the clipboard and the printed page, each against what the surface shows.
#include "LessonFixture.h"

#include "PictureExport.h"
#include "PictureMenu.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Wide enough for every label of n = 12 to land on it.
const QSize Surface(1400, 500);

bool isWhite(QRgb p)
{
    return (p & RGB_MASK) == rgb(255, 255, 255);
}

// The picture's colours: white, black, lime, fuchsia, blue, red.
const QRgb Palette[] = {rgb(255, 255, 255), rgb(0, 0, 0), rgb(0, 255, 0), rgb(255, 0, 255), rgb(0, 0, 255), rgb(255, 0, 0)};

// QtSvg always renders antialiased, so an edge pixel is a blend: it counts
// as the nearest of the picture's colours.
QRgb nearestPaletteColour(QRgb p)
{
    QRgb best = Palette[0];
    int bestDistance = std::numeric_limits<int>::max();
    for (QRgb c : Palette) {
        const int dr = qRed(p) - qRed(c), dg = qGreen(p) - qGreen(c), db = qBlue(p) - qBlue(c);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = c;
        }
    }
    return best;
}

// The share of the reference's non-white pixels that find a pixel of the
// same colour at most one pixel away in `other`.
double matchedShare(const QImage &reference, const QImage &other)
{
    qint64 inked = 0, matched = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb want = reference.pixel(x, y) & RGB_MASK;
            if (isWhite(want))
                continue;
            ++inked;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = other.rect().contains(x + dx, y + dy)
                            && nearestPaletteColour(other.pixel(x + dx, y + dy)) == want;
            matched += found;
        }
    }
    return inked ? double(matched) / double(inked) : 0;
}

QStringList svgTexts(const QByteArray &svg)
{
    QStringList texts;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            texts.append(xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
    }
    return texts;
}

// The bounding box of the pixels of one colour.
QRect boxOf(const QImage &image, QRgb colour, int tolerance = 0)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) <= tolerance && std::abs(qGreen(p) - qGreen(colour)) <= tolerance
                && std::abs(qBlue(p) - qBlue(colour)) <= tolerance)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

std::unique_ptr<TFormMain> finishedPicture(int steps)
{
    auto form = openForm(Surface);
    if (!form)
        return nullptr;
    start(*form, QStringLiteral("12"));
    next(*form, steps - 1);
    return form;
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void menuBeforeAndAfterStart();
    void svgRedrawsTheRaster_data();
    void svgRedrawsTheRaster();
    void pngAndClipboardAreTheRaster();
    void printedPageKeepsAspect();
    void failedSaves_data();
    void failedSaves();
    void printToFileSuggestsPdfName();

private:
    QTemporaryDir m_dir;
};

void TestExport::initTestCase()
{
    TApplication::Instance().Initialize();
    QVERIFY(m_dir.isValid());
}

// The entries, in Japanese, are there from the start and act only once a
// picture exists; a failed Start does not make one.
void TestExport::menuBeforeAndAfterStart()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    ReportLog reports;
    TPictureMenu *menu = form->PictureMenu();
    QStringList texts;
    for (QAction *action : menu->Menu()->actions())
        texts.append(action->text());
    QCOMPARE(texts.mid(0, 3), (QStringList{QStringLiteral("画像をコピー"), QStringLiteral("画像を保存…"), QStringLiteral("印刷…")}));
    QCOMPARE(menu->SaveAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(menu->PrintAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    auto enabled = [&] {
        return menu->CopyAction()->isEnabled() + menu->SaveAction()->isEnabled() + menu->PrintAction()->isEnabled();
    };
    QCOMPARE(enabled(), 0);
    start(*form, QStringLiteral("x"));
    QCOMPARE(reports.take().size(), 1);
    QCOMPARE(enabled(), 0);
    start(*form, QStringLiteral("12"));
    QCOMPARE(enabled(), 3);
    QCOMPARE(form->Image()->contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestExport::svgRedrawsTheRaster_data()
{
    QTest::addColumn<int>("steps");
    QTest::newRow("step 1") << 1;
    QTest::newRow("step 3") << 3;
    QTest::newRow("step 5") << 5;
}

// Rendered back at the surface's size, the SVG puts at least 99 % of the
// raster's ink within a pixel of where it is, in the same colour; its labels
// are text.
void TestExport::svgRedrawsTheRaster()
{
    QFETCH(int, steps);
    auto form = finishedPicture(steps);
    QVERIFY(form);
    const QImage shown = raster(*form);
    const QString path = m_dir.filePath(QStringLiteral("shown-%1.svg").arg(steps));
    form->PictureMenu()->SaveTo(path);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), Surface);
    QImage rendered(Surface, QImage::Format_RGB32);
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    renderer.render(&painter);
    painter.end();
    const double share = matchedShare(shown, rendered);
    QVERIFY2(share >= 0.99, qPrintable(QString::number(share)));

    const QStringList texts = svgTexts(svg);
    for (int k = 0; k <= 24; ++k)
        QVERIFY2(texts.contains(QStringLiteral("x%1").arg(k)), qPrintable(QString::number(k)));
    for (int k = 0; k <= 24; ++k)
        QCOMPARE(texts.contains(QStringLiteral("P%1").arg(k)), steps >= 2);
}

void TestExport::pngAndClipboardAreTheRaster()
{
    auto form = finishedPicture(5);
    QVERIFY(form);
    const QImage shown = raster(*form).convertToFormat(QImage::Format_RGB32);
    const QString path = m_dir.filePath(QStringLiteral("cycloid.PNG"));
    form->PictureMenu()->SaveTo(path);
    QCOMPARE(QImage(path, "png").convertToFormat(QImage::Format_RGB32), shown);
    form->PictureMenu()->CopyAction()->trigger();
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), shown);
}

// Printed to a PDF file and rasterised by poppler: the red curve is there,
// as wide for its height as on screen (2 pi a by 2 a), centred across the page.
void TestExport::printedPageKeepsAspect()
{
    auto form = finishedPicture(5);
    QVERIFY(form);
    const QString pdf = m_dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    PrintPicture(printer, form->Picture());
    QVERIFY(QFile::exists(pdf));

    const QString prefix = m_dir.filePath(QStringLiteral("page"));
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                               QStringLiteral("-singlefile"), pdf, prefix});
    QVERIFY(pdftoppm.waitForFinished(60000));
    QCOMPARE(pdftoppm.exitCode(), 0);
    const QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    const QRect red = boxOf(page, qRgb(255, 0, 0), 40);
    QVERIFY(!red.isEmpty());
    const double aspect = double(red.width()) / red.height();
    QVERIFY2(std::abs(aspect / std::numbers::pi - 1) < 0.03, qPrintable(QString::number(aspect)));
    // Scaled up from the 1400-pixel surface to most of an A4 or Letter page's width.
    QVERIFY2(red.width() > page.width() / 2, qPrintable(QString::number(red.width())));
    QVERIFY2(std::abs(red.center().x() - page.width() / 2.0) < page.width() * 0.02, qPrintable(QString::number(red.center().x())));
}

void TestExport::failedSaves_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("unknown extension") << "picture.txt";
    QTest::newRow("no extension") << "picture";
    QTest::newRow("missing folder") << "no-such-folder/picture.png";
    QTest::newRow("folder is a file") << "plain-file/picture.svg";
}

// A failed save is reported in Japanese with the file's name; no file, whole
// or partial, is left behind, and the picture stays as it was.
void TestExport::failedSaves()
{
    QFETCH(QString, name);
    QFile plain(m_dir.filePath(QStringLiteral("plain-file")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    auto form = finishedPicture(5);
    QVERIFY(form);
    const QImage before = raster(*form);
    ReportLog reports;
    const QString path = m_dir.filePath(name);
    TApplication::Instance().Guard([&] { form->PictureMenu()->SaveTo(path); });
    const QStringList shown = reports.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.constFirst().contains(QStringLiteral("「%1」").arg(path)), qPrintable(shown.constFirst()));
    QVERIFY(shown.constFirst().contains(QStringLiteral("保存でき")));
    QVERIFY(!QFile::exists(path));
    const QStringList left = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left.filter(QStringLiteral("picture")), QStringList());
    QCOMPARE(raster(*form), before);
    QCOMPARE(form->Step(), 5);
}

// "Print to file" offers cycloid-n12-step<k>.pdf in the home folder, then in
// the folder last printed to; never a bare folder (the platform here, as
// Wayland, is not X11, where Qt makes up a name of its own).
void TestExport::printToFileSuggestsPdfName()
{
    auto form = finishedPicture(5);
    QVERIFY(form);
    QStringList suggested;
    // Chooses "print to file" and notes the name offered; prints to `path`
    // when given.
    auto printTo = [&](const QString &path) {
        whenModal<QPrintDialog>([&, path](QPrintDialog &dialog) {
            auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
            auto *fileName = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
            if (!printers || !fileName) {
                dialog.reject();
                return;
            }
            printers->setCurrentIndex(printers->count() - 1);
            suggested.append(fileName->text());
            if (path.isEmpty()) {
                dialog.reject();
                return;
            }
            fileName->setText(path);
            dialog.accept();
        });
        form->PictureMenu()->Print();
    };
    printTo(QString());
    const QString printed = m_dir.filePath(QStringLiteral("handed-in.pdf"));
    printTo(printed);
    QVERIFY(QFile::exists(printed));
    QTest::mouseClick(form->ButtonDraw(), Qt::LeftButton);
    next(*form, 2);
    printTo(QString());
    QCOMPARE(suggested, (QStringList{QDir::home().filePath(QStringLiteral("cycloid-n12-step5.pdf")),
                                     QDir::home().filePath(QStringLiteral("cycloid-n12-step5.pdf")),
                                     m_dir.filePath(QStringLiteral("cycloid-n12-step3.pdf"))}));
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
