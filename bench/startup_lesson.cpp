// The program exactly as main.cpp runs it, ending after the first paint of
// the complete maximised window (the drawing surface made, at the size of the
// client area above the procedure text, and shown).
#include "FirstPaint.h"
#include "platform/Memo.h"
#include "app/MainForm.h"
#include "surface/MyImageU.h"
#include "app/Program.h"

int main(int argc, char *argv[])
{
    return RunLesson(argc, argv, [](TFormMain &form) {
        new FirstPaintProbe(&form, [&form] {
            const TMyImage *image = form.Image();
            return image && image->HasCanvas() && image->width() == form.width()
                && image->height() == form.MemoTejun()->y();
        });
    });
}
