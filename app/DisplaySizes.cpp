#include "app/DisplaySizes.h"

#include "app/ProcedureFit.h"

#include <QFontInfo>
#include <QTextEdit>

#include <cmath>

TDisplaySizes::TDisplaySizes(QTextEdit *procedure, TProcedureFit *fit, QTextEdit *why)
    : m_procedure(procedure), m_fit(fit), m_why(why), m_procedureFont(procedure->font()), m_whyFont(why->font()),
      m_procedureHeight(procedure->maximumHeight())
{
}

void TDisplaySizes::Follow(const TDisplayStyle &display)
{
    if (display == m_shown)
        return;
    m_shown = display;
    QFont procedure = m_procedureFont;
    QFont why = m_whyFont;
    int height = m_procedureHeight;
    if (display.TextPixels > 0) {
        // The box's lines keep their place in it: its height grows with them.
        const int written = QFontInfo(m_procedureFont).pixelSize();
        height = int(std::ceil(double(m_procedureHeight) * display.TextPixels / std::max(1, written)));
        procedure.setPixelSize(display.TextPixels);
        why.setPixelSize(display.TextPixels);
    }
    m_procedure->setFixedHeight(height);
    m_fit->SetFont(procedure);
    m_why->setFont(why);
}
