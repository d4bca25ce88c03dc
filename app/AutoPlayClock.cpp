#include "app/AutoPlayClock.h"

#include <QApplication>
#include <QTimer>

TAutoPlayClock::TAutoPlayClock(QObject *parent, int intervalMs, TCommandRunner run)
    : QObject(parent), m_run(std::move(run)), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("TimerAutoPlay"));
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, &TAutoPlayClock::Tick);
}

void TAutoPlayClock::Follow(bool playing)
{
    if (!playing)
        m_timer->stop();
    else if (!m_timer->isActive())
        m_timer->start();
}

void TAutoPlayClock::Tick()
{
    if (QApplication::activeModalWidget())
        return; // a report is open: wait for it
    m_run(TCommand::AutoPlayTick, 0);
}
