#include "Program.h"

#include "Application.h"
#include "LessonTexts.h"
#include "MainForm.h"
#include "QtAdapters.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

bool installTranslation(const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(name, folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace

bool InstallQtTranslation()
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const bool qt = installTranslation(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Installed last, ours is asked first.
    const bool own = installTranslation(QStringLiteral("cycloid-lesson_ja"), QStringLiteral(":/i18n"));
    return qt && own;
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

int RunLesson(int &argc, char **argv, const std::function<void(TFormMain &)> &prepare)
{
    QApplication application(argc, argv);
    SetUpLessonApplication();

    TFormMain formMain;
    if (prepare)
        prepare(formMain);
    formMain.ShowMaximizedCentred();
    return application.exec();
}
