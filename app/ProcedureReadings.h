#pragma once

#include "lesson/Readings.h"

#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;
class TMemo;

// ふりがな in the procedure box: each kanji word's reading in hiragana, in
// type half the box's size, centred over the word in a band of its own
// above the word's line. The box keeps its text, its boxed layout and the
// highlight of the step's line as they are; only its step lines get the
// band's room above them, and the box grows by as much, so that every line
// stays whole. With no readings the box is exactly as it was.
class TProcedureReadings : public QObject {
    Q_OBJECT

public:
    explicit TProcedureReadings(TMemo *box);

    // The view's procedure lines in pieces (empty: ふりがな off).
    void Follow(const std::vector<std::vector<TRubySegment>> &lines);

    // A reading as shown: its word, its reading and where it is painted
    // (in the box's viewport).
    struct TShown {
        QString Base;
        QString Reading;
        QRect Band;
    };
    std::vector<TShown> Shown() const;
    // The room above each step line, in pixels (0 with no readings).
    int BandHeight() const { return m_band; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TPlace {
        int First;
        int Last;
        QString Base;
        QString Reading;
    };
    // Finds the words in the box's text and sets the room for them.
    void place();
    void setRoom(int band);
    QFont readingFont() const;
    void paint(QPainter &painter) const;

    TMemo *m_box;
    std::vector<std::vector<TRubySegment>> m_lines;
    std::vector<TPlace> m_places;
    QString m_placedText;
    int m_band = 0;
    int m_heightSet = -1; // the box's height as last set here
    bool m_placing = false;
};
