#pragma once

#include <string>

// The procedure of the construction, one line a step (UTF-8), as the
// learner reads it beside the drawing, without the frame around it.
// StepText(k) for k = 1 to 5; any other k gives an empty text.
std::string StepText(int step);
