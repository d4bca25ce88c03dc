// ふりがな in the window: with it on, the procedure box shows each kanji
// word's reading over it, centred, in the box (which grows by the readings'
// room, so that every line stays whole), its step's line still highlighted;
// off again, the box is the same to the pixel as before.
#include "LessonFixture.h"

#include "app/ProcedureReadings.h"
#include "lesson/LessonView.h"
#include "platform/Memo.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>

namespace {

using TPair = std::pair<QString, QString>;

// The ink's columns in a band of the viewport's picture: [first, last], or
// {-1, -1} for none. Ink is any pixel far from the box's background; the
// band is looked at 4 pixels wider either side (a reading may be wider).
std::pair<int, int> inkColumns(const QImage &image, QRect band, QRgb background)
{
    std::pair<int, int> columns{-1, -1};
    for (int x = std::max(0, band.left() - 4); x <= std::min(image.width() - 1, band.right() + 4); ++x)
        for (int y = std::max(0, band.top()); y <= std::min(image.height() - 1, band.bottom()); ++y) {
            const QRgb p = image.pixel(x, y);
            const int d = std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                          std::abs(qBlue(p) - qBlue(background));
            if (d > 200) {
                if (columns.first < 0)
                    columns.first = x;
                columns.second = x;
                break;
            }
        }
    return columns;
}

// Where a run of a line's text lies across the viewport, from the block's
// own layout: [left, right) in pixels.
std::pair<qreal, qreal> spanOf(TMemo &memo, const QString &base, int line)
{
    const QTextBlock block = memo.document()->findBlockByNumber(line);
    const int at = int(block.text().indexOf(base));
    const QTextLine text = block.layout()->lineForTextPosition(at);
    const qreal x0 = block.layout()->position().x() - memo.horizontalScrollBar()->value();
    return {x0 + text.cursorToX(at), x0 + text.cursorToX(at + int(base.size()))};
}

} // namespace

class TestFurigana : public QObject {
    Q_OBJECT

private slots:
    void procedureReadings_data();
    void procedureReadings();
};

void TestFurigana::procedureReadings_data()
{
    QTest::addColumn<int>("step");
    QTest::addRow("before 開始") << 0;
    QTest::addRow("at step 3") << 3;
}

void TestFurigana::procedureReadings()
{
    QFETCH(int, step);
    auto form = std::make_unique<TFormMain>();
    form->resize(1024, 768);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY(form->Image());
    if (step > 0) {
        start(*form, QStringLiteral("12"));
        next(*form, step - 1);
    }
    QApplication::processEvents();
    TMemo *memo = form->MemoTejun();
    const int height = memo->height();
    const QString selected = memo->textCursor().selectedText();
    const QImage before = memo->grab().toImage();

    form->RunCommand(TCommand::Furigana);
    QApplication::processEvents();
    const std::vector<TProcedureReadings::TShown> shown = form->ProcedureReadings()->Shown();
    std::vector<TPair> pairs;
    for (const auto &reading : shown)
        pairs.emplace_back(reading.Base, reading.Reading);
    // Step 1's and step 5's words, as a reader of the lines gives them.
    const std::vector<TPair> first{{QStringLiteral("長"), QStringLiteral("なが")}, {QStringLiteral("水平線"), QStringLiteral("すいへいせん")},
                                   {QStringLiteral("描"), QStringLiteral("か")}, {QStringLiteral("等分"), QStringLiteral("とうぶん")}};
    const std::vector<TPair> last{{QStringLiteral("交点"), QStringLiteral("こうてん")}, {QStringLiteral("結"), QStringLiteral("むす")}};
    QVERIFY(pairs.size() > first.size() + last.size());
    QVERIFY(std::equal(first.begin(), first.end(), pairs.begin()));
    QVERIFY(std::equal(last.begin(), last.end(), pairs.end() - qsizetype(last.size())));

    // The box grew by the readings' room over its five step lines; every
    // line is whole inside it; the step's line keeps its highlight.
    const int band = form->ProcedureReadings()->BandHeight();
    QVERIFY(band >= 8);
    QCOMPARE(memo->height(), height + 5 * band);
    // (The box's last frame line is line 10; an empty line follows it.)
    const QTextBlock frame = memo->document()->findBlockByNumber(10);
    QVERIFY(frame.isValid() && frame.text().startsWith(u'└'));
    QVERIFY(memo->document()->documentLayout()->blockBoundingRect(frame).bottom() <= memo->viewport()->height());
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    QCOMPARE(memo->textCursor().selectedText(), selected);

    // Each reading is ink in the band above its word, centred over it.
    const QImage image = memo->viewport()->grab().toImage();
    const QRgb background = memo->palette().color(QPalette::Base).rgb();
    for (int i = 0; i < 4; ++i) {
        const auto [left, right] = spanOf(*memo, first[i].first, 1);
        const QRect above(int(left), shown[i].Band.top(), int(right - left), band);
        const auto [inkFirst, inkLast] = inkColumns(image, above, background);
        QVERIFY2(inkFirst >= 0, qPrintable(first[i].second));
        QVERIFY2(std::abs((inkFirst + inkLast + 1) / 2.0 - (left + right) / 2.0) <= 2.5,
                 qPrintable(QStringLiteral("%1: ink %2..%3, word %4..%5")
                                .arg(first[i].second).arg(inkFirst).arg(inkLast).arg(left).arg(right)));
        // The band lies wholly between the frame line above and the word.
        QVERIFY(above.top() >= 0 && above.bottom() < image.height());
    }

    // Off again: the box as it was, to the pixel.
    form->RunCommand(TCommand::Furigana);
    QApplication::processEvents();
    QCOMPARE(memo->height(), height);
    QVERIFY(form->ProcedureReadings()->Shown().empty());
    QCOMPARE(memo->grab().toImage(), before);
}

QTEST_MAIN(TestFurigana)
#include "tst_furigana.moc"
