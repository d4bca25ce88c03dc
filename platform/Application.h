#pragma once

#include <QString>

#include <exception>
#include <functional>

// The application object: the title shown on error reports and the default
// error report. Every event handler runs through Guard(), so an error raised
// inside it is reported and the message loop goes on; nothing thrown ever
// crosses Qt's event loop.
class TApplication {
public:
    using ErrorReport = std::function<void(const QString &title, const QString &text)>;

    static TApplication &Instance();

    // Title from the program file's name; installs the Japanese font faces.
    void Initialize();

    QString Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }

    // Replaces the report (tests); an empty function restores the message box.
    void SetErrorReport(ErrorReport report) { m_report = std::move(report); }

    // The error's text with a full stop, unless the text already ends in a
    // character that sorts at or below "." (as ".", "!" or a space do); the
    // core's rule.
    static QString ReportText(const QString &message);

    void ShowException(const std::exception &error);

    template<typename Handler>
    void Guard(Handler &&handler) noexcept
    {
        try {
            handler();
        } catch (const std::exception &error) {
            reportSafely(&error);
        } catch (...) {
            reportSafely(nullptr);
        }
    }

private:
    TApplication();
    void report(const QString &text);
    void reportSafely(const std::exception *error) noexcept;

    QString m_title;
    ErrorReport m_report;
};
