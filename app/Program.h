#pragma once

#include "base/Language.h"

#include <QString>
#include <QStringList>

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
// Qt's own texts then follow the lesson's language: Japanese as above;
// English as Qt writes them; Portuguese (Brazilian) and Chinese (Simplified)
// from Qt's translations, with the locale of each. What Qt's translations
// leave untranslated there stays in English. False when a translation is
// missing. Whether InstallQtTranslation has been called (the program; a
// window test leaves Qt's texts as they are).
bool FollowQtTextsLanguage(TLanguage language);
bool QtTextsFollowLanguage();

// Everything the program sets up on the application before its window: the
// icon, the desktop entry's name, the application object titled LessonTitle,
// and the Japanese texts.
void SetUpLessonApplication();

// The program's own options, those Qt left after its own: the lesson's
// state as a link (LessonLink.h), "--n=6 --step=4 --cycloid --labels=20
// --thin --whole". A bad one opens the lesson at its start with a note.
struct TLinkParse;
TLinkParse ReadLessonOptions(const QStringList &arguments);

// The lesson opened as the options say, in a window already shown; a note
// about a bad option is reported as the program reports bad input.
void OpenWithOptions(TFormMain &form, const TLinkParse &options);

// Opens the window, then the lesson as the options say; a note about a bad
// option goes to standard error and to the program's report box. With
// --help or --version, prints the core's text for it and returns 0 before
// any window or display is asked for.
int RunLesson(int &argc, char **argv, const std::function<void(TFormMain &)> &prepare = {});
