// The program exactly as main.cpp runs it, ending after the first paint of
// the complete maximised window (the drawing surface made and shown).
#include "FirstPaint.h"
#include "MainForm.h"
#include "Program.h"

int main(int argc, char *argv[])
{
    return RunLesson(argc, argv, [](TFormMain &form) {
        new FirstPaintProbe(&form, [&form] { return form.Image() != nullptr; });
    });
}
