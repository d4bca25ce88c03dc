#pragma once

// sin t and cos t of a double t, each rounded to double: the values the
// long double sin and cos of t give once rounded to double, bit for bit.
// Worked out in double-double arithmetic, which is quick everywhere (the
// WebAssembly build's long double is 128-bit software arithmetic); where a
// value lies too near halfway between two doubles for that to decide its
// rounding, the long double functions decide it.
void RoundedSinCos(double t, double &s, double &c);

// The double-double part alone: true with s and c rounded surely (each
// further than 2^-60 of itself from halfway between two doubles, so that
// any sin and cos good to 2^-61 round to the same), false where that
// cannot be said or |t| is beyond 64 (s and c are then left as they were).
bool RoundedSinCosFast(double t, double &s, double &c);
