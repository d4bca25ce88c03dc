#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// Sees every key press and mouse press that reaches a widget of one window,
// before the widget does, wherever the focus is in that window (dialogs and
// menus are windows of their own and are left alone).
class TWindowInput : public QObject {
    Q_OBJECT

public:
    explicit TWindowInput(QWidget *window);

protected:
    // True uses the key up: the widget never sees it.
    virtual bool KeyPressed(QWidget *target, const QKeyEvent &key) = 0;
    virtual void MousePressed() = 0;
    // No modifier but the keypad's.
    static bool Plain(const QKeyEvent &key);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};
