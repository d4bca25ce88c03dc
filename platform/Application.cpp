/*
 * Holds the single application object and turns exceptions into error reports. A caught exception
 * goes through reportSafely() to ShowException(), which picks the text, and then to report(),
 * which calls the replacement handler if one is set or else opens a modal box.
 */
#include "platform/Application.h"

#include "platform/ReportBox.h"
#include "base/Errors.h"
#include "platform/QtAdapters.h"
#include "base/ReportText.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>

#include <new>

TApplication::TApplication() = default;

TApplication &TApplication::Instance()
{
    static TApplication application;
    return application;
}

void TApplication::Initialize()
{
    // Needs a live QApplication to find the path. Only the last suffix is dropped: "a.b.exe" gives
    // "a.b".
    m_title = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // The form names the Windows faces; these are the free faces of the same
    // design and metrics.
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
}

QString TApplication::ReportText(const QString &message)
{
    return ToQString(::ReportText(ToUtf8(message)));
}

void TApplication::ShowException(const std::exception &error)
{
    // Tested first because this type's text comes from Message(), not what().
    if (const auto *rtl = dynamic_cast<const ERtlError *>(&error))
        report(ReportText(ToQString(rtl->Message())));
    else if (dynamic_cast<const std::bad_alloc *>(&error))
        report(ReportText(ToQString(OutOfMemoryMessage())));
    else
        report(ReportText(QString::fromUtf8(error.what())));
}

void TApplication::reportSafely(const std::exception *error) noexcept
{
    // An exception leaving a noexcept function would terminate the program.
    try {
        if (error)
            ShowException(*error);
        else
            report(ReportText(ToQString(UnknownErrorMessage())));
    } catch (...) {
        // A report that fails has nowhere left to go; the loop carries on.
    }
}

void TApplication::report(const QString &text)
{
    if (m_report) {
        m_report(m_title, text);
        return;
    }
    TReportBox box(m_title, text, QApplication::activeWindow());
    box.exec();
}
