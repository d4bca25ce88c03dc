#pragma once

#include "lesson/Commands.h"
#include "drawing/Palette.h"

#include <vector>

// What tells the picture's lines apart, for the key list: one row a line,
// how it looks (its colour where the palette's colours are its own, and its
// dashes or width), what it is. None for the written palette, whose lines
// are told apart by colour alone as the lesson was written.
std::vector<TKeyRow> LineLegendRows(const TPalette &palette);
