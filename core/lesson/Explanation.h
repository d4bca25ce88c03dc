#pragma once

#include <string>

// なぜ？: for the step shown, why the construction gives points of the
// cycloid, in a few Japanese sentences with the formulas written in plain
// Unicode (θ = kπ/n, x = a(θ − sin θ), y = a(1 − cos θ)). Lines are
// separated by '\n'. Every statement holds for this construction; the
// core's tests check each one against its numbers.
//
// The circle of radius a rolls without slipping along the ground, a below
// the construction's horizontal line, from left to right; the point of it
// traced is the one that touches the ground at the start, under x[0].
//
// Empty for a step outside 1 to 5. With n (1 to 50) the last step also
// gives this n's largest deviation, as the true cycloid's caption does:
// "ｎ＝12 では最大のずれは 0.00854 a です。"
std::string Explanation(int step, int n = 0);
