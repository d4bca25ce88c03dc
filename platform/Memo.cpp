#include "platform/Memo.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>

TMemo::TMemo(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    document()->setDocumentMargin(1);
    // The text edit sets the range after every layout and resize; this
    // follows it, so no later scroll (value kept within the range) can move
    // the first line out.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &TMemo::holdTopWhileTextFits);
}

void TMemo::setLinesAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    formatLines();
}

void TMemo::setPlainText(const QString &text)
{
    // One edit block: the text is laid out once, already aligned.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockFormat(lineFormat());
    cursor.insertText(text);
    cursor.endEditBlock();
    document()->clearUndoRedoStacks();
    document()->setModified(false);
    // A memo opens at its first line, its caret at the start.
    setTextCursor(QTextCursor(document()));
}

QTextBlockFormat TMemo::lineFormat() const
{
    QTextBlockFormat format;
    format.setAlignment(m_alignment);
    const int pixelSize = font().pixelSize();
    if (pixelSize > 0)
        format.setLineHeight(pixelSize, QTextBlockFormat::FixedHeight);
    return format;
}

void TMemo::formatLines()
{
    if (document()->isEmpty())
        return;
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(lineFormat());
    document()->clearUndoRedoStacks();
    document()->setModified(false);
}

void TMemo::holdTopWhileTextFits()
{
    QScrollBar *bar = verticalScrollBar();
    if (bar->maximum() > 0 && fitsWithoutEmptyEnd())
        bar->setRange(0, 0);
}

bool TMemo::fitsWithoutEmptyEnd() const
{
    QTextBlock last = document()->lastBlock();
    while (last.isValid() && last.length() <= 1 && last.previous().isValid())
        last = last.previous();
    const QRectF box = document()->documentLayout()->blockBoundingRect(last);
    return box.bottom() + document()->documentMargin() <= viewport()->height();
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
