#pragma once

// Watches for the first paint of a window once it is maximised (and, where
// asked, once it is complete), prints the moment on the monotonic clock and
// the peak resident memory so far, and quits the application.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <functional>

class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe(QWidget *window, std::function<bool()> complete = {})
        : QObject(window), m_window(window), m_complete(std::move(complete))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_done || event->type() != QEvent::Paint || !watched->isWidgetType()
            || static_cast<QWidget *>(watched)->window() != m_window || !maximised() || (m_complete && !m_complete()))
            return false;
        m_done = true;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("paint_ns=%lld hwm_kb=%ld\n", now.tv_sec * 1000000000LL + now.tv_nsec, peakResidentKb());
        std::fflush(stdout);
        // Let the paint itself finish, then end.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }

private:
    bool maximised() const
    {
        // A Wayland compositor hands the maximised size and state over
        // together; where the panels are is its own business.
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            return m_window->isMaximized();
        const QScreen *screen = m_window->screen();
        return m_window->isMaximized() && screen
            && m_window->frameGeometry().size() == screen->availableGeometry().size();
    }

    static long peakResidentKb()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLong();
        return -1;
    }

    QWidget *m_window;
    std::function<bool()> m_complete;
    bool m_done = false;
};
