// Stepping as a teacher presents: keys a clicker sends, a step back, first
// and last, auto-play and the whole view. Each is checked against the
// picture and highlight that Start and Next give.
#include "LessonFixture.h"

#include "app/AutoPlayClock.h"
#include "surface/LabelMetrics.h"
#include "drawing/LabelThinning.h"
#include "platform/Memo.h"
#include "app/ExportDialogs.h"
#include "plot/RecordingTarget.h"
#include "drawing/StepDrawing.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QFontMetrics>
#include <QPointingDevice>
#include <QTextBlock>
#include <QMenu>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
const QSize Surface(900, 420);

struct Shown {
    QImage picture;
    int step;
    QString highlighted;
    bool nextEnabled;
    bool operator==(const Shown &) const = default;
};

Shown shown(TFormMain &form)
{
    return {raster(form), form.Step(), form.MemoTejun()->textCursor().selectedText(), form.ButtonNext()->isEnabled()};
}

// What Start followed by `presses` clicks on 次 shows, in a window of its own.
Shown reference(const QString &n, int presses, QSize surface = Surface)
{
    auto form = openForm(surface);
    if (!form)
        return {};
    start(*form, n);
    next(*form, presses);
    return shown(*form);
}

void press(QWidget *widget, Qt::Key key)
{
    QTest::keyClick(widget, key);
}

// The middle of the procedure text's line (counted from 0, the frame's top
// line first), where the memo shows it.
QPoint middleOfLine(TMemo &memo, int line)
{
    const QTextBlock block = memo.document()->findBlockByNumber(line);
    const QRectF box = memo.document()->documentLayout()->blockBoundingRect(block);
    return box.center().toPoint() - QPoint(0, memo.verticalScrollBar()->value());
}

// A left click, or a finger put down and lifted, on that line.
void clickLine(TMemo &memo, int line, bool touch)
{
    const QPoint at = middleOfLine(memo, line);
    if (!touch) {
        QTest::mouseClick(memo.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        return;
    }
    static QPointingDevice *const screen = QTest::createTouchDevice();
    QTest::touchEvent(memo.viewport(), screen).press(0, at);
    QTest::touchEvent(memo.viewport(), screen).release(0, at);
}

} // namespace

class TestClassroom : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keysGiveTheStepsOfStartAndNext_data();
    void keysGiveTheStepsOfStartAndNext();
    void pageDownBeforeStartIsStart();
    void textBoxKeepsItsEditingKeys();
    void procedureTextKeepsItsHighlight();
    void procedureTextIgnoresCaretKeys_data();
    void procedureTextIgnoresCaretKeys();
    void homeKeepsTheConstructionShown();
    void procedureLineGoesToItsStep_data();
    void procedureLineGoesToItsStep();
    void autoPlayRunsToTheEnd();
    void autoPlayRunsByItsTimer();
    void autoPlayStops_data();
    void autoPlayStops();
    void autoPlayStopsForEveryKey_data();
    void autoPlayStopsForEveryKey();
    void menuEntriesActWhereTheyCan();
    void wholeViewKeepsLabelsOnTheSurface_data();
    void wholeViewKeepsLabelsOnTheSurface();
    void wholeViewOffAfterAResize();
    void pictureFitsTheSurface_data();
    void pictureFitsTheSurface();
    void labelsLeaveTheirPointsClear_data();
    void labelsLeaveTheirPointsClear();

private:
    std::unique_ptr<TFormMain> m_form;
};

void TestClassroom::initTestCase()
{
    TApplication::Instance().Initialize();
}

void TestClassroom::keysGiveTheStepsOfStartAndNext_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("presses"); // of 次 after Start giving the same
    for (const char *n : {"1", "12", "50"}) {
        QTest::addRow("n=%s next, next, back", n) << n << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp} << 1;
        QTest::addRow("n=%s right, right, left", n) << n << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left} << 1;
    }
    QTest::newRow("end") << "12" << QList<int>{Qt::Key_End} << 4;
    QTest::newRow("end, back") << "12" << QList<int>{Qt::Key_End, Qt::Key_PageUp} << 3;
    QTest::newRow("next, home") << "12" << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Home} << 0;
    QTest::newRow("back at step 1 does nothing") << "12" << QList<int>{Qt::Key_PageUp, Qt::Key_Left} << 0;
    QTest::newRow("next past step 5 does nothing") << "2" << QList<int>(6, Qt::Key_PageDown) << 4;
    QTest::newRow("end, home, end") << "50" << QList<int>{Qt::Key_End, Qt::Key_Home, Qt::Key_End} << 4;
}

// The picture, step, highlight and 次 after the keys equal those after
// Start and the given presses of 次.
void TestClassroom::keysGiveTheStepsOfStartAndNext()
{
    QFETCH(QString, n);
    QFETCH(QList<int>, keys);
    QFETCH(int, presses);
    ReportLog reports;
    const Shown expected = reference(n, presses);
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, n);
    for (int key : keys)
        press(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(shown(*form) == expected);
    QVERIFY(reports.take().isEmpty());
}

void TestClassroom::pageDownBeforeStartIsStart()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    const Shown expected = reference(QStringLiteral("12"), 0);
    press(form->EditN(), Qt::Key_Right);
    press(form->ButtonDraw(), Qt::Key_Right);
    QCOMPARE(form->Step(), 0);
    press(form->EditN(), Qt::Key_PageDown);
    QVERIFY(shown(*form) == expected);
}

// In the box for n, Left, Right, Home and End move the text cursor; P and F
// type; PageDown and PageUp step.
void TestClassroom::textBoxKeepsItsEditingKeys()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    QLineEdit *edit = form->EditN();
    edit->setFocus();
    edit->setCursorPosition(1);
    press(edit, Qt::Key_Right);
    QCOMPARE(edit->cursorPosition(), 2);
    press(edit, Qt::Key_Home);
    QCOMPARE(edit->cursorPosition(), 0);
    press(edit, Qt::Key_End);
    press(edit, Qt::Key_Left);
    QCOMPARE(edit->cursorPosition(), 1);
    QCOMPARE(form->Step(), 1);
    press(edit, Qt::Key_P);
    press(edit, Qt::Key_F);
    QCOMPARE(edit->text(), QStringLiteral("1pf2"));
    QVERIFY(!form->Lesson()->AutoPlaying());
    QVERIFY(!form->WholeView());
    edit->setFocus();
    press(edit, Qt::Key_PageDown);
    QCOMPARE(form->Step(), 2);
    edit->setFocus();
    press(edit, Qt::Key_PageUp);
    QCOMPARE(form->Step(), 1);
}

// Keys that would move the procedure text's cursor or scroll it step
// instead: the step's line stays highlighted and the box stays in view.
void TestClassroom::procedureTextKeepsItsHighlight()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    TMemo *memo = form->MemoTejun();
    QVERIFY(memo->hasFocus());
    const Qt::Key keys[] = {Qt::Key_PageDown, Qt::Key_Right, Qt::Key_End, Qt::Key_PageUp, Qt::Key_Left, Qt::Key_Home};
    const int steps[] = {2, 3, 5, 4, 3, 1};
    for (int i = 0; i < 6; ++i) {
        press(memo, keys[i]);
        QCOMPARE(int(form->Step()), steps[i]);
        QVERIFY(memo->textCursor().hasSelection());
        QVERIFY(memo->textCursor().selectedText().startsWith(QStringLiteral("(%1)").arg(steps[i])));
        QCOMPARE(memo->verticalScrollBar()->value(), 0);
    }
}

void TestClassroom::procedureTextIgnoresCaretKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("up") << int(Qt::Key_Up) << int(Qt::NoModifier);
    QTest::newRow("down") << int(Qt::Key_Down) << int(Qt::NoModifier);
    QTest::newRow("shift+down") << int(Qt::Key_Down) << int(Qt::ShiftModifier);
    QTest::newRow("shift+page down") << int(Qt::Key_PageDown) << int(Qt::ShiftModifier);
    QTest::newRow("shift+right") << int(Qt::Key_Right) << int(Qt::ShiftModifier);
    QTest::newRow("ctrl+end") << int(Qt::Key_End) << int(Qt::ControlModifier);
    QTest::newRow("ctrl+home") << int(Qt::Key_Home) << int(Qt::ControlModifier);
    QTest::newRow("ctrl+a") << int(Qt::Key_A) << int(Qt::ControlModifier);
}

// Keys that would move the read-only text's caret or select in it do
// nothing: the step, its highlighted line and the picture stay.
void TestClassroom::procedureTextIgnoresCaretKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    next(*form, 2);
    TMemo *memo = form->MemoTejun();
    memo->setFocus();
    const Shown before = shown(*form);
    const int anchor = memo->textCursor().anchor(), position = memo->textCursor().position();
    QVERIFY(before.highlighted.startsWith(QStringLiteral("(3)")));
    QTest::keyClick(memo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(memo->textCursor().anchor(), anchor);
    QCOMPARE(memo->textCursor().position(), position);
    QVERIFY(shown(*form) == before);
}

// Home goes back to step 1 of the construction shown, even when the box for
// n holds another number that no Start has read yet.
void TestClassroom::homeKeepsTheConstructionShown()
{
    const Shown expected = reference(QStringLiteral("12"), 0);
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    next(*form, 3);
    form->EditN()->setText(QStringLiteral("5"));
    press(form->MemoTejun(), Qt::Key_Home);
    QCOMPARE(int(form->Construction().N), 12);
    QCOMPARE(shown(*form).picture, expected.picture);
    QCOMPARE(int(form->Step()), 1);
    QCOMPARE(form->EditN()->text(), QStringLiteral("5"));
}

void TestClassroom::procedureLineGoesToItsStep_data()
{
    QTest::addColumn<int>("before");  // presses of 次 after Start before the click; -1: no Start
    QTest::addColumn<int>("line");    // the procedure's line clicked: 2k - 1 is step k's
    QTest::addColumn<bool>("touch");
    QTest::addColumn<int>("presses"); // of 次 after Start showing the same; -1: as before the click
    QTest::newRow("step 1, (4) clicked") << 0 << 7 << false << 3;
    QTest::newRow("step 5, (2) clicked") << 4 << 3 << false << 1;
    QTest::newRow("step 3, (1) tapped") << 2 << 1 << true << 0;
    QTest::newRow("step 2, (5) tapped") << 1 << 9 << true << 4;
    QTest::newRow("step 3, its own line") << 2 << 5 << false << 2;
    QTest::newRow("step 3, the frame's top") << 2 << 0 << false << 2;
    QTest::newRow("step 3, a blank line") << 2 << 4 << true << 2;
    QTest::newRow("before 開始, (3) clicked") << -1 << 5 << false << -1;
    QTest::newRow("before 開始, (2) tapped") << -1 << 3 << true << -1;
}

// A step's line clicked or tapped shows what Start and the presses of 次 to
// that step show: the picture, the highlight, 次. Any other line, and any
// line before 開始, changes nothing, the highlight included.
void TestClassroom::procedureLineGoesToItsStep()
{
    QFETCH(int, before);
    QFETCH(int, line);
    QFETCH(bool, touch);
    QFETCH(int, presses);
    ReportLog reports;
    const Shown goal = presses >= 0 ? reference(QStringLiteral("12"), presses) : Shown{};
    auto form = openForm(Surface);
    QVERIFY(form);
    if (before >= 0) {
        start(*form, QStringLiteral("12"));
        next(*form, before);
    }
    const Shown unchanged = shown(*form);
    const Shown expected = presses >= 0 ? goal : unchanged;
    clickLine(*form->MemoTejun(), line, touch);
    QCOMPARE(int(shown(*form).step), expected.step);
    QCOMPARE(shown(*form).highlighted, expected.highlighted);
    QCOMPARE(shown(*form).nextEnabled, expected.nextEnabled);
    QVERIFY(shown(*form).picture == expected.picture);
    QVERIFY(reports.take().isEmpty());
}

// Driven by the test's own ticks: four ticks reach step 5, and 次 is disabled
// and the timer stopped there.
void TestClassroom::autoPlayRunsToTheEnd()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    press(form->MemoTejun(), Qt::Key_P);
    QVERIFY(!form->Lesson()->AutoPlaying()); // nothing to play before Start
    start(*form, QStringLiteral("12"));
    press(form->MemoTejun(), Qt::Key_P);
    QVERIFY(form->Lesson()->AutoPlaying());
    QCOMPARE(form->AutoPlayClock()->Timer()->interval(), 1500);
    QVERIFY(form->Actions()->Of(TCommand::AutoPlay)->isChecked());
    for (int tick = 1; tick <= 4; ++tick) {
        QVERIFY(form->Lesson()->AutoPlaying());
        form->AutoPlayClock()->Tick();
        QCOMPARE(int(form->Step()), 1 + tick);
    }
    QVERIFY(!form->Lesson()->AutoPlaying());
    QVERIFY(!form->ButtonNext()->isEnabled());
    QVERIFY(!form->Actions()->Of(TCommand::AutoPlay)->isChecked());
    QVERIFY(shown(*form) == reference(QStringLiteral("12"), 4));
}

// Left to its own timer (at a short interval here), auto-play reaches step
// 5 and stops there; once stopped, no timer steps any further.
void TestClassroom::autoPlayRunsByItsTimer()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    form->AutoPlayClock()->Timer()->setInterval(20);
    start(*form, QStringLiteral("12"));
    press(form->MemoTejun(), Qt::Key_P);
    QTRY_COMPARE_WITH_TIMEOUT(int(form->Step()), 5, 5000);
    QVERIFY(!form->Lesson()->AutoPlaying());
    QVERIFY(shown(*form) == reference(QStringLiteral("12"), 4));

    // Started, stopped, started again and stopped: nothing steps afterwards.
    form->GoToStep(1);
    press(form->MemoTejun(), Qt::Key_P);
    press(form->MemoTejun(), Qt::Key_P);
    press(form->MemoTejun(), Qt::Key_P);
    press(form->MemoTejun(), Qt::Key_A);
    QVERIFY(!form->Lesson()->AutoPlaying());
    const int stopped = form->Step();
    QTest::qWait(200);
    QCOMPARE(int(form->Step()), stopped);
    for (QTimer *timer : form->findChildren<QTimer *>())
        QVERIFY2(!timer->isActive(), qPrintable(timer->objectName()));
}

void TestClassroom::autoPlayStops_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("P again") << "P";
    QTest::newRow("another key") << "key";
    QTest::newRow("a click") << "click";
    QTest::newRow("a menu entry") << "entry";
    QTest::newRow("Start") << "start";
}

void TestClassroom::autoPlayStops()
{
    QFETCH(QString, how);
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    form->Actions()->Of(TCommand::AutoPlay)->trigger();
    QVERIFY(form->Lesson()->AutoPlaying());
    if (how == u"P") {
        press(form->MemoTejun(), Qt::Key_P);
        QCOMPARE(int(form->Step()), 1);
    } else if (how == u"key") {
        press(form->MemoTejun(), Qt::Key_A);
    } else if (how == u"click") {
        QTest::mouseClick(form->Image(), Qt::LeftButton);
    } else if (how == u"entry") {
        form->Actions()->Of(TCommand::Last)->trigger();
        QCOMPARE(int(form->Step()), 5);
    } else {
        start(*form, QStringLiteral("2"));
        QCOMPARE(int(form->Step()), 1);
        QCOMPARE(int(form->Construction().N), 2);
    }
    QVERIFY(!form->Lesson()->AutoPlaying());
}

void TestClassroom::autoPlayStopsForEveryKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("rolling"); // the circle rolls when auto-play starts
    QTest::newRow("A") << int(Qt::Key_A) << false;
    QTest::newRow("C") << int(Qt::Key_C) << false;
    QTest::newRow("R") << int(Qt::Key_R) << false;
    QTest::newRow("Space") << int(Qt::Key_Space) << false;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
    QTest::newRow("F") << int(Qt::Key_F) << false;
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << false;
    QTest::newRow("Space while rolling") << int(Qt::Key_Space) << true;
    QTest::newRow("Esc while rolling") << int(Qt::Key_Escape) << true;
}

// Whatever else a key does, it stops auto-play: its timer (at a short
// interval here) steps no more.
void TestClassroom::autoPlayStopsForEveryKey()
{
    QFETCH(int, key);
    QFETCH(bool, rolling);
    auto form = openForm(Surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    if (rolling)
        press(form->MemoTejun(), Qt::Key_R);
    form->AutoPlayClock()->Timer()->setInterval(30);
    form->Actions()->Of(TCommand::AutoPlay)->trigger();
    QVERIFY(form->Lesson()->AutoPlaying());
    press(form->MemoTejun(), Qt::Key(key));
    QVERIFY(!form->Lesson()->AutoPlaying());
    QVERIFY(!form->Actions()->Of(TCommand::AutoPlay)->isChecked());
    const int step = form->Step();
    QTest::qWait(150);
    QCOMPARE(int(form->Step()), step);
    QCOMPARE(step, 1);
}

void TestClassroom::menuEntriesActWhereTheyCan()
{
    auto form = openForm(Surface);
    QVERIFY(form);
    TCommandActions *c = form->Actions();
    QStringList texts;
    for (QAction *action : form->PictureMenu()->actions())
        if (!action->isSeparator())
            texts.append(action->text());
    QCOMPARE(texts.mid(4, 6), (QStringList{QStringLiteral("次の手順"), QStringLiteral("前の手順"), QStringLiteral("最初の手順"),
                                        QStringLiteral("最後の手順"), QStringLiteral("自動再生"), QStringLiteral("全体を表示")}));
    auto states = [&] {
        return QList<bool>{c->Of(TCommand::Next)->isEnabled(), c->Of(TCommand::Back)->isEnabled(), c->Of(TCommand::First)->isEnabled(),
                           c->Of(TCommand::Last)->isEnabled(), c->Of(TCommand::AutoPlay)->isEnabled()};
    };
    QCOMPARE(states(), (QList<bool>{false, false, false, false, false}));
    start(*form, QStringLiteral("12"));
    QCOMPARE(states(), (QList<bool>{true, false, false, true, true}));
    c->Of(TCommand::Next)->trigger();
    QCOMPARE(int(form->Step()), 2);
    QCOMPARE(states(), (QList<bool>{true, true, true, true, true}));
    c->Of(TCommand::Last)->trigger();
    QCOMPARE(states(), (QList<bool>{false, true, true, false, false}));
    c->Of(TCommand::Back)->trigger();
    QCOMPARE(int(form->Step()), 4);
    c->Of(TCommand::First)->trigger();
    QCOMPARE(int(form->Step()), 1);
    QVERIFY(!c->Of(TCommand::WholeView)->isChecked());
    c->Of(TCommand::WholeView)->trigger();
    QVERIFY(c->Of(TCommand::WholeView)->isChecked());
    QVERIFY(form->WholeView());
}

void TestClassroom::wholeViewKeepsLabelsOnTheSurface_data()
{
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("writtenCutsLabels");
    // Maximised on a 1920 x 1200 laptop and a 1024 x 768 projector: the
    // client area less a title bar, the procedure text and the bottom panel.
    QTest::newRow("16:10, n=12") << QSize(1920, 1200 - 19 - 260) << 12 << true;
    QTest::newRow("4:3, n=12") << QSize(1024, 768 - 19 - 260) << 12 << true;
    QTest::newRow("4:3, n=50") << QSize(1024, 768 - 19 - 260) << 50 << true;
    // n = 1 has no point at the semicircles' far sides: nothing is cut off.
    QTest::newRow("4:3, n=1") << QSize(1024, 768 - 19 - 260) << 1 << false;
}

// With the whole view on, every label's cell lies inside the surface (worked
// out here from the construction's geometry and the label font); where the
// written view would cut some of them off, the picture is fitted without
// it. Off again, the picture is the one before; a Start with it on keeps it
// on.
void TestClassroom::wholeViewKeepsLabelsOnTheSurface()
{
    QFETCH(QSize, surface);
    QFETCH(int, n);
    QFETCH(bool, writtenCutsLabels);
    auto form = openForm(surface);
    QVERIFY(form);
    ReportLog reports;
    start(*form, QString::number(n));
    form->RunCommand(TCommand::Last);
    const QImage written = raster(*form);

    const QFontMetrics metrics(TCanvas::DefaultFont());
    // Every label's cell inside the surface, drawn with this origin and scale
    // (by default the surface's own).
    auto cellsInside = [&](QPoint origin = QPoint(-1, -1), int scale = 0) {
        const TMyImage *image = form->Image();
        if (scale == 0) {
            origin = image->Origin();
            scale = image->Scale();
        }
        auto cell = [&](double x, double y, const QString &text, bool below) {
            const QPoint p(int(std::lround(origin.x() + scale * x)), int(std::lround(origin.y() - scale * y)));
            const int w = metrics.horizontalAdvance(text), h = metrics.height();
            return QRect(p.x() - w / 2, below ? p.y() + 3 : p.y() - h / 2, w, h);
        };
        const QRect area(QPoint(0, 0), surface);
        // The semicircles reach a past both ends of the baseline, a above and below.
        for (double x : {-Pi - 1, Pi + 1})
            for (double y : {-1.0, 1.0})
                if (!area.contains(QPoint(int(std::lround(origin.x() + scale * x)), int(std::lround(origin.y() - scale * y)))))
                    return false;
        for (int k = 0; k <= 2 * n; ++k) {
            const double theta = 1.5 * Pi - Pi * k / n;
            const double centre = k <= n ? -Pi : Pi;
            if (!area.contains(cell(Pi * k / n - Pi, 0, QStringLiteral("x%1").arg(k), true))
                || !area.contains(cell(centre + 1.1 * std::cos(theta), 1.1 * std::sin(theta), QStringLiteral("P%1").arg(k), false)))
                return false;
        }
        return true;
    };
    // Where the written mapping would cut labels off, the picture is the
    // whole view from the start.
    QCOMPARE(form->Image()->Scale() == surface.height() / 4, !writtenCutsLabels);
    QVERIFY(cellsInside());
    press(form->MemoTejun(), Qt::Key_F);
    QVERIFY(form->WholeView());
    QVERIFY(cellsInside());
    QCOMPARE(int(form->Step()), 5);
    // Centred, and as large as fits: one more pixel per unit cuts a label off.
    const QPoint centre(surface.width() / 2, surface.height() / 2);
    QCOMPARE(form->Image()->Origin(), centre);
    QVERIFY(!cellsInside(centre, form->Image()->Scale() + 1));
    if (writtenCutsLabels) {
        QVERIFY(form->Image()->Scale() < surface.height() / 4);
        QCOMPARE(raster(*form), written); // fitted already
    }
    QVERIFY(form->Image()->Scale() > surface.height() / 6);

    start(*form, QString::number(n));
    QVERIFY(form->WholeView());
    QVERIFY(cellsInside());
    form->RunCommand(TCommand::Last);
    press(form->MemoTejun(), Qt::Key_F);
    QVERIFY(!form->WholeView());
    QCOMPARE(form->Image()->Scale() == surface.height() / 4, !writtenCutsLabels);
    QCOMPARE(raster(*form), written);
    QVERIFY(reports.take().isEmpty());
}

// Whole view on and off after the window grew: the picture follows the
// window, at the written mapping of its new size (a quarter of the new
// height, the origin at the new centre), and whole view off gives that
// picture back exactly.
void TestClassroom::wholeViewOffAfterAResize()
{
    // Wide enough for the written mapping, before and after.
    const QSize surface(1100, 420), grown(1400, 520);
    auto form = openForm(surface);
    QVERIFY(form);
    start(*form, QStringLiteral("12"));
    form->RunCommand(TCommand::Last);
    form->resize(grown.width(), grown.height() + 219 + 41);
    QTRY_COMPARE(form->Image()->height(), grown.height());
    QCOMPARE(form->Image()->Canvas().Height(), grown.height()); // the picture follows
    QCOMPARE(form->Image()->Scale(), 130);
    QCOMPARE(form->Image()->Origin(), QPoint(700, 260));
    const QImage written = raster(*form);
    QCOMPARE(written.size(), grown);
    press(form->MemoTejun(), Qt::Key_F);
    QVERIFY(form->WholeView());
    QVERIFY(raster(*form) != written);
    press(form->MemoTejun(), Qt::Key_F);
    QVERIFY(!form->WholeView());
    QCOMPARE(form->Image()->Scale(), 130);
    QCOMPARE(form->Image()->Origin(), QPoint(700, 260));
    QCOMPARE(raster(*form), written);
}

void TestClassroom::pictureFitsTheSurface_data()
{
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("written");
    // Maximised on a 1024 x 768 projector, a 1366 x 768 laptop and a
    // 1920 x 1200 one: the client area less a title bar, the procedure text
    // and the bottom panel. The written mapping, a quarter of the height to
    // the unit, puts the semicircles' far labels (pi + 1.1 units out) past
    // the edges of the 4:3 and 16:10 surfaces; on the 1366 one they are
    // some 140 pixels inside.
    QTest::newRow("1024 x 768, n=12") << QSize(1024, 768 - 19 - 260) << 12 << false;
    QTest::newRow("1024 x 768, n=50") << QSize(1024, 768 - 19 - 260) << 50 << false;
    QTest::newRow("1366 x 768, n=12") << QSize(1366, 768 - 19 - 260) << 12 << true;
    QTest::newRow("1366 x 768, n=50") << QSize(1366, 768 - 19 - 260) << 50 << true;
    QTest::newRow("1920 x 1200, n=12") << QSize(1920, 1200 - 19 - 260) << 12 << false;
    QTest::newRow("900 x 420, n=1") << QSize(900, 420) << 1 << true;
}

// Whatever the window's size and the label size, the picture holds every
// label's cell and every point of the five steps inside the surface (worked
// out here from the calls the steps make at the surface's mapping, each
// label measured in the label font): as written where that fits, else the
// whole view, fitted and centred. The label size refits it.
void TestClassroom::pictureFitsTheSurface()
{
    QFETCH(QSize, surface);
    QFETCH(int, n);
    QFETCH(bool, written);
    auto form = openForm(surface);
    QVERIFY(form);
    ReportLog reports;
    start(*form, QString::number(n));
    form->RunCommand(TCommand::Last);
    QCOMPARE(int(form->Step()), 5);
    QCOMPARE(form->Image()->Canvas().Width(), surface.width());
    QCOMPARE(form->Image()->Canvas().Height(), surface.height());

    // What the steps draw at the surface's mapping, labels placed as the
    // surface places them.
    class TAtSurface : public TRecordingTarget {
    public:
        TAtSurface(TWorldMapping mapping, int labels) : m_mapping(mapping), m_metrics(LabelFont(labels)) {}
        bool PixelMapping(TWorldMapping &mapping) const override
        {
            mapping = m_mapping;
            return true;
        }
        TPixelSize LabelExtent(const std::string &text) const override
        {
            return {m_metrics.horizontalAdvance(QString::fromStdString(text)), m_metrics.height()};
        }

        TWorldMapping m_mapping;
        QFontMetrics m_metrics;
    };
    auto inside = [&](int labels) {
        const TMyImage *image = form->Image();
        TAtSurface steps(image->Mapping(), labels);
        DrawConstructionUpTo(steps, form->Construction(), 5);
        const QPoint origin = image->Origin();
        const int scale = image->Scale();
        auto at = [&](double x, double y) {
            return QPoint(int(std::lround(origin.x() + scale * x)), int(std::lround(origin.y() - scale * y)));
        };
        const QRect area(QPoint(0, 0), surface);
        int labelsSeen = 0;
        for (const TPlotOp &op : steps.Ops()) {
            switch (op.Kind) {
            case TPlotOp::Segment:
                if (!area.contains(at(op.A, op.B)) || !area.contains(at(op.C, op.D)))
                    return false;
                break;
            case TPlotOp::Arc:
                for (int i = 0; i <= 360; ++i) {
                    const double t = op.D + (op.E - op.D) * i / 360;
                    if (!area.contains(at(op.A + op.C * std::cos(t), op.B + op.C * std::sin(t))))
                        return false;
                }
                break;
            case TPlotOp::Label: {
                const QString text = QString::fromStdString(op.Text);
                const int w = steps.m_metrics.horizontalAdvance(text), h = steps.m_metrics.height();
                const QPoint p = at(op.A, op.B);
                // Centred on the point, or below it (dy < 0) for x0 ... x2n.
                const QRect cell(p.x() - w / 2, op.Dy < 0 ? p.y() - op.Dy : p.y() - h / 2, w, h);
                if (!area.contains(cell))
                    return false;
                ++labelsSeen;
                break;
            }
            default:
                break;
            }
        }
        return labelsSeen == (2 * n + 1) + 2 * (n + 1); // x0 ... x2n, P0 ... Pn twice around

    };
    QVERIFY(inside(WrittenLabelSize));
    QCOMPARE(form->Image()->Scale() == surface.height() / 4, written);
    QCOMPARE(form->Image()->Origin(), QPoint(surface.width() / 2, surface.height() / 2));
    const int writtenScale = form->Image()->Scale();
    // Larger labels: refitted at once, never larger than before.
    for (int size : {20, 32}) {
        form->RunCommand(TCommand::LabelSize, size);
        QCOMPARE(form->Lesson()->LabelSize(), size);
        QVERIFY2(inside(size), qPrintable(QString::number(size)));
        QVERIFY(form->Image()->Scale() <= writtenScale);
    }
    form->RunCommand(TCommand::WrittenSize);
    QVERIFY(inside(WrittenLabelSize));
    QCOMPARE(form->Image()->Scale(), writtenScale);
    QVERIFY(reports.take().isEmpty());
}

void TestClassroom::labelsLeaveTheirPointsClear_data()
{
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("labels");
    // A phone upright (as narrow as the window goes) and a narrow window.
    // (Larger labels than their spacing cover their neighbours' points:
    // thinning is for that.)
    QTest::newRow("390 x 844, n=12") << QSize(390, 844) << 12 << 12;
    QTest::newRow("520 x 420, n=12") << QSize(520, 420) << 12 << 12;
    QTest::newRow("520 x 420, n=4, 16 px") << QSize(520, 420) << 4 << 16;
}

// At step 2, read back from the surface: the pixel at every P[k] (the end of
// its spoke, on the semicircle) and the semicircle's pixels a pixel along it
// either way show the drawing's lime, not a label's white cell. P[k] worked
// out here: on the semicircle around -pi (k <= n) or pi at the angle
// 3 pi / 2 - pi k / n, through the surface's origin and scale.
void TestClassroom::labelsLeaveTheirPointsClear()
{
    QFETCH(QSize, surface);
    QFETCH(int, n);
    QFETCH(int, labels);
    auto form = openForm(surface);
    QVERIFY(form);
    ReportLog reports;
    form->RunCommand(TCommand::LabelSize, labels);
    start(*form, QString::number(n));
    next(*form, 1);
    QCOMPARE(int(form->Step()), 2);
    const QImage picture = raster(*form);
    const QPoint origin = form->Image()->Origin();
    const int scale = form->Image()->Scale();
    const QRgb lime = rgb(0, 255, 0);
    int hidden = 0, seen = 0;
    for (int k = 0; k <= 2 * n; ++k) {
        const double theta = 1.5 * Pi - Pi * k / n;
        const double centre = k <= n ? -Pi : Pi;
        for (double along : {0.0, -1.0, 1.0}) {
            const double t = theta + along / scale;
            // Past the semicircles' ends at P0, Pn and P2n there is no arc.
            if ((k == 0 && along > 0) || ((k == n || k == 2 * n) && along < 0))
                continue;
            const QPoint p(int(std::lround(origin.x() + scale * (centre + std::cos(t)))),
                           int(std::lround(origin.y() - scale * std::sin(t))));
            if (!picture.rect().contains(p))
                continue;
            ++seen;
            if (pixel(picture, p) != lime)
                ++hidden;
        }
    }
    QCOMPARE(seen, 3 * (2 * n + 1) - 3);
    QCOMPARE(hidden, 0);
    QVERIFY(reports.take().isEmpty());
}

QTEST_MAIN(TestClassroom)
#include "tst_classroom.moc"
