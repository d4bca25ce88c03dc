#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QScrollArea;

// The box in which the application reports an error: an error icon, the
// text exactly as given (plain text, never markup), and OK. However long the
// text, the box fits in the screen's available area: the text wraps, and
// scrolls where it is taller or wider than the room left for it.
class TReportBox : public QDialog {
    Q_OBJECT

public:
    TReportBox(const QString &title, const QString &text, QWidget *parent = nullptr);

    QLabel *TextLabel() const { return m_text; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fitToScreen();

    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
    QScrollArea *m_scroll = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
