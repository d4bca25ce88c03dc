#pragma once

#include "app/CommandActions.h"

#include <QObject>

class QTimer;

// Auto-play's clock: while the view says the lesson plays, it ticks at the
// core's interval, each tick the table's AutoPlayTick given to the window's
// runner as any other command (the next step; auto-play over after the
// last). Auto-play is started and stopped by the table's commands only.
class TAutoPlayClock : public QObject {
    Q_OBJECT

public:
    TAutoPlayClock(QObject *parent, int intervalMs, TCommandRunner run);

    QTimer *Timer() const { return m_timer; }
    // The clock runs while the view says the lesson plays.
    void Follow(bool playing);
    // One tick, as from the clock; none while a report is open.
    void Tick();

private:
    TCommandRunner m_run;
    QTimer *m_timer;
};
