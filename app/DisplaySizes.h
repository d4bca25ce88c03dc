#pragma once

#include "lesson/Lesson.h"

#include <QFont>

class QTextEdit;
class TProcedureFit;

// The window's texts at the display's sizes (発表用の表示): the procedure
// and なぜ？ at the core's TextPixels, the procedure's box as much taller as
// its lines are, so that every line stays whole; as the window was made
// otherwise. The picture's own widths and labels are the core's drawing.
class TDisplaySizes {
public:
    // Takes the boxes' sizes as made as the written ones.
    TDisplaySizes(QTextEdit *procedure, TProcedureFit *fit, QTextEdit *why);

    // Sets the boxes' fonts and the procedure's height for the display;
    // nothing when it is the display shown.
    void Follow(const TDisplayStyle &display);
    const TDisplayStyle &Shown() const { return m_shown; }

private:
    QTextEdit *m_procedure;
    TProcedureFit *m_fit;
    QTextEdit *m_why;
    QFont m_procedureFont;
    QFont m_whyFont;
    int m_procedureHeight;
    TDisplayStyle m_shown;
};
