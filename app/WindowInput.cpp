#include "WindowInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TWindowInput::TWindowInput(QWidget *window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

bool TWindowInput::Plain(const QKeyEvent &key)
{
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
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
        MousePressed();
        return false;
    }
    return KeyPressed(widget, static_cast<const QKeyEvent &>(*event));
}
