#pragma once

// Where なぜ？ is shown in a window: beside the procedure, which keeps the
// left part (11/20 of the width, 240 pixels at least) and shrinks its font
// there until its widest line fits; or, where the procedure is to keep its
// font (発表用の表示's text size: on a 1024 x 768 projector its lines would
// shrink below it), or where its lines would not fit beside even at the
// least font it shrinks to (a language whose lines run longer), under the
// procedure across the whole width, a quarter
// of the window's height at most (three of its lines at least), scrolling
// inside when its text is longer; the picture gives up the room.
struct TWhyPlace {
    bool Beside = true;
    int ProcedureWidth = 0; // beside: the procedure's part; below: the whole width
    int Height = 0;         // below: なぜ？'s height
    bool operator==(const TWhyPlace &) const = default;
};

inline constexpr int WhyProcedureShareNumerator = 11;
inline constexpr int WhyProcedureShareDenominator = 20;
inline constexpr int WhyProcedureLeastWidth = 240;
inline constexpr int WhyShareBelowDenominator = 4;
inline constexpr int WhyLeastLinesBelow = 3;

// For a window of this width and height, the procedure's widest line at
// its own font and at the least font it shrinks to (its frame and margins
// included) and なぜ？'s line height, all in pixels; whether the procedure
// keeps its font (the display's TextPixels given).
TWhyPlace PlaceWhy(int width, int height, int procedureWidest, int procedureWidestAtLeast, int whyLineHeight,
                   bool keepProcedureFont);
