#pragma once

#include <string>
#include <utility>
#include <vector>

// What the browser keeps the page from doing, in the user's words: a
// learning platform embeds the page in a sandboxed frame that may forbid
// downloads, the print dialog or the clipboard; the browser may lack a
// clipboard for images, or fail to make the picture or its file. The page
// chooses the text by what the browser answered and fills in its blanks:
// {name} (a file's or an error's name), {error} (what the browser refused
// with), {reason} (one of the reasons below), {link} (the lesson's link).
//
// Not here: why the page's module did not start, which the page must be
// able to say without the module.

// Every text, by the name the page asks for it: "noCanvas",
// "downloadsForbidden", ... in a fixed order.
const std::vector<std::pair<std::string, std::string>> &PageFailureTexts();
// One of them by its name; "" for an unknown name.
const std::string &PageFailureText(const std::string &name);
