// Every character the lesson shows in each language has its glyph in the
// font the Debian package brings for it: the Japanese form's IPA Gothic for
// Japanese, English and Portuguese (its Latin letters, accents and
// punctuation), Noto Sans CJK SC for Chinese. A character a font lacks would
// be drawn by whatever the system falls back to, or as a box.
#include "base/Language.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>

class TestGlyphs : public QObject {
    Q_OBJECT
private slots:
    void everyCharacterHasItsGlyph_data();
    void everyCharacterHasItsGlyph();
};

void TestGlyphs::everyCharacterHasItsGlyph_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("family");
    QTest::newRow("English") << int(TLanguage::English) << QStringLiteral("IPAPGothic");
    QTest::newRow("Português") << int(TLanguage::Portuguese) << QStringLiteral("IPAPGothic");
    QTest::newRow("中文") << int(TLanguage::Chinese) << QStringLiteral("Noto Sans CJK SC");
}

void TestGlyphs::everyCharacterHasItsGlyph()
{
    QFETCH(int, language);
    QFETCH(QString, family);
    const QFont font(family);
    // The font itself, not one put in its place.
    QCOMPARE(QFontInfo(font).family(), family);
    const QFontMetrics metrics(font);
    const TCatalogue catalogue = CatalogueOf(TLanguage(language));
    QVERIFY(catalogue.Count > 1);
    QStringList texts{QString::fromUtf8(LanguageName(TLanguage(language)))};
    for (int i = 0; i < catalogue.Count; ++i)
        texts << QString::fromUtf8(catalogue.Entries[i].Text);
    QString missing;
    for (const QString &text : texts)
        for (const char32_t c : text.toUcs4())
            if (c > ' ' && !metrics.inFontUcs4(c) && !missing.contains(QString::fromUcs4(&c, 1)))
                missing += QString::fromUcs4(&c, 1);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no glyph in %1 for: %2").arg(family, missing)));
}

QTEST_MAIN(TestGlyphs)
#include "tst_glyphs.moc"
