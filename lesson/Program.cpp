#include "Program.h"

#include "Application.h"
#include "MainForm.h"

#include <QApplication>

int RunLesson(int &argc, char **argv, const std::function<void(TFormMain &)> &prepare)
{
    QApplication application(argc, argv);
    TApplication::Instance().Initialize();

    TFormMain formMain;
    if (prepare)
        prepare(formMain);
    formMain.ShowMaximizedCentred();
    return application.exec();
}
