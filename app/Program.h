#pragma once

#include <QString>

#include <functional>

class TFormMain;

// The program's name, as its menu entry and its error reports show it, is
// the core's LessonTitle() (LessonTexts.h).

// The whole program: initialises the application object, creates the main
// window, opens it maximised and runs the message loop until it closes.
// `prepare`, when given, sees the window just before it is shown.
// Loads Qt's own texts (context menus, standard buttons, the print and file
// dialogs) in Japanese, whatever the system locale: Qt's translation, then
// the program's own for what Qt's leaves in English, and the Japanese locale
// for the file dialog's dates and file types. False when either translation
// is missing.
bool InstallQtTranslation();

// Everything the program sets up on the application before its window: the
// icon, the desktop entry's name, the application object titled LessonTitle,
// and the Japanese texts.
void SetUpLessonApplication();

int RunLesson(int &argc, char **argv, const std::function<void(TFormMain &)> &prepare = {});
