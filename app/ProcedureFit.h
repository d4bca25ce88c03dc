#pragma once

#include <QFont>
#include <QObject>
#include <QTextEdit>

// Keeps every line of a text box whole at any width: while the lines fit in
// the box's font, the box is left exactly as it is; where the box is
// narrower than its widest line, the lines stop wrapping and the font
// shrinks until the widest line fits, down to MinimumPixelSize; below that
// the lines still do not wrap, and the box scrolls sideways (it has no
// scroll bar) to the line each step highlights.
class TProcedureFit : public QObject {
    Q_OBJECT

public:
    static constexpr int MinimumPixelSize = 10;

    explicit TProcedureFit(QTextEdit *box);

    // The font the box shows now; its own while the lines fit.
    QFont ShownFont() const { return m_box->font(); }
    bool Shrunk() const { return m_shrunk; }
    void Fit();
    // The room the widest line takes in the box's own font: the box's
    // width at which the lines fit unshrunk, its frame included.
    qreal WidestLine() const;
    // The same at the least font the box shrinks to.
    qreal WidestLineAtLeast() const;
    // The box's own font from now on (a display's size), fitted at once.
    void SetFont(const QFont &font);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The widest line's advance in `font`, in pixels.
    qreal widest(const QFont &font) const;
    qreal available() const;

    QTextEdit *m_box;
    QWidget *m_viewport;
    QFont m_font;
    QTextEdit::LineWrapMode m_wrap;
    bool m_shrunk = false;
    bool m_fitting = false;
};
