#include "base/ReportText.h"

std::string ReportText(std::string_view message)
{
    // The last byte of a UTF-8 sequence beyond ASCII is at least 0x80, so
    // comparing the last byte compares the last character.
    if (!message.empty() && static_cast<unsigned char>(message.back()) <= '.')
        return std::string(message);
    return std::string(message) + '.';
}
