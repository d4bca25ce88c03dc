// The installed package as a learner meets it: the menu entry's command
// starts the program from the system's paths, its window carries the caption
// and an icon, 開始 draws, and 終了 ends it with status 0. Run by
// scripts/test after installing the package; not part of ctest, since it
// needs the package installed.
#include "XSession.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString Entry = QStringLiteral("/usr/share/applications/cycloid-lesson.desktop");

// The value of a key in the [Desktop Entry] group; empty when absent.
QString entryValue(const QString &key)
{
    QFile file(Entry);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inGroup = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'['))
            inGroup = line.trimmed() == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.section(u'=', 0, 0).trimmed() == key)
            return line.section(u'=', 1).trimmed();
    }
    return {};
}

QRgb at(const QImage &image, QPoint p)
{
    return image.pixel(p) & RGB_MASK;
}

const QRgb White = qRgb(255, 255, 255) & RGB_MASK;
const QRgb Black = qRgb(0, 0, 0) & RGB_MASK;

} // namespace

// man's answer on standard output; empty when it fails.
QString manOutput(const QStringList &arguments)
{
    QProcess man;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    man.setProcessEnvironment(environment);
    man.start(QStringLiteral("man"), arguments);
    if (!man.waitForFinished(30000) || man.exitCode() != 0)
        return {};
    return QString::fromUtf8(man.readAllStandardOutput());
}

class TestInstalled : public QObject {
    Q_OBJECT

private slots:
    void entryNamesInstalledFiles();
    void manualPagesInstalled();
    void entryStartsTheWindow();
    void startDrawsStepOne();
    void quitEndsWithStatusZero();

private:
    QRect surface() const { return QRect(m_client.x(), m_client.y(), m_client.width(), m_client.height() - CONTROL_MEMO_HEIGHT - CONTROL_BAR_HEIGHT); }
    QPoint panel(int x, int y) const { return QPoint(m_client.x() + x, m_client.bottom() + 1 - CONTROL_BAR_HEIGHT + y); }

    XSession m_x;
    QProcess *m_program = nullptr;
    QString m_window;
    QRect m_client;
};

// man finds the English page by the command's name; the Japanese one is where
// man looks under a Japanese locale, and it is the Japanese text.
void TestInstalled::manualPagesInstalled()
{
    const QString english = QStringLiteral("/usr/share/man/man1/cycloid-lesson.1.gz");
    const QString japanese = QStringLiteral("/usr/share/man/ja/man1/cycloid-lesson.1.gz");
    QCOMPARE(manOutput({QStringLiteral("-w"), QStringLiteral("cycloid-lesson")}).trimmed(), english);
    QVERIFY(manOutput({QStringLiteral("-l"), english}).contains(QStringLiteral("EXIT STATUS")));
    QVERIFY(manOutput({QStringLiteral("-l"), japanese}).contains(QStringLiteral("終了ステータス")));
}

// The command is found on the search path in the system's binaries, and the
// icon it names is in the hicolor theme, scalable and at fixed sizes.
void TestInstalled::entryNamesInstalledFiles()
{
    const QStringList command = QProcess::splitCommand(entryValue(QStringLiteral("Exec")));
    QVERIFY2(!command.isEmpty(), qPrintable(Entry));
    QCOMPARE(QStandardPaths::findExecutable(command.constFirst()), QStringLiteral("/usr/bin/cycloid-lesson"));

    const QString icon = entryValue(QStringLiteral("Icon"));
    QVERIFY(!icon.isEmpty());
    const QDir hicolor(QStringLiteral("/usr/share/icons/hicolor"));
    QVERIFY(QFileInfo(hicolor.filePath(QStringLiteral("scalable/apps/%1.svg").arg(icon))).isFile());
    for (int size : {16, 32, 48, 256}) {
        const QImage image(hicolor.filePath(QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(icon)));
        QCOMPARE(image.size(), QSize(size, size));
    }
}

void TestInstalled::entryStartsTheWindow()
{
    QVERIFY2(m_x.start(QSize(1280, 800)), "Xvfb with openbox did not come up");
    // As a launcher runs it: the words of Exec, without field codes.
    QStringList command = QProcess::splitCommand(entryValue(QStringLiteral("Exec")));
    command.removeIf([](const QString &word) { return word.size() == 2 && word.startsWith(u'%'); });
    m_program = m_x.launch(command.takeFirst(), command);
    QVERIFY(XSession::waitFor([&] { return !m_x.windowsOfClass(QStringLiteral("cycloid-lesson")).isEmpty(); }, 15000));
    m_window = m_x.windowsOfClass(QStringLiteral("cycloid-lesson")).constFirst();
    QVERIFY(XSession::waitFor([&] { return m_x.property(m_window, QStringLiteral("_NET_WM_STATE")).contains("MAXIMIZED_VERT"); }, 10000));

    const QString name = QString::fromUtf8(m_x.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), m_window}).second).trimmed();
    QCOMPARE(name, QStringLiteral("サイクロイド（によく似た曲線）を描く方法の説明"));
    // The window's icon, for the task bar and the title bar.
    const QString icon = m_x.property(m_window, QStringLiteral("_NET_WM_ICON"));
    QVERIFY2(icon.contains(QLatin1String("Icon (16 x 16)")) && icon.contains(QLatin1String("Icon (48 x 48)")), qPrintable(icon.left(200)));
}

void TestInstalled::startDrawsStepOne()
{
    QVERIFY(m_program);
    QImage shot;
    QVERIFY(XSession::waitFor([&] {
        m_client = m_x.clientGeometry(m_window);
        shot = m_x.screenshot();
        return !shot.isNull() && at(shot, surface().center()) == White;
    }, 10000));
    // The baseline crosses the middle of the surface, on its middle row.
    const QPoint middle(surface().x() + surface().width() / 2, surface().y() + surface().height() / 2);
    QCOMPARE(at(shot, middle), White);
    m_x.click(panel(CONTROL_START_X, CONTROL_START_Y));
    QVERIFY(XSession::waitFor([&] { shot = m_x.screenshot(); return !shot.isNull() && at(shot, middle) == Black; }, 10000));
    for (int dx = -20; dx <= 20; dx += 5)
        QCOMPARE(at(shot, middle + QPoint(dx, 0)), Black);
    QCOMPARE(at(shot, middle + QPoint(0, -5)), White);
}

void TestInstalled::quitEndsWithStatusZero()
{
    QVERIFY(m_program);
    m_x.click(panel(m_client.width() - CONTROL_QUIT_FROM_RIGHT, CONTROL_QUIT_Y));
    QVERIFY(m_program->waitForFinished(10000));
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestInstalled)
#include "tst_installed.moc"
