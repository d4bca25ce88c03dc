#pragma once

#include <string>

// The procedure of the construction, one line a step (UTF-8), as the
// learner reads it beside the drawing, without the frame around it.
// StepText(k) for k = 1 to 5; any other k gives an empty text.
std::string StepText(int step);

#include <vector>

// The procedure as the desktop's box shows it in a language other than
// Japanese (Japanese keeps the window's written box): a top border, each
// step's line between vertical bars, a blank framed line between steps,
// a bottom border and an empty line, twelve lines; line 2k − 1 is step k's.
// The box is as wide as the written one (68 columns inside), or as the
// longest line, each line padded with spaces, a column counted as a
// monospaced font draws it (CJK, kana, Greek and full-width marks two).
std::vector<std::string> ProcedureBoxLines();
// The columns a UTF-8 text takes in that font.
int DisplayColumns(const std::string &text);
