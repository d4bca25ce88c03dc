// The program in a real X window, driven the way a learner drives it: clicks
// on the buttons, typing into the box for n, and screenshots of the result.
// Expected pixels come from the window's geometry and the construction's
// formulas.
#include "XSession.h"

#include <QColorSpace>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#ifndef CYCLOID_LESSON_PATH
#error "CYCLOID_LESSON_PATH names the program under test"
#endif

namespace {

constexpr double Pi = std::numbers::pi;
const QSize Screen(1280, 800);

constexpr QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b) & RGB_MASK;
}

QRgb at(const QImage &image, QPoint p)
{
    return image.pixel(p) & RGB_MASK;
}

// The pixels alone, without the colour space that some PNG writers tag.
QImage pixelsOf(const QImage &image)
{
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setColorSpace(QColorSpace());
    return pixels;
}

} // namespace

class TestRealWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowFillsWorkArea();
    void whiteBeforeStart();
    void startDrawsBaseline();
    void badValueIsReported_data();
    void badValueIsReported();
    void nextDrawsTheCurve();
    void contextMenuSavesPicture();
    void pageKeysStepLikeNext();
    void presentingKeys();
    void screenReadersHearTheLesson();
    void restoredFrameIsCentred();
    void procedureBoxWholeWhenNarrow_data();
    void procedureBoxWholeWhenNarrow();
    void quitEndsProgram();
    void optionsDrawOnTheMaximisedWindow();

private:
    // Geometry of the running window, in root coordinates.
    QRect surface() const { return QRect(m_client.x(), m_client.y(), m_client.width(), m_client.height() - CONTROL_MEMO_HEIGHT - CONTROL_BAR_HEIGHT); }
    QPoint panel(int x, int y) const { return QPoint(m_client.x() + x, m_client.bottom() + 1 - CONTROL_BAR_HEIGHT + y); }
    QPoint buttonDraw() const { return panel(CONTROL_START_X, CONTROL_START_Y); }
    QPoint buttonNext() const { return panel(CONTROL_NEXT_X, CONTROL_NEXT_Y); }
    QPoint editN() const { return panel(CONTROL_EDIT_N_X, CONTROL_EDIT_N_Y); }
    QPoint buttonClose() const { return panel(m_client.width() - CONTROL_QUIT_FROM_RIGHT, CONTROL_QUIT_Y); }

    // A world point on the surface, relative to the surface's top-left.
    QPoint mapped(double x, double y) const
    {
        const int w = surface().width(), h = surface().height();
        const int scale = h / 4;
        return QPoint(int(std::nearbyint(w / 2 + scale * x)), int(std::nearbyint(h / 2 - scale * y)));
    }

    QImage surfaceShot() const { return m_x.screenshot().copy(surface()); }

    // What differs in the shot from step 1 at n = 12 drawn at the written
    // mapping of the surface, white edge to edge around it: the line from
    // -pi to pi on the middle row, nothing beyond its ends, 25 tick blocks
    // two rows below, the top and bottom rows white; empty when nothing.
    QString stepOneFault(const QImage &shot) const
    {
        if (shot.size() != surface().size())
            return QStringLiteral("shot %1 x %2").arg(shot.width()).arg(shot.height());
        const QRgb black = rgb(0, 0, 0), white = rgb(255, 255, 255);
        const QPoint left = mapped(-Pi, 0), right = mapped(Pi, 0);
        const int row = surface().height() / 2;
        for (int x = left.x(); x < right.x(); ++x)
            if (at(shot, QPoint(x, row)) != black)
                return QStringLiteral("the line has a gap at x = %1").arg(x);
        if (at(shot, QPoint(left.x() - 3, row)) != white || at(shot, QPoint(right.x() + 3, row)) != white)
            return QStringLiteral("the line runs past %1 .. %2").arg(left.x()).arg(right.x());
        int runs = 0;
        bool inside = false;
        for (int x = 0; x < shot.width(); ++x) {
            const bool dark = at(shot, QPoint(x, row + 2)) == black;
            runs += dark && !inside;
            inside = dark;
        }
        if (runs != 25)
            return QStringLiteral("%1 tick blocks").arg(runs);
        for (int x = 0; x < shot.width(); ++x)
            if (at(shot, QPoint(x, 0)) != white || at(shot, QPoint(x, shot.height() - 1)) != white)
                return QStringLiteral("not white at the edge, x = %1").arg(x);
        return {};
    }

    // Waits until the surface differs from `before`; returns what it shows.
    QImage waitForChange(const QImage &before) const
    {
        QImage now;
        XSession::waitFor([&] { now = surfaceShot(); return now != before; }, 10000);
        return now;
    }
    // Waits until the surface differs from `before` and then holds still
    // from one screenshot to the next; returns what it shows.
    QImage waitForNewPicture(const QImage &before) const
    {
        QImage now = waitForChange(before), previous;
        XSession::waitFor([&] { previous = std::exchange(now, surfaceShot()); return now == previous; }, 10000);
        return now;
    }
    // Gives the program time to act, then returns the surface.
    QImage settled() const
    {
        QThread::msleep(600);
        return surfaceShot();
    }

    // What a screen reader gets through AT-SPI: one line per object,
    // "role|name|description|selected", indented two spaces a level; empty
    // when the reader gets nothing, and then m_treeError says why.
    QStringList accessibleTree() const
    {
        QByteArray errors;
        const auto [code, out] = m_x.run(QStringLiteral(ATSPI_TREE), {QStringLiteral("cycloid-lesson")}, 20000, &errors);
        m_treeError = code == 0 ? QString() : QStringLiteral("exit %1: %2").arg(code).arg(QString::fromUtf8(errors).trimmed());
        return code == 0 ? QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts) : QStringList();
    }
    // The tree as a failure message: its lines, or why there are none.
    QString treeShown(const QStringList &tree) const { return tree.isEmpty() ? m_treeError : tree.join(u'\n'); }
    static QStringList linesOfRole(const QStringList &tree, const QString &role)
    {
        QStringList found;
        for (const QString &line : tree)
            if (line.trimmed().startsWith(role + u'|'))
                found << line.trimmed();
        return found;
    }

    void typeN(const QString &text) const
    {
        m_x.click(editN());
        m_x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
        if (!text.isEmpty())
            m_x.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    }

    // XDG_RUNTIME_DIR of this run's accessibility bus (see initTestCase).
    QTemporaryDir m_runtime;
    XSession m_x;
    QProcess *m_program = nullptr;
    mutable QString m_treeError;
    QString m_window;
    QRect m_client;
    QImage m_stepOne;
    // The surface after Start and each press of 次: steps 1 to 5 at n = 12.
    std::array<QImage, 6> m_stepShots;
};

void TestRealWindow::initTestCase()
{
    QVERIFY2(m_x.start(Screen), "Xvfb with openbox did not come up");
    // The session bus (this test's own, from dbus-run-session) starts the
    // accessibility bus on demand, in the session bus's environment, and
    // that bus listens on a socket in $XDG_RUNTIME_DIR/at-spi/, or in
    // ~/.cache/at-spi/ without one. Without, every run on the machine had
    // the same socket: a run started meanwhile took it over, one that ended
    // removed it, and the tree read here came from another run's bus or
    // from none. A folder of this run's own keeps the socket, and the bus
    // behind it, ours.
    QVERIFY(m_runtime.isValid());
    QVERIFY2(m_x.run(QStringLiteral("dbus-update-activation-environment"),
                     {QStringLiteral("XDG_RUNTIME_DIR=") + m_runtime.path()}).first == 0,
             "no session bus of its own: run under dbus-run-session, as ctest does");
    // The accessibility bus and its registry first, so that the program,
    // with Qt's AT-SPI bridge on, registers with them as it starts.
    QCOMPARE(m_x.run(QStringLiteral(ATSPI_TREE), {QStringLiteral("--wake")}, 20000).first, 0);
    m_program = m_x.launch(QStringLiteral(CYCLOID_LESSON_PATH), {}, {QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1")});
    QVERIFY(XSession::waitFor([&] { return !m_x.windowsOfClass(QStringLiteral("cycloid-lesson")).isEmpty(); }, 15000));
    m_window = m_x.windowsOfClass(QStringLiteral("cycloid-lesson")).constFirst();
    // Wait for the maximise, and for the surface to be made and painted.
    QVERIFY(XSession::waitFor([&] { return m_x.property(m_window, QStringLiteral("_NET_WM_STATE")).contains("MAXIMIZED_VERT"); }, 10000));
    QVERIFY(XSession::waitFor([&] {
        m_client = m_x.clientGeometry(m_window);
        const QImage shot = m_x.screenshot();
        return !shot.isNull() && at(shot, surface().center()) == rgb(255, 255, 255);
    }, 10000));
}

void TestRealWindow::windowFillsWorkArea()
{
    const QString name = QString::fromUtf8(m_x.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), m_window}).second).trimmed();
    QCOMPARE(name, QStringLiteral("サイクロイド（によく似た曲線）を描く方法の説明"));
    const QList<int> workArea = m_x.cardinals(QString(), QStringLiteral("_NET_WORKAREA"));
    const QList<int> frame = m_x.cardinals(m_window, QStringLiteral("_NET_FRAME_EXTENTS")); // left, right, top, bottom
    QVERIFY(workArea.size() >= 4 && frame.size() == 4);
    const QRect outer = m_client.adjusted(-frame[0], -frame[2], frame[1], frame[3]);
    QCOMPARE(outer, QRect(workArea[0], workArea[1], workArea[2], workArea[3]));
}

void TestRealWindow::whiteBeforeStart()
{
    const QImage before = surfaceShot();
    for (int y = 0; y < before.height(); y += 2)
        for (int x = 0; x < before.width(); x += 2)
            QCOMPARE(at(before, QPoint(x, y)), rgb(255, 255, 255));
    m_x.click(buttonNext()); // disabled: nothing happens
    QCOMPARE(settled(), before);
}

void TestRealWindow::startDrawsBaseline()
{
    const QImage before = surfaceShot();
    m_x.click(buttonDraw());
    m_stepOne = waitForChange(before);
    m_stepOne = settled();
    const QPoint left = mapped(-Pi, 0), right = mapped(Pi, 0);
    const int row = surface().height() / 2;
    QCOMPARE(left.y(), row);
    for (int x = left.x(); x < right.x(); ++x)
        QCOMPARE(at(m_stepOne, QPoint(x, row)), rgb(0, 0, 0));
    QCOMPARE(at(m_stepOne, QPoint(left.x() - 3, row)), rgb(255, 255, 255));
    QCOMPARE(at(m_stepOne, QPoint(right.x() + 3, row)), rgb(255, 255, 255));
    // 25 tick blocks, each three pixels wide, on the row two below the line.
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < m_stepOne.width(); ++x) {
        const bool black = at(m_stepOne, QPoint(x, row + 2)) == rgb(0, 0, 0);
        runs += black && !inside;
        inside = black;
    }
    QCOMPARE(runs, 25);
    for (int k = 0; k <= 24; ++k)
        QCOMPARE(at(m_stepOne, QPoint(mapped(Pi / 12 * k - Pi, 0).x(), row + 2)), rgb(0, 0, 0));
}

void TestRealWindow::badValueIsReported_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << "0";
    QTest::newRow("letters") << "abc";
    QTest::newRow("too large") << "60";
}

// A modal message box captioned with the program's name; once it is
// dismissed, the picture is as before and the program answers again.
void TestRealWindow::badValueIsReported()
{
    QFETCH(QString, text);
    const QImage before = surfaceShot();
    typeN(text);
    m_x.click(buttonDraw());
    QStringList boxes;
    QVERIFY(XSession::waitFor([&] { boxes = m_x.windowsNamed(QStringLiteral("^サイクロイドの作図$")); return !boxes.isEmpty(); }, 10000));
    QVERIFY(m_x.property(boxes.constFirst(), QStringLiteral("_NET_WM_STATE")).contains("_NET_WM_STATE_MODAL"));
    m_x.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), boxes.constFirst()});
    m_x.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY(XSession::waitFor([&] { return m_x.windowsNamed(QStringLiteral("^サイクロイドの作図$")).isEmpty(); }, 10000));
    QCOMPARE(settled(), before);

    // It answers: a good n draws step 1 again.
    typeN(QStringLiteral("12"));
    m_x.click(buttonDraw());
    QCOMPARE(settled(), m_stepOne);
}

void TestRealWindow::nextDrawsTheCurve()
{
    QImage shot = surfaceShot();
    m_stepShots[1] = shot;
    for (int press = 0; press < 4; ++press) {
        m_x.click(buttonNext());
        shot = waitForNewPicture(shot);
        m_stepShots[press + 2] = shot;
    }
    shot = settled();
    // Red at every intersection Q[k] = (t - pi - sin t, -cos t), t = k pi / 12.
    for (int k = 0; k <= 24; ++k) {
        const double t = k * Pi / 12;
        const QPoint q = mapped(t - Pi - std::sin(t), -std::cos(t));
        bool red = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                red = red || at(shot, q + QPoint(dx, dy)) == rgb(255, 0, 0);
        QVERIFY2(red, qPrintable(QString::number(k)));
    }
    m_x.click(buttonNext()); // the fifth press: Next is disabled now
    QCOMPARE(settled(), shot);
}

// Right-clicked, the surface opens its menu at the pointer; 画像を保存… chosen
// there by keyboard opens the file dialog, and the PNG file named in it holds
// the picture exactly as the surface shows it.
void TestRealWindow::contextMenuSavesPicture()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    const QImage shown = surfaceShot();
    const QStringList windowsBefore = m_x.windowsOfClass(QStringLiteral("cycloid-lesson"));

    const QPoint at = surface().topLeft() + QPoint(60, 60);
    m_x.xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("3")});
    QString menu;
    QVERIFY(XSession::waitFor([&] {
        for (const QString &window : m_x.windowsOfClass(QStringLiteral("cycloid-lesson")))
            if (!windowsBefore.contains(window))
                menu = window;
        return !menu.isEmpty();
    }, 10000));
    const QString menuInfo = QString::fromUtf8(m_x.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), menu}).second);
    QVERIFY2(menuInfo.contains(QStringLiteral("Override Redirect State: yes")), qPrintable(menuInfo));
    QCOMPARE(m_x.clientGeometry(menu).topLeft(), at);

    // The second entry; the pointer rests on the menu's frame, on no entry.
    m_x.xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    QStringList dialogs;
    QVERIFY(XSession::waitFor([&] { dialogs = m_x.windowsNamed(QStringLiteral("^画像を保存$")); return !dialogs.isEmpty(); }, 10000));
    QVERIFY(!m_x.windowsOfClass(QStringLiteral("cycloid-lesson")).contains(menu));
    m_x.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialogs.constFirst()});
    m_x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    m_x.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), path});
    m_x.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY(XSession::waitFor([&] { return QFile::exists(path); }, 10000));
    QVERIFY(XSession::waitFor([&] { return m_x.windowsNamed(QStringLiteral("^画像を保存$")).isEmpty(); }, 10000));

    QImage saved;
    QVERIFY(saved.load(path, "PNG"));
    QCOMPARE(saved.size(), surface().size());
    QCOMPARE(pixelsOf(saved), pixelsOf(shown));
    // With menu and dialog gone, the surface shows the same picture again.
    QVERIFY(XSession::waitFor([&] { return surfaceShot() == shown; }, 10000));
}

// After a fresh Start, PageDown steps as 次 does, picture for picture, up to
// step 5; PageUp goes back to step 4.
void TestRealWindow::pageKeysStepLikeNext()
{
    for (int step = 1; step <= 5; ++step)
        QVERIFY2(!m_stepShots[step].isNull(), qPrintable(QStringLiteral("no shot of step %1").arg(step)));
    m_x.click(buttonDraw());
    QVERIFY(XSession::waitFor([&] { return surfaceShot() == m_stepShots[1]; }, 10000));
    for (int step = 2; step <= 5; ++step) {
        m_x.xdotool({QStringLiteral("key"), QStringLiteral("Next")});
        QVERIFY2(XSession::waitFor([&] { return surfaceShot() == m_stepShots[step]; }, 10000),
                 qPrintable(QStringLiteral("PageDown to step %1").arg(step)));
    }
    m_x.xdotool({QStringLiteral("key"), QStringLiteral("Prior")});
    QVERIFY(XSession::waitFor([&] { return surfaceShot() == m_stepShots[4]; }, 10000));
}

// The presenting keys in the window: Ctrl+＋ enlarges the labels (at 32
// pixels, the largest, those of a row overlap), L thins them out and L again
// brings them back, Ctrl+0 gives the picture back exactly; F1 opens the list
// of keys, Esc closes it.
void TestRealWindow::presentingKeys()
{
    QVERIFY(!m_stepShots[5].isNull());
    m_x.xdotool({QStringLiteral("key"), QStringLiteral("End")});
    QVERIFY(XSession::waitFor([&] { return surfaceShot() == m_stepShots[5]; }, 10000));
    QImage larger = m_stepShots[5];
    for (int press = 0; press < 4; ++press) {
        m_x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+plus")});
        larger = waitForNewPicture(larger);
    }
    QVERIFY(larger != m_stepShots[5]);

    m_x.xdotool({QStringLiteral("key"), QStringLiteral("l")});
    const QImage thinned = waitForNewPicture(larger);
    // Thinning takes labels away: fewer black (text) pixels.
    auto black = [](const QImage &shot) {
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                count += at(shot, QPoint(x, y)) == rgb(0, 0, 0);
        return count;
    };
    QVERIFY2(black(thinned) + 100 < black(larger), qPrintable(QStringLiteral("%1 of %2").arg(black(thinned)).arg(black(larger))));
    m_x.xdotool({QStringLiteral("key"), QStringLiteral("l")});
    QVERIFY(XSession::waitFor([&] { return surfaceShot() == larger; }, 10000));
    m_x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+0")});
    QVERIFY(XSession::waitFor([&] { return surfaceShot() == m_stepShots[5]; }, 10000));

    m_x.xdotool({QStringLiteral("key"), QStringLiteral("F1")});
    QStringList lists;
    QVERIFY(XSession::waitFor([&] { lists = m_x.windowsNamed(QStringLiteral("^キー操作$")); return !lists.isEmpty(); }, 10000));
    m_x.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), lists.constFirst()});
    m_x.xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    QVERIFY(XSession::waitFor([&] { return m_x.windowsNamed(QStringLiteral("^キー操作$")).isEmpty(); }, 10000));
    QCOMPARE(settled(), m_stepShots[5]);
}

// Through AT-SPI, as a screen reader reads it: the window a frame named by
// its title, the drawing an image named 作図 whose description follows the
// steps and the overlay, the procedure a list of the five step lines without
// frame characters or padding, the current one selected.
void TestRealWindow::screenReadersHearTheLesson()
{
    QStringList tree;
    QVERIFY2(XSession::waitFor([&] {
        tree = accessibleTree();
        return linesOfRole(tree, QStringLiteral("image")).contains(QStringLiteral("image|作図|ｎ＝12 の作図，手順 (5) まで|"));
    }, 20000), qPrintable(treeShown(tree)));
    QVERIFY2(tree.constFirst().startsWith(QStringLiteral("application|cycloid-lesson|")), qPrintable(tree.join(u'\n')));
    QVERIFY(linesOfRole(tree, QStringLiteral("frame")).contains(QStringLiteral("frame|サイクロイド（によく似た曲線）を描く方法の説明||")));
    const QStringList items = linesOfRole(tree, QStringLiteral("list item"));
    const QStringList expected = {
        QStringLiteral("list item|(1) 長さ 2πa の水平線を描いて 2n 等分する||"),
        QStringLiteral("list item|(2) 両端 x[0]，x[2n] を中心として，半径 a の半円を描いて，n 等分する||"),
        QStringLiteral("list item|(3) P[k] を通る水平線を描く（k=0,…,2n）||"),
        QStringLiteral("list item|(4) 中心 x[k]，半径 a の円と水平線 P[k] の交点を求める（k=0,…,2n）||"),
        QStringLiteral("list item|(5) 交点を結ぶ|現在の手順|selected"),
    };
    QCOMPARE(items, expected);

    m_x.xdotool({QStringLiteral("key"), QStringLiteral("c")});
    QVERIFY2(XSession::waitFor([&] {
        tree = accessibleTree();
        const QStringList images = linesOfRole(tree, QStringLiteral("image"));
        return images.size() == 1 && images.constFirst().startsWith(QStringLiteral("image|作図|ｎ＝12 の作図，手順 (5) まで，"))
            && images.constFirst().contains(QStringLiteral("最大のずれ 0.00854 a"));
    }, 20000), qPrintable(linesOfRole(tree, QStringLiteral("image")).join(u'\n')));
    m_x.xdotool({QStringLiteral("key"), QStringLiteral("c")});
    QVERIFY(XSession::waitFor([&] {
        return linesOfRole(accessibleTree(), QStringLiteral("image")).contains(QStringLiteral("image|作図|ｎ＝12 の作図，手順 (5) まで|"));
    }, 20000));
    QCOMPARE(settled(), m_stepShots[5]);
}

// Taken out of the maximised state, the window comes back at its design size
// with its frame, title bar included, centred in the work area.
void TestRealWindow::restoredFrameIsCentred()
{
    m_x.run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), m_window, QStringLiteral("-b"),
                                       QStringLiteral("remove,maximized_vert,maximized_horz")});
    QRect frame;
    const bool settled = XSession::waitFor([&] {
        m_client = m_x.clientGeometry(m_window);
        const QList<int> extents = m_x.cardinals(m_window, QStringLiteral("_NET_FRAME_EXTENTS")); // left, right, top, bottom
        if (m_client.size() != QSize(798, 558) || extents.size() != 4 || extents[2] == 0)
            return false;
        frame = m_client.adjusted(-extents[0], -extents[2], extents[1], extents[3]);
        return frame.center() == QRect(QPoint(0, 0), Screen).center();
    }, 10000);
    QVERIFY2(settled, qPrintable(QStringLiteral("client %1,%2 %3x%4, frame centre %5,%6")
                                     .arg(m_client.x()).arg(m_client.y()).arg(m_client.width()).arg(m_client.height())
                                     .arg(frame.center().x()).arg(frame.center().y())));
    QCOMPARE(m_x.cardinals(QString(), QStringLiteral("_NET_WORKAREA")).mid(0, 4), (QList<int>{0, 0, Screen.width(), Screen.height()}));
}

void TestRealWindow::procedureBoxWholeWhenNarrow_data()
{
    QTest::addColumn<QSize>("client");
    QTest::newRow("683 x 730") << QSize(683, 730);
    QTest::newRow("800 x 600") << QSize(800, 600);
}

// Half a 1366 screen and an 800-pixel window: the procedure box shows its
// frame whole, the top and the bottom border each one long line across the
// box (wrapped, the borders break and the lower lines drop out of sight).
void TestRealWindow::procedureBoxWholeWhenNarrow()
{
    QFETCH(QSize, client);
    m_x.xdotool({QStringLiteral("windowsize"), m_window, QString::number(client.width()), QString::number(client.height())});
    QVERIFY(XSession::waitFor([&] { m_client = m_x.clientGeometry(m_window); return m_client.size() == client; }, 10000));
    QThread::msleep(600);
    const QRect memo(m_client.x(), m_client.bottom() + 1 - CONTROL_BAR_HEIGHT - CONTROL_MEMO_HEIGHT, m_client.width(),
                     CONTROL_MEMO_HEIGHT);
    const QImage shot = m_x.screenshot().copy(memo);
    // The longest dark run of each row, gaps of up to 3 pixels bridged.
    QList<int> longRows;
    for (int y = 0; y < shot.height(); ++y) {
        int longest = 0, run = 0, gap = 0;
        for (int x = 0; x < shot.width(); ++x) {
            if (qGray(shot.pixel(x, y)) < 100) {
                run += gap + 1;
                gap = 0;
            } else if (run > 0 && ++gap > 3) {
                run = 0;
                gap = 0;
            }
            longest = std::max(longest, run);
        }
        if (longest >= shot.width() * 6 / 10)
            longRows.append(y);
    }
    QVERIFY2(longRows.size() >= 2, qPrintable(QString::number(longRows.size())));
    // Top and bottom border, far apart: the lines between them in view.
    QVERIFY2(longRows.constLast() - longRows.constFirst() >= CONTROL_MEMO_HEIGHT / 2,
             qPrintable(QStringLiteral("%1 .. %2").arg(longRows.constFirst()).arg(longRows.constLast())));
}

void TestRealWindow::quitEndsProgram()
{
    m_x.click(buttonClose());
    QVERIFY(m_program->waitForFinished(10000));
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
}

// Started with an option, the program draws as soon as its window is up,
// which may be before the window manager has maximised it: the picture is
// that of the maximised window all the same, and follows the window when
// it is restored to its design size.
void TestRealWindow::optionsDrawOnTheMaximisedWindow()
{
    QProcess *program = m_x.launch(QStringLiteral(CYCLOID_LESSON_PATH), {QStringLiteral("--n=12")});
    QVERIFY(XSession::waitFor([&] { return !m_x.windowsOfClass(QStringLiteral("cycloid-lesson")).isEmpty(); }, 15000));
    m_window = m_x.windowsOfClass(QStringLiteral("cycloid-lesson")).constFirst();
    QVERIFY(XSession::waitFor([&] { return m_x.property(m_window, QStringLiteral("_NET_WM_STATE")).contains("MAXIMIZED_VERT"); }, 10000));
    QString fault;
    QVERIFY2(XSession::waitFor([&] {
        m_client = m_x.clientGeometry(m_window);
        fault = stepOneFault(surfaceShot());
        return fault.isEmpty() && m_client.width() > 1000;
    }, 10000), qPrintable(QStringLiteral("%1 x %2: %3").arg(m_client.width()).arg(m_client.height()).arg(fault)));
    QCOMPARE(stepOneFault(settled()), QString());

    m_x.run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), m_window, QStringLiteral("-b"),
                                       QStringLiteral("remove,maximized_vert,maximized_horz")});
    QVERIFY2(XSession::waitFor([&] {
        m_client = m_x.clientGeometry(m_window);
        fault = stepOneFault(surfaceShot());
        return fault.isEmpty() && m_client.size() == QSize(798, 558);
    }, 10000), qPrintable(QStringLiteral("%1 x %2: %3").arg(m_client.width()).arg(m_client.height()).arg(fault)));
    QCOMPARE(stepOneFault(settled()), QString());

    m_x.click(buttonClose());
    QVERIFY(program->waitForFinished(10000));
    QCOMPARE(program->exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestRealWindow)
#include "tst_realwindow.moc"
