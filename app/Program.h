#pragma once

#include <functional>

class TFormMain;

// The whole program: initialises the application object, creates the main
// window, opens it maximised and runs the message loop until it closes.
// `prepare`, when given, sees the window just before it is shown.
// Loads Qt's own texts (context menus, standard buttons) in Japanese,
// whatever the system locale; false, and nothing changes, when the
// translation is not installed.
bool InstallQtTranslation();

int RunLesson(int &argc, char **argv, const std::function<void(TFormMain &)> &prepare = {});
