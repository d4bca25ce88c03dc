// The picture out of the program: the context menu, the saved PNG and SVG,
// the clipboard and the printed page, each against what the surface shows.
#include "LessonFixture.h"

#include "app/ConvergenceView.h"
#include "drawing/CycloidDrawing.h"
#include "platform/Memo.h"
#include "app/PictureExport.h"
#include "app/CommandActions.h"
#include "app/ExportDialogs.h"
#include "platform/QtAdapters.h"
#include "app/WholeFile.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QRadioButton>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QFileDialog>
#include <QTimer>
#include <QXmlStreamReader>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <array>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Wide enough for every label of n = 12 to land on it.
const QSize Surface(1400, 500);

// (Checked by hand, not with a regular expression: its compiled code reads
// in ways valgrind takes for errors, and this test runs under memcheck.)
bool hasLatinLetter(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); });
}

bool isWhite(QRgb p)
{
    return (p & RGB_MASK) == rgb(255, 255, 255);
}

// The construction's colours: white, black, lime, fuchsia, blue, red.
const QList<QRgb> Palette = {rgb(255, 255, 255), rgb(0, 0, 0), rgb(0, 255, 0), rgb(255, 0, 255), rgb(0, 0, 255), rgb(255, 0, 0)};

// QtSvg always renders antialiased, so an edge pixel is a blend: it counts
// as the nearest of the picture's colours. (Another colour, the true
// cycloid's grey, is told from white only: among the construction's colours
// antialiased black would pass for grey.)
QRgb nearestPaletteColour(QRgb p, const QList<QRgb> &palette = Palette)
{
    QRgb best = palette[0];
    int bestDistance = std::numeric_limits<int>::max();
    for (QRgb c : palette) {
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
            const QList<QRgb> palette = Palette.contains(want) ? Palette : QList<QRgb>{Palette[0], want};
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = other.rect().contains(x + dx, y + dy)
                            && nearestPaletteColour(other.pixel(x + dx, y + dy), palette) == want;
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

// The first page of a PDF file, rasterised by poppler at `dpi`; kept beside
// the file as <file>-<dpi>.png.
QImage rasterised(const QString &pdf, int dpi)
{
    const QString prefix = pdf + QStringLiteral("-%1").arg(dpi);
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                               QStringLiteral("-singlefile"), pdf, prefix});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// A text without its spaces, full-width ones included: poppler turns gaps
// into spaces of its own choosing.
QString unspaced(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// The text of a PDF file as poppler extracts it, line by line as laid out on
// the page, each line unspaced.
QStringList extractedLines(const QString &pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                 pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    QStringList lines = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\n');
    for (QString &line : lines)
        line = unspaced(line);
    return lines;
}

// Whether one of the lines holds the text, spaces aside.
bool holds(const QStringList &lines, const QString &text)
{
    const QString wanted = unspaced(text);
    return std::any_of(lines.begin(), lines.end(), [&](const QString &line) { return line.contains(wanted); });
}

// The procedure's lines as the window shows them between the frame's bars.
const QStringList ProcedureLines = {
    QStringLiteral("(1) 長さ 2πa の水平線を描いて 2n 等分する"),
    QStringLiteral("(2) 両端 x[0]，x[2n] を中心として，半径 a の半円を描いて，n 等分する"),
    QStringLiteral("(3) P[k] を通る水平線を描く（k=0,…,2n）"),
    QStringLiteral("(4) 中心 x[k]，半径 a の円と水平線 P[k] の交点を求める（k=0,…,2n）"),
    QStringLiteral("(5) 交点を結ぶ"),
};

// Whether a pixel is near a colour (anti-aliased edges of thin lines blend).
bool near(QRgb p, QRgb colour, int tolerance)
{
    return std::abs(qRed(p) - qRed(colour)) <= tolerance && std::abs(qGreen(p) - qGreen(colour)) <= tolerance
           && std::abs(qBlue(p) - qBlue(colour)) <= tolerance;
}

// The bounding boxes of the large connected figures of light grey pixels:
// the frames around the handout's panels.
QList<QRect> frames(const QImage &image)
{
    auto grey = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qRed(p) >= 140 && qRed(p) <= 215 && std::abs(qRed(p) - qGreen(p)) <= 6 && std::abs(qRed(p) - qBlue(p)) <= 6;
    };
    QList<QRect> found;
    std::vector<bool> visited(size_t(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (visited[size_t(y) * image.width() + x] || !grey(x, y))
                continue;
            QRect box;
            QList<QPoint> stack{QPoint(x, y)};
            visited[size_t(y) * image.width() + x] = true;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                box |= QRect(p, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q(p.x() + dx, p.y() + dy);
                        if (!image.rect().contains(q) || visited[size_t(q.y()) * image.width() + q.x()] || !grey(q.x(), q.y()))
                            continue;
                        visited[size_t(q.y()) * image.width() + q.x()] = true;
                        stack.append(q);
                    }
            }
            if (box.width() > image.width() / 5 && box.height() > image.height() / 8)
                found.append(box);
        }
    return found;
}

// What an SVG document strokes in one colour: the cubic Bezier pieces of its
// paths (four points each), in the document's coordinates. `identity` turns
// false when a group moves them.
struct TStroked {
    QList<std::array<QPointF, 4>> Cubics;
    bool Identity = true;
};

// A path's data as its command letters and numbers, in order.
QStringList pathTokens(const QString &d)
{
    QStringList tokens;
    for (qsizetype i = 0; i < d.size();) {
        const QChar c = d.at(i);
        if (c.isLetter() && c != u'e' && c != u'E') {
            tokens.append(QString(c));
            ++i;
        } else if (c.isDigit() || c == u'-' || c == u'.') {
            qsizetype end = i + 1;
            while (end < d.size() && (d.at(end).isDigit() || d.at(end) == u'.' || d.at(end) == u'e' || d.at(end) == u'E'
                                      || (d.at(end) == u'-' && (d.at(end - 1) == u'e' || d.at(end - 1) == u'E'))))
                ++end;
            tokens.append(d.mid(i, end - i));
            i = end;
        } else {
            ++i; // spaces and commas
        }
    }
    return tokens;
}

TStroked strokedIn(const QByteArray &svg, const QString &colour)
{
    TStroked stroked;
    QStringList strokes{QString()};
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        const auto kind = xml.readNext();
        if (kind == QXmlStreamReader::EndElement && xml.name() == u"g") {
            strokes.removeLast();
            continue;
        }
        if (kind != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"g") {
            strokes.append(attributes.hasAttribute(QStringLiteral("stroke")) ? attributes.value(QStringLiteral("stroke")).toString() : strokes.constLast());
            const QString transform = attributes.value(QStringLiteral("transform")).toString();
            if (strokes.constLast() == colour && !transform.isEmpty() && transform != u"matrix(1,0,0,1,0,0)")
                stroked.Identity = false;
            continue;
        }
        if (strokes.constLast() != colour)
            continue;
        if (xml.name() == u"path") {
            const QStringList tokens = pathTokens(attributes.value(QStringLiteral("d")).toString());
            QPointF current;
            QChar command;
            for (qsizetype i = 0; i < tokens.size();) {
                if (tokens[i].front().isLetter()) {
                    command = tokens[i++].front();
                    continue;
                }
                auto point = [&] {
                    const QPointF p(tokens[i].toDouble(), tokens[i + 1].toDouble());
                    i += 2;
                    return p;
                };
                if (command == u'M' || command == u'L') {
                    current = point();
                } else if (command == u'C' && i + 5 < tokens.size()) {
                    const QPointF c1 = point(), c2 = point(), end = point();
                    stroked.Cubics.append({current, c1, c2, end});
                    current = end;
                } else {
                    return {}; // relative or unknown commands are not expected
                }
            }
        }
    }
    return stroked;
}

QPointF bezierAt(const std::array<QPointF, 4> &b, double t)
{
    const double u = 1 - t;
    return u * u * u * b[0] + 3 * u * u * t * b[1] + 3 * u * t * t * b[2] + t * t * t * b[3];
}

// Points along each Bezier piece, ends included.
QList<QPointF> samplesOf(const QList<std::array<QPointF, 4>> &cubics)
{
    QList<QPointF> samples;
    for (const auto &cubic : cubics)
        for (int i = 0; i <= 8; ++i)
            samples.append(bezierAt(cubic, i / 8.0));
    return samples;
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

// A small tmpfs of 64 KiB mounted on a folder for one test row (needs root);
// unmounted again at the end.
class TinyFileSystem {
public:
    explicit TinyFileSystem(const QString &folder) : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~TinyFileSystem()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool Mounted() const { return m_mounted; }
    bool MakeReadOnly()
    {
        return ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
    }
    // Fills the file system, then frees `spare` bytes again.
    bool Fill(qint64 spare)
    {
        const QByteArray filler = m_folder + "/filler";
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        qint64 total = 0;
        for (;;) {
            const ssize_t written = ::write(fd, block.constData(), size_t(block.size()));
            if (written <= 0)
                break;
            total += written;
        }
        const bool full = errno == ENOSPC && ::ftruncate(fd, std::max<qint64>(0, total - spare)) == 0;
        ::close(fd);
        return full;
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// While it lives, no file of this process may grow past `bytes`: a write
// that would is cut short and then fails with EFBIG (the signal that would
// end the process is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// The names in a folder, hidden ones too, with their contents.
QMap<QString, QByteArray> folderContents(const QString &path)
{
    QMap<QString, QByteArray> contents;
    const QDir dir(path);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(dir.filePath(name));
        contents[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(folder or unreadable)");
    }
    return contents;
}

// Saves as the user would: PNG and SVG through the menu, PDF through the
// printer as the print dialog leaves it for "print to file".
void saveAs(TFormMain &form, const QString &format, const QString &path)
{
    if (format == u"pdf") {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        PrintPictureTo(printer, form.Picture());
    } else {
        form.Exports()->SaveTo(path);
    }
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
    void failuresOnDisk_data();
    void failuresOnDisk();
    void controlCharactersInNames_data();
    void controlCharactersInNames();
    void doubleQuotesInNames_data();
    void doubleQuotesInNames();
    void replacingKeepsPermissions();
    void everyReasonIsJapanese();
    void copyKeepsThePixelRatio();
    void saveDialogSuggestsTheStep();
    void printToFileSuggestsPdfName();
    void printDialogOrientation_data();
    void printDialogOrientation();
    void pseudoFileSystemFolders_data();
    void pseudoFileSystemFolders();
    void svgCurvesAreTrue();
    void printedPageSaysWhatItIs_data();
    void printedPageSaysWhatItIs();
    void handoutHasFivePanels();
    void plotEntriesWhileShown();
    void plotSavedAsSvgAndPng();
    void plotSaveFailuresInJapanese();
    void plotPrintedOnItsOwnPage();
    void plotLabelsFollowTheLabelSize_data();
    void plotLabelsFollowTheLabelSize();

private:
    QTemporaryDir m_dir;
};

void TestExport::initTestCase()
{
    TApplication::Instance().Initialize();
    QVERIFY(m_dir.isValid());
    // To look at what was printed: the PDF files and their 150-dpi pictures stay.
    if (qEnvironmentVariableIsSet("CYCLOID_KEEP_PRINTS")) {
        m_dir.setAutoRemove(false);
        qInfo("printed into %s", qPrintable(m_dir.path()));
    }
}

// The entries, in Japanese, are there from the start and act only once a
// picture exists; a failed Start does not make one.
void TestExport::menuBeforeAndAfterStart()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    ReportLog reports;
    TCommandActions *menu = form->Actions();
    QStringList texts;
    for (QAction *action : form->PictureMenu()->actions())
        texts.append(action->text());
    QCOMPARE(texts.mid(0, 3), (QStringList{QStringLiteral("画像をコピー"), QStringLiteral("画像を保存…"), QStringLiteral("印刷…")}));
    QCOMPARE(menu->Of(TCommand::Save)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(menu->Of(TCommand::Print)->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    auto enabled = [&] {
        return menu->Of(TCommand::Copy)->isEnabled() + menu->Of(TCommand::Save)->isEnabled() + menu->Of(TCommand::Print)->isEnabled();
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
    QTest::addColumn<int>("largerLabels"); // Ctrl+＋ presses
    QTest::addColumn<bool>("extras");      // thinned labels (L) and the true cycloid (C)
    QTest::addColumn<bool>("why");         // なぜ？ (W): the ground and Q0 ... Q24 named
    QTest::newRow("step 1") << 1 << 0 << false << false;
    QTest::newRow("step 3") << 3 << 0 << false << false;
    QTest::newRow("step 5") << 5 << 0 << false << false;
    QTest::newRow("step 5, labels 24 px, thinned, true cycloid") << 5 << 3 << true << false;
    QTest::newRow("step 3, なぜ？") << 3 << 0 << false << true;
    QTest::newRow("step 5, なぜ？") << 5 << 0 << false << true;
}

// Rendered back at the surface's size, the SVG puts at least 99 % of the
// raster's ink within a pixel of where it is, in the same colour; its labels
// are text in the label font at the size shown; its title and description
// say what it shows.
void TestExport::svgRedrawsTheRaster()
{
    QFETCH(int, steps);
    QFETCH(int, largerLabels);
    QFETCH(bool, extras);
    QFETCH(bool, why);
    auto form = finishedPicture(steps);
    QVERIFY(form);
    if (why) {
        QTest::keyClick(form->MemoTejun(), Qt::Key_W);
        QVERIFY(form->Picture().Why);
    }
    for (int i = 0; i < largerLabels; ++i)
        QTest::keyClick(form->MemoTejun(), Qt::Key_Plus, Qt::ControlModifier);
    if (extras) {
        QTest::keyClick(form->MemoTejun(), Qt::Key_L);
        QTest::keyClick(form->MemoTejun(), Qt::Key_C);
        QVERIFY(form->Picture().LabelsThinned && form->Picture().TrueCycloid);
    }
    const int labelSize = form->Picture().LabelSize;
    QCOMPARE(labelSize, largerLabels ? 24 : 12);
    const QImage shown = raster(*form);
    const QString path = m_dir.filePath(QStringLiteral("shown-%1.svg").arg(QTest::currentDataTag()));
    form->Exports()->SaveTo(path);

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

    // Every label, or thinned out: fewer, the ends and the middle kept.
    const QStringList texts = svgTexts(svg);
    int xs = 0, ps = 0;
    for (int k = 0; k <= 24; ++k) {
        xs += texts.contains(QStringLiteral("x%1").arg(k));
        ps += texts.contains(QStringLiteral("P%1").arg(k));
    }
    QCOMPARE(xs == 25, !extras);
    QCOMPARE(ps == 25, steps >= 2 && !extras);
    for (int k : {0, 12, 24}) {
        QVERIFY(texts.contains(QStringLiteral("x%1").arg(k)));
        QCOMPARE(texts.contains(QStringLiteral("P%1").arg(k)), steps >= 2);
    }
    QCOMPARE(texts.contains(ToQString(DeviationCaption(form->Construction()))), extras);
    // What なぜ？ names is saved as it is shown: the light ground line, and
    // from step 4 on every intersection's name.
    int qs = 0;
    for (int k = 0; k <= 24; ++k)
        qs += texts.contains(QStringLiteral("Q%1").arg(k));
    QCOMPARE(qs, why && steps >= 4 ? 25 : 0);
    QCOMPARE(svg.contains("stroke=\"#b9b9b9\""), why);

    QXmlStreamReader xml(svg);
    QString title, description, style;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"title") {
            title = xml.readElementText();
        } else if (xml.name() == u"desc") {
            description = xml.readElementText();
        } else if (xml.name() == u"text") {
            const QXmlStreamAttributes attributes = xml.attributes();
            QCOMPARE(attributes.value(QStringLiteral("font-size")).toInt(), labelSize);
            QCOMPARE(attributes.value(QStringLiteral("font-family")), u"IPAPGothic");
        } else if (xml.name() == u"style") {
            style = xml.readElementText();
        }
    }
    QCOMPARE(style, QStringLiteral("text { font-family: IPAPGothic, sans-serif }"));
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(title, QStringLiteral("サイクロイド（によく似た曲線）"));
    QCOMPARE(description, QStringLiteral("n = 12, 手順 %1").arg(steps));
}

void TestExport::pngAndClipboardAreTheRaster()
{
    auto form = finishedPicture(5);
    QVERIFY(form);
    const QImage shown = raster(*form).convertToFormat(QImage::Format_RGB32);
    const QString path = m_dir.filePath(QStringLiteral("cycloid.PNG"));
    form->Exports()->SaveTo(path);
    QCOMPARE(QImage(path, "png").convertToFormat(QImage::Format_RGB32), shown);
    form->Actions()->Of(TCommand::Copy)->trigger();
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
    PrintPictureTo(printer, form->Picture());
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
    // The picture and the procedure's lines under it are centred between the
    // title line and the page's foot: the curve lies near the page's middle,
    // a little above it (a picture put at the top would put it about a
    // quarter of the way down).
    QVERIFY2(std::abs(red.center().y() - page.height() / 2.0) < page.height() * 0.08, qPrintable(QString::number(red.center().y())));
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
    TApplication::Instance().Guard([&] { form->Exports()->SaveTo(path); });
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


void TestExport::failuresOnDisk_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("reason");
    const struct {
        const char *how;
        QString reason;
    } rows[] = {
        {"missing folder", QStringLiteral("フォルダーが見つかりません")},
        {"folder is a file", QStringLiteral("保存先の途中にフォルダーではなくファイルがあります")},
        {"read-only file system", QStringLiteral("読み取り専用のファイルシステムです")},
        {"full file system", QStringLiteral("ディスクの空きが足りません")},
        {"8 KiB free: fails mid-write", QStringLiteral("ディスクの空きが足りません")},
        {"4 KiB file size limit: fails mid-write", QStringLiteral("ファイルが大きすぎます")},
    };
    for (const auto &row : rows)
        for (const char *format : {"png", "svg", "pdf"})
            QTest::addRow("%s, %s", row.how, format) << QString::fromLatin1(row.how) << QString::fromLatin1(format) << row.reason;
}

// Saved or printed to a file where the system refuses it, at once or after
// part of the file is written: one report with the file's name and the
// reason in Japanese; the folder holds what it held, an older file of the
// same name is untouched, and the picture stays.
void TestExport::failuresOnDisk()
{
    QFETCH(QString, how);
    QFETCH(QString, format);
    QFETCH(QString, reason);
    auto form = finishedPicture(5);
    QVERIFY(form);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = QStringLiteral("picture.") + format;

    // What a save where nothing fails writes: more than the room left below.
    saveAs(*form, format, dir.filePath(name));
    const qint64 whole = QFileInfo(dir.filePath(name)).size();
    QVERIFY(whole > 8192);
    QVERIFY(QFile::remove(dir.filePath(name)));

    const QByteArray older("an older picture");
    auto putOlder = [&](const QString &folder) {
        QFile file(QDir(folder).filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(older) == older.size();
    };
    QString folder = dir.filePath(QStringLiteral("target"));
    QString path = QDir(folder).filePath(name);
    QString watched = folder; // the folder whose listing must not change
    std::unique_ptr<TinyFileSystem> fs;
    std::unique_ptr<FileSizeLimit> limit;
    if (how == u"missing folder") {
        watched = dir.path();
    } else if (how == u"folder is a file") {
        QFile plain(folder);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        watched = dir.path();
    } else if (how.contains(u"file size limit")) {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(putOlder(folder));
    } else {
        fs = std::make_unique<TinyFileSystem>(folder);
        if (!fs->Mounted())
            QSKIP("mounting a small tmpfs needs root");
        QVERIFY(putOlder(folder));
        if (how == u"read-only file system")
            QVERIFY(fs->MakeReadOnly());
        else
            QVERIFY(fs->Fill(how.startsWith(u"8 KiB") ? 8192 : 0));
    }
    const QMap<QString, QByteArray> before = folderContents(watched);
    const QImage shown = raster(*form);

    ReportLog reports;
    if (how.contains(u"file size limit"))
        limit = std::make_unique<FileSizeLimit>(4096);
    TApplication::Instance().Guard([&] { saveAs(*form, format, path); });
    limit.reset();

    const QStringList texts = reports.take();
    QCOMPARE(texts.size(), 1);
    const QString text = texts.constFirst();
    QVERIFY2(text.contains(QStringLiteral("「%1」に保存できませんでした: %2").arg(path, reason)), qPrintable(text));
    // Nothing after the file's name is in the C library's language.
    const QString after = text.mid(text.indexOf(u'」'));
    QVERIFY2(!hasLatinLetter(after), qPrintable(text));
    QCOMPARE(folderContents(watched), before);
    QCOMPARE(raster(*form), shown);
}

void TestExport::controlCharactersInNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::newRow("line feed, png") << QStringLiteral("cycloid\n.png") << "png";
    QTest::newRow("line feed before the name, svg") << QStringLiteral("\ncycloid.svg") << "svg";
    QTest::newRow("carriage return, pdf") << QStringLiteral("cycloid\r.pdf") << "pdf";
    QTest::newRow("tab, png") << QStringLiteral("cy\tcloid.png") << "png";
    QTest::newRow("escape, svg") << QStringLiteral("cy\x1b" "cloid.svg") << "svg";
}

// A name with a control character in it (pasted with a line break, say) is
// refused with a clear message, and no file is made.
void TestExport::controlCharactersInNames()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    auto form = finishedPicture(3);
    QVERIFY(form);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ReportLog reports;
    TApplication::Instance().Guard([&] { saveAs(*form, format, dir.filePath(name)); });
    const QStringList texts = reports.take();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.constFirst().contains(QStringLiteral("制御文字")), qPrintable(texts.constFirst()));
    QVERIFY2(texts.constFirst().contains(QStringLiteral("cy")), qPrintable(texts.constFirst()));
    QCOMPARE(folderContents(dir.path()), (QMap<QString, QByteArray>()));
}

void TestExport::doubleQuotesInNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format"); // "dialog": typed into the save dialog's name box
    QTest::newRow("typed in the save dialog") << QStringLiteral("a\"b.png") << "dialog";
    QTest::newRow("typed in the save dialog, quoted twice") << QStringLiteral("\"a.png\" \"b.png\"") << "dialog";
    QTest::newRow("svg") << QStringLiteral("a\"b.svg") << "svg";
    QTest::newRow("pdf") << QStringLiteral("a\"b.pdf") << "pdf";
}

// A name with a double quote is refused with its reason, and no file is
// made: not under the name typed, and not under a part of it in another
// folder (the file dialog reads quotes as a list of names).
void TestExport::doubleQuotesInNames()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    auto form = finishedPicture(3);
    QVERIFY(form);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    const QStringList elsewhere = {QDir::home().filePath(QStringLiteral("b.png")),
                                   QDir::home().filePath(QStringLiteral("a.png")),
                                   QDir::current().filePath(QStringLiteral("b.png"))};
    // What those places hold before (a file there is no one's to remove).
    auto contentsOf = [&elsewhere] {
        QStringList held;
        for (const QString &file : elsewhere) {
            QFile f(file);
            held.append(f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toBase64()) : QString());
        }
        return held;
    };
    const QStringList before = contentsOf();
    ReportLog reports;
    if (format == u"dialog") {
        bool typed = false;
        whenModal<QFileDialog>([&](QFileDialog &dialog) {
            if (auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
                box->setText(path);
                typed = true;
            }
            static_cast<QDialog &>(dialog).accept();
        });
        TApplication::Instance().Guard([&] { form->Exports()->SaveAs(); });
        QVERIFY(typed);
    } else {
        TApplication::Instance().Guard([&] { saveAs(*form, format, path); });
    }
    const QStringList texts = reports.take();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.constFirst().contains(QStringLiteral("二重引用符")), qPrintable(texts.constFirst()));
    QVERIFY2(texts.constFirst().contains(path), qPrintable(texts.constFirst()));
    QCOMPARE(folderContents(dir.path()), (QMap<QString, QByteArray>()));
    QVERIFY2(contentsOf() == before, qPrintable(elsewhere.join(u' ')));
}

// Saving over a file replaces it with the whole new picture and keeps the
// file's permissions.
void TestExport::replacingKeepsPermissions()
{
    auto form = finishedPicture(5);
    QVERIFY(form);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.png"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older picture");
    old.close();
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    form->Exports()->SaveTo(path);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), 0640);
    QCOMPARE(QImage(path, "png").convertToFormat(QImage::Format_RGB32), raster(*form).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("shared.png")});
}

// Whatever the system's error, the reason the learner reads is Japanese:
// no Latin letter in it, and no two common errors share one.
void TestExport::everyReasonIsJapanese()
{
    for (int error = 1; error < 140; ++error) {
        const QString reason = FileErrorReason(error);
        QVERIFY2(!reason.isEmpty() && !hasLatinLetter(reason),
                 qPrintable(QStringLiteral("%1: %2").arg(error).arg(reason)));
    }
    QSet<QString> common;
    for (int error : {ENOENT, ENOTDIR, EISDIR, EROFS, ENOSPC, EDQUOT, EFBIG, EACCES, ENAMETOOLONG, EIO})
        common.insert(FileErrorReason(error));
    QCOMPARE(common.size(), 10);
}

// The copy is the raster as it is, device pixel ratio and all: pasted into
// a program that honours it, it has the size it has on screen.
void TestExport::copyKeepsThePixelRatio()
{
    QImage picture(QSize(120, 80), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(10, 20, 30, 7, Qt::red);
    picture.setDevicePixelRatio(2);
    QWidget window;
    TExportDialogs menu(&window, [] { return TPicture{}; }, [&] { return picture; });
    menu.Copy();
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.devicePixelRatio(), 2.0);
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), picture);
}

void TestExport::printDialogOrientation_data()
{
    QTest::addColumn<QString>("what"); // "picture", "handout" or "plot"
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<QString>("orientation"); // the properties' button checked
    QTest::newRow("a wide picture") << "picture" << QSize(900, 400) << "landscape";
    QTest::newRow("a tall picture") << "picture" << QSize(500, 700) << "portrait";
    QTest::newRow("the handout, from a tall picture") << "handout" << QSize(500, 700) << "landscape";
    QTest::newRow("the plot") << "plot" << QSize(900, 400) << "landscape";
}

// The print dialog's properties show the orientation the page is printed in.
void TestExport::printDialogOrientation()
{
    QFETCH(QString, what);
    QFETCH(QSize, surface);
    QFETCH(QString, orientation);
    auto form = openForm(surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    QVERIFY((form->Image()->width() > form->Image()->height()) == (surface.width() > surface.height()));
    if (what == u"plot") {
        form->Image()->setFocus();
        QTest::keyClick(form->Image(), Qt::Key_G);
        QVERIFY(form->ConvergenceView()->isVisible());
    }
    QStringList checked;
    bool seen = false;
    whenModal<QPrintDialog>([&](QPrintDialog &dialog) {
        seen = true;
        if (auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers")))
            printers->setCurrentIndex(printers->count() - 1);
        QApplication::processEvents();
        whenModal<QDialog>([&](QDialog &properties) {
            for (const char *name : {"portrait", "landscape", "reverseLandscape", "reversePortrait"})
                if (auto *button = properties.findChild<QRadioButton *>(QString::fromLatin1(name)); button && button->isChecked())
                    checked.append(QString::fromLatin1(name));
            properties.reject();
        });
        if (auto *button = dialog.findChild<QPushButton *>(QStringLiteral("properties")))
            button->click();
        dialog.reject();
    });
    if (what == u"picture")
        form->Exports()->Print();
    else if (what == u"handout")
        form->Exports()->PrintHandout();
    else
        form->Exports()->PrintPlot();
    QVERIFY(seen);
    QCOMPARE(checked, QStringList{orientation});
}

void TestExport::pseudoFileSystemFolders_data()
{
    QTest::addColumn<QString>("way"); // "save": 画像を保存…; "print": 印刷… to a PDF file
    QTest::addColumn<QString>("folder");
    for (const char *way : {"save", "print"})
        for (const char *folder : {"/proc/self", "/sys", "/sys/kernel"})
            QTest::addRow("%s in %s", way, folder) << QString::fromLatin1(way) << QString::fromLatin1(folder);
}

// A file chosen in a folder of a pseudo file system (as root, the dialog
// opened in /proc waits for /proc/kmsg for ever) fails to be written, and
// the dialog after it opens where it opened before, not there: such a
// folder is never remembered. The folder here is one the test only names,
// never lists.
void TestExport::pseudoFileSystemFolders()
{
    QFETCH(QString, way);
    QFETCH(QString, folder);
    auto form = finishedPicture(3);
    QVERIFY(form);
    const QString path = folder + (way == u"save" ? QStringLiteral("/cycloid.png") : QStringLiteral("/cycloid.pdf"));
    QStringList offered; // the folder each dialog opened in
    auto open = [&](bool choose) {
        if (way == u"save") {
            whenModal<QFileDialog>([&, choose](QFileDialog &dialog) {
                offered.append(dialog.directory().absolutePath());
                auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                if (!choose || !name) {
                    static_cast<QDialog &>(dialog).reject();
                    return;
                }
                name->setText(path);
                static_cast<QDialog &>(dialog).accept();
            });
            TApplication::Instance().Guard([&] { form->Exports()->SaveAs(); });
        } else {
            whenModal<QPrintDialog>([&, choose](QPrintDialog &dialog) {
                auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
                auto *fileName = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
                if (!printers || !fileName) {
                    dialog.reject();
                    return;
                }
                printers->setCurrentIndex(printers->count() - 1);
                offered.append(QFileInfo(fileName->text()).absolutePath());
                if (!choose) {
                    dialog.reject();
                    return;
                }
                fileName->setText(path);
                dialog.accept();
            });
            TApplication::Instance().Guard([&] { form->Exports()->Print(); });
        }
    };
    ReportLog reports;
    open(true);
    const QStringList texts = reports.take();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.constFirst().contains(path), qPrintable(texts.constFirst()));
    QVERIFY(!QFile::exists(path));
    open(false);
    QCOMPARE(offered.size(), 2);
    QCOMPARE(offered.at(1), offered.at(0));
    QVERIFY2(!offered.at(0).startsWith(folder), qPrintable(offered.at(0)));
    QVERIFY(reports.take().isEmpty());
}

// The save dialog suggests a name that says n and the step shown, in the
// folder of the last save.
void TestExport::saveDialogSuggestsTheStep()
{
    auto form = finishedPicture(3);
    QVERIFY(form);
    QString suggested;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            poll.stop();
            const QStringList files = dialog->selectedFiles();
            suggested = files.isEmpty() ? QString() : QFileInfo(files.constFirst()).fileName();
            dialog->reject();
        }
    });
    poll.start();
    form->Actions()->Of(TCommand::Save)->trigger();
    QCOMPARE(suggested, QStringLiteral("cycloid-n12-step3.png"));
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
        form->Exports()->Print();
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

// In the SVG the arcs are true circles and the true cycloid runs on the
// curve, unrounded: the semicircles around x[0] = -pi and x[2n] = pi and
// step 4's arcs around every x[k], radius one world unit, and every point of
// the dashed cycloid's smooth pieces on (t - pi - sin t, -cos t), all within
// 0.05 of the SVG's pixels. A one-pixel line runs through the centre of its pixels, half a
// pixel right of and below the mapped point.
void TestExport::svgCurvesAreTrue()
{
    auto form = finishedPicture(5);
    QVERIFY(form);
    form->SetTrueCycloidShown(true);
    const TPicture picture = form->Picture();
    QVERIFY(picture.Mapping.Matrix == TWorldMapping::Identity);
    const double scale = picture.Mapping.Scale;
    const double pi = std::numbers::pi;
    auto toSvg = [&](double x, double y) {
        return QPointF(picture.Mapping.Origin.X + scale * x + 0.5, picture.Mapping.Origin.Y - scale * y + 0.5);
    };
    const QByteArray svg = PictureSvg(picture);
    constexpr double Tolerance = 0.05;

    // The semicircles: on their circles, and reaching the top, the outer side
    // and the bottom of each.
    const TStroked lime = strokedIn(svg, QStringLiteral("#00ff00"));
    QVERIFY(lime.Identity);
    QVERIFY(lime.Cubics.size() >= 2);
    const QList<QPointF> limeSamples = samplesOf(lime.Cubics);
    for (const QPointF &p : limeSamples) {
        const double off = std::min(std::abs(QLineF(p, toSvg(-pi, 0)).length() - scale),
                                    std::abs(QLineF(p, toSvg(pi, 0)).length() - scale));
        QVERIFY2(off <= Tolerance, qPrintable(QStringLiteral("(%1, %2): %3").arg(p.x()).arg(p.y()).arg(off)));
    }
    for (const QPointF &extreme : {toSvg(-pi, 1), toSvg(-pi - 1, 0), toSvg(-pi, -1), toSvg(pi, 1), toSvg(pi + 1, 0), toSvg(pi, -1)}) {
        const bool reached = std::any_of(limeSamples.begin(), limeSamples.end(),
                                         [&](const QPointF &p) { return QLineF(p, extreme).length() <= Tolerance; });
        QVERIFY2(reached, qPrintable(QStringLiteral("(%1, %2)").arg(extreme.x()).arg(extreme.y())));
    }

    // Step 4's arcs: one around each x[k], on its circle.
    const TStroked blue = strokedIn(svg, QStringLiteral("#0000ff"));
    QVERIFY(blue.Identity);
    const int n = picture.Construction.N;
    QVERIFY(blue.Cubics.size() >= 2 * n + 1);
    for (const QPointF &p : samplesOf(blue.Cubics)) {
        double off = std::numeric_limits<double>::max();
        for (int k = 0; k <= 2 * n; ++k)
            off = std::min(off, std::abs(QLineF(p, toSvg(-pi + pi * k / n, 0)).length() - scale));
        QVERIFY2(off <= Tolerance, qPrintable(QStringLiteral("(%1, %2): %3").arg(p.x()).arg(p.y()).arg(off)));
    }

    // The true cycloid: every point of its pieces on the curve. The nearest
    // point is found from the parameter whose x matches, then by narrowing
    // around it.
    const TStroked grey = strokedIn(svg, QStringLiteral("#505050"));
    QVERIFY(grey.Identity);
    QVERIFY(grey.Cubics.size() > 200);
    auto curve = [&](double t) { return toSvg(t - pi - std::sin(t), -std::cos(t)); };
    for (const QPointF &v : samplesOf(grey.Cubics)) {
        double low = 0, high = 2 * pi;
        for (int i = 0; i < 60; ++i)
            (curve((low + high) / 2).x() < v.x() ? low : high) = (low + high) / 2;
        double a = std::max(0.0, low - 0.05), b = std::min(2 * pi, low + 0.05);
        for (int i = 0; i < 100; ++i) {
            const double m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
            (QLineF(v, curve(m1)).length() < QLineF(v, curve(m2)).length() ? b : a) = (QLineF(v, curve(m1)).length() < QLineF(v, curve(m2)).length() ? m2 : m1);
        }
        const double off = QLineF(v, curve((a + b) / 2)).length();
        QVERIFY2(off <= Tolerance, qPrintable(QStringLiteral("(%1, %2): %3").arg(v.x()).arg(v.y()).arg(off)));
    }
}

void TestExport::printedPageSaysWhatItIs_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("title");
    QTest::newRow("step 3") << 3 << QStringLiteral("サイクロイド（によく似た曲線）を描く方法の説明　ｎ＝12，手順 (1)〜(3)");
    QTest::newRow("step 5") << 5 << QStringLiteral("サイクロイド（によく似た曲線）を描く方法の説明　ｎ＝12，手順 (1)〜(5)");
}

// Printed to a PDF file: a landscape page (the picture is wider than tall),
// the title line, the procedure's lines of the steps drawn and no others,
// and the red curve 2 pi a wide for 2 a high.
void TestExport::printedPageSaysWhatItIs()
{
    QFETCH(int, steps);
    QFETCH(QString, title);
    auto form = finishedPicture(steps);
    QVERIFY(form);
    const QString pdf = m_dir.filePath(QStringLiteral("page-step%1.pdf").arg(steps));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    PrintPicture(printer, form->Picture());

    const QImage page = rasterised(pdf, 150);
    QVERIFY(!page.isNull());
    QVERIFY2(page.width() > page.height(), qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
    const QStringList lines = extractedLines(pdf);
    QVERIFY2(holds(lines, title), qPrintable(lines.join(u'\n')));
    // Seen, not only in the file: black ink well above the picture's colours
    // (further up than the labels beside them reach).
    const int colourTop = std::min(boxOf(page, qRgb(0, 255, 0), 60).top(), boxOf(page, qRgb(255, 0, 255), 60).top());
    QVERIFY(boxOf(page, qRgb(0, 0, 0), 60).top() < colourTop - 40);
    for (int step = 1; step <= 5; ++step)
        QVERIFY2(holds(lines, ProcedureLines.at(step - 1)) == (step <= steps),
                 qPrintable(QString::number(step) + u'\n' + lines.join(u'\n')));
    if (steps == 5) {
        const QRect red = boxOf(page, qRgb(255, 0, 0), 60);
        const double aspect = double(red.width()) / red.height();
        QVERIFY2(std::abs(aspect / std::numbers::pi - 1) < 0.03, qPrintable(QString::number(aspect)));
        // The picture fills the page's width, not a fifth of it.
        QVERIFY2(red.width() > page.width() / 2, qPrintable(QString::number(red.width())));
    }
}

// 手順ごとに印刷, printed to a PDF file: one landscape page with the title for
// steps (1) to (5) and five framed panels in reading order, panel k showing
// the colour of each step up to k and none after; each step's line is there.
void TestExport::handoutHasFivePanels()
{
    auto form = finishedPicture(2);
    QVERIFY(form);
    const QString pdf = m_dir.filePath(QStringLiteral("handout.pdf"));
    whenModal<QPrintDialog>([&](QPrintDialog &dialog) {
        auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
        auto *fileName = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!printers || !fileName) {
            dialog.reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);
        fileName->setText(pdf);
        dialog.accept();
    });
    form->Actions()->Of(TCommand::Handout)->trigger();
    QVERIFY(QFile::exists(pdf));

    const QImage page = rasterised(pdf, 150);
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > page.height());
    QList<QRect> panels = frames(page);
    QCOMPARE(panels.size(), 5);
    std::sort(panels.begin(), panels.end(), [](const QRect &a, const QRect &b) {
        return std::abs(a.top() - b.top()) > 10 ? a.top() < b.top() : a.left() < b.left();
    });
    const QRgb stepColours[] = {qRgb(0, 0, 0), qRgb(0, 255, 0), qRgb(255, 0, 255), qRgb(0, 0, 255), qRgb(255, 0, 0)};
    for (int panel = 1; panel <= 5; ++panel) {
        const QRect inside = panels.at(panel - 1).adjusted(3, 3, -3, -3);
        for (int step = 1; step <= 5; ++step) {
            int count = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    count += near(page.pixel(x, y), stepColours[step - 1], 40);
            QVERIFY2((count > 20) == (step <= panel),
                     qPrintable(QStringLiteral("panel %1, colour of step %2: %3 pixels").arg(panel).arg(step).arg(count)));
        }
    }
    const QStringList lines = extractedLines(pdf);
    QVERIFY2(holds(lines, QStringLiteral("サイクロイド（によく似た曲線）を描く方法の説明　ｎ＝12，手順 (1)〜(5)")),
             qPrintable(lines.join(u'\n')));
    for (const QString &line : ProcedureLines)
        QVERIFY2(holds(lines, line), qPrintable(line + u'\n' + lines.join(u'\n')));
}

namespace {

// The entry of this label in a menu, its state brought up to date as when
// the menu opens.
QAction *entryOf(QMenu *menu, const QString &label)
{
    emit menu->aboutToShow();
    for (QAction *action : menu->actions())
        if (action->text().section(u'\t', 0, 0) == label)
            return action;
    return nullptr;
}

// The finished picture for n = 12 with 収束の様子 shown (G on the drawing).
std::unique_ptr<TFormMain> withPlot()
{
    auto form = finishedPicture(5);
    if (!form)
        return nullptr;
    form->Image()->setFocus();
    QTest::keyClick(form->Image(), Qt::Key_G);
    return form->ConvergenceView()->isVisible() ? std::move(form) : nullptr;
}

// Chooses `path` in the save dialog that opens next and notes the name it
// offered first.
void saveInDialog(const QString &path, QString &offered)
{
    whenModal<QFileDialog>([path, &offered](QFileDialog &dialog) {
        const QStringList files = dialog.selectedFiles();
        offered = files.isEmpty() ? QString() : QFileInfo(files.constFirst()).fileName();
        // Typed as a user would: the dialog's selectFile() leaves the name
        // box alone once it has the focus, and the list it fills while it
        // opens may put its own choice back. Typed until the choice has
        // stayed for a while.
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) {
            static_cast<QDialog &>(dialog).reject();
            QFAIL("the dialog has no box for the file's name");
        }
        dialog.setDirectory(QFileInfo(path).absolutePath());
        int steady = 0;
        for (int i = 0; i < 1000 && steady < 10; ++i) {
            if (dialog.selectedFiles() == QStringList{path}) {
                ++steady;
            } else {
                steady = 0;
                name->setText(QFileInfo(path).fileName());
            }
            QTest::qWait(10);
        }
        const QString chosen = dialog.selectedFiles().join(u' ');
        static_cast<QDialog &>(dialog).accept();
        QVERIFY2(steady == 10, qPrintable(chosen));
    });
}

struct TSvgDot {
    QRect Box;
    QString Fill;
};

QList<TSvgDot> svgDots(const QByteArray &svg)
{
    QList<TSvgDot> dots;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"rect") {
            const auto a = xml.attributes();
            dots.append({QRect(a.value(QLatin1StringView("x")).toInt(), a.value(QLatin1StringView("y")).toInt(), a.value(QLatin1StringView("width")).toInt(),
                               a.value(QLatin1StringView("height")).toInt()),
                         a.value(QLatin1StringView("fill")).toString()});
        }
    }
    return dots;
}

QString svgElementText(const QByteArray &svg, QStringView element)
{
    QXmlStreamReader xml(svg);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == element)
            return xml.readElementText();
    return {};
}

} // namespace

// グラフを保存… and グラフを印刷…: in the picture's menu and in the plot's own,
// acting only while the plot is shown.
void TestExport::plotEntriesWhileShown()
{
    auto form = finishedPicture(5);
    QVERIFY(form);
    QMenu *pictureMenu = form->PictureMenu();
    for (const QString &label : {QStringLiteral("グラフを保存…"), QStringLiteral("グラフを印刷…")}) {
        QAction *entry = entryOf(pictureMenu, label);
        QVERIFY2(entry, qPrintable(label));
        QVERIFY(!entry->isEnabled());
    }
    form->Image()->setFocus();
    QTest::keyClick(form->Image(), Qt::Key_G);
    for (QMenu *menu : {pictureMenu, form->ConvergenceView()->Menu()})
        for (const QString &label : {QStringLiteral("グラフを保存…"), QStringLiteral("グラフを印刷…")}) {
            QAction *entry = entryOf(menu, label);
            QVERIFY2(entry && entry->isEnabled(), qPrintable(label));
        }
    // A right-click on the plot opens its menu.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), form->ConvergenceView()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(form->ConvergenceView(), &click);
    QTRY_VERIFY(form->ConvergenceView()->Menu()->isVisible());
    form->ConvergenceView()->Menu()->close();
}

// Saved through its entry and the save dialog, which offers the core's name:
// the SVG holds the plot's title, its texts (ticks, captions, the slope, the
// mark's figure for n = 12, the deviation known to be 0.00854 a) and its 50
// points with n = 12 marked in red, spaced as log n; the PNG is the plot at
// its size on screen, the red mark where the SVG has it.
void TestExport::plotSavedAsSvgAndPng()
{
    ReportLog log;
    auto form = withPlot();
    QVERIFY(form);
    QAction *save = entryOf(form->ConvergenceView()->Menu(), QStringLiteral("グラフを保存…"));
    QVERIFY(save);
    QString offered;
    const QString svgPath = m_dir.filePath(QStringLiteral("plot.svg"));
    saveInDialog(svgPath, offered);
    save->trigger();
    QCOMPARE(offered, QStringLiteral("cycloid-convergence-n12.png"));
    QCOMPARE(log.take(), QStringList());
    QFile svgFile(svgPath);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svg = svgFile.readAll();
    QCOMPARE(svgElementText(svg, u"title"), QStringLiteral("収束の様子"));
    QVERIFY(svgElementText(svg, u"desc").contains(QStringLiteral("ｎ＝12")));
    const QStringList texts = svgTexts(svg);
    for (const QString &text : {QStringLiteral("ｎ"), QStringLiteral("最大のずれ（a を 1 として）"), QStringLiteral("50"),
                                QStringLiteral("0.0001"), QStringLiteral("ｎ＝12：0.00854 a")})
        QVERIFY2(texts.contains(text), qPrintable(text + u'\n' + texts.join(u'\n')));
    QVERIFY2(std::any_of(texts.begin(), texts.end(), [](const QString &t) { return t.startsWith(QStringLiteral("傾き −")); }),
             qPrintable(texts.join(u'\n')));
    QList<QPoint> blue;
    QList<QRect> red;
    for (const TSvgDot &dot : svgDots(svg)) {
        if (dot.Fill == u"#0000ff")
            blue.append(dot.Box.center());
        else if (dot.Fill == u"#ff0000")
            red.append(dot.Box);
    }
    QCOMPARE(blue.size(), 50);
    QCOMPARE(red.size(), 1);
    QCOMPARE(red.first().center(), blue.at(11));
    const double perLog = (blue.at(49).x() - blue.at(0).x()) / std::log(50.0);
    for (int n : {2, 5, 12, 30})
        QVERIFY2(std::abs(blue.at(n - 1).x() - blue.at(0).x() - perLog * std::log(double(n))) <= 1.5,
                 qPrintable(QString::number(n)));

    // The PNG as the same entry writes it once a name is chosen (the dialog
    // was gone through above).
    const QString pngPath = m_dir.filePath(QStringLiteral("plot.png"));
    form->Exports()->SavePlotTo(pngPath);
    const QImage png(pngPath);
    QCOMPARE(png.size(), form->ConvergenceView()->PlotSize());
    const QRect mark = boxOf(png.convertToFormat(QImage::Format_RGB32), qRgb(255, 0, 0));
    QVERIFY2(mark.contains(red.first()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(mark.x()).arg(mark.y()).arg(mark.width()).arg(mark.height())));
}

// A name the plot cannot be saved under is said in Japanese, as for the
// picture, and no file appears.
void TestExport::plotSaveFailuresInJapanese()
{
    ReportLog log;
    auto form = withPlot();
    QVERIFY(form);
    QAction *save = entryOf(form->PictureMenu(), QStringLiteral("グラフを保存…"));
    QVERIFY(save);
    QString offered;
    const QString path = m_dir.filePath(QStringLiteral("plot.txt"));
    saveInDialog(path, offered);
    save->trigger();
    QCOMPARE(log.take(), QStringList{TApplication::Instance().Title() + u'|'
                                     + QStringLiteral("「%1」には保存できません: ファイル名の拡張子を .png か .svg にしてください.").arg(path)});
    QVERIFY(!QFile::exists(path));
    const QString missing = m_dir.filePath(QStringLiteral("no-such-folder/plot.png"));
    QVERIFY_THROWS_EXCEPTION(ESaveError, form->Exports()->SavePlotTo(missing));
    try {
        form->Exports()->SavePlotTo(missing);
    } catch (const ESaveError &error) {
        QVERIFY2(QString::fromUtf8(error.what()).startsWith(QStringLiteral("「%1」に保存できませんでした: ").arg(missing)),
                 error.what());
    }
}

namespace {

// グラフを印刷… from the plot's menu, printed to `pdf` in the print dialog
// ("print to file"); the name the dialog offered first.
QString printPlotToFile(TFormMain &form, const QString &pdf)
{
    QAction *print = entryOf(form.ConvergenceView()->Menu(), QStringLiteral("グラフを印刷…"));
    if (!print)
        return {};
    QString offered;
    whenModal<QPrintDialog>([&](QPrintDialog &dialog) {
        auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
        auto *fileName = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!printers || !fileName) {
            dialog.reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);
        offered = QFileInfo(fileName->text()).fileName();
        fileName->setText(pdf);
        dialog.accept();
    });
    print->trigger();
    return offered;
}

} // namespace

// Printed to a PDF file through its entry: one landscape page, the core's
// title line, the axes' captions and the slope, the 50 blue points and the
// red mark.
void TestExport::plotPrintedOnItsOwnPage()
{
    ReportLog log;
    auto form = withPlot();
    QVERIFY(form);
    const QString pdf = m_dir.filePath(QStringLiteral("plot.pdf"));
    const QString offered = printPlotToFile(*form, pdf);
    QCOMPARE(log.take(), QStringList());
    QCOMPARE(offered, QStringLiteral("cycloid-convergence-n12.pdf"));
    const QImage page = rasterised(pdf, 100);
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > page.height());
    const QStringList lines = extractedLines(pdf);
    for (const QString &text : {QStringLiteral("収束の様子　ｎ と最大のずれ（両対数）　ｎ＝12"),
                                QStringLiteral("最大のずれ（a を 1 として）"), QStringLiteral("ｎ＝12：0.00854 a")})
        QVERIFY2(holds(lines, text), qPrintable(text + u'\n' + lines.join(u'\n')));
    const QRect blue = boxOf(page, qRgb(0, 0, 255), 60);
    const QRect red = boxOf(page, qRgb(255, 0, 0), 60);
    // The plot fills the page: its points span more than half its width.
    QVERIFY2(blue.width() > page.width() / 2, qPrintable(QString::number(blue.width())));
    QVERIFY(!red.isEmpty() && red.intersects(blue));
}

namespace {

// The n axis of a plot as shown: the row with the most black pixels, and
// on it the longest dark run (the texts beside it, "0.0001" and "ｎ", cross
// that row too). Y is -1 when there is no axis.
struct TAxisRow {
    int Y = -1, Left = 0, Right = -1;
};
bool darkPixel(const QImage &image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100;
}
TAxisRow nAxisRow(const QImage &image)
{
    TAxisRow axis;
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += darkPixel(image, x, y);
        if (count > most) {
            most = count;
            axis.Y = y;
        }
    }
    if (axis.Y < 0)
        return axis;
    for (int x = 0; x < image.width(); ++x) {
        if (!darkPixel(image, x, axis.Y))
            continue;
        int end = x;
        while (end + 1 < image.width() && darkPixel(image, end + 1, axis.Y))
            ++end;
        if (end - x > axis.Right - axis.Left) {
            axis.Left = x;
            axis.Right = end;
        }
        x = end;
    }
    return axis;
}

// The n axis's length in pixels in a plot as shown; 0 when there is none.
int nAxisLength(const QImage &plot)
{
    const TAxisRow axis = nAxisRow(plot.convertToFormat(QImage::Format_RGB32));
    return axis.Y < 0 ? 0 : axis.Right - axis.Left + 1;
}

// The height of the tick figures under the n axis ("1" ... "50") in a plot
// as shown: below the axis (nAxisRow), between the axis's ends and off the
// tick marks' columns, the rows holding dark ink. 0 when there is no axis.
int tickFigureHeight(const QImage &plot)
{
    const QImage image = plot.convertToFormat(QImage::Format_RGB32);
    auto dark = [&](int x, int y) { return darkPixel(image, x, y); };
    const TAxisRow axis = nAxisRow(image);
    const int axisY = axis.Y, left = axis.Left, right = axis.Right;
    if (axisY < 0)
        return 0;
    // A tick mark is a column dark on the row just below the axis.
    QList<int> ticks;
    for (int x = left; x <= right; ++x)
        if (axisY + 1 < image.height() && dark(x, axisY + 1))
            ticks.append(x);
    int top = -1, bottom = -1;
    for (int y = axisY + 1; y < image.height(); ++y)
        for (int x = left; x <= right; ++x)
            if (!ticks.contains(x) && dark(x, y)) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// The height of the box pdftotext gives the first word of `pdf` that is
// `word` (its font's size as written on the page, in points); 0 if none.
double pdfWordHeight(const QString &pdf, const QString &word)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                 pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return 0;
    QXmlStreamReader xml(pdftotext.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"word")
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const double yMin = a.value(QLatin1StringView("yMin")).toDouble();
        const double yMax = a.value(QLatin1StringView("yMax")).toDouble();
        if (xml.readElementText() == word)
            return yMax - yMin;
    }
    return 0;
}

} // namespace

void TestExport::plotLabelsFollowTheLabelSize_data()
{
    QTest::addColumn<int>("presses"); // of Ctrl+＋
    QTest::addColumn<int>("pixels");  // the label size they choose
    QTest::addColumn<int>("shown");   // the plot's texts on screen and saved
    QTest::addColumn<int>("printed"); // and on the printed page
    // The plot here is 558 by 308 pixels: measured in its label font, its
    // axes keep 81 % of their 12 px length at 16 px, 57 % at 20 px and
    // 37 % at 24 px (at 32 px nothing fits), so from 20 px on its texts
    // stay at 16 px (two thirds kept). The printed plot (1096 by 733) keeps
    // 77 % at 24 px and 61 % at 32 px: 24 px there at most.
    QTest::newRow("16 px") << 1 << 16 << 16 << 16;
    QTest::newRow("20 px") << 2 << 20 << 16 << 20;
    QTest::newRow("24 px") << 3 << 24 << 16 << 24;
    QTest::newRow("32 px") << 4 << 32 << 16 << 24;
}

// 収束の様子's texts are drawn at the label size as far as the plot keeps
// its shape, as the browser draws them: after Ctrl+＋ the tick figures on
// screen stand taller by the ratio of the size shown (within a pixel and a
// half of the 12 px plot's, scaled), the n axis keeps at least three
// quarters of its 12 px length, every text of the saved SVG has the size
// shown, and on the printed page the figures' boxes grow by the printed
// size's ratio.
void TestExport::plotLabelsFollowTheLabelSize()
{
    QFETCH(int, presses);
    QFETCH(int, pixels);
    QFETCH(int, shown);
    QFETCH(int, printed);
    ReportLog log;
    auto form = withPlot();
    QVERIFY(form);
    TConvergenceView *view = form->ConvergenceView();
    QCOMPARE(view->PlotSize(), QSize(558, 308));
    const QImage writtenPlot = view->grab().toImage();
    const int written = tickFigureHeight(writtenPlot);
    QVERIFY2(written >= 6 && written <= 12, qPrintable(QString::number(written)));
    const int writtenAxis = nAxisLength(writtenPlot);
    QVERIFY2(writtenAxis > 250, qPrintable(QString::number(writtenAxis)));
    const QString writtenPdf = m_dir.filePath(QStringLiteral("plot-12.pdf"));
    printPlotToFile(*form, writtenPdf);
    const double writtenPrinted = pdfWordHeight(writtenPdf, QStringLiteral("50"));
    QVERIFY(writtenPrinted > 0);

    for (int i = 0; i < presses; ++i)
        QTest::keyClick(form->MemoTejun(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(form->Picture().LabelSize, pixels);
    QVERIFY(view->isVisible());

    const QImage plot = view->grab().toImage();
    const int figures = tickFigureHeight(plot);
    const double expected = written * shown / 12.0;
    QVERIFY2(std::abs(figures - expected) <= 1.5,
             qPrintable(QStringLiteral("%1 px tall, %2 expected").arg(figures).arg(expected)));
    const int axis = nAxisLength(plot);
    QVERIFY2(3 * axis >= 2 * writtenAxis,
             qPrintable(QStringLiteral("the n axis %1 px long, %2 px at 12 px").arg(axis).arg(writtenAxis)));

    const QString svgPath = m_dir.filePath(QStringLiteral("plot-%1.svg").arg(pixels));
    form->Exports()->SavePlotTo(svgPath);
    QFile svgFile(svgPath);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(svgFile.readAll());
    int texts = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text") {
            ++texts;
            QCOMPARE(xml.attributes().value(QLatin1StringView("font-size")).toInt(), shown);
        }
    QVERIFY(texts >= 14); // the ticks, the captions, the slope and the mark's figure

    const QString pdf = m_dir.filePath(QStringLiteral("plot-%1.pdf").arg(pixels));
    printPlotToFile(*form, pdf);
    const double printedHeight = pdfWordHeight(pdf, QStringLiteral("50"));
    QVERIFY2(std::abs(printedHeight / writtenPrinted - printed / 12.0) <= 0.05,
             qPrintable(QStringLiteral("%1 pt, %2 pt at 12 px").arg(printedHeight).arg(writtenPrinted)));
    QCOMPARE(log.take(), QStringList());
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
