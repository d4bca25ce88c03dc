#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text an error report shows for a message (UTF-8): the message with a
// full stop, unless its last character already sorts at or below "." (as
// ".", "!" or a space do). Characters beyond ASCII sort above it.
std::string ReportText(std::string_view message);

// At most this many characters of a quoted text are shown, "…" after them.
inline constexpr std::size_t QuotedTextLength = 64;

// A text the user gave (UTF-8), as a report or a note quotes it: every
// character as it is but those that would not show or would rearrange the
// sentence around the quote, which are shown by marks instead, and cut after
// QuotedTextLength characters (marks counted as shown) with "…":
//   - a line break (LF, CR, NEL, U+2028, U+2029) as "↵", so that the quote
//     keeps its one line;
//   - another control character below U+0020, and DEL, as its control
//     picture ("␁" for U+0001, "␡" for DEL); a tab stays, a blank;
//   - a C1 control and a character that formats without showing (the
//     bidirectional marks, embeddings, overrides and isolates U+202A to
//     U+202E and U+2066 to U+2069, zero-width characters, the byte order
//     mark, tags and the like) as "\u202E", "\U000E0041";
//   - bytes that are not UTF-8 as "�", one for each.
std::string QuotedText(std::string_view text);
