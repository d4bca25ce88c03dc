#include "platform/Memo.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>

#include <utility>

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

void TMemo::setOverPaint(std::function<void(QPainter &)> paint)
{
    m_overPaint = std::move(paint);
    viewport()->update();
}

void TMemo::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    if (!m_overPaint)
        return;
    QPainter painter(viewport());
    m_overPaint(painter);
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

void TMemo::setLineClicks(bool on)
{
    m_lineClicks = on;
    m_pressedLine = -1;
}

int TMemo::lineAt(const QPoint &viewportPoint) const
{
    return cursorForPosition(viewportPoint).blockNumber();
}

// The left button's presses, moves and releases are the line clicks'; the
// right button still opens the text's menu.
void TMemo::mousePressEvent(QMouseEvent *event)
{
    if (!m_lineClicks || event->button() != Qt::LeftButton) {
        QTextEdit::mousePressEvent(event);
        return;
    }
    m_pressedLine = lineAt(event->position().toPoint());
    event->accept();
}

void TMemo::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_lineClicks || !(event->buttons() & Qt::LeftButton)) {
        QTextEdit::mouseMoveEvent(event);
        return;
    }
    event->accept();
}

void TMemo::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_lineClicks || event->button() != Qt::LeftButton) {
        QTextEdit::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const int pressed = m_pressedLine;
    m_pressedLine = -1;
    const int line = lineAt(event->position().toPoint());
    if (pressed >= 0 && line == pressed)
        emit LineClicked(line);
}

// A double click is a press and a click again: its second press.
void TMemo::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_lineClicks || event->button() != Qt::LeftButton) {
        QTextEdit::mouseDoubleClickEvent(event);
        return;
    }
    mousePressEvent(event);
}
