// The main window, Start and step 1, as the learner sees them.
#include "LessonFixture.h"

#include "platform/Memo.h"
#include "platform/Panel.h"
#include "app/Program.h"
#include "lesson/LessonLink.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QFontInfo>
#include <QAbstractTextDocumentLayout>
#include <QInputMethodEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <iconv.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Converts to code page 932 in a single iconv call. A failed open or a character with no CP932
// form gives an empty array, so a caller that compares sizes sees 0 rather than a partial count.
QByteArray toCp932(const QString &text)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray in = text.toUtf8();
    // Twice the UTF-8 length plus 16 leaves room to spare: a kanji takes 3 bytes in UTF-8 and 2 in
    // CP932, an ASCII character 1 in both. One call is therefore enough, with no loop for a full
    // buffer.
    QByteArray out(in.size() * 2 + 16, '\0');
    char *inPtr = in.data();
    size_t inLeft = in.size();
    char *outPtr = out.data();
    size_t outLeft = out.size();
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Closed before the result is looked at, so the descriptor is released on the failing path
    // too.
    iconv_close(cd);
    if (result == size_t(-1))
        return {};
    // iconv counts outLeft down as it writes; what remains of it is the unused tail of the buffer,
    // cut off here.
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

// The selected span of the procedure text in bytes of its Shift-JIS form
// with CR LF line ends: (start, length).
QPair<int, int> selectionInBytes(TMemo *memo)
{
    const QTextCursor cursor = memo->textCursor();
    const QString text = memo->toPlainText();
    // toPlainText() ends lines with a single LF, which matches the cursor's positions one for one.
    // CR is therefore added after the text has been cut at those positions; added earlier, it
    // would shift each cut by one for every line above.
    auto crlf = [](QString s) { return s.replace(u'\n', QStringLiteral("\r\n")); };
    const QString before = text.left(cursor.selectionStart());
    const QString selected = text.mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
    return {int(toCp932(crlf(before)).size()), int(toCp932(crlf(selected)).size())};
}

// Runs of black pixels along a row: the number of tick blocks on it.
int blackRuns(const QImage &image, int row)
{
    // A run is counted where black begins, so black at x = 0 counts too. Blocks that touch merge
    // into one run, so the caller needs a surface wide enough to keep white between ticks, and a
    // row that misses the baseline, which would itself be one long run.
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool black = pixel(image, QPoint(x, row)) == rgb(0, 0, 0);
        runs += black && !inside;
        inside = black;
    }
    return runs;
}

// What a rejected Start must leave alone, held by value so that it can be compared after the
// window has gone on. The defaulted comparison takes in every member, so a field added here is
// checked by the tests that use it without further change.
struct Snapshot {
    QImage picture;
    std::uint8_t step;
    TConstruction construction;
    bool nextEnabled;
    QPoint origin;
    std::int32_t scale;
    TMyImage2::TMatrix matrix;
    bool operator==(const Snapshot &) const = default;
};

Snapshot snapshot(TFormMain &form)
{
    // The values follow the order in which Snapshot declares its members; the two lists must be
    // changed together.
    return {raster(form),
            form.Step(),
            form.Construction(),
            form.ButtonNext()->isEnabled(),
            form.Image()->Origin(),
            form.Image()->Scale(),
            form.Image()->Matrix()};
}

// The caption of the window. It is separate from the application's title set in initTestCase(),
// which is what heads the reports.
const QString Title = QStringLiteral("サイクロイド（によく似た曲線）を描く方法の説明");

} // namespace

class TestMainForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void components_data();
    void components();
    void layoutDocksBottomAndRight();
    void procedureTextBytes();
    void surfaceBeforeStart();
    void highlightPerStep();
    void procedureBoxShownFromItsTop();
    void narrowestWindowKeepsControlsApart();
    void startWithDefault();
    void goodValues_data();
    void goodValues();
    void badValuesChangeNothing_data();
    void badValuesChangeNothing();
    void badValueBeforeAnyStart();
    void exampleSurface1200x500();
    void scaleFromHeight_data();
    void scaleFromHeight();
    void enterKeys_data();
    void enterKeys();
    void procedureTextIsReadOnly();
    void startBeforeSurfaceExists();
    void tabOrder_data();
    void tabOrder();
    void quitClosesWindow();
    void blankSurfaceFollowsWindow();
    void pictureFollowsWindow_data();
    void pictureFollowsWindow();
    void accessibleNames();
    void nAsksForLatinDigits();
    void nRangeBesideTheBox_data();
    void nRangeBesideTheBox();
    void qtTextsInJapanese();
};

void TestMainForm::initTestCase()
{
    // Set once for the whole run. badValuesChangeNothing() and nAsksForLatinDigits() expect their
    // reports to begin with this title and a bar, as in "cycloid-lesson|範囲チェックエラー.".
    TApplication::Instance().Initialize();
    TApplication::Instance().SetTitle(QStringLiteral("cycloid-lesson"));
}

void TestMainForm::components_data()
{
    // The order of the columns is the order in which each row streams its values, and the names
    // are those components() fetches by. Geometry is relative to the parent named in the row, not
    // to the window.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::newRow("ButtonDraw") << "ButtonDraw" << "PanelBottom" << QRect(166, 4, 84, 32) << "開始" << true
                                << "IPAPGothic" << 16 << true;
    QTest::newRow("ButtonNext") << "ButtonNext" << "PanelBottom" << QRect(282, 4, 84, 32) << "次" << false
                                << "IPAGothic" << 16 << true;
    QTest::newRow("ButtonClose") << "ButtonClose" << "PanelClose" << QRect(24, 9, 65, 25) << "終了" << true
                                 << "IPAGothic" << 19 << true;
    QTest::newRow("EditN") << "EditN" << "PanelBottom" << QRect(67, 7, 46, 27) << "12" << true << "IPAGothic" << 19
                           << true;
}

void TestMainForm::components()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(QString, face);
    QFETCH(int, pixels);
    QFETCH(bool, bold);

    // The window is built but not shown, so the geometry compared is the one its constructor
    // gives.
    TFormMain form;
    auto *widget = form.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    // A row may name a push button or a line edit; the second cast is used without a check, so
    // another kind of widget would need its own branch here.
    const QString shown = qobject_cast<QPushButton *>(widget) ? qobject_cast<QPushButton *>(widget)->text()
                                                              : qobject_cast<QLineEdit *>(widget)->text();
    QCOMPARE(shown, text);
    QCOMPARE(widget->isEnabled(), enabled);
    // QFontInfo tells the face the system really supplies, while font().family() would repeat the
    // one asked for. If the IPA fonts are not installed, this comparison fails instead of passing
    // on a substitute.
    QCOMPARE(QFontInfo(widget->font()).family(), face);
    QCOMPARE(widget->font().pixelSize(), pixels);
    QCOMPARE(widget->font().bold(), bold);
}

void TestMainForm::layoutDocksBottomAndRight()
{
    TFormMain form;
    QCOMPARE(form.windowTitle(), Title);
    QCOMPARE(form.DefaultButton(), form.ButtonDraw());
    QCOMPARE(QFontInfo(form.font()).family(), QStringLiteral("IPAPGothic"));
    QCOMPARE(form.font().pixelSize(), 12);
    QCOMPARE(form.PanelBottom()->caption(), QStringLiteral("　ｎ＝"));
    QCOMPARE(QFontInfo(form.MemoTejun()->font()).family(), QStringLiteral("IPAGothic"));
    QCOMPARE(form.MemoTejun()->font().pixelSize(), 19);
    QVERIFY(!form.MemoTejun()->font().bold());
    // Click focus keeps the procedure text out of the Tab order that tabOrder() walks, yet still
    // lets it take the focus from a click or from setFocus().
    QCOMPARE(form.MemoTejun()->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(form.MemoTejun()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    form.resize(900, 700);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The docked heights stack up from the bottom: the panel takes 41 of the 700 rows and starts
    // at 659, the text takes 219 above it and starts at 440. What is left over is for the drawing.
    QCOMPARE(form.PanelBottom()->geometry(), QRect(0, 700 - 41, 900, 41));
    QCOMPARE(form.MemoTejun()->geometry(), QRect(0, 700 - 41 - 219, 900, 219));
    const QRect close = form.PanelClose()->geometry();
    QCOMPARE(close.width(), 114);
    // Measured against the panel's contents rectangle, not its full width, so a frame around the
    // panel does not count as a gap.
    QCOMPARE(close.right(), form.PanelBottom()->contentsRect().right());
    form.resize(1200, 700);
    // The new size may reach the children only after events are handled, so this comparison is
    // retried. Once it holds, 開始 is checked to have stayed at its distance from the left edge.
    QTRY_COMPARE(form.PanelClose()->geometry().right(), form.PanelBottom()->contentsRect().right());
    QCOMPARE(form.ButtonDraw()->geometry(), QRect(166, 4, 84, 32));
}

// Each line of the box is 72 bytes in Shift-JIS: 36 double-width columns.
void TestMainForm::procedureTextBytes()
{
    TFormMain form;
    const QStringList lines = form.MemoTejun()->toPlainText().split(u'\n');
    // Eleven lines of box and an empty twelfth, because the text ends with a line break.
    QCOMPARE(lines.size(), 12);
    for (int i = 0; i <= 10; ++i)
        QCOMPARE(toCp932(lines[i]).size(), 72);
    QVERIFY(lines[11].isEmpty());
    QCOMPARE(lines[0], QStringLiteral("┌") + QString(34, u'─') + QStringLiteral("┐"));
    QCOMPARE(lines[10], QStringLiteral("└") + QString(34, u'─') + QStringLiteral("┘"));
    for (int i : {2, 4, 6, 8})
        QCOMPARE(lines[i], QStringLiteral("｜") + QString(68, u' ') + QStringLiteral("｜"));
}

void TestMainForm::surfaceBeforeStart()
{
    auto form = openForm();
    QVERIFY(form);
    // The surface fills the client area above the procedure text.
    QCOMPARE(form->Image()->geometry(), QRect(0, 0, form->width(), form->MemoTejun()->y()));
    // Halves are whole-number divisions, so an odd height puts the origin on the row above the
    // exact middle.
    QCOMPARE(form->Image()->Origin(), QPoint(form->width() / 2, form->MemoTejun()->y() / 2));
    const QImage picture = raster(*form);
    QCOMPARE(picture.size(), form->Image()->size());
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            QCOMPARE(pixel(picture, QPoint(x, y)), rgb(255, 255, 255));
    QVERIFY(!form->ButtonNext()->isEnabled());
    // The timer makes the surface after the window opens; once that is done it must be stopped.
    QVERIFY(!form->TimerCreate()->isActive());
    QCOMPARE(form->Step(), 0);
}

void TestMainForm::highlightPerStep()
{
    // Each text is the full space between the bars, padding included, and comes to 68 bytes. Step
    // (1) has 42 bytes of text and 13 full-width blanks of 2 bytes; step (5) has 14 and 54
    // one-byte blanks. The blanks are part of the selection, so the highlight spans the whole row.
    const QStringList expected = {
        QStringLiteral("(1) 長さ 2πa の水平線を描いて 2n 等分する") + QString(13, u'　'),
        QStringLiteral("(2) 両端 x[0]，x[2n] を中心として，半径 a の半円を描いて，n 等分する"),
        QStringLiteral("(3) P[k] を通る水平線を描く（k=0,…,2n）") + QString(28, u' '),
        QStringLiteral("(4) 中心 x[k]，半径 a の円と水平線 P[k] の交点を求める（k=0,…,2n） "),
        QStringLiteral("(5) 交点を結ぶ") + QString(54, u' '),
    };
    const int byteStarts[] = {76, 224, 372, 520, 668};
    auto form = openForm();
    QVERIFY(form);
    ReportLog reports;
    start(*form, QStringLiteral("12"));
    for (int step = 1; step <= 5; ++step) {
        // Start has already drawn step 1, so Next is pressed four times for the five steps.
        if (step > 1)
            next(*form);
        QCOMPARE(form->Step(), step);
        TMemo *memo = form->MemoTejun();
        QCOMPARE(memo->textCursor().selectedText(), expected[step - 1]);
        QCOMPARE(selectionInBytes(memo), qMakePair(byteStarts[step - 1], 68));
        QVERIFY(memo->hasFocus());
    }
    QVERIFY(reports.take().isEmpty());
}

// Lines 0 to 10, the whole box, are in view at start and after each step's
// highlight; the empty line 11 is the one left out.
void TestMainForm::procedureBoxShownFromItsTop()
{
    auto form = openForm();
    QVERIFY(form);
    ReportLog reports;
    TMemo *memo = form->MemoTejun();
    // Block rectangles are in document coordinates; taking off the scroll bar's value brings them
    // into the viewport. A line counts as in view when both its top and its bottom are inside, so
    // a line cut in half does not pass.
    auto lineInView = [memo](int line) {
        const QTextBlock block = memo->document()->findBlockByNumber(line);
        const QRectF rect = memo->document()->documentLayout()->blockBoundingRect(block).translated(
            0, -memo->verticalScrollBar()->value());
        return rect.top() >= 0 && rect.bottom() <= memo->viewport()->height();
    };
    auto wholeBoxInView = [&] {
        for (int line = 0; line <= 10; ++line)
            if (!lineInView(line))
                return false;
        return true;
    };
    QVERIFY(wholeBoxInView());
    QCOMPARE(memo->cursorForPosition(QPoint(memo->viewport()->width() / 2, 2)).blockNumber(), 0);
    start(*form, QStringLiteral("12"));
    for (int step = 1; step <= 5; ++step) {
        if (step > 1)
            next(*form);
        QVERIFY2(wholeBoxInView(), qPrintable(QStringLiteral("step %1").arg(step)));
    }
    QVERIFY(reports.take().isEmpty());
}

// Shrunk as far as it goes, the window still keeps 終了 clear of 次 and
// 開始, and the box for n clear of 開始.
void TestMainForm::narrowestWindowKeepsControlsApart()
{
    TFormMain form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Far below what the controls need. The window has to refuse this size and settle at its
    // minimum; a width of exactly 200 would mean that no minimum was in force.
    form.resize(200, 150);
    QTRY_VERIFY(form.width() > 200);
    // geometry() is relative to a widget's own parent, so rectangles are mapped to the bottom
    // panel before they are compared. The widget passed in must lie somewhere inside that panel.
    auto inPanel = [&](QWidget *widget) {
        return QRect(widget->mapTo(form.PanelBottom(), QPoint(0, 0)), widget->size());
    };
    const QRect close = inPanel(form.PanelClose());
    // The casts give the list a single element type, without which the loop would not compile.
    for (QWidget *control : {static_cast<QWidget *>(form.ButtonNext()), static_cast<QWidget *>(form.ButtonDraw()),
                             static_cast<QWidget *>(form.EditN())})
        QVERIFY2(!inPanel(control).intersects(close), qPrintable(control->objectName()));
    QVERIFY(!inPanel(form.EditN()).intersects(inPanel(form.ButtonDraw())));
    // The text keeps its 219 rows even now, and a y above 0 means that some height is still left
    // for the drawing.
    QVERIFY(form.MemoTejun()->height() == 219 && form.MemoTejun()->y() > 0);
}

void TestMainForm::startWithDefault()
{
    auto form = openForm(QSize(1200, 500));
    QVERIFY(form);
    ReportLog reports;
    QCOMPARE(form->EditN()->text(), QStringLiteral("12"));
    QTest::mouseClick(form->ButtonDraw(), Qt::LeftButton);
    const TConstruction &c = form->Construction();
    QCOMPARE(c.N, 12);
    QCOMPARE(c.N2, 24);
    // Index n is the middle of the 2n + 1 points, where x is 0 and theta is halfway from 3π/2 to
    // -π/2, that is π/2. An absolute bound is used because QCOMPARE on doubles is relative and
    // would accept nothing but zero against 0.
    QVERIFY(std::abs(c.X[12]) < 1e-15);
    QVERIFY(std::abs(c.Theta[12] - Pi / 2) < 1e-15);
    QCOMPARE(form->Step(), 1);
    QVERIFY(form->ButtonNext()->isEnabled());
    QCOMPARE(form->Image()->Scale(), form->Image()->height() / 4);
    const QImage picture = raster(*form);
    const int baseline = form->Image()->Origin().y();
    // Two rows under the baseline is the lowest row of the ticks: the line itself is not in it and
    // the labels start one row further down. 2 * 12 + 1 = 25 points give 25 blocks.
    QCOMPARE(blackRuns(picture, baseline + 2), 25);
    QVERIFY(reports.take().isEmpty());
}

void TestMainForm::goodValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("12") << "12" << 12;
    QTest::newRow("50") << "50" << 50;
    // Blanks in front of the number are accepted; a blank after it is refused, as
    // badValuesChangeNothing_data() has it.
    QTest::newRow("blanks before 7") << "   7" << 7;
    // A dollar sign introduces hexadecimal: 3 * 16 + 2 = 50, the largest n allowed.
    QTest::newRow("hex 50") << "$32" << 50;
}

void TestMainForm::goodValues()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    // The width keeps the ticks apart at n = 50: at a scale of 500 / 4 = 125 they stand 125π / 50,
    // about 7.9 pixels, from each other and are 3 wide, so blackRuns() can count all 101.
    auto form = openForm(QSize(1600, 500));
    QVERIFY(form);
    ReportLog reports;
    start(*form, text);
    QVERIFY(reports.take().isEmpty());
    const TConstruction &c = form->Construction();
    QCOMPARE(int(c.N), n);
    QCOMPARE(int(c.N2), 2 * n);
    QCOMPARE(c.X[0], -Pi);
    QVERIFY(std::abs(c.X[2 * n] - Pi) < 1e-15);
    // The bound of 1e-15 lets the last bit of a double differ: near 3π/2 neighbouring doubles are
    // about 8.9e-16 apart.
    QVERIFY(std::abs(c.Theta[0] - 3 * Pi / 2) < 1e-15);
    QVERIFY(std::abs(c.Theta[2 * n] + Pi / 2) < 1e-15);
    QVERIFY(std::abs(c.SinTheta[n] - 1) < 1e-15);
    // The table has a fixed size; entries past index 2n must be exactly 0, not left with other
    // values.
    for (int k = 2 * n + 1; k < TConstruction::TableSize; ++k)
        QCOMPARE(c.X[k], 0.0);
    // The smallest construction has three points, and index 1 is both the middle and the only
    // inner one.
    if (n == 1) {
        QCOMPARE(c.X[1], 0.0);
        QVERIFY(std::abs(c.Theta[1] - Pi / 2) < 1e-15);
    }
    // One tick per division point, and a label under each.
    const QImage picture = raster(*form);
    QCOMPARE(blackRuns(picture, 250 + 2), 2 * n + 1);
    QVERIFY(blackRuns(picture, 250 + 3 + 6) > 0);
}

void TestMainForm::badValuesChangeNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("report");
    // Three refusals are told apart: text that does not convert, a number outside the range, and
    // zero, which gets through the range check and is reported as a division by zero.
    const QString range = QStringLiteral("範囲チェックエラー.");
    auto notInteger = [](const QString &t) { return QStringLiteral("'%1' は整数ではありません.").arg(t); };
    QTest::newRow("letters") << "abc" << notInteger("abc");
    QTest::newRow("empty") << "" << notInteger("");
    QTest::newRow("trailing blank") << "7 " << notInteger("7 ");
    QTest::newRow("full-width digit") << "７" << notInteger("７");
    // 2147483648 is one more than a signed 32-bit integer holds, so it is reported as no integer,
    // not as out of range.
    QTest::newRow("beyond 32 bits") << "2147483648" << notInteger("2147483648");
    QTest::newRow("negative") << "-1" << range;
    // These rows stand at the edges of smaller ranges as well as at the limit of 50: 256 is one
    // past an unsigned byte, 128 one past a signed one, and 128 doubled is 256.
    QTest::newRow("256") << "256" << range;
    QTest::newRow("255") << "255" << range;
    QTest::newRow("128") << "128" << range;
    QTest::newRow("127") << "127" << range;
    QTest::newRow("64") << "64" << range;
    QTest::newRow("63") << "63" << range;
    QTest::newRow("60") << "60" << range;
    QTest::newRow("51") << "51" << range;
    QTest::newRow("zero") << "0" << QStringLiteral("0 による浮動小数点数除算.");
}

// A rejected n is reported and leaves the picture, the step, the
// construction, the mapping and Next exactly as the last good Start left them.
void TestMainForm::badValuesChangeNothing()
{
    QFETCH(QString, text);
    QFETCH(QString, report);
    auto form = openForm();
    QVERIFY(form);
    ReportLog reports;
    start(*form, QStringLiteral("12"));
    // Taken on to step 3, so that a rejected Start which went back to step 0 or 1 would show in
    // the snapshot.
    next(*form, 2);
    const Snapshot before = snapshot(*form);

    start(*form, text);
    QCOMPARE(reports.take(), QStringList{QStringLiteral("cycloid-lesson|") + report});
    QVERIFY(snapshot(*form) == before);

    // The program goes on: Next still draws step 4.
    next(*form);
    QCOMPARE(form->Step(), 4);
    QVERIFY(reports.take().isEmpty());
}

void TestMainForm::badValueBeforeAnyStart()
{
    auto form = openForm();
    QVERIFY(form);
    ReportLog reports;
    const Snapshot before = snapshot(*form);
    start(*form, QStringLiteral("60"));
    QCOMPARE(reports.take().size(), 1);
    // Equality alone says that nothing changed; the next line adds that the unchanged state is the
    // one with 次 disabled.
    QVERIFY(snapshot(*form) == before);
    QVERIFY(!form->ButtonNext()->isEnabled());
}

// A surface of 1200 x 500: origin (600, 250), scale 125. (At 1000 x 500
// the semicircles, pi + 1 units out, would reach 18 pixels past the edges:
// that surface shows the whole view.)
void TestMainForm::exampleSurface1200x500()
{
    auto form = openForm(QSize(1200, 500));
    QVERIFY(form);
    QCOMPARE(form->Image()->size(), QSize(1200, 500));
    start(*form, QStringLiteral("12"));
    QCOMPARE(form->Image()->Origin(), QPoint(600, 250));
    QCOMPARE(form->Image()->Scale(), 125);
    const QImage picture = raster(*form);
    const QRgb black = rgb(0, 0, 0), white = rgb(255, 255, 255);
    // The baseline from (207, 250) to (993, 250), and nothing beyond it.
    for (int x = 207; x <= 993; ++x)
        QCOMPARE(pixel(picture, QPoint(x, 250)), black);
    // Two pixels out, not one: the ticks at the ends are 3 wide and already cover 206 and 994.
    QCOMPARE(pixel(picture, QPoint(205, 250)), white);
    QCOMPARE(pixel(picture, QPoint(995, 250)), white);
    // Ticks: blocks 3 wide, rows 248 to 252, centred on their columns.
    const TCanvas &canvas = form->Image()->Canvas();
    // Both ends, the middle, and x[1], which is 125π / 12, about 32.7, to the right of x[0]: 207.3
    // + 32.7 gives column 240.
    for (int column : {207, 240, 600, 993}) {
        for (int y = 248; y <= 252; ++y)
            for (int x = column - 1; x <= column + 1; ++x)
                QCOMPARE(pixel(picture, QPoint(x, y)), black);
        QCOMPARE(pixel(picture, QPoint(column, 247)), white);
        // Row 249 is inside the ticks' height but off the baseline, so the pixels beside a tick
        // should be white there; in row 250 they would be black.
        QCOMPARE(pixel(picture, QPoint(column - 2, 249)), white);
        QCOMPARE(pixel(picture, QPoint(column + 2, 249)), white);
    }
    // Labels: centred under their ticks, their cells' tops 3 pixels below.
    const QList<QPair<int, QString>> labels = {{207, "x0"}, {240, "x1"}, {600, "x12"}, {993, "x24"}};
    for (const auto &[column, text] : labels) {
        const QSize extent = canvas.TextExtent(text);
        const QRect cell(column - extent.width() / 2, 253, extent.width(), extent.height());
        // The black pixels found below the tick are gathered into one rectangle. Ticks are about
        // 33 pixels apart and the search goes 20 to each side, so it meets a neighbouring label
        // only if that reaches more than 12 pixels towards this one.
        QRect ink;
        for (int y = 253; y < 253 + 40; ++y)
            for (int x = column - 20; x <= column + 20; ++x)
                if (pixel(picture, QPoint(x, y)) == black)
                    ink |= QRect(x, y, 1, 1);
        QVERIFY2(cell.contains(ink), qPrintable(text));
        // Lying inside the cell is not enough, since a scrap of a letter would do that too; the
        // ink must also span at least half the measured width.
        QVERIFY(ink.width() >= extent.width() / 2);
    }
}

void TestMainForm::scaleFromHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("scale");
    // The scale is the height divided by 4 with the remainder dropped. 403 / 4 is 100.75 and must
    // give 100, where rounding would give 101; 404 is the first height to give 101.
    QTest::newRow("400") << 400 << 100;
    QTest::newRow("401") << 401 << 100;
    QTest::newRow("403") << 403 << 100;
    QTest::newRow("404") << 404 << 101;
}

void TestMainForm::scaleFromHeight()
{
    QFETCH(int, height);
    QFETCH(int, scale);
    auto form = openForm(QSize(1100, height)); // wide enough for the written mapping
    QVERIFY(form);
    // Checked first, so that a window which opened at another height is not taken for a wrong
    // scale.
    QCOMPARE(form->Image()->height(), height);
    start(*form, QStringLiteral("12"));
    QCOMPARE(form->Image()->Scale(), scale);
}

void TestMainForm::enterKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("the keypad's Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestMainForm::enterKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto form = openForm();
    QVERIFY(form);
    ReportLog reports;
    // Enter in the box for n starts the construction.
    form->EditN()->setText(QStringLiteral("3"));
    form->EditN()->setFocus();
    QTest::keyClick(form->EditN(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form->Step(), 1);
    QCOMPARE(form->Construction().N, 3);
    next(*form);
    QCOMPARE(form->Step(), 2);
    // Enter in the procedure text (which has the focus now) does not.
    QVERIFY(form->MemoTejun()->hasFocus());
    form->EditN()->setText(QStringLiteral("5"));
    QTest::keyClick(form->MemoTejun(), Qt::Key_Return);
    QTest::keyClick(form->MemoTejun(), Qt::Key_Enter);
    QCOMPARE(form->Step(), 2);
    QCOMPARE(form->Construction().N, 3);
    QVERIFY(reports.take().isEmpty());
}

// Keys pressed while the procedure text holds the focus change no text, and
// the next highlight still lands on its line.
void TestMainForm::procedureTextIsReadOnly()
{
    auto form = openForm();
    QVERIFY(form);
    TFormMain &f = *form;
    const QString text = f.MemoTejun()->toPlainText();
    start(f, QStringLiteral("12"));
    // After Start the line of step (1) is selected, so in an editable box the first key would
    // replace the whole line, and the later highlights would land in the wrong place.
    QTest::keyClicks(f.MemoTejun(), QStringLiteral("abc"));
    QTest::keyClick(f.MemoTejun(), Qt::Key_Delete);
    QTest::keyClick(f.MemoTejun(), Qt::Key_Backspace);
    QTest::keyClick(f.MemoTejun(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(f.MemoTejun(), Qt::Key_Return);
    QCOMPARE(f.MemoTejun()->toPlainText(), text);
    next(f);
    QCOMPARE(f.MemoTejun()->textCursor().selectedText(),
             QStringLiteral("(2) 両端 x[0]，x[2n] を中心として，半径 a の半円を描いて，n 等分する"));
}

// Start that comes before the timer has made the surface makes it, and the
// timer then leaves the picture alone.
void TestMainForm::startBeforeSurfaceExists()
{
    TFormMain form;
    form.resize(800, 760);
    QVERIFY(!form.Image());
    ReportLog reports;
    form.show();
    // Called directly, before the event loop has had a chance to run the timer, so it is Start
    // itself that must make the surface. The box still holds its default n.
    form.ButtonDrawClick();
    QVERIFY(form.Image());
    QCOMPARE(form.Step(), 1);
    // Lets the event loop run so that a timer still pending would fire. The baseline passes
    // through the origin, so a black pixel there shows that the picture was not blanked
    // afterwards.
    QTest::qWait(50);
    QVERIFY(!form.TimerCreate()->isActive());
    const QImage picture = raster(form);
    QCOMPARE(pixel(picture, form.Image()->Origin()), rgb(0, 0, 0));
    QVERIFY(reports.take().isEmpty());
}

void TestMainForm::tabOrder_data()
{
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("chain");
    // The values are object names, because tabOrder() finds the first widget by name and records
    // the names of those it reaches.
    const QString draw = QStringLiteral("ButtonDraw"), close = QStringLiteral("ButtonClose"),
                  next = QStringLiteral("ButtonNext"), edit = QStringLiteral("EditN");
    // Before the first Start 次 is disabled and passed by.
    QTest::newRow("before Start, Tab from n") << false << edit << false << QStringList{draw, close, edit, draw};
    QTest::newRow("before Start, Shift+Tab from n") << false << edit << true << QStringList{close, draw, edit, close};
    QTest::newRow("before Start, Tab from 終了") << false << close << false << QStringList{edit, draw, close};
    // After Start the focus is in the procedure text, which is no tab stop:
    // Tab leaves it for the bottom panel and never comes back to it.
    QTest::newRow("after Start, Tab from the procedure")
        << true << QStringLiteral("MemoTejun") << false << QStringList{draw, close, next, edit, draw};
    QTest::newRow("after Start, Shift+Tab from the procedure")
        << true << QStringLiteral("MemoTejun") << true << QStringList{edit, next, close, draw, edit};
    QTest::newRow("after Start, Tab from 開始") << true << draw << false << QStringList{close, next, edit, draw};
}

// The window opens with the focus on 開始, the first control of the tab
// order; Tab then runs 開始, 終了, 次, the box for n, and round again.
void TestMainForm::tabOrder()
{
    QFETCH(bool, started);
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QStringList, chain);
    auto form = openForm();
    QVERIFY(form);
    QCOMPARE(QApplication::focusWidget(), form->ButtonDraw());
    if (started) {
        start(*form, QStringLiteral("3"));
        QCOMPARE(QApplication::focusWidget(), form->MemoTejun());
    }
    auto *first = form->findChild<QWidget *>(from);
    QVERIFY(first);
    // Focus set by code works for the procedure text too, though Tab does not stop there.
    first->setFocus();
    QCOMPARE(QApplication::focusWidget(), first);
    QStringList seen;
    for (int i = 0; i < chain.size(); ++i) {
        // The key goes to whichever widget has the focus at that moment, so each press carries on
        // from the last. Shift+Tab reaches Qt widgets as the separate key Backtab with Shift held.
        QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, chain);
}

// 終了 ends the program: the window closes and the message loop returns of
// itself. Should it not, a deadline ends the loop with another code.
void TestMainForm::quitClosesWindow()
{
    auto form = openForm();
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    // A delay of 0 queues the click until exec() below is running; made now, it would close the
    // window before there was a loop to end. The captured reference stays valid because exec()
    // returns inside this function.
    QTimer::singleShot(0, form.get(), [&form] { QTest::mouseClick(form->ButtonClose(), Qt::LeftButton); });
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    deadline.start(30000);
    const int result = QApplication::exec();
    // Still running means that the 30 seconds were not used up: the loop ended through the closing
    // of the window and not through exit(2).
    QVERIFY(deadline.isActive());
    deadline.stop();
    QCOMPARE(result, 0);
    QVERIFY(!form->isVisible());
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(!window->isVisible());
}

// Until the first good Start the blank surface takes whatever size the
// window settles at, with the origin at its centre; from then on a resize
// moves nothing. A rejected Start draws nothing and does not fix it.
void TestMainForm::blankSurfaceFollowsWindow()
{
    auto form = openForm(QSize(600, 300));
    QVERIFY(form);
    ReportLog reports;
    TMyImage *image = form->Image();
    const struct {
        QSize surface;
        const char *n;
    } resizes[] = {{QSize(900, 500), "60"}, {QSize(1000, 401), nullptr}};
    for (const auto &resize : resizes) {
        form->resize(resize.surface.width(), resize.surface.height() + 219 + 41);
        QTRY_COMPARE(image->size(), resize.surface);
        QCOMPARE(image->Origin(), QPoint(resize.surface.width() / 2, resize.surface.height() / 2));
        const QImage picture = raster(*form);
        QCOMPARE(picture.size(), resize.surface);
        QCOMPARE(pixel(picture, QPoint(resize.surface.width() - 1, resize.surface.height() - 1)), rgb(255, 255, 255));
        if (resize.n)
            start(*form, QString::fromLatin1(resize.n));
    }
    QCOMPARE(reports.take().size(), 1);

    start(*form, QStringLiteral("12"));
    QCOMPARE(form->Image()->Scale(), 100);
    const QImage drawn = raster(*form);
    QCOMPARE(pixel(drawn, QPoint(500, 200)), rgb(0, 0, 0)); // the baseline through the centre
    // Drawn on, it follows too, the picture drawn again about the new centre.
    form->resize(700, 300 + 219 + 41);
    QTRY_COMPARE(image->size(), QSize(700, 300));
    QCOMPARE(image->Origin(), QPoint(350, 150));
    const QImage redrawn = raster(*form);
    QCOMPARE(redrawn.size(), QSize(700, 300));
    QCOMPARE(pixel(redrawn, QPoint(350, 150)), rgb(0, 0, 0));
    QCOMPARE(pixel(redrawn, QPoint(350, 100)), rgb(255, 255, 255));
    QVERIFY(reports.take().isEmpty());
}

enum class TOptionsWhen { BeforeShow, BeforeTimer, AfterTimer, NoneStartByHand };

void TestMainForm::pictureFollowsWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("when");
    // The window's client sizes one after the other, each with the scale
    // the written mapping has there (a quarter of the height above the
    // procedure), or 0 where it does not hold the whole construction: at
    // 1024 x 768, 127 to the unit, the semicircles reach (pi + 1) * 127 =
    // 526 pixels from the centre, past half of 1024.
    QTest::addColumn<QList<QSize>>("clients");
    QTest::addColumn<QList<int>>("scales");
    const QStringList n12{QStringLiteral("--n=12")};
    QTest::newRow("--n=12 before show") << n12 << int(TOptionsWhen::BeforeShow)
                                        << QList<QSize>{{1024, 768}, {1920, 1080}, {800, 600}} << QList<int>{0, 205, 85};
    QTest::newRow("--n=12 before the timer") << n12 << int(TOptionsWhen::BeforeTimer)
                                             << QList<QSize>{{1920, 1080}, {1024, 768}} << QList<int>{205, 0};
    QTest::newRow("--n=12 --step=3 after the timer")
        << QStringList{QStringLiteral("--n=12"), QStringLiteral("--step=3")} << int(TOptionsWhen::AfterTimer)
        << QList<QSize>{{1024, 768}, {1920, 1080}} << QList<int>{0, 205};
    QTest::newRow("--n=6 --step=5 --whole --cycloid")
        << QStringList{QStringLiteral("--n=6"), QStringLiteral("--step=5"), QStringLiteral("--whole"),
                       QStringLiteral("--cycloid")}
        << int(TOptionsWhen::BeforeTimer) << QList<QSize>{{1920, 1080}, {800, 600}} << QList<int>{0, 0};
    QTest::newRow("Start by hand, then resized") << QStringList{} << int(TOptionsWhen::NoneStartByHand)
                                                 << QList<QSize>{{1920, 1080}, {800, 600}, {1024, 768}}
                                                 << QList<int>{205, 85, 0};
}

// Opened with options at the form's design size, before or after it is
// shown and the surface made, or started by hand, and then sized as a
// maximised window on 1024 x 768 and 1920 x 1080 screens and others: the
// picture fills the area above the procedure, white edge to edge, spread
// across it and centred, at the step it was at, exactly as a window of that
// size opened with the same options shows it.
void TestMainForm::pictureFollowsWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, when);
    QFETCH(QList<QSize>, clients);
    QFETCH(QList<int>, scales);
    ReportLog reports;
    const TLinkParse options = ReadLessonOptions(arguments);
    TFormMain form;
    form.resize(798, 558);
    if (when == int(TOptionsWhen::BeforeShow))
        OpenWithOptions(form, options);
    form.show();
    if (when == int(TOptionsWhen::BeforeTimer))
        OpenWithOptions(form, options);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(!form.TimerCreate()->isActive());
    if (when == int(TOptionsWhen::AfterTimer))
        OpenWithOptions(form, options);
    if (when == int(TOptionsWhen::NoneStartByHand)) {
        start(form, QStringLiteral("12"));
        next(form, 2);
    }
    const int step = form.Step();
    QVERIFY(step >= 1);
    QCOMPARE(form.Image()->size(), QSize(798, 558 - 219 - 41));

    for (qsizetype i = 0; i < clients.size(); ++i) {
        const QSize client = clients[i];
        const QString size = QStringLiteral("%1 x %2").arg(client.width()).arg(client.height());
        form.resize(client);
        const QSize area(client.width(), client.height() - 219 - 41);
        QTRY_COMPARE(form.Image()->size(), area);
        QCOMPARE(form.MemoTejun()->y(), area.height());
        QCOMPARE(form.Step(), step);
        // What the window shows there: white at every pixel of its top and
        // bottom rows and its corners, no grey of the window beside a
        // smaller raster.
        const QImage shown = form.Image()->grab().toImage();
        QCOMPARE(shown.size(), area);
        const QRgb white = rgb(255, 255, 255);
        for (int x = 0; x < area.width(); ++x) {
            QVERIFY2(pixel(shown, QPoint(x, 0)) == white, qPrintable(size));
            QVERIFY2(pixel(shown, QPoint(x, area.height() - 1)) == white, qPrintable(size));
        }
        QCOMPARE(pixel(shown, QPoint(area.width() - 1, 1)), white);
        QCOMPARE(pixel(shown, QPoint(area.width() - 1, area.height() - 2)), white);
        // The drawing spread across it and centred: step 1's baseline alone
        // spans 2 pi of the 2 pi + 2 units the construction takes across.
        QRect ink;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                if (pixel(shown, QPoint(x, y)) != white)
                    ink |= QRect(x, y, 1, 1);
        QVERIFY2(ink.width() >= area.width() * 6 / 10, qPrintable(size + QStringLiteral(": ink %1 wide").arg(ink.width())));
        QVERIFY2(std::abs(ink.center().x() - area.width() / 2) <= area.width() / 50, qPrintable(size));
        // The written mapping of the new size where it holds the whole
        // construction, the whole view where not.
        QCOMPARE(form.Image()->Origin(), QPoint(area.width() / 2, area.height() / 2));
        if (scales[i])
            QCOMPARE(form.Image()->Scale(), scales[i]);
        else
            QVERIFY2(form.Image()->Scale() != area.height() / 4, qPrintable(size));
        // The same picture as a window opened at that size.
        auto opened = openForm(area);
        QVERIFY(opened);
        if (when == int(TOptionsWhen::NoneStartByHand)) {
            start(*opened, QStringLiteral("12"));
            next(*opened, 2);
        } else {
            OpenWithOptions(*opened, options);
        }
        QVERIFY2(raster(form) == raster(*opened), qPrintable(size));
    }
    QVERIFY(reports.take().isEmpty());
}

void TestMainForm::accessibleNames()
{
    auto form = openForm(QSize(800, 400));
    QVERIFY(form);
    auto said = [](QWidget *widget, QAccessible::Text what) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        // A widget with no accessible interface gives "(none)", so the comparison fails with a
        // readable text instead of following a null pointer.
        return accessible ? accessible->text(what) : QStringLiteral("(none)");
    };
    QCOMPARE(said(form->EditN(), QAccessible::Name), QStringLiteral("ｎ＝"));
    QCOMPARE(said(form->MemoTejun(), QAccessible::Name), QStringLiteral("作図の手順"));
    QCOMPARE(said(form->Image(), QAccessible::Name), QStringLiteral("作図"));
    QCOMPARE(said(form->Image(), QAccessible::Description), QStringLiteral("まだ何も描かれていません"));
    start(*form, QStringLiteral("7"));
    QCOMPARE(said(form->Image(), QAccessible::Description), QStringLiteral("ｎ＝7 の作図，手順 (1) まで"));
    next(*form, 3);
    QCOMPARE(said(form->Image(), QAccessible::Description), QStringLiteral("ｎ＝7 の作図，手順 (4) まで"));
    ReportLog reports;
    start(*form, QStringLiteral("abc")); // rejected: the picture, and what is said of it, stay
    QCOMPARE(reports.take().size(), 1);
    // The box says "abc" by now, so the description must come from the construction that was drawn
    // and not from the text in the box.
    QCOMPARE(said(form->Image(), QAccessible::Description), QStringLiteral("ｎ＝7 の作図，手順 (4) まで"));
}

void TestMainForm::nRangeBesideTheBox_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("1024 x 768") << QSize(1024, 768);
    QTest::newRow("the smallest window") << QSize(481, 300);
}

// The range of n is shown right of the box for n, whole, in the gap before
// 開始, overlapping neither.
void TestMainForm::nRangeBesideTheBox()
{
    QFETCH(QSize, window);
    TFormMain form;
    form.resize(window);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QLabel *range = form.RangeN();
    QVERIFY(range);
    QVERIFY(range->isVisible());
    QCOMPARE(range->text(), QStringLiteral("1〜50"));
    const QRect box = form.EditN()->geometry(), start = form.ButtonDraw()->geometry();
    const QRect shown = range->geometry();
    QCOMPARE(range->parentWidget(), form.EditN()->parentWidget());
    QVERIFY(shown.left() > box.right() && shown.right() < start.left());
    QVERIFY(shown.top() >= box.top() && shown.bottom() <= box.bottom());
    QVERIFY(range->fontMetrics().horizontalAdvance(range->text()) <= shown.width());
    QVERIFY(range->fontMetrics().height() <= shown.height());
    QVERIFY(range->parentWidget()->rect().contains(shown));
}

// The box for n asks an input method for Latin digits; full-width digits
// typed anyway are still refused.
void TestMainForm::nAsksForLatinDigits()
{
    auto form = openForm(QSize(800, 400));
    QVERIFY(form);
    // Read through the query that an input method itself would make, so it covers what the box
    // reports and not just a property set on it.
    const auto hints = Qt::InputMethodHints(form->EditN()->inputMethodQuery(Qt::ImHints).toInt());
    QVERIFY(hints.testFlag(Qt::ImhLatinOnly));
    QVERIFY(hints.testFlag(Qt::ImhPreferNumbers));
    ReportLog reports;
    form->EditN()->clear();
    form->EditN()->setFocus();
    // What an input method that ignored the hint would commit.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("１２"));
    QApplication::sendEvent(form->EditN(), &typed);
    // The full-width digits do get into the box. The refusal below therefore comes from Start,
    // which converts the text, and not from a filter on typing.
    QCOMPARE(form->EditN()->text(), QStringLiteral("１２"));
    QTest::mouseClick(form->ButtonDraw(), Qt::LeftButton);
    QCOMPARE(reports.take(), QStringList{QStringLiteral("cycloid-lesson|'１２' は整数ではありません.")});
    QCOMPARE(form->Step(), 0);
}

void TestMainForm::qtTextsInJapanese()
{
    // The translation has to be in place before the menu is made, since its texts are looked up at
    // that time.
    QVERIFY(InstallQtTranslation());
    TFormMain form;
    // createStandardContextMenu() hands the menu over to the caller, so it is held here and
    // deleted at the end of the test.
    std::unique_ptr<QMenu> menu(form.EditN()->createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->text().section(u'\t', 0, 0));
    QVERIFY2(texts.contains(QStringLiteral("コピー(&C)")), qPrintable(texts.join(u',')));
    QVERIFY(texts.contains(QStringLiteral("すべてを選択")));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
