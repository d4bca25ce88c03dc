#pragma once

#include <QTextBlockFormat>
#include <QTextEdit>

// A multi-line edit. Its lines share one alignment and are spaced by the
// font's character height, as the platform spaces them; with wantReturns it takes
// Enter itself, so Enter never reaches the form's default button. Read-only,
// it still takes the focus and shows its selection, but no key changes it.
// Empty lines at the end are no reason to scroll: while the lines above them
// fit, the memo stays at its first line whatever asks it to scroll (the wheel,
// the caret, a relayout).
class TMemo : public QTextEdit {
    Q_OBJECT
    Q_PROPERTY(bool wantReturns READ wantReturns WRITE setWantReturns)
    Q_PROPERTY(Qt::Alignment linesAlignment READ linesAlignment WRITE setLinesAlignment)

public:
    explicit TMemo(QWidget *parent = nullptr);

    bool wantReturns() const { return m_wantReturns; }
    void setWantReturns(bool want) { m_wantReturns = want; }
    Qt::Alignment linesAlignment() const { return m_alignment; }
    void setLinesAlignment(Qt::Alignment alignment);

    // Replaces the text and aligns every line.
    void setPlainText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void formatLines();
    // Takes the scrolling range away while the text fits without its empty end.
    void holdTopWhileTextFits();
    bool fitsWithoutEmptyEnd() const;
    QTextBlockFormat lineFormat() const;

    bool m_wantReturns = true;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};
