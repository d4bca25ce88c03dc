#pragma once

#include "app/CommandActions.h"

#include <QObject>

#include <functional>

class QWidget;

// The window's keys and clicks, on one path: every key press that reaches a
// widget of the window, before the widget does and wherever the focus is,
// is read into the lesson's command table (MapKey: the key, where the focus
// is, the lesson's state), and the command it names goes to the window's
// runner, as the menu's entries do; the widget gets the key only where the
// table says so. A mouse press anywhere in the window gives the core's
// click commands (auto-play and the rolling circle stop) and goes on to the
// widget. Dialogs and menus are windows of their own and are left alone.
class TWindowInput : public QObject {
    Q_OBJECT

public:
    // The lesson's state as the commands see it (the rolling circle's too).
    using StateSource = std::function<TLessonState()>;

    TWindowInput(QWidget *window, StateSource state, TCommandRunner run);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    StateSource m_state;
    TCommandRunner m_run;
};
