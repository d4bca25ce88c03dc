#pragma once

// A private X display for real-window tests: Xvfb on a free display number
// with openbox as window manager, and helpers that drive and photograph it
// through xdotool, xwininfo, xprop and ImageMagick's import. Every process it
// starts is stopped by its destructor, or dies with the test if the test is
// killed.
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <memory>
#include <vector>

class XSession {
public:
    XSession() = default;
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;
    ~XSession() { stopAll(); }

    // Starts Xvfb with a screen of the given size and, unless told not to,
    // openbox; false when either does not come up. Xvfb picks a free display
    // number itself (-displayfd), so sessions started side by side never
    // share one; a start that fails is tried again.
    bool start(QSize screen, bool windowManager = true)
    {
        for (int attempt = 0; attempt < 3 && m_display.isEmpty(); ++attempt) {
            if (!startServer(screen)) {
                stopAll();
                m_display.clear();
            }
        }
        if (m_display.isEmpty())
            return false;
        return !windowManager || startWindowManager();
    }

    // Starts openbox; false when it does not come up (it is given a second
    // chance on a busy machine).
    bool startWindowManager()
    {
        auto running = [&] {
            return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .second.contains("window id");
        };
        for (int attempt = 0; attempt < 2; ++attempt) {
            QProcess *openbox = launch(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
            if (waitFor([&] { return running() || openbox->state() == QProcess::NotRunning; }, 15000) && running())
                return true;
            std::fprintf(stderr, "XSession: openbox did not come up on %s\n", qPrintable(m_display));
        }
        return false;
    }

    QString display() const { return m_display; }

    // Starts a program on the display, with "NAME=value" settings added to
    // its environment; the session stops it at the end.
    QProcess *launch(const QString &program, const QStringList &arguments, const QStringList &settings = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = environment();
        for (const QString &setting : settings)
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        process->setProcessEnvironment(env);
        // Should this test die without cleaning up (killed at a time-out),
        // what it started dies with it.
        process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(program, arguments);
        process->waitForStarted(5000);
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

    // Runs a tool to its end: (exit code, standard output); what it says on
    // its standard error goes to `errors` when given.
    QPair<int, QByteArray> run(const QString &program, const QStringList &arguments, int timeoutMs = 10000,
                               QByteArray *errors = nullptr) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process.start(program, arguments);
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished();
            if (errors)
                *errors = "no answer within " + QByteArray::number(timeoutMs) + " ms";
            return {-1, {}};
        }
        if (errors)
            *errors = process.readAllStandardError();
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput()};
    }

    QStringList xdotool(const QStringList &arguments) const
    {
        return QString::fromUtf8(run(QStringLiteral("xdotool"), arguments).second).split(u'\n', Qt::SkipEmptyParts);
    }

    // Windows of a class, or with a name matching a pattern, that are mapped.
    QStringList windowsOfClass(const QString &windowClass) const
    {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), windowClass});
    }
    QStringList windowsNamed(const QString &pattern) const
    {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
    }

    // The window's client area in root coordinates (xwininfo, which knows the
    // window manager's frame).
    QRect clientGeometry(const QString &window) const
    {
        const QString info = QString::fromUtf8(run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}).second);
        auto field = [&](const QString &name) {
            for (const QString &line : info.split(u'\n'))
                if (line.trimmed().startsWith(name))
                    return line.section(u':', 1).trimmed().toInt();
            return -1;
        };
        return QRect(field(QStringLiteral("Absolute upper-left X")), field(QStringLiteral("Absolute upper-left Y")),
                     field(QStringLiteral("Width")), field(QStringLiteral("Height")));
    }

    QString property(const QString &window, const QString &name) const
    {
        QStringList arguments = window.isEmpty() ? QStringList{QStringLiteral("-root")}
                                                 : QStringList{QStringLiteral("-id"), window};
        arguments << name;
        return QString::fromUtf8(run(QStringLiteral("xprop"), arguments).second).trimmed();
    }

    // The numbers of a CARDINAL property, e.g. "_NET_WORKAREA(CARDINAL) = 0, 0, 1280, 800".
    QList<int> cardinals(const QString &window, const QString &name) const
    {
        QList<int> numbers;
        const QString value = property(window, name).section(u'=', 1);
        for (const QString &part : value.split(u',', Qt::SkipEmptyParts))
            numbers.append(part.trimmed().toInt());
        return numbers;
    }

    QImage screenshot() const
    {
        const auto [code, png] = run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
        QImage image;
        if (code == 0)
            image.loadFromData(png, "PNG");
        return image.convertToFormat(QImage::Format_RGB32);
    }

    void click(QPoint at) const
    {
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    }

    // Polls until the condition holds or the time is up.
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

private:
    // One Xvfb on the first free display it finds; true once it answers.
    // -noreset: an X server resets when its last client leaves, and refuses
    // whoever connects meanwhile. Here the last client is often a probe
    // (xdpyinfo, xprop), and openbox, started just after one, then failed
    // to open the display now and then.
    bool startServer(QSize screen)
    {
        auto process = std::make_unique<QProcess>();
        process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                QStringLiteral("0"),
                                                QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
        QProcess *xvfb = process.get();
        m_processes.push_back(std::move(process));
        QByteArray number;
        waitFor([&] {
            xvfb->waitForReadyRead(50);
            number += xvfb->readAllStandardOutput();
            return number.contains('\n') || xvfb->state() == QProcess::NotRunning;
        }, 10000);
        if (!number.contains('\n')) {
            std::fprintf(stderr, "XSession: Xvfb gave no display number\n");
            return false;
        }
        m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        const bool answers = waitFor([&] { return run(QStringLiteral("xdpyinfo"), {}).first == 0; }, 10000);
        if (!answers)
            std::fprintf(stderr, "XSession: Xvfb on %s does not answer\n", qPrintable(m_display));
        return answers && xvfb->state() == QProcess::Running;
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return env;
    }

    void stopAll()
    {
        // Last started, first stopped: the program, the window manager, the server.
        while (!m_processes.empty()) {
            QProcess *process = m_processes.back().get();
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(3000)) {
                    process->kill();
                    process->waitForFinished(3000);
                }
            }
            m_processes.pop_back();
        }
    }

    QString m_display;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};
