#pragma once

// How a report or a note quotes a text the user gave, worked out here from
// the text's characters as Qt classifies them: a line break as ↵, a tab as
// it is, another C0 control or DEL as its control picture (U+2400 on), a C1
// control or a format character as \uXXXX (\UXXXXXXXX beyond U+FFFF), the
// rest as it is; after 64 shown characters (an escape counting its own),
// "…". (The texts of these tests hold none of the few format characters
// that show, as the Arabic number signs do.)
#include <QString>

inline QString shownQuote(const QString &text)
{
    constexpr qsizetype Length = 64;
    QString shown;
    qsizetype count = 0;
    for (const char32_t c : text.toUcs4()) {
        QString piece;
        if (c == u'\t')
            piece = QStringLiteral("\t");
        else if (c == u'\n' || c == u'\r' || c == 0x85 || c == 0x2028 || c == 0x2029)
            piece = QStringLiteral("↵");
        else if (c < 0x20)
            piece = QChar(char16_t(0x2400 + c));
        else if (c == 0x7F)
            piece = QChar(char16_t(0x2421));
        else if (QChar::category(c) == QChar::Other_Control || QChar::category(c) == QChar::Other_Format)
            piece = (c <= 0xFFFF ? QStringLiteral("\\u") : QStringLiteral("\\U")) +
                    QString::number(uint(c), 16).toUpper().rightJustified(c <= 0xFFFF ? 4 : 8, u'0');
        else
            piece = QString::fromUcs4(&c, 1);
        const qsizetype width = piece.toUcs4().size();
        if (count + width > Length)
            return shown + QStringLiteral("…");
        shown += piece;
        count += width;
    }
    return shown;
}
