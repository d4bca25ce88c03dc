#include "app/ProcedureReadings.h"

#include "platform/Memo.h"
#include "platform/QtAdapters.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {
// Step k's line is line 2k - 1 of the box's text, between its frame lines.
constexpr int Steps = 5;
int lineOfStep(int step) { return 2 * step - 1; }
} // namespace

TProcedureReadings::TProcedureReadings(TMemo *box) : QObject(box), m_box(box)
{
    // A font of another size (a display's, or the box's own shrunk to fit)
    // changes the band's height.
    box->installEventFilter(this);
}

bool TProcedureReadings::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::FontChange && !m_lines.empty())
        place();
    return false;
}

void TProcedureReadings::Follow(const std::vector<std::vector<TRubySegment>> &lines)
{
    if (lines == m_lines && m_placedText == m_box->toPlainText())
        return;
    m_lines = lines;
    place();
}

QFont TProcedureReadings::readingFont() const
{
    QFont font = m_box->font();
    font.setPixelSize(std::max(6, int(std::lround(QFontInfo(m_box->font()).pixelSize() * 0.5))));
    return font;
}

void TProcedureReadings::place()
{
    if (m_placing)
        return;
    m_placing = true;
    m_places.clear();
    const QString text = m_box->toPlainText();
    m_placedText = text;
    const QStringList lines = text.split(u'\n');
    std::vector<int> starts;
    int start = 0;
    for (const QString &line : lines) {
        starts.push_back(start);
        start += int(line.size()) + 1;
    }
    for (int step = 1; step <= Steps && step <= int(m_lines.size()); ++step) {
        const int line = lineOfStep(step);
        if (line >= lines.size())
            break;
        QString whole;
        for (const TRubySegment &piece : m_lines[step - 1])
            whole += ToQString(piece.Base);
        const int at = int(lines[line].indexOf(whole));
        if (whole.isEmpty() || at < 0)
            continue; // not this box's line: no readings rather than misplaced ones
        int position = starts[line] + at;
        for (const TRubySegment &piece : m_lines[step - 1]) {
            const QString base = ToQString(piece.Base);
            if (!piece.Reading.empty())
                m_places.push_back({position, position + int(base.size()), base, ToQString(piece.Reading)});
            position += int(base.size());
        }
    }
    setRoom(m_places.empty() ? 0 : int(std::ceil(QFontMetricsF(readingFont()).height())));
    if (m_places.empty())
        m_box->setOverPaint({});
    else
        m_box->setOverPaint([this](QPainter &painter) { paint(painter); });
    m_placing = false;
}

// The step lines' room above them, and the box's height grown by as much
// (from the height it has otherwise, which a display may have set since).
void TProcedureReadings::setRoom(int band)
{
    const int current = m_box->maximumHeight();
    const int own = current == m_heightSet ? current - Steps * m_band : current;
    QTextDocument *document = m_box->document();
    for (int step = 1; step <= Steps; ++step) {
        QTextBlock block = document->findBlockByNumber(lineOfStep(step));
        if (!block.isValid())
            break;
        if (int(block.blockFormat().topMargin()) == band)
            continue;
        QTextBlockFormat format;
        format.setTopMargin(band);
        QTextCursor(block).mergeBlockFormat(format);
    }
    document->clearUndoRedoStacks();
    document->setModified(false);
    m_band = band;
    const int height = own + Steps * band;
    if (height != current)
        m_box->setFixedHeight(height);
    m_heightSet = band > 0 ? height : -1;
}

std::vector<TProcedureReadings::TShown> TProcedureReadings::Shown() const
{
    std::vector<TShown> shown;
    const QFontMetricsF metrics(readingFont());
    for (const TPlace &place : m_places) {
        QTextCursor cursor(m_box->document());
        cursor.setPosition(place.First);
        const QRect first = m_box->cursorRect(cursor);
        cursor.setPosition(place.Last);
        const QRect last = m_box->cursorRect(cursor);
        const qreal centre = (first.left() + last.left()) / 2.0;
        const int width = int(std::ceil(metrics.horizontalAdvance(place.Reading)));
        shown.push_back({place.Base, place.Reading,
                         QRect(int(std::lround(centre - width / 2.0)), first.top() - m_band, width, m_band)});
    }
    return shown;
}

void TProcedureReadings::paint(QPainter &painter) const
{
    painter.setFont(readingFont());
    painter.setPen(m_box->palette().color(QPalette::Text));
    for (const TShown &shown : Shown())
        painter.drawText(shown.Band, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip, shown.Reading);
}
