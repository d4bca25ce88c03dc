// Differential test of the integer conversion of n: the run-time library's
// StrToInt against a reference written straight from the grammar, on texts
// biased toward the edges of that grammar.
#include "base/Errors.h"
#include "platform/QtAdapters.h"
#include "base/SysUtils.h"

#include "IntegerGrammar.h"
#include "ShownQuote.h"

#include <QTest>

#include <optional>
#include <random>

namespace {

std::optional<int> reference(const QString &text)
{
    return grammar::integerOf(text);
}

// What the library says of the text as the box for n hands it over (UTF-8):
// the value, or the failure's message.
QString actual(const QString &text)
{
    try {
        return QString::number(StrToInt(ToUtf8(text)));
    } catch (const ERtlError &error) {
        return ToQString(error.Message());
    }
}

QString expected(const QString &text)
{
    const std::optional<int> value = reference(text);
    return value ? QString::number(*value) : QStringLiteral("'%1' は整数ではありません").arg(shownQuote(text));
}

// Texts made of pieces that sit on the edges of the grammar.
class TextGenerator {
public:
    explicit TextGenerator(quint64 seed) : m_random(seed) {}

    QString next()
    {
        static const QStringList pieces = {
            " ", "  ", "\t", "+", "-", "$", "x", "X", "0x", "0X", "0", "00", "7", "12", "50", "51", "255", "256",
            "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967295", "4294967296",
            "99999999999", "0000000000012", "7FFFFFFF", "80000000", "FFFFFFFF", "ff", "aF", "g", "G", ".", ",",
            "e5", "１", "２", "０ｘ", "＄", "あ", "π", "\U0001F600", "\u3000", "\u00a0", "\n", "\r", "\0",
        };
        QString text;
        const int count = std::uniform_int_distribution<int>(0, 4)(m_random);
        for (int i = 0; i < count; ++i) {
            if (std::uniform_int_distribution<int>(0, 5)(m_random) == 0)
                text += randomDigits();
            else
                text += pieces[std::uniform_int_distribution<qsizetype>(0, pieces.size() - 1)(m_random)];
        }
        return text;
    }

private:
    // A run of digits whose length lies around the 32-bit limits.
    QString randomDigits()
    {
        static const QString digits = QStringLiteral("0123456789abcdefABCDEF");
        const bool hex = std::uniform_int_distribution<int>(0, 1)(m_random) == 1;
        const int length = std::uniform_int_distribution<int>(1, hex ? 10 : 12)(m_random);
        QString run;
        for (int i = 0; i < length; ++i)
            run += digits[std::uniform_int_distribution<int>(0, hex ? 21 : 9)(m_random)];
        return run;
    }

    std::mt19937_64 m_random;
};

// The smallest text left by dropping characters while the two still differ.
QString shrink(QString text)
{
    for (bool smaller = true; smaller;) {
        smaller = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            QString candidate = text;
            candidate.remove(i, 1);
            if (actual(candidate) != expected(candidate)) {
                text = candidate;
                smaller = true;
                break;
            }
        }
    }
    return text;
}

} // namespace

class TestStrToIntDiff : public QObject {
    Q_OBJECT

private slots:
    void agreesWithGrammar_data();
    void agreesWithGrammar();
};

void TestStrToIntDiff::agreesWithGrammar_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("texts");
    QTest::newRow("seed 1") << quint64(1) << 150000;
    QTest::newRow("seed 20261215") << quint64(20261215) << 150000;
    QTest::newRow("seed 42") << quint64(42) << 150000;
}

void TestStrToIntDiff::agreesWithGrammar()
{
    QFETCH(quint64, seed);
    QFETCH(int, texts);
    TextGenerator generator(seed);
    int accepted = 0;
    for (int i = 0; i < texts; ++i) {
        const QString text = generator.next();
        const QString got = actual(text);
        if (got != expected(text)) {
            const QString small = shrink(text);
            QFAIL(qPrintable(QStringLiteral("seed %1, text %2 \"%3\": got \"%4\", grammar says \"%5\"; shrunk to \"%6\"")
                                 .arg(seed).arg(i).arg(text, got, expected(text), small)));
        }
        accepted += reference(text).has_value();
    }
    // The generator reaches both sides of the grammar.
    QVERIFY(accepted > texts / 20);
    QVERIFY(accepted < texts - texts / 20);
    qInfo("seed %llu: %d texts, %d of them integers", seed, texts, accepted);
}

QTEST_APPLESS_MAIN(TestStrToIntDiff)
#include "tst_strtoint_diff.moc"
