#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// Sees every key press and mouse press that reaches a widget of one window,
// before the widget does, wherever the focus is in that window (dialogs and
// menus are windows of their own and are left alone). The watchers of a
// window see each event in the order they were made; one that uses a key up
// keeps it from those made after it.
class TWindowInput : public QObject {
    Q_OBJECT

public:
    explicit TWindowInput(QWidget *window);
    ~TWindowInput() override;

protected:
    // True uses the key up: the widget never sees it.
    virtual bool KeyPressed(QWidget *target, const QKeyEvent &key) = 0;
    virtual void MousePressed() = 0;
    // No modifier but the keypad's.
    static bool Plain(const QKeyEvent &key);

private:
    friend class TWindowInputDispatch;
    bool dispatch(QObject *watched, QEvent *event);

    QWidget *m_window;
};
