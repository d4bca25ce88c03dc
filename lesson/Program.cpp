/*
 * Starts Qt, loads its Japanese texts and runs the main window until the event loop ends.
 */
#include "Program.h"

#include "Application.h"
#include "MainForm.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtTranslation()
{
    // Installing does not transfer ownership, so the application is made the parent and deletes
    // it.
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
    TApplication::Instance().Initialize();
    InstallQtTranslation();

    // Declared after the application, so it is destroyed first, as widgets must be.
    TFormMain formMain;
    if (prepare)
        prepare(formMain);
    formMain.ShowMaximizedCentred();
    return application.exec();
}
