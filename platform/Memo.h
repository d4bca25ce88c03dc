#pragma once

#include <QTextBlockFormat>
#include <QTextEdit>

#include <functional>

class QPainter;

// A multi-line edit. Its lines share one alignment and are spaced by the
// font's character height, as the platform spaces them; with wantReturns it takes
// Enter itself, so Enter never reaches the form's default button. Read-only,
// it still takes the focus and shows its selection, but no key changes it.
// Empty lines at the end are no reason to scroll: while the lines above them
// fit, the memo stays at its first line whatever asks it to scroll (the wheel,
// the caret, a relayout). With line clicks on, a click or a tap leaves the
// caret and the selection as they are (no drag or double click selects)
// and says which line it was on.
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

    bool lineClicks() const { return m_lineClicks; }
    void setLineClicks(bool on);

    // What is painted over the text, after it, on the viewport's painter
    // (none by default: the memo paints as a text edit does).
    void setOverPaint(std::function<void(QPainter &)> paint);

signals:
    // With line clicks on: the left button pressed and let go (or a finger
    // put down and lifted) on one line, the text's lines counted from 0.
    void LineClicked(int line);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void formatLines();
    // Takes the scrolling range away while the text fits without its empty end.
    void holdTopWhileTextFits();
    bool fitsWithoutEmptyEnd() const;
    QTextBlockFormat lineFormat() const;
    int lineAt(const QPoint &viewportPoint) const;

    bool m_wantReturns = true;
    bool m_lineClicks = false;
    int m_pressedLine = -1; // where the left button went down, -1 for none
    Qt::Alignment m_alignment = Qt::AlignLeft;
    std::function<void(QPainter &)> m_overPaint;
};
