#pragma once

#include <QObject>

class QDialog;
class QWidget;
struct TLessonView;

// キー操作 (F1): the list of every key and mouse action of the window, in a
// window of its own, its rows and captions as the core's view gives them.
// One list at a time: asked for again, the open one comes to the front.
class TKeyList : public QObject {
    Q_OBJECT

public:
    explicit TKeyList(QWidget *window);

    void Show(const TLessonView &view);
    // The list, while it is open; null otherwise.
    QDialog *Dialog() const { return m_dialog; }

private:
    QWidget *m_window;
    QDialog *m_dialog = nullptr;
};
