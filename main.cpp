#include "Application.h"
#include "MainForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TApplication::Instance().Initialize();

    TFormMain formMain;
    formMain.ShowMaximizedCentred();
    return application.exec();
}
