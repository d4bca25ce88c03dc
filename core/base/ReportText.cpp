#include "base/ReportText.h"

#include <algorithm>
#include <cstdio>

std::string ReportText(std::string_view message)
{
    // The last byte of a UTF-8 sequence beyond ASCII is at least 0x80, so
    // comparing the last byte compares the last character.
    if (!message.empty() && static_cast<unsigned char>(message.back()) <= '.')
        return std::string(message);
    return std::string(message) + '.';
}

namespace {

constexpr char32_t NotUtf8 = 0xFFFFFFFF;

// The character that starts at `at` and the bytes it takes; NotUtf8 and
// one byte for a byte that does not start a well-formed sequence (an
// overlong form, a surrogate, beyond U+10FFFF, cut short).
char32_t decode(std::string_view text, std::size_t at, std::size_t &length)
{
    const auto byte = [&](std::size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u; };
    const unsigned first = byte(0);
    length = 1;
    if (first < 0x80)
        return first;
    unsigned count = 0, low = 0x80, high = 0xBF;
    char32_t value = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        count = 1;
        value = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        count = 2;
        value = first & 0x0F;
        low = first == 0xE0 ? 0xA0 : 0x80;
        high = first == 0xED ? 0x9F : 0xBF;
    } else if (first >= 0xF0 && first <= 0xF4) {
        count = 3;
        value = first & 0x07;
        low = first == 0xF0 ? 0x90 : 0x80;
        high = first == 0xF4 ? 0x8F : 0xBF;
    } else {
        return NotUtf8;
    }
    for (unsigned i = 1; i <= count; ++i) {
        const unsigned next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return NotUtf8;
        value = (value << 6) | (next & 0x3F);
    }
    length = count + 1;
    return value;
}

// The characters that format text without showing themselves.
bool formats(char32_t c)
{
    return c == 0x00AD || c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB)
        || (c >= 0x1D173 && c <= 0x1D17A) || c == 0xE0001 || (c >= 0xE0020 && c <= 0xE007F);
}

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// What the quote shows for one character, and how many characters that is.
std::size_t shown(char32_t c, std::string_view bytes, std::string &piece)
{
    piece.clear();
    if (c == NotUtf8) {
        piece.append("\xEF\xBF\xBD");
        return 1;
    }
    if (c == '\n' || c == '\r' || c == 0x85 || c == 0x2028 || c == 0x2029) {
        piece.append("↵");
        return 1;
    }
    if (c == '\t') {
        piece.push_back('\t');
        return 1;
    }
    if (c < 0x20 || c == 0x7F) {
        appendUtf8(piece, c == 0x7F ? char32_t(0x2421) : 0x2400 + c);
        return 1;
    }
    if ((c >= 0x80 && c < 0xA0) || formats(c)) {
        char text[16];
        const int length = std::snprintf(text, sizeof text, c <= 0xFFFF ? "\\u%04X" : "\\U%08X", unsigned(c));
        piece.append(text, std::size_t(length));
        return std::size_t(length);
    }
    piece.append(bytes);
    return 1;
}

} // namespace

std::string QuotedText(std::string_view text)
{
    std::string quoted;
    quoted.reserve(std::min(text.size(), 4 * QuotedTextLength) + 4);
    std::string piece;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        const char32_t c = decode(text, at, length);
        const std::size_t width = shown(c, text.substr(at, length), piece);
        if (characters + width > QuotedTextLength) {
            quoted += "…";
            break;
        }
        quoted += piece;
        characters += width;
        at += length;
    }
    return quoted;
}
