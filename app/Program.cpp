#include "Program.h"

#include "Application.h"
#include "MainForm.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtTranslation()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

int RunLesson(int &argc, char **argv, const std::function<void(TFormMain &)> &prepare)
{
    QApplication application(argc, argv);
    // The icon in every size the resources carry; the desktop entry of the
    // same name gives it on Wayland.
    QIcon icon;
    for (QDirIterator it(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        icon.addFile(it.next());
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("cycloid-lesson"));
    TApplication::Instance().Initialize();
    InstallQtTranslation();

    TFormMain formMain;
    if (prepare)
        prepare(formMain);
    formMain.ShowMaximizedCentred();
    return application.exec();
}
