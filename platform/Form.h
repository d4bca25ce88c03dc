#pragma once

#include <QWidget>

class QPushButton;

// The platform's form: a top-level window that a form description fills in.
// After the description is loaded, Loaded() applies the character heights
// the description gives in pixels (property "pixelHeight" on a widget) and
// finds the default button, which Enter clicks unless the focused control
// takes Enter itself.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);

    QPushButton *DefaultButton() const { return m_defaultButton; }

    // Centres the normal geometry on the screen's work area and opens the
    // window maximised. The window manager's frame is not known before the
    // window is shown, so the first time the window is seen in its normal
    // state with its frame, the frame is centred once more.
    void ShowMaximizedCentred();

protected:
    void Loaded();
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void centreFrameOnce();

    QPushButton *m_defaultButton = nullptr;
    // The normal size the window opened with, while its frame still waits to
    // be centred.
    QSize m_centrePendingFor;
};
