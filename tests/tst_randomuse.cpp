// Random use of the window: texts typed into the box for n, clicks on 開始
// and 次, Enter, keys in the procedure text, in any order. After every action
// the window must show what a learner relies on.
#include "IntegerGrammar.h"
#include "LessonFixture.h"

#include "platform/Memo.h"

#include <QApplication>
#include <QKeyEvent>

#include <map>
#include <random>

namespace {

// Small, so that thousands of actions stay quick.
const QSize Surface(320, 240);

const QSet<QString> ReportTexts = {
    QStringLiteral("範囲チェックエラー."),
    QStringLiteral("整数のオーバーフロー."),
    QStringLiteral("0 による浮動小数点数除算."),
    QStringLiteral("不正な浮動小数点数演算命令."),
};

// What Start reports for a text, or an empty string when it succeeds.
QString expectedReport(const QString &text)
{
    const std::optional<int> value = grammar::integerOf(text);
    if (!value)
        return QStringLiteral("'%1' は整数ではありません.").arg(text);
    if (*value == 0)
        return QStringLiteral("0 による浮動小数点数除算.");
    if (*value < 0 || *value > 50)
        return QStringLiteral("範囲チェックエラー.");
    return {};
}

// Types the text as key presses that carry it, as an input method would for
// characters that have no key of their own.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class Learner {
public:
    explicit Learner(quint64 seed) : m_random(seed) {}

    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }

    QString text()
    {
        static const QStringList junk = {"abc", "", " ", "7 ", "１２", "π", "0x", "$", "-", "+5", "1e3", "12.0",
                                         "\t3", "あいう", "2147483648", "-2147483649", "$FFFFFFFF", "0x7fffffff"};
        switch (pick(0, 9)) {
        case 0:
        case 1:
        case 2:
            return QString::number(pick(1, 50)); // good
        case 3:
            return QStringLiteral("  ") + QString::number(pick(1, 50)); // good, after blanks
        case 4:
            return QStringLiteral("$") + QString::number(pick(1, 50), 16); // good, in hexadecimal
        case 5:
            return QString::number(pick(51, 300)); // range
        case 6:
            return QString::number(-pick(0, 5)); // zero or negative
        case 7:
            return junk[pick(0, int(junk.size()) - 1)];
        default: { // random characters
            static const QString alphabet = QStringLiteral("0123456789 +-$xXabfg.,あ１\t");
            QString t;
            for (int i = pick(0, 6); i > 0; --i)
                t += alphabet[pick(0, int(alphabet.size()) - 1)];
            return t;
        }
        }
    }

private:
    std::mt19937_64 m_random;
};

} // namespace

class TestRandomUse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomActions_data();
    void randomActions();

private:
    // The picture of a fresh window after Start with n and k presses of 次.
    const QImage &reference(int n, int k)
    {
        auto found = m_references.find({n, k});
        if (found == m_references.end()) {
            auto fresh = openForm(Surface);
            start(*fresh, QString::number(n));
            next(*fresh, k);
            found = m_references.emplace(std::make_pair(n, k), raster(*fresh)).first;
        }
        return found->second;
    }

    std::map<std::pair<int, int>, QImage> m_references;
};

void TestRandomUse::initTestCase()
{
    TApplication::Instance().Initialize();
    TApplication::Instance().SetTitle(QStringLiteral("cycloid-lesson"));
}

void TestRandomUse::randomActions_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("actions");
    for (quint64 seed : {1, 2, 3, 4})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 2500;
}

void TestRandomUse::randomActions()
{
    QFETCH(quint64, seed);
    QFETCH(int, actions);
    Learner learner(seed);
    auto form = openForm(Surface);
    QVERIFY(form);
    TFormMain &f = *form;
    ReportLog reports;
    const QString procedure = f.MemoTejun()->toPlainText();
    const QImage blank = raster(f);

    // What the learner has done so far: the n of the last good Start and the
    // presses of 次 since.
    int n = 0;
    int presses = 0;
    int goodStarts = 0, failedStarts = 0, finished = 0;
    for (int i = 0; i < actions; ++i) {
        const QString where = QStringLiteral("seed %1, action %2").arg(seed).arg(i);
        QString expected;
        const QString typed = f.EditN()->text();
        bool started = false;
        switch (learner.pick(0, 5)) {
        case 0: { // type a text into the box
            f.EditN()->setFocus();
            f.EditN()->selectAll();
            QTest::keyClick(f.EditN(), Qt::Key_Backspace);
            typeText(f.EditN(), learner.text());
            break;
        }
        case 1: // click 開始
            QTest::mouseClick(f.ButtonDraw(), Qt::LeftButton);
            started = true;
            break;
        case 2:
        case 3: // click 次
            QTest::mouseClick(f.ButtonNext(), Qt::LeftButton);
            if (n > 0 && presses < 4)
                ++presses;
            break;
        case 4: // Enter in the box
            f.EditN()->setFocus();
            QTest::keyClick(f.EditN(), Qt::Key_Return);
            started = true;
            break;
        default: { // keys in the procedure text
            f.MemoTejun()->setFocus();
            static const Qt::Key keys[] = {Qt::Key_A, Qt::Key_Return, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Space};
            QTest::keyClick(f.MemoTejun(), keys[learner.pick(0, 4)]);
            QTest::keyClick(f.MemoTejun(), Qt::Key_V, Qt::ControlModifier);
            break;
        }
        }
        if (started) {
            expected = expectedReport(typed);
            if (expected.isEmpty()) {
                n = *grammar::integerOf(typed);
                presses = 0;
                ++goodStarts;
            } else {
                ++failedStarts;
            }
        }
        finished += presses == 4;

        const QStringList got = reports.take();
        QVERIFY2(got == (expected.isEmpty() ? QStringList() : QStringList{QStringLiteral("cycloid-lesson|") + expected}),
                 qPrintable(where + QStringLiteral(": ") + got.join(u';') + QStringLiteral(" for \"%1\"").arg(typed)));
        for (const QString &report : got)
            QVERIFY(ReportTexts.contains(report.section(u'|', 1)) || report.contains(QStringLiteral("は整数ではありません")));
        QVERIFY2(f.ButtonNext()->isEnabled() == (n > 0 && presses < 4), qPrintable(where));
        QVERIFY2(f.Step() == (n > 0 ? presses + 1 : 0), qPrintable(where));
        if (n > 0)
            QVERIFY2(f.Construction().N == n, qPrintable(where));
        QVERIFY2(raster(f) == (n > 0 ? reference(n, presses) : blank), qPrintable(where));
        QVERIFY2(f.MemoTejun()->toPlainText() == procedure, qPrintable(where));
    }
    // The walk went everywhere: good and failed Starts, finished curves.
    QVERIFY(goodStarts > actions / 50 && failedStarts > actions / 50 && finished > actions / 50);
    qInfo("seed %llu: %d actions, %d good and %d failed Starts, %d with the curve finished", seed, actions,
          goodStarts, failedStarts, finished);
}

QTEST_MAIN(TestRandomUse)
#include "tst_randomuse.moc"
