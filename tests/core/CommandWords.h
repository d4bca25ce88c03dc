#pragma once

// Command sequences as the core's tests write them: words a face would give
// in turn, shared by the tests of the command table and of the view.

#include "lesson/Commands.h"
#include "CoreTesting.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace coretest {

// Gives each command of `commands` in turn as a face would ("start=7" reads
// 7 from the box, "size=20" picks a label size, "rolling" says the face's
// circle rolls from then on, a bare id gives the box's "12" and pixels 12)
// and answers the last command's changes; the face's circle stops where
// the lesson says so.
inline TChanges RunCommandWords(TLesson &lesson, TFaceState &face, const char *commands)
{
    TChanges last;
    std::istringstream in(commands);
    for (std::string word; in >> word;) {
        if (word == "rolling") {
            face.Rolling = true;
            continue;
        }
        const auto equals = word.find('=');
        const std::string id = word.substr(0, equals);
        const std::string argument = equals == std::string::npos ? "12" : word.substr(equals + 1);
        const TCommand command = id == "size" ? TCommand::LabelSize : CommandById(id);
        CHECK_MESSAGE(command != TCommand::None, word);
        last = DoCommand(lesson, command, face, argument, std::atoi(argument.c_str()));
        if (last.Has(DoStopRolling))
            face.Rolling = false;
    }
    return last;
}

} // namespace coretest
