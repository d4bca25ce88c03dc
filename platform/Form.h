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
    // window maximised.
    void ShowMaximizedCentred();

protected:
    void Loaded();
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *m_defaultButton = nullptr;
};
