#include "app/Program.h"

#include "platform/Application.h"
#include "lesson/LessonTexts.h"
#include "lesson/LessonLink.h"
#include "app/MainForm.h"
#include "platform/QtAdapters.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <filesystem>
#include <optional>
#include <vector>
#include <iostream>
#include <stdexcept>
#include <string_view>

namespace {

// The translators installed for Qt's own texts, removed when the language changes.
std::vector<QTranslator *> &qtTranslators()
{
    static std::vector<QTranslator *> installed;
    return installed;
}
// The language Qt's own texts are in; none until InstallQtTranslation.
std::optional<TLanguage> &qtTextsLanguage()
{
    static std::optional<TLanguage> language;
    return language;
}

bool installTranslation(const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(name, folder)) {
        delete translator;
        return false;
    }
    qtTranslators().push_back(translator);
    return QCoreApplication::installTranslator(translator);
}

} // namespace

bool InstallQtTranslation()
{
    qtTextsLanguage().reset();
    return FollowQtTextsLanguage(TLanguage::Japanese);
}

bool FollowQtTextsLanguage(TLanguage language)
{
    if (qtTextsLanguage() == language)
        return true;
    for (QTranslator *translator : qtTranslators()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    qtTranslators().clear();
    qtTextsLanguage() = language;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    switch (language) {
    case TLanguage::Japanese: {
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        const bool qt = installTranslation(QStringLiteral("qtbase_ja"), folder);
        // Installed last, ours is asked first.
        const bool own = installTranslation(QStringLiteral("cycloid-lesson_ja"), QStringLiteral(":/i18n"));
        return qt && own;
    }
    case TLanguage::English:
        // Qt's texts are written in English; the dates as the lesson's
        // English spells (British).
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        return true;
    case TLanguage::Portuguese:
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        return installTranslation(QStringLiteral("qtbase_pt_BR"), folder);
    case TLanguage::Chinese:
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China));
        return installTranslation(QStringLiteral("qtbase_zh_CN"), folder);
    }
    return false;
}

bool QtTextsFollowLanguage()
{
    return qtTextsLanguage().has_value();
}

void SetUpLessonApplication()
{
    // The icon in every size the resources carry; the desktop entry of the
    // same name gives it on Wayland.
    QIcon icon;
    for (QDirIterator it(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        icon.addFile(it.next());
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("cycloid-lesson"));
    TApplication::Instance().Initialize();
    TApplication::Instance().SetTitle(ToQString(LessonTitle()));
    InstallQtTranslation();
}

TLinkParse ReadLessonOptions(const QStringList &arguments)
{
    std::vector<std::string> options;
    for (const QString &argument : arguments)
        options.push_back(ToUtf8(argument));
    return ParseLessonOptions(options);
}

void OpenWithOptions(TFormMain &form, const TLinkParse &options)
{
    TApplication::Instance().Guard([&] {
        form.OpenLink(options.Link);
        // Thrown only after OpenLink, so the lesson is already open when Guard receives the note.
        if (!options.Note.empty())
            throw std::runtime_error(options.Note);
    });
}

namespace {

// --help and --version: printed without a window, so without a display;
// the first of them on the command line wins. False for neither.
bool printedAndDone(int argc, char **argv)
{
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : std::string();
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << OptionsHelp(program) << std::flush;
            return true;
        }
        if (option == "--version") {
            std::cout << VersionText(program, CYCLOID_LESSON_VERSION) << std::flush;
            return true;
        }
    }
    return false;
}

} // namespace

int RunLesson(int &argc, char **argv, const std::function<void(TFormMain &)> &prepare)
{
    if (printedAndDone(argc, argv))
        return 0;
    QApplication application(argc, argv);
    SetUpLessonApplication();
    // What Qt left of the command line, the program's name aside.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const TLinkParse options = ReadLessonOptions(arguments);
    if (!options.Note.empty())
        std::cerr << options.Note << std::endl;

    TFormMain formMain;
    if (prepare)
        prepare(formMain);
    formMain.ShowMaximizedCentred();
    // Once the window is up: the lesson as the options say, or the note.
    QTimer::singleShot(0, &formMain, [&formMain, options] { OpenWithOptions(formMain, options); });
    return application.exec();
}
