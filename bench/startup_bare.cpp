// The floor for start-up: a bare Qt window with a button and a multi-line
// edit, shown maximised, ending after its first maximised paint.
#include "FirstPaint.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QPlainTextEdit(QStringLiteral("text")));
    layout->addWidget(new QPushButton(QStringLiteral("button")));
    new FirstPaintProbe(&window);
    window.showMaximized();
    return application.exec();
}
