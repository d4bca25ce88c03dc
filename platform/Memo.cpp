#include "Memo.h"

#include <QKeyEvent>
#include <QTextBlockFormat>
#include <QTextCursor>

TMemo::TMemo(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    document()->setDocumentMargin(1);
}

void TMemo::setLinesAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    formatLines();
}

void TMemo::setPlainText(const QString &text)
{
    QTextEdit::setPlainText(text);
    formatLines();
}

void TMemo::formatLines()
{
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(m_alignment);
    const int pixelSize = font().pixelSize();
    if (pixelSize > 0)
        format.setLineHeight(pixelSize, QTextBlockFormat::FixedHeight);
    cursor.mergeBlockFormat(format);
    document()->setModified(false);
}

void TMemo::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        formatLines();
}

void TMemo::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_wantReturns && isReadOnly()) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}
