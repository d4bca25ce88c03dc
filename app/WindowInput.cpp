#include "app/WindowInput.h"

#include "lesson/LessonView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TWindowInput::TWindowInput(QWidget *window, StateSource state, TCommandRunner run)
    : QObject(window), m_window(window), m_state(std::move(state)), m_run(std::move(run))
{
    // On the application: a key is seen before the widget it is sent to.
    qApp->installEventFilter(this);
}

bool TWindowInput::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    if (type == QEvent::MouseButtonPress) {
        for (TCommand command : ClickCommands())
            m_run(command, 0);
        return false;
    }
    const TKeyOutcome outcome =
        MapKey(FaceDesktop, KeyOf(static_cast<const QKeyEvent &>(*event)), FocusOf(widget), m_state());
    if (outcome.Command != TCommand::None)
        m_run(outcome.Command, outcome.Value);
    return !outcome.ToWidget;
}
