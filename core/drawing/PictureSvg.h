#pragma once

#include "construction/Construction.h"

#include <string>

// What a saved SVG picture of the construction says about itself: its title
// "サイクロイド（によく似た曲線）" and its description "n = 12, 手順 5", for n
// and the last step drawn.
std::string PictureSvgTitle();
std::string PictureSvgDescription(const TConstruction &c, int step);
