// The lesson's new controls in the window: the program's options, the n
// slider and ↑/↓ in the box (the picture at the new n is 開始 at that n and
// the same steps, pixel for pixel), 収束の様子 (G) and なぜ？ (W). Untouched,
// none of them changes the window.
#include "LessonFixture.h"

#include "app/ConvergenceView.h"
#include "lesson/LessonLink.h"
#include "platform/Memo.h"
#include "platform/Panel.h"
#include "app/Program.h"

#include "app/ExportDialogs.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSlider>
#include <QTextEdit>

class TestLessonLive : public QObject {
    Q_OBJECT

private slots:
    void options_data();
    void options();
    void sliderRedrawsAsStart_data();
    void sliderRedrawsAsStart();
    void sliderDragEndsAtItsLastValue();
    void arrowsInTheBox();
    void sliderBeforeStart();
    void sliderFollowsTypedN_data();
    void sliderFollowsTypedN();
    void untouchedAsWritten();
    void convergenceOverPicture();
    void explanationBesideProcedure();
    void optionsShowWhyAndPlot_data();
    void optionsShowWhyAndPlot();
};

void TestLessonLive::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("cycloid");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("labels");
    QTest::addColumn<QString>("report");
    QTest::newRow("none") << QStringList() << "12" << 0 << false << false << 12 << "";
    QTest::newRow("all") << QStringList{"--n=6", "--step=4", "--cycloid", "--labels=20", "--thin", "--whole"} << "6"
                         << 4 << true << true << 20 << "";
    QTest::newRow("n alone") << QStringList{"--n=30"} << "30" << 1 << false << false << 12 << "";
    QTest::newRow("switches") << QStringList{"--cycloid=1", "--labels=16"} << "12" << 0 << true << false << 16 << "";
    QTest::newRow("bad n") << QStringList{"--n=x", "--step=2"} << "12" << 0 << false << false << 12
                           << "オプションの「--n=x」は使えません（n は 1 から 50 まで）。最初から始めます.";
    QTest::newRow("unknown") << QStringList{"--n=6", "--colour"} << "12" << 0 << false << false << 12
                             << "オプションの「--colour」はわかりません。最初から始めます.";
    QTest::newRow("step without n") << QStringList{"--step=3"} << "12" << 0 << false << false << 12
                                    << "オプションの「--step=3」は n がないと使えません。最初から始めます.";
    // Quoted with what would not show made visible, a long one cut.
    QTest::newRow("right-to-left override")
        << QStringList{QStringLiteral("--\u202Eruoloc")} << "12" << 0 << false << false << 12
        << QStringLiteral("オプションの「--\\u202Eruoloc」はわかりません。最初から始めます.");
    QTest::newRow("100,000 characters")
        << QStringList{QStringLiteral("--n=") + QString(100000, u'7')} << "12" << 0 << false << false << 12
        << QStringLiteral("オプションの「--n=%1…」は使えません（n は 1 から 50 まで）。最初から始めます.").arg(QString(60, u'7'));
}

// Read through the core's link, applied to a shown window: the box, the
// step, the switches; a bad option reported in Japanese, the window up and
// the lesson at its start.
void TestLessonLive::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, box);
    QFETCH(int, step);
    QFETCH(bool, cycloid);
    QFETCH(bool, whole);
    QFETCH(int, labels);
    QFETCH(QString, report);
    ReportLog log;
    auto form = openForm(QSize(640, 480));
    QVERIFY(form);
    OpenWithOptions(*form, ReadLessonOptions(arguments));
    const QStringList reports = log.take();
    QCOMPARE(reports.join(u'\n'), report.isEmpty() ? QString() : TApplication::Instance().Title() + u'|' + report);
    QCOMPARE(form->EditN()->text(), box);
    QCOMPARE(form->Step(), step);
    QCOMPARE(form->TrueCycloidShown(), cycloid);
    QCOMPARE(form->WholeView(), whole);
    QCOMPARE(form->Lesson()->LabelSize(), labels);
    QVERIFY(form->isVisible());
    // Opened by its options, the picture is the one the same commands draw.
    if (step > 0) {
        auto byHand = openForm(QSize(640, 480));
        QVERIFY(byHand);
        for (TCommand command : {TCommand::WholeView, TCommand::TrueCycloid, TCommand::ThinLabels})
            if ((command == TCommand::WholeView && whole) || (command == TCommand::TrueCycloid && cycloid) ||
                (command == TCommand::ThinLabels && form->Lesson()->LabelsThinned()))
                byHand->RunCommand(command);
        if (labels != 12)
            byHand->RunCommand(TCommand::LabelSize, labels);
        start(*byHand, box);
        next(*byHand, step - 1);
        QCOMPARE(raster(*form), raster(*byHand));
    }
}

void TestLessonLive::sliderRedrawsAsStart_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("view"); // "" as written, "C" the true cycloid, "F" whole view
    QTest::newRow("step 1, n 1") << 1 << 1 << "";
    QTest::newRow("step 2, n 7") << 2 << 7 << "";
    QTest::newRow("step 4, n 6, cycloid") << 4 << 6 << "C";
    QTest::newRow("step 5, n 50") << 5 << 50 << "";
    QTest::newRow("step 5, n 3, whole view") << 5 << 3 << "F";
    QTest::newRow("step 3, n 25, cycloid and whole") << 3 << 25 << "CF";
}

// The slider moved after steps at n = 12: the same picture as 開始 at the
// new n and the same steps, and the box shows that n.
void TestLessonLive::sliderRedrawsAsStart()
{
    QFETCH(int, step);
    QFETCH(int, n);
    QFETCH(QString, view);
    ReportLog log;
    auto live = openForm(QSize(640, 480));
    auto fresh = openForm(QSize(640, 480));
    QVERIFY(live && fresh);
    for (TFormMain *form : {live.get(), fresh.get()}) {
        if (view.contains(u'C'))
            form->RunCommand(TCommand::TrueCycloid);
        if (view.contains(u'F'))
            form->RunCommand(TCommand::WholeView);
    }
    start(*live, "12");
    next(*live, step - 1);
    const QImage before = raster(*live);
    live->SliderN()->setValue(n);
    QCOMPARE(live->EditN()->text(), QString::number(n));
    QCOMPARE(live->Step(), step);
    start(*fresh, QString::number(n));
    next(*fresh, step - 1);
    QCOMPARE(raster(*live), raster(*fresh));
    QVERIFY(raster(*live) != before);
    QVERIFY(log.take().isEmpty());
}

// A drag faster than the picture is drawn: while the slider is held, the
// picture shows the first value of the frame, not each one; once the frame
// is over, and again once the slider is let go, it shows the last value,
// the same as 開始 at that n and the same steps, the box following.
void TestLessonLive::sliderDragEndsAtItsLastValue()
{
    ReportLog log;
    auto live = openForm(QSize(640, 480));
    auto fresh = openForm(QSize(640, 480));
    QVERIFY(live && fresh);
    auto startAt = [&](TFormMain &form, int n) {
        start(form, QString::number(n));
        next(form, 4);
        return raster(form);
    };
    const QImage at20 = startAt(*fresh, 20), at37 = startAt(*fresh, 37), at50 = startAt(*fresh, 50);
    start(*live, "12");
    next(*live, 4);
    QSlider *slider = live->SliderN();
    // Held and moved through many values without the event loop running:
    // the first is drawn at once, the rest wait for the frame's end.
    slider->setSliderDown(true);
    for (int n = 20; n <= 37; ++n)
        slider->setValue(n);
    QCOMPARE(raster(*live), at20);
    QTRY_COMPARE(raster(*live), at37);
    QCOMPARE(live->EditN()->text(), QStringLiteral("37"));
    // Moved on and let go at once: the last value drawn on letting go.
    for (int n = 38; n <= 50; ++n)
        slider->setValue(n);
    slider->setSliderDown(false);
    QCOMPARE(raster(*live), at50);
    QCOMPARE(live->EditN()->text(), QStringLiteral("50"));
    QCOMPARE(live->Step(), 5);
    QVERIFY(log.take().isEmpty());
}

// ↑ and ↓ in the box: n one up or down, the same step redrawn, the box and
// the slider following; at 50 ↑ stays.
void TestLessonLive::arrowsInTheBox()
{
    auto live = openForm(QSize(640, 480));
    auto fresh = openForm(QSize(640, 480));
    QVERIFY(live && fresh);
    start(*live, "49");
    next(*live, 2);
    QCOMPARE(live->SliderN()->value(), 49);
    live->EditN()->setFocus();
    QTest::keyClick(live->EditN(), Qt::Key_Up);
    QCOMPARE(live->EditN()->text(), QStringLiteral("50"));
    QCOMPARE(live->SliderN()->value(), 50);
    QTest::keyClick(live->EditN(), Qt::Key_Up);
    QCOMPARE(live->EditN()->text(), QStringLiteral("50"));
    QTest::keyClick(live->EditN(), Qt::Key_Down);
    QTest::keyClick(live->EditN(), Qt::Key_Down);
    QCOMPARE(live->EditN()->text(), QStringLiteral("48"));
    QCOMPARE(live->Step(), 3);
    QCOMPARE(int(live->Construction().N), 48);
    start(*fresh, "48");
    next(*fresh, 2);
    QCOMPARE(raster(*live), raster(*fresh));
    // The focus stays in the box.
    QCOMPARE(live->focusWidget(), static_cast<QWidget *>(live->EditN()));
}

// Before any Start the slider only sets the box; nothing is drawn.
void TestLessonLive::sliderBeforeStart()
{
    auto form = openForm(QSize(640, 480));
    QVERIFY(form);
    const QImage blank = raster(*form);
    form->SliderN()->setValue(20);
    QCOMPARE(form->EditN()->text(), QStringLiteral("20"));
    QCOMPARE(form->Step(), 0);
    QCOMPARE(raster(*form), blank);
    QTest::mouseClick(form->ButtonDraw(), Qt::LeftButton);
    QCOMPARE(int(form->Construction().N), 20);
    // Typing in the box moves the slider, and starts nothing.
    form->EditN()->clear();
    QTest::keyClicks(form->EditN(), "7");
    QCOMPARE(form->SliderN()->value(), 7);
    QCOMPARE(int(form->Construction().N), 20);
}

void TestLessonLive::sliderFollowsTypedN_data()
{
    QTest::addColumn<bool>("started"); // at n = 12 before the typing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("slider"); // once typed, and after 開始 (which takes or refuses it)
    QTest::newRow("20") << true << "20" << 20;
    QTest::newRow("1") << true << "1" << 1;
    QTest::newRow("50") << true << "50" << 50;
    QTest::newRow("after a blank") << true << " 7" << 7;
    QTest::newRow("57, refused") << true << "57" << 12;
    QTest::newRow("0, refused") << true << "0" << 12;
    QTest::newRow("letters") << true << "abc" << 12;
    QTest::newRow("full-width digits") << true << QStringLiteral("１２") << 12;
    QTest::newRow("20 before 開始") << false << "20" << 20;
    QTest::newRow("57 before 開始") << false << "57" << 5; // nothing drawn: where the 5 put it
}

// Typing in the box moves the slider to the n typed, when it is one of the
// slider's; a text that is none (57, letters) leaves it at the n drawn, not
// at what the text held on its way (the 5 of 57). 開始 then keeps it so: at
// the n it took, or at the n still drawn when it refused the text.
void TestLessonLive::sliderFollowsTypedN()
{
    QFETCH(bool, started);
    QFETCH(QString, typed);
    QFETCH(int, slider);
    ReportLog log;
    auto form = openForm(QSize(640, 480));
    QVERIFY(form);
    if (started)
        start(*form, "12");
    QCOMPARE(form->SliderN()->value(), 12);
    form->EditN()->setFocus();
    form->EditN()->selectAll();
    QTest::keyClick(form->EditN(), Qt::Key_Backspace);
    for (const QChar c : typed) // as an input method gives characters without keys of their own
        QTest::sendKeyEvent(QTest::Click, form->EditN(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(form->EditN()->text(), typed);
    QCOMPARE(form->SliderN()->value(), slider);
    QCOMPARE(form->Step(), started ? 1 : 0);
    QTest::mouseClick(form->ButtonDraw(), Qt::LeftButton);
    QCOMPARE(form->SliderN()->value(), slider);
    if (form->Step() == 1)
        QCOMPARE(int(form->Construction().N), slider);
    // A text put into the box without typing (the slider at 5 from the
    // typing before it), then refused: the slider goes back to the n drawn.
    if (form->Step() == 1) {
        const int drawn = int(form->Construction().N);
        QTest::keyClick(form->EditN(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form->EditN(), "5");
        QCOMPARE(form->SliderN()->value(), 5);
        form->EditN()->setText(QStringLiteral("57"));
        QTest::mouseClick(form->ButtonDraw(), Qt::LeftButton);
        QCOMPARE(form->SliderN()->value(), drawn);
        QCOMPARE(int(form->Construction().N), drawn);
    }
    log.take();
}

// Untouched: the written widgets where they were, the slider clear of
// them, the plot's window and the explanation hidden.
void TestLessonLive::untouchedAsWritten()
{
    auto form = openForm(QSize(900, 480));
    QVERIFY(form);
    QCOMPARE(form->ButtonDraw()->geometry(), QRect(166, 4, 84, 32));
    QCOMPARE(form->ButtonNext()->geometry(), QRect(282, 4, 84, 32));
    QCOMPARE(form->EditN()->geometry(), QRect(67, 7, 46, 27));
    const QRect slider = form->SliderN()->geometry();
    QVERIFY(form->SliderN()->isVisible());
    QVERIFY(slider.left() > form->ButtonNext()->geometry().right());
    QVERIFY(slider.right() < form->PanelClose()->geometry().left());
    QCOMPARE(form->SliderN()->minimum(), 1);
    QCOMPARE(form->SliderN()->maximum(), 50);
    QCOMPARE(form->SliderN()->value(), 12);
    QVERIFY(!form->ConvergenceView()->isVisible());
    QVERIFY(!form->ExplanationBox()->isVisible());
    QCOMPARE(form->MemoTejun()->width(), form->width());
}

namespace {

// Where the plot lies over a drawing of this size, as the browser's
// stylesheet first had it: the top right, 8 pixels in, 46 % by 62 % of the
// drawing (at most 560 by 400); on a drawing up to 700 wide, across the top,
// 6 pixels in, 48 % of the height (at most 320).
QRect expectedPlace(QSize drawing)
{
    if (drawing.width() <= 700)
        return QRect(6, 6, drawing.width() - 12, std::min(drawing.height() * 48 / 100, 320));
    const int width = std::min(drawing.width() * 46 / 100, 560);
    return QRect(drawing.width() - 8 - width, 8, width, std::min(drawing.height() * 62 / 100, 400));
}

// The pixels of the window's image outside a rectangle, all equal.
bool sameOutside(const QImage &a, const QImage &b, const QRect &hole)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!hole.contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// The box of the pure red pixels inside a rectangle.
QRect redIn(const QImage &image, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & RGB_MASK) == rgb(255, 0, 0))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// G: the plot over the picture's top right inside the window, in its
// frame, marking the lesson's n as the slider moves it; the rest of the
// window as it was, and all of it as it was once G closes the plot again.
// On a narrow drawing it lies across the top.
void TestLessonLive::convergenceOverPicture()
{
    auto form = openForm(QSize(1024, 500));
    QVERIFY(form);
    start(*form, "6");
    form->Image()->setFocus();
    QApplication::processEvents();
    const QImage before = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTest::keyClick(form->Image(), Qt::Key_G);
    TConvergenceView *view = form->ConvergenceView();
    QVERIFY(view->isVisible());
    QVERIFY(!view->isWindow());
    QCOMPARE(view->MarkedN(), 6);
    const QRect image = form->Image()->geometry();
    const QRect place = expectedPlace(image.size()).translated(image.topLeft());
    QCOMPARE(view->geometry(), place);
    QApplication::processEvents();
    const QImage at6 = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(sameOutside(before, at6, place));
    QCOMPARE(at6.pixel(place.topLeft()) & RGB_MASK, rgb(0x88, 0x88, 0x88));
    QCOMPARE(at6.pixel(place.bottomRight()) & RGB_MASK, rgb(0x88, 0x88, 0x88));
    const QRect mark6 = redIn(at6, place);
    QVERIFY(mark6.width() >= 9 && mark6.height() >= 9);

    // The slider moves the mark to the right (log n) and down.
    form->SliderN()->setValue(20);
    QCOMPARE(view->MarkedN(), 20);
    QApplication::processEvents();
    const QImage at20 = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect mark20 = redIn(at20, place);
    QVERIFY(mark20.left() > mark6.left() + 20);
    QVERIFY(mark20.top() > mark6.top() + 20);

    // Its menu entry, checked while shown, closes it: the window as before.
    form->SliderN()->setValue(6);
    QAction *entry = nullptr;
    for (QAction *action : form->PictureMenu()->actions())
        if (action->text() == QStringLiteral("収束の様子"))
            entry = action;
    QVERIFY(entry);
    QVERIFY(entry->isChecked());
    entry->trigger();
    QVERIFY(!view->isVisible());
    QApplication::processEvents();
    QCOMPARE(form->grab().toImage().convertToFormat(QImage::Format_RGB32), before);

    // A narrow window: across the top of the drawing, following its size.
    form->Image()->setFocus();
    QTest::keyClick(form->Image(), Qt::Key_G);
    form->resize(600, form->height());
    QTRY_COMPARE(form->Image()->width(), 600);
    const QRect narrow = form->Image()->geometry();
    QTRY_COMPARE(view->geometry(), expectedPlace(narrow.size()).translated(narrow.topLeft()));
}

// W: the step's explanation beside the procedure, following the steps;
// closed, the procedure has the whole width again.
void TestLessonLive::explanationBesideProcedure()
{
    auto form = openForm(QSize(800, 480));
    QVERIFY(form);
    start(*form, "12");
    form->Image()->setFocus();
    QTest::keyClick(form->Image(), Qt::Key_W);
    QTextEdit *box = form->ExplanationBox();
    QVERIFY(box->isVisible());
    QVERIFY(box->toPlainText().startsWith(QStringLiteral("なぜ？ (1)")));
    QCOMPARE(box->geometry().top(), form->MemoTejun()->geometry().top());
    QVERIFY(box->geometry().left() > form->MemoTejun()->geometry().right());
    QVERIFY(form->MemoTejun()->width() < form->width());
    next(*form, 3);
    // The statements as the box shows them, whole (the core's table of
    // texts checks each step's); the figure for this n worked out by the
    // core's tests' own sampling.
    QCOMPARE(box->toPlainText(),
             QStringLiteral("なぜ？ (4)\n"
                            "中心 x[k]，半径 a の円は，θ = kπ/n だけ転がったときの円そのものです。\n"
                            "交点 Q[k] は，P[k] を水平に aθ（k ≥ n では左へ a(2π − θ)）ずらした点で，\n"
                            "出発点（x[0] の真下の地面）から測ると\n"
                            "　x = a(θ − sin θ)，y = a(1 − cos θ)\n"
                            "つまり Q[k] は本当のサイクロイドの上にちょうどのっています。\n"
                            "円と水平線の交点はふつう 2 つあり，使うのは P[k] のある側（k < n では中心の左，k > n "
                            "では中心の右）の点です。もう一方はサイクロイドの上にありません。\n"
                            "k = 0, n, 2n では水平線が円に接していて，交点は 1 つだけです。"));
    next(*form);
    QCOMPARE(box->toPlainText(),
             QStringLiteral("なぜ？ (5)\n"
                            "赤い折れ線は，サイクロイドの上の点 Q[0], …, Q[2n] を結んだもの（内接する折れ線）です。\n"
                            "点と点のあいだでは，線分は曲線より少し下（地面の側）を通ります。\n"
                            "Q[k] の間隔は頂上 Q[n] の近くでいちばん広く，ずれがいちばん大きいのも Q[n] の両隣の線分です。\n"
                            "頂上の近くで曲線は半径 4a の円にほぼ重なり，その線分の長さはおよそ 2πa/n なので，\n"
                            "ずれの大きさはおよそ (2πa/n)²/(8·4a) = π²a/(8n²)（n ≥ 6 で 2% 以内）："
                            "n を 2 倍にするとずれはほぼ 1/4 になります。\n"
                            "だから収束の様子の両対数のグラフでは，n が大きいところで点が傾き −2 の直線に並びます。\n"
                            "ｎ＝12 では最大のずれは 0.00854 a です。"));
    form->Image()->setFocus();
    QTest::keyClick(form->Image(), Qt::Key_W);
    QVERIFY(!box->isVisible());
    QTRY_COMPARE(form->MemoTejun()->width(), form->width());
}

void TestLessonLive::optionsShowWhyAndPlot_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("why");
    QTest::addColumn<bool>("plot");
    QTest::newRow("why") << QStringList{"--n=6", "--step=2", "--why"} << true << false;
    QTest::newRow("plot") << QStringList{"--plot"} << false << true;
    QTest::newRow("both") << QStringList{"--why=1", "--plot=1", "--n=3"} << true << true;
    QTest::newRow("neither") << QStringList{"--n=6", "--why=0", "--plot=0"} << false << false;
}

// --why and --plot open the lesson with なぜ？ and 収束の様子 shown, as W and G do.
void TestLessonLive::optionsShowWhyAndPlot()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, why);
    QFETCH(bool, plot);
    ReportLog log;
    auto form = openForm(QSize(800, 480));
    QVERIFY(form);
    OpenWithOptions(*form, ReadLessonOptions(arguments));
    QCOMPARE(log.take(), QStringList());
    QTRY_COMPARE(form->ExplanationBox()->isVisible(), why);
    QTRY_COMPARE(form->ConvergenceView()->isVisible(), plot);
    if (why)
        QVERIFY(form->ExplanationBox()->toPlainText().startsWith(
            QStringLiteral("なぜ？ (%1)").arg(std::max(1, int(form->Step())))));
}

QTEST_MAIN(TestLessonLive)
#include "tst_lessonlive.moc"
