#pragma once

#include <string>
#include <string_view>

// The text an error report shows for a message (UTF-8): the message with a
// full stop, unless its last character already sorts at or below "." (as
// ".", "!" or a space do). Characters beyond ASCII sort above it.
std::string ReportText(std::string_view message);
