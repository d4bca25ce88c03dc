#include "app/ProcedureFit.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

TProcedureFit::TProcedureFit(QTextEdit *box)
    : QObject(box), m_box(box), m_viewport(box->viewport()), m_font(box->font()), m_wrap(box->lineWrapMode())
{
    box->installEventFilter(this);
    // The viewport is resized after the box: only then is the room known.
    m_viewport->installEventFilter(this);
}

// Compares with the pointers kept: while the box is destroyed its viewport
// still sends events, and the box is no longer a text box to ask.
bool TProcedureFit::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_box && event->type() == QEvent::Show) ||
        (watched == m_viewport && event->type() == QEvent::Resize))
        Fit();
    return false;
}

qreal TProcedureFit::widest(const QFont &font) const
{
    const QFontMetricsF metrics(font);
    qreal width = 0;
    for (const QString &line : m_box->toPlainText().split(u'\n'))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

// The room a line has: the viewport less the document's margins, and a
// pixel for rounding.
qreal TProcedureFit::available() const
{
    return m_box->viewport()->width() - 2 * m_box->document()->documentMargin() - 1;
}

qreal TProcedureFit::WidestLine() const
{
    return widest(m_font) + 2 * m_box->document()->documentMargin() + 1 + (m_box->width() - m_viewport->width());
}

qreal TProcedureFit::WidestLineAtLeast() const
{
    QFont least = m_font;
    least.setPixelSize(std::min(QFontInfo(m_font).pixelSize(), MinimumPixelSize));
    return widest(least) + 2 * m_box->document()->documentMargin() + 1 + (m_box->width() - m_viewport->width());
}

void TProcedureFit::SetFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    m_shrunk = false;
    m_box->setFont(m_font);
    m_box->setLineWrapMode(m_wrap);
    m_box->horizontalScrollBar()->setValue(0);
    Fit();
}

void TProcedureFit::Fit()
{
    if (m_fitting)
        return;
    m_fitting = true;
    const qreal room = available();
    if (widest(m_font) <= room) {
        if (m_shrunk) {
            m_shrunk = false;
            m_box->setFont(m_font);
            m_box->setLineWrapMode(m_wrap);
            m_box->horizontalScrollBar()->setValue(0);
        }
    } else {
        // The largest pixel size at which the widest line fits, if any.
        int size = QFontInfo(m_font).pixelSize();
        QFont font = m_font;
        for (; size > MinimumPixelSize; --size) {
            font.setPixelSize(size);
            if (widest(font) <= room)
                break;
        }
        font.setPixelSize(std::max(size, MinimumPixelSize));
        m_shrunk = true;
        m_box->setLineWrapMode(QTextEdit::NoWrap);
        if (m_box->font() != font)
            m_box->setFont(font);
    }
    m_fitting = false;
}
