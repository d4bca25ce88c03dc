// 練習 in the window: the same placements by mouse, keyboard and the form
// give the same judgements; the lines and the form are named for screen
// readers; nothing placed is lost on a resize; the record is written.
// Expected positions from the cycloid's formulas at n = 6, t = kπ/n:
// x[k] = t − π on y = 0, P[k] = (−π − sin t, −cos t) for k < n,
// Q[k] = (t − π − sin t, −cos t).
#include "LessonFixture.h"

#include "app/ExportDialogs.h"
#include "app/PictureExport.h"
#include "app/PracticePanel.h"
#include "lesson/LessonView.h"
#include "lesson/PracticeDrawing.h"
#include "platform/QtAdapters.h"

#include <QAccessible>
#include <QLabel>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

QPointF x(int k)
{
    return {k * Pi / 6 - Pi, 0};
}
QPointF p(int k)
{
    return {-Pi - std::sin(k * Pi / 6), -std::cos(k * Pi / 6)};
}
QPointF q(int k)
{
    const double t = k * Pi / 6;
    return {t - Pi - std::sin(t), -std::cos(t)};
}

// The pixel of a world point on the drawing as it is drawn now.
QPoint pixelOf(TFormMain &form, QPointF world)
{
    const TWorldMapping m = form.Image()->Mapping();
    return {int(std::lround(m.Origin.X + m.Scale * world.x())), int(std::lround(m.Origin.Y - m.Scale * world.y()))};
}

// The world point at a pixel, as the core reads a click there.
QPointF worldOf(TFormMain &form, QPoint pixel)
{
    const TWorldMapping m = form.Image()->Mapping();
    return {(pixel.x() - m.Origin.X) / double(m.Scale), (m.Origin.Y - pixel.y()) / double(m.Scale)};
}

enum class TWay { Mouse, Keyboard, Form };

void placeBy(TFormMain &form, TWay way, QPointF at)
{
    TPracticePanel *panel = form.PracticePanel();
    switch (way) {
    case TWay::Mouse:
        QTest::mouseClick(form.Image(), Qt::LeftButton, {}, pixelOf(form, at));
        break;
    case TWay::Form:
        panel->X()->setText(QString::number(at.x(), 'f', 4));
        panel->Y()->setText(QString::number(at.y(), 'f', 4));
        QTest::mouseClick(panel->PlaceButton(), Qt::LeftButton);
        break;
    case TWay::Keyboard: {
        // From where the cross-hair is, in whole steps: ten at a time with Shift.
        form.Image()->setFocus();
        const TLessonView view = LessonView(form.Lesson()->Lesson(), FaceDesktop, {});
        const TWorldPoint from = view.Practice.CrossHair;
        auto walk = [&](double distance, Qt::Key less, Qt::Key more) {
            int steps = int(std::lround(distance / CrossHairStep));
            const Qt::Key key = steps < 0 ? less : more;
            steps = std::abs(steps);
            for (; steps >= 10; steps -= 10)
                QTest::keyClick(form.Image(), key, Qt::ShiftModifier);
            for (; steps > 0; --steps)
                QTest::keyClick(form.Image(), key);
        };
        walk(at.x() - from.X, Qt::Key_Left, Qt::Key_Right);
        walk(at.y() - from.Y, Qt::Key_Down, Qt::Key_Up);
        QTest::keyClick(form.Image(), Qt::Key_Return);
        break;
    }
    }
}

QString judgement(TFormMain &form)
{
    return form.PracticePanel()->Judgement()->text();
}

std::unique_ptr<TFormMain> practising(QSize size = QSize(900, 500))
{
    auto form = openForm(size);
    if (!form)
        return nullptr;
    form->RunCommand(TCommand::Practice);
    start(*form, QStringLiteral("6"));
    return form;
}

} // namespace

class TestPractice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TApplication::Instance().Initialize(); }
    void namedForScreenReaders();
    void threeWaysOneJudgement_data();
    void threeWaysOneJudgement();
    void samePictureByMouseAndForm();
    void keptOnResize();
    void keyboardAlone();
    void heldFingerShowsTheCrossHair();
    void recordSaved();
};

void TestPractice::namedForScreenReaders()
{
    auto form = openForm(QSize(900, 500));
    QVERIFY(form);
    TPracticePanel *panel = form->PracticePanel();
    QVERIFY(!panel->isVisible()); // without 練習 the window is as it was
    form->RunCommand(TCommand::Practice);
    start(*form, QStringLiteral("6"));
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->Prompt()->accessibleName(), QStringLiteral("課題"));
    QCOMPARE(panel->Judgement()->accessibleName(), QStringLiteral("判定"));
    QCOMPARE(QAccessible::queryAccessibleInterface(panel->Prompt())->role(), QAccessible::StatusBar);
    QCOMPARE(panel->X()->accessibleName(), QStringLiteral("x"));
    QCOMPARE(panel->Y()->accessibleName(), QStringLiteral("y"));
    QCOMPARE(panel->PlaceButton()->text(), QStringLiteral("置く"));
    QCOMPARE(panel->Name()->accessibleName(), QStringLiteral("名前"));
    QVERIFY(panel->Prompt()->text().contains(QStringLiteral("x[2]")));
    QCOMPARE(panel->Prompt()->accessibleDescription(), panel->Prompt()->text());
    // 次 waits for the step's points.
    QVERIFY(!form->ButtonNext()->isEnabled());
}

void TestPractice::threeWaysOneJudgement_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("says");
    // Points the cross-hair reaches exactly in steps of 0.05 from (0, 0).
    QTest::newRow("x[2] within the tolerance") << QPointF(-2.10, 0) << QStringLiteral("正解です（x[2]）");
    QTest::newRow("x[3], another division") << QPointF(-1.55, 0) << QStringLiteral("そこは x[3] です");
    QTest::newRow("just outside") << QPointF(-1.95, 0) << QStringLiteral("惜しい");
    QTest::newRow("off the baseline") << QPointF(-2.10, 0.35) << QStringLiteral("y = 0 の直線");
}

void TestPractice::threeWaysOneJudgement()
{
    QFETCH(QPointF, at);
    QFETCH(QString, says);
    QStringList seen;
    for (TWay way : {TWay::Mouse, TWay::Keyboard, TWay::Form}) {
        auto form = practising();
        QVERIFY(form);
        placeBy(*form, way, at);
        seen.append(judgement(*form));
        QVERIFY2(seen.back().contains(says), qPrintable(seen.back()));
    }
    // Where the text holds no distance, the very same text.
    if (!says.startsWith(QStringLiteral("惜しい"))) {
        QCOMPARE(seen[1], seen[0]);
        QCOMPARE(seen[2], seen[0]);
    }
}

// A whole practice by mouse, and by the form at the same points: the same
// judgements all along and the same picture at the end.
void TestPractice::samePictureByMouseAndForm()
{
    auto byMouse = practising(), byForm = practising();
    QVERIFY(byMouse && byForm);
    const QList<QList<QPointF>> steps{{x(2), x(4), x(9)}, {p(2), p(4), {Pi + 1, 0}}, {}, {q(2), q(4), q(9)}};
    for (const QList<QPointF> &points : steps) {
        for (const QPointF &point : points) {
            const QPoint pixel = pixelOf(*byMouse, point);
            placeBy(*byMouse, TWay::Mouse, point);
            placeBy(*byForm, TWay::Form, worldOf(*byMouse, pixel));
            QCOMPARE(judgement(*byForm), judgement(*byMouse));
            QVERIFY2(judgement(*byMouse).contains(QStringLiteral("正解")), qPrintable(judgement(*byMouse)));
        }
        QVERIFY(byMouse->ButtonNext()->isEnabled());
        next(*byMouse);
        next(*byForm);
    }
    QCOMPARE(byMouse->Step(), 5);
    QVERIFY(judgement(*byMouse).startsWith(QStringLiteral("練習の結果: 最初で正解 9 / 9 点")));
    QVERIFY(byMouse->PracticePanel()->SaveRecordButton()->isEnabled());
    QCOMPARE(raster(*byForm), raster(*byMouse));
    // The learner's polyline in red from the placed Q[4] to Q[9], the
    // green marks on them.
    const QImage shown = raster(*byMouse);
    const QPoint between = pixelOf(*byMouse, (q(4) * 2 + q(9)) / 3);
    bool red = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            red = red || pixel(shown, between + QPoint(dx, dy)) == rgb(255, 0, 0);
    QVERIFY(red);
    QCOMPARE(pixel(raster(*byMouse), pixelOf(*byMouse, q(4))), rgb(0, 150, 0));
    if (!qEnvironmentVariableIsEmpty("PRACTICE_SHOT"))
        byMouse->grab().save(qEnvironmentVariable("PRACTICE_SHOT"));
}

void TestPractice::keptOnResize()
{
    auto form = practising(QSize(900, 500));
    QVERIFY(form);
    placeBy(*form, TWay::Form, x(2));
    const TColor green = PracticeRightColor;
    QCOMPARE(pixel(raster(*form), pixelOf(*form, x(2))), rgb(green.R, green.G, green.B));
    form->resize(1200, 900);
    for (int i = 0; i < 100 && form->Image()->Canvas().Width() < 1100; ++i)
        QTest::qWait(10);
    QVERIFY(form->Image()->Canvas().Width() >= 1100);
    QCOMPARE(pixel(raster(*form), pixelOf(*form, x(2))), rgb(green.R, green.G, green.B));
    QVERIFY(form->PracticePanel()->Prompt()->text().contains(QStringLiteral("x[4]")));
}

// A step worked from the keyboard alone: PageDown goes on from the drawing,
// which keeps the focus, so that the arrows go on moving the cross-hair.
void TestPractice::keyboardAlone()
{
    auto form = practising();
    QVERIFY(form);
    for (const QPointF &point : {QPointF(-2.10, 0), QPointF(-1.05, 0), QPointF(1.55, 0)}) {
        placeBy(*form, TWay::Keyboard, point);
        QVERIFY2(judgement(*form).contains(QStringLiteral("正解")), qPrintable(judgement(*form)));
    }
    QTest::keyClick(form->Image(), Qt::Key_PageDown);
    QCOMPARE(form->Step(), 2);
    QVERIFY(form->Image()->hasFocus());
    const double before = LessonView(form->Lesson()->Lesson(), FaceDesktop, {}).Practice.CrossHair.X;
    QTest::keyClick(form->Image(), Qt::Key_Left);
    QCOMPARE(form->Step(), 2);
    QCOMPARE(LessonView(form->Lesson()->Lesson(), FaceDesktop, {}).Practice.CrossHair.X, before - CrossHairStep);
}

// Held down, the cross-hair follows; lifted, the point is placed there.
void TestPractice::heldFingerShowsTheCrossHair()
{
    auto form = practising();
    QVERIFY(form);
    const QPoint first = pixelOf(*form, x(3)), last = pixelOf(*form, x(2));
    QTest::mousePress(form->Image(), Qt::LeftButton, {}, first);
    QTest::mouseMove(form->Image(), last);
    const TWorldPoint held = LessonView(form->Lesson()->Lesson(), FaceDesktop, {}).Practice.CrossHair;
    QCOMPARE(QPointF(held.X, held.Y), worldOf(*form, last));
    QVERIFY(judgement(*form).isEmpty());
    const TColor arm = PracticeCrossHairColor;
    QCOMPARE(pixel(raster(*form), last + QPoint(10, 0)), rgb(arm.R, arm.G, arm.B));
    QTest::mouseRelease(form->Image(), Qt::LeftButton, {}, last);
    QVERIFY2(judgement(*form).contains(QStringLiteral("正解です（x[2]）")), qPrintable(judgement(*form)));
}

void TestPractice::recordSaved()
{
    auto form = practising();
    QVERIFY(form);
    form->PracticePanel()->Name()->setFocus();
    QTest::keyClicks(form->PracticePanel()->Name(), QStringLiteral("Sato"));
    for (const QList<QPointF> &points : QList<QList<QPointF>>{{x(2), x(4), x(9)}, {p(2), p(4), {Pi + 1, 0}}, {}}) {
        for (const QPointF &point : points)
            placeBy(*form, TWay::Form, point);
        next(*form);
    }
    QTest::mouseClick(form->PracticePanel()->ShowAnswerButton(), Qt::LeftButton); // Q[2] shown: a hint
    for (const QPointF &point : {q(4), q(9)})
        placeBy(*form, TWay::Form, point);
    next(*form);
    const TPicture picture = form->Picture();
    // 8 of 9 at the first try: 100 · 8 / 9 = 88.9.
    QCOMPARE(RecordFileName(picture), QStringLiteral("cycloid-practice-n6-score89.png"));
    QTemporaryDir folder;
    const QString path = folder.filePath(RecordFileName(picture));
    form->Exports()->SaveRecordTo(path);
    const QImage saved(path);
    if (!qEnvironmentVariableIsEmpty("PRACTICE_SHOT"))
        saved.save(qEnvironmentVariable("PRACTICE_SHOT") + QStringLiteral(".record.png"));
    QCOMPARE(saved.size(), QSize(int(RecordPageWidth), int(RecordPageHeight)));
    // The learner's picture (left) holds the red polyline and green marks;
    // the right panel, the true construction, none of the learner's green.
    int greenLeft = 0, greenRight = 0;
    for (int y = 0; y < saved.height(); ++y)
        for (int x = 0; x < saved.width(); ++x)
            if ((saved.pixel(x, y) & RGB_MASK) == rgb(0, 150, 0))
                ++(x < saved.width() / 2 ? greenLeft : greenRight);
    QVERIFY(greenLeft > 0);
    QCOMPARE(greenRight, 0);
    QCOMPARE(LessonView(form->Lesson()->Lesson(), FaceDesktop, {}).Practice.Name, std::string("Sato"));
    // 印刷… prints the same sheet: one landscape page.
    {
        QPdfWriter pdf(folder.filePath(QStringLiteral("record.pdf")));
        PrintRecord(pdf, picture);
        QCOMPARE(pdf.pageLayout().orientation(), QPageLayout::Landscape);
    }
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("record.pdf"))).size() > 1000);
    // The record is a PNG alone.
    QVERIFY_THROWS_EXCEPTION(ESaveError, form->Exports()->SaveRecordTo(folder.filePath(QStringLiteral("record.svg"))));
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("record.svg"))));
}

QTEST_MAIN(TestPractice)
#include "tst_practice.moc"
