#pragma once

#include <functional>

class TFormMain;

// The whole program: initialises the application object, creates the main
// window, opens it maximised and runs the message loop until it closes.
// `prepare`, when given, sees the window just before it is shown.
int RunLesson(int &argc, char **argv, const std::function<void(TFormMain &)> &prepare = {});
