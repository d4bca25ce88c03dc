// The error report as the learner sees it: the real box, not a replaced
// report. Whatever was typed is shown as typed, and the box fits the screen.
#include "LessonFixture.h"
#include "ShownQuote.h"

#include "app/Program.h"
#include "lesson/LessonLink.h"
#include "lesson/LessonView.h"
#include "platform/ReportBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <functional>

namespace {

// Presses Start with `text` in the box for n and hands the report box that
// opens to `inspect` before closing it with OK.
void startAndInspectReport(TFormMain &form, const QString &text, const std::function<void(TReportBox &)> &inspect)
{
    bool seen = false;
    QTimer::singleShot(0, &form, [&] {
        auto *box = qobject_cast<TReportBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        inspect(*box);
        auto *ok = box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    start(form, text);
    QVERIFY2(seen, "no report box opened");
    QVERIFY(!QApplication::activeModalWidget());
}

} // namespace

class TestReportBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void typedTextShownAsTyped_data();
    void typedTextShownAsTyped();
    void longTextFitsScreen_data();
    void longTextFitsScreen();
    void iconWhole_data();
    void iconWhole();
    void iconWholeAtStart();
};

void TestReportBox::initTestCase()
{
    TApplication::Instance().Initialize();
    TApplication::Instance().SetTitle(QStringLiteral("cycloid-lesson"));
}

void TestReportBox::typedTextShownAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // as the quote shows it: empty for as typed
    QTest::newRow("bold markup") << QStringLiteral("<b>x</b>") << QString();
    QTest::newRow("italic number") << QStringLiteral("<i>12</i>") << QString();
    QTest::newRow("image from disk") << QStringLiteral("<img src=\"/usr/share/pixmaps/debian-logo.png\">") << QString();
    QTest::newRow("entity") << QStringLiteral("&lt;7&gt;") << QString();
    QTest::newRow("line break tag") << QStringLiteral("1<br>2") << QString();
    // What would not show is shown by a mark; a long text is cut.
    QTest::newRow("control character") << QStringLiteral("1\u00012") << QStringLiteral("1␁2");
    QTest::newRow("escape and delete") << QStringLiteral("\u001b[0m\u007f") << QStringLiteral("␛[0m␡");
    QTest::newRow("right-to-left override") << QStringLiteral("12\u202E34") << QStringLiteral("12\\u202E34");
    QTest::newRow("isolates") << QStringLiteral("\u20671\u2069") << QStringLiteral("\\u20671\\u2069");
    QTest::newRow("zero width") << QStringLiteral("1\u200B2\uFEFF") << QStringLiteral("1\\u200B2\\uFEFF");
    QTest::newRow("line break") << QStringLiteral("1\n2") << QStringLiteral("1↵2");
    QTest::newRow("a tab") << QStringLiteral("1\t2") << QString();
    QTest::newRow("64 characters") << QString(64, u'あ') << QString();
    // The box for n holds no more than the core's 64 characters: the 65th is not taken.
    QTest::newRow("65 characters") << QString(65, u'あ') << QString(NumberBoxMaxLength, u'あ');
}

void TestReportBox::typedTextShownAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    auto form = openForm(QSize(600, 300));
    QVERIFY(form);
    startAndInspectReport(*form, typed, [&](TReportBox &box) {
        QCOMPARE(box.windowTitle(), QStringLiteral("cycloid-lesson"));
        QLabel *label = box.TextLabel();
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), QStringLiteral("'%1' は整数ではありません.").arg(shown.isNull() ? typed : shown));
        QVERIFY(label->isVisible());
    });
    QCOMPARE(form->Step(), 0);
}

void TestReportBox::longTextFitsScreen_data()
{
    QTest::addColumn<QString>("typed");
    QString words;
    while (words.size() < 5000)
        words += QStringLiteral("abc defgh ");
    QTest::newRow("5000 characters with spaces") << words.left(5000);
    QTest::newRow("5000 characters in one word") << QString(5000, u'w');
    QTest::newRow("200 lines") << QStringLiteral("line\n").repeated(200);
}

// The box and its OK button lie inside the screen's available area, and the
// text can be scrolled to its end: for the report of the long text typed
// (the box for n holds its first 64 characters, the core's limit, and the
// report quotes them), and for a box given the whole
// text in its message, as a message from elsewhere may be that long.
void TestReportBox::longTextFitsScreen()
{
    QFETCH(QString, typed);
    auto fits = [](TReportBox &box) {
        const QRect available = box.screen()->availableGeometry();
        QVERIFY2(available.contains(box.frameGeometry()), "the box runs off the screen");
        auto *ok = box.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        QVERIFY(ok->isVisible());
        QVERIFY(available.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
        auto *scroll = box.findChild<QScrollArea *>();
        QScrollBar *bar = scroll->verticalScrollBar();
        if (box.TextLabel()->height() > scroll->viewport()->height())
            QVERIFY(bar->maximum() >= box.TextLabel()->height() - scroll->viewport()->height());
        QVERIFY(box.TextLabel()->width() >= scroll->viewport()->width() || scroll->horizontalScrollBar()->maximum() > 0);
    };
    auto form = openForm(QSize(600, 300));
    QVERIFY(form);
    startAndInspectReport(*form, typed, [&](TReportBox &box) {
        fits(box);
        QCOMPARE(form->EditN()->text(), typed.left(NumberBoxMaxLength));
        QCOMPARE(box.TextLabel()->text(),
                 QStringLiteral("'%1' は整数ではありません.").arg(shownQuote(typed.left(NumberBoxMaxLength))));
    });
    const QString whole = QStringLiteral("「%1」に保存できませんでした.").arg(typed);
    TReportBox box(QStringLiteral("cycloid-lesson"), whole, form.get());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.TextLabel()->text(), whole);
    fits(box);
}

void TestReportBox::iconWhole_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("one character") << QStringLiteral("x");
    QTest::newRow("one line") << QStringLiteral("twelve");
    QTest::newRow("two lines") << QStringLiteral("1\n2");
    QTest::newRow("200 lines") << QStringLiteral("line\n").repeated(200);
}

// The box's error icon is drawn whole: the label that holds it is as large
// as its picture and lies inside the box, clear of the OK button.
void checkIconWhole(TReportBox &box)
{
    QLabel *icon = nullptr;
    for (QLabel *label : box.findChildren<QLabel *>())
        if (!label->pixmap().isNull())
            icon = label;
    QVERIFY(icon);
    const QPixmap pixmap = icon->pixmap();
    const QSize drawn = (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
    const QRect placed(icon->mapTo(&box, icon->contentsRect().topLeft()), drawn);
    QVERIFY2(icon->contentsRect().height() >= drawn.height(),
             qPrintable(QStringLiteral("%1 of %2 pixels").arg(icon->contentsRect().height()).arg(drawn.height())));
    QVERIFY(icon->contentsRect().width() >= drawn.width());
    QVERIFY(box.rect().contains(placed));
    auto *buttons = box.findChild<QDialogButtonBox *>();
    QVERIFY(!placed.intersects(QRect(buttons->mapTo(&box, QPoint(0, 0)), buttons->size())));
}

// Whatever the text's length.
void TestReportBox::iconWhole()
{
    QFETCH(QString, typed);
    auto form = openForm(QSize(600, 300));
    QVERIFY(form);
    startAndInspectReport(*form, typed, checkIconWhole);
}

// The note about a bad option, reported as the window opens.
void TestReportBox::iconWholeAtStart()
{
    TFormMain form;
    form.ShowMaximizedCentred();
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<TReportBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        seen = true;
        checkIconWhole(*box);
        box->accept();
    });
    poll.start();
    QTimer::singleShot(0, &form, [&form] { OpenWithOptions(form, ReadLessonOptions({QStringLiteral("--n=abc")})); });
    QTRY_VERIFY(seen);
}

QTEST_MAIN(TestReportBox)
#include "tst_reportbox.moc"
