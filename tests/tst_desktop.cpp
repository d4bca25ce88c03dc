// The program on the desktops learners use: at a display scale of 2 and 1.5
// (X11 with openbox), with a window manager that maximises late, and under
// Wayland (weston, nested in Xvfb so that xdotool can drive its pointer).
// The surface is found on the screenshot as the white area, the picture
// checked against the construction's formulas.
#include "XSession.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>

#ifndef CYCLOID_LESSON_PATH
#error "CYCLOID_LESSON_PATH names the program under test"
#endif
#ifndef CYCLOID_LESSON_VERSION
#error "CYCLOID_LESSON_VERSION is the version the program says it is"
#endif

namespace {

constexpr double Pi = std::numbers::pi;
const QString Program = QStringLiteral(CYCLOID_LESSON_PATH);

constexpr QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b) & RGB_MASK;
}
const QRgb White = rgb(255, 255, 255);
const QRgb Black = rgb(0, 0, 0);
const QRgb Fuchsia = rgb(255, 0, 255);
const QRgb Red = rgb(255, 0, 0);

QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & RGB_MASK;
}

// The surface on a screenshot, from a point inside it (white before Start):
// its width along inside's row; its top up a column just right of its left
// edge, beside the procedure text (centred, on white); its bottom 219
// logical pixels above the panel with the buttons, which is 41 high and
// whose face, inside its bevel, is the first colour down that column.
QRect surfaceOn(const QImage &shot, QPoint inside, double ratio)
{
    if (!shot.rect().contains(inside) || at(shot, inside.x(), inside.y()) != White)
        return {};
    int left = inside.x(), right = inside.x(), top = inside.y(), y = inside.y();
    while (left > 0 && at(shot, left - 1, inside.y()) == White)
        --left;
    while (right + 1 < shot.width() && at(shot, right + 1, inside.y()) == White)
        ++right;
    const int column = left + 2;
    while (top > 0 && at(shot, column, top - 1) == White)
        --top;
    while (y + 1 < shot.height() && at(shot, column, y + 1) == White)
        ++y;
    const int faceTop = y + 1;
    if (faceTop >= shot.height())
        return {};
    int faceBottom = faceTop;
    const QRgb face = at(shot, column, faceTop);
    while (faceBottom + 1 < shot.height() && at(shot, column, faceBottom + 1) == face)
        ++faceBottom;
    const int bevel = (int(std::lround(41 * ratio)) - (faceBottom - faceTop + 1)) / 2;
    const int bottom = faceTop - bevel - int(std::lround(219 * ratio)) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The program's window on a display, seen through screenshots; `ratio` is
// its device pixel ratio.
struct Lesson {
    XSession &x;
    double ratio = 1;
    QRect surface; // device pixels on the screen

    int dev(int logical) const { return int(std::lround(logical * ratio)); }
    QSize logicalSize() const { return QSize(int(std::lround(surface.width() / ratio)), int(std::lround(surface.height() / ratio))); }
    // A world point, on the screen: mapped in logical pixels as the program does.
    QPoint mapped(double wx, double wy) const
    {
        const QSize s = logicalSize();
        const int scale = s.height() / 4;
        const double px = std::nearbyint(s.width() / 2 + scale * wx), py = std::nearbyint(s.height() / 2 - scale * wy);
        return surface.topLeft() + QPoint(int((px + 0.5) * ratio), int((py + 0.5) * ratio));
    }
    QPoint panel(int lx, int ly) const { return QPoint(surface.left() + dev(lx), surface.bottom() + 1 + dev(219 + ly)); }

    QImage shot() const { return x.screenshot(); }
    // Waits until the white surface has appeared at its full size, `atLeast`
    // in device pixels.
    bool waitForSurface(QPoint inside, QSize atLeast)
    {
        return XSession::waitFor([&] {
            surface = surfaceOn(shot(), inside, ratio);
            return surface.width() >= atLeast.width() && surface.height() >= atLeast.height();
        }, 20000);
    }
    // Start, then Next four times, each waited for on the screen and, if
    // asked, the screen after each press handed to `shown`. By the buttons,
    // or with `byKeys` by Page Down five times (the first starts the lesson).
    QImage drawAll(const std::function<void(const QImage &)> &shown = {}, bool byKeys = false)
    {
        QImage now = shot();
        for (int press = 0; press < 5; ++press) {
            const QImage before = now;
            if (byKeys)
                x.xdotool({QStringLiteral("key"), QStringLiteral("Next")});
            else
                x.click(press == 0 ? panel(166 + 42, 20) : panel(282 + 42, 20));
            if (!XSession::waitFor([&] { now = shot(); return now.copy(surface) != before.copy(surface); }, 10000)) {
                qWarning("press %d on %d,%d made no change; surface %d,%d %dx%d", press, panel(166 + 42, 20).x(), panel(166 + 42, 20).y(), surface.x(), surface.y(), surface.width(), surface.height());
                return {};
            }
            if (shown)
                shown(now);
        }
        QThread::msleep(500);
        return shot();
    }
    // Red within a device pixel or two of every intersection of the curve.
    bool curveDrawn(const QImage &picture) const
    {
        for (int k = 0; k <= 24; ++k) {
            const double t = k * Pi / 12;
            const QPoint q = mapped(t - Pi - std::sin(t), -std::cos(t));
            bool red = false;
            for (int dy = -dev(1) - 1; dy <= dev(1) + 1; ++dy)
                for (int dx = -dev(1) - 1; dx <= dev(1) + 1; ++dx)
                    red = red || at(picture, q.x() + dx, q.y() + dy) == Red;
            if (!red) {
                qWarning("no red near %d,%d (k=%d), surface %d,%d %dx%d", q.x(), q.y(), k, surface.x(), surface.y(), surface.width(), surface.height());
                return false;
            }
        }
        return true;
    }
};

// Vertical runs of a colour over an area: their lengths, except for runs cut
// short by another colour drawn over them.
QList<int> clearRuns(const QImage &image, const QRect &area, QRgb colour)
{
    QList<int> runs;
    for (int x = area.left(); x <= area.right(); ++x) {
        int y = area.top();
        while (y <= area.bottom()) {
            if (at(image, x, y) != colour) {
                ++y;
                continue;
            }
            const int start = y;
            while (y <= area.bottom() && at(image, x, y) == colour)
                ++y;
            const QRgb above = at(image, x, start - 1), below = at(image, x, y);
            if (above == White && below == White)
                runs.append(y - start);
        }
    }
    return runs;
}

// The procedure box on a screenshot: the rows, counted from the top of the
// text under the surface (219 rows), of the first and last dark grey runs
// longer than any character, its top and bottom borders; -1 where none.
// The selection's blue is not grey, and the text's glyphs are short.
QPair<int, int> boxBorders(const QImage &shot, const QRect &surface)
{
    auto borderGrey = [](QRgb c) {
        const int hi = std::max({qRed(c), qGreen(c), qBlue(c)}), lo = std::min({qRed(c), qGreen(c), qBlue(c)});
        return hi <= 128 && hi - lo <= 16;
    };
    QPair<int, int> rows(-1, -1);
    for (int row = 0; row < 219; ++row) {
        const int y = surface.bottom() + 1 + row;
        int run = 0, longest = 0;
        for (int x = surface.left(); x <= surface.right() && y < shot.height(); ++x) {
            run = borderGrey(shot.pixel(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= 300) {
            if (rows.first < 0)
                rows.first = row;
            rows.second = row;
        }
    }
    return rows;
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void crispAtDisplayScale_data();
    void crispAtDisplayScale();
    void lateMaximise();
    void wayland();
    void helpWithoutDisplay_data();
    void helpWithoutDisplay();
};

void TestDesktop::crispAtDisplayScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("lineWidth"); // device pixels of a one-pixel line
    QTest::newRow("2") << 2.0 << QSize(2560, 1440) << 2;
    QTest::newRow("1.5") << 1.5 << QSize(1920, 1200) << 2;
}

void TestDesktop::crispAtDisplayScale()
{
    QFETCH(double, scale);
    QFETCH(QSize, screen);
    QFETCH(int, lineWidth);
    XSession x;
    QVERIFY2(x.start(screen), "Xvfb with openbox did not come up");
    x.launch(Program, {}, {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale)});
    Lesson lesson{x, scale, {}};
    const QPoint inside(screen.width() / 2, screen.height() / 4);
    QVERIFY(lesson.waitForSurface(inside, QSize(screen.width() - 20, int((screen.height() - 100) - 260 * scale))));
    const QImage picture = lesson.drawAll();
    QVERIFY(!picture.isNull());
    QVERIFY(lesson.curveDrawn(picture));
    const QRect s = lesson.surface;

    // The fuchsia horizontal lines (the one on the baseline included):
    // lineWidth device rows wherever nothing is drawn over them.
    const QList<int> fuchsia = clearRuns(picture, s, Fuchsia);
    QVERIFY(fuchsia.size() > s.width());
    QCOMPARE(*std::min_element(fuchsia.begin(), fuchsia.end()), lineWidth);
    QCOMPARE(*std::max_element(fuchsia.begin(), fuchsia.end()), lineWidth);

    if (scale == 2) {
        // Not doubled: a picture made of 2 x 2 blocks has no block of two
        // colours, here both the labels under the baseline and the lines
        // above it have many.
        auto mixedBlocks = [&](const QRect &area) {
            int mixed = 0;
            for (int y = area.top(); y + 1 <= area.bottom(); y += 2)
                for (int xx = area.left(); xx + 1 <= area.right(); xx += 2) {
                    const QRgb a = at(picture, xx, y);
                    mixed += at(picture, xx + 1, y) != a || at(picture, xx, y + 1) != a || at(picture, xx + 1, y + 1) != a;
                }
            return mixed;
        };
        const QPoint centre = lesson.mapped(0, 0);
        const QRect labels(s.left(), centre.y() + lesson.dev(4), s.width(), lesson.dev(14));
        const QRect lines(centre.x() - lesson.dev(100), lesson.mapped(0, 0.9).y(), lesson.dev(200), lesson.dev(40));
        QVERIFY2(mixedBlocks(labels) > 100, qPrintable(QString::number(mixedBlocks(labels))));
        QVERIFY2(mixedBlocks(lines) > 100, qPrintable(QString::number(mixedBlocks(lines))));
    }
}

// The window manager comes long after the window (past any wait a program
// might allow itself): the surface still ends at the maximised size and the
// first Start draws around its centre.
void TestDesktop::lateMaximise()
{
    const QSize screen(1280, 800);
    XSession x;
    QVERIFY2(x.start(screen, false), "Xvfb did not come up");
    x.launch(Program, {});
    Lesson lesson{x, 1, {}};
    QVERIFY(lesson.waitForSurface(QPoint(screen.width() / 2, screen.height() / 3), QSize(200, 100)));
    QVERIFY(lesson.surface.width() < screen.width() - 100); // not maximised yet
    QThread::msleep(2500);
    QVERIFY2(x.startWindowManager(), "openbox did not come up");
    // Taking the window over, openbox unmaps and maps it again: look until
    // it is shown.
    QStringList windows;
    QVERIFY(XSession::waitFor([&] { windows = x.windowsOfClass(QStringLiteral("cycloid-lesson")); return !windows.isEmpty(); }, 10000));
    QVERIFY(XSession::waitFor([&] { return x.property(windows.constFirst(), QStringLiteral("_NET_WM_STATE")).contains("MAXIMIZED_VERT"); }, 10000));
    // The work area and the frame's extents are set in their own time, not
    // always before the state: wait for both.
    QList<int> workArea, frame;
    QVERIFY(XSession::waitFor([&] {
        workArea = x.cardinals(QString(), QStringLiteral("_NET_WORKAREA"));
        frame = x.cardinals(windows.constFirst(), QStringLiteral("_NET_FRAME_EXTENTS"));
        return workArea.size() >= 4 && frame.size() == 4;
    }, 10000));
    const QSize expected(workArea[2] - frame[0] - frame[1], workArea[3] - frame[2] - frame[3] - 219 - 41);
    QVERIFY(lesson.waitForSurface(QPoint(screen.width() / 2, screen.height() / 4), expected));
    QCOMPARE(lesson.surface.size(), expected);
    const QImage picture = lesson.drawAll();
    QVERIFY(!picture.isNull());
    QVERIFY(lesson.curveDrawn(picture));
}

// Under Wayland: weston (its x11 back end, in Xvfb: the headless one has no
// pointer to drive) with its desktop shell; the window opens maximised, the
// surface fills it, and Start and four Next draw the curve while the
// procedure box stays in view from its top line.
void TestDesktop::wayland()
{
    const QSize screen(1280, 800);
    // Wayland's sockets live in a private runtime directory (none is set up
    // where no one has logged in).
    QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/cycloid-xdg-XXXXXX"));
    QVERIFY(runtime.isValid());
    XSession x;
    QVERIFY2(x.start(screen, false), "Xvfb did not come up");
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString xdg = QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path();
    x.launch(QStringLiteral("weston"),
             {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"), QStringLiteral("--socket=cycloid"),
              QStringLiteral("--width=%1").arg(screen.width()), QStringLiteral("--height=%1").arg(screen.height())},
             {xdg});
    QVERIFY(XSession::waitFor([&] { return QFile::exists(runtime.path() + QStringLiteral("/cycloid")); }, 15000));
    // The shell's panel on the screen (its launcher and clock along the top,
    // where the screen is black until then): a window maximised before the
    // panel is up takes the whole height and runs off the screen under it.
    QVERIFY(XSession::waitFor([&] {
        const QImage top = x.screenshot().copy(0, 0, screen.width(), 32);
        QSet<QRgb> colours;
        for (int row = 0; row < top.height() && colours.size() <= 8; ++row)
            for (int column = 0; column < top.width(); ++column)
                colours.insert(top.pixel(column, row));
        return colours.size() > 8;
    }, 15000));
    // A home of its own, where "print to file" puts its PDF.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess *program = x.launch(Program, {}, {xdg, QStringLiteral("WAYLAND_DISPLAY=cycloid"), QStringLiteral("QT_QPA_PLATFORM=wayland"),
                                               QStringLiteral("HOME=") + home.path()});
    Lesson lesson{x, 1, {}};
    // Maximised below the shell's panel: all but the panel, the window's
    // title bar and borders, the procedure text and the bottom panel.
    QVERIFY(lesson.waitForSurface(QPoint(screen.width() / 2, screen.height() / 4),
                                  QSize(screen.width() - 16, screen.height() - 100 - 219 - 41)));

    // The procedure box shows whole, from its top line: under a one-pixel
    // margin, line 0 (the top border) is rows 1 to 19, line 10 (the bottom
    // border) rows 191 to 209; it stays there through every press.
    const QPair<int, int> atStart = boxBorders(lesson.shot(), lesson.surface);
    QVERIFY2(atStart.first >= 1 && atStart.first < 20, qPrintable(QString::number(atStart.first)));
    QVERIFY2(atStart.second >= 191 && atStart.second < 210, qPrintable(QString::number(atStart.second)));
    QList<QPair<int, int>> afterPress;
    // By the keys: weston on X may take a click at the last place it saw the
    // pointer (the panel's launcher at the screen's corner, before any move).
    const QImage picture =
        lesson.drawAll([&](const QImage &shot) { afterPress.append(boxBorders(shot, lesson.surface)); }, true);
    QVERIFY(!picture.isNull());
    QVERIFY(lesson.curveDrawn(picture));
    const QList<QPair<int, int>> unmoved(5, atStart);
    QCOMPARE(afterPress, unmoved);
    // Nor does the wheel turned over it move the box's top out.
    const QPoint overBox = lesson.panel(lesson.surface.width() / 2, -219 / 2);
    x.xdotool({QStringLiteral("mousemove"), QString::number(overBox.x()), QString::number(overBox.y()),
               QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("3"), QStringLiteral("5")});
    QThread::msleep(700);
    QCOMPARE(boxBorders(lesson.shot(), lesson.surface), atStart);
    QCOMPARE(program->state(), QProcess::Running);

    // 印刷… by its key, then Return: with no printer set up, the dialog
    // prints to the file it suggests, cycloid-n12-step5.pdf in the home
    // folder (Qt's own suggestion outside X11 is the folder itself).
    const QString pdf = QDir(home.path()).filePath(QStringLiteral("cycloid-n12-step5.pdf"));
    // Return only once the dialog is on the screen: pressed earlier, it
    // would go to the window.
    const QImage beforeDialog = lesson.shot().copy(lesson.surface);
    x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+p")});
    QVERIFY(XSession::waitFor([&] { return lesson.shot().copy(lesson.surface) != beforeDialog; }, 15000));
    QThread::msleep(1000);
    x.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(XSession::waitFor([&] { return QFileInfo(pdf).size() > 0; }, 15000),
             qPrintable(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ')));
    QCOMPARE(program->state(), QProcess::Running);
}

void TestDesktop::helpWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("begins"); // what standard output begins with
    const QString help = QStringLiteral("使い方: cycloid-lesson [オプション…]\n");
    QTest::newRow("--help") << QStringList{"--help"} << help;
    QTest::newRow("-h") << QStringList{"-h"} << help;
    QTest::newRow("--help after an option") << QStringList{"--n=3", "--help"} << help;
    QTest::newRow("--version")
        << QStringList{"--version"} << QStringLiteral("cycloid-lesson " CYCLOID_LESSON_VERSION "\n");
}

// --help and --version print their text and end, with no display to open a
// window on (neither DISPLAY nor WAYLAND_DISPLAY) and nothing on standard
// error; the help names every option.
void TestDesktop::helpWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, begins);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(Program, arguments);
    QVERIFY(program.waitForFinished(30000));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), QString());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(out.startsWith(begins), qPrintable(out));
    if (begins.startsWith(u"使い方"))
        for (const char *option : {"--n=", "--step=", "--cycloid", "--labels=", "--thin", "--whole", "--help", "--version"})
            QVERIFY2(out.contains(QString::fromLatin1(option)), option);
    else
        QCOMPARE(out, begins);
}

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
