// Numbers as the panes show them. Each kind of figure has its decimals (hundredths of a dB,
// thousandths of a degree); a value so small that those would leave fewer than three
// significant digits gets the digits it needs instead (a step of 0.0133 λ, a beam 0.0183°
// wide). What is copied or printed keeps its full digits: this is for the eye only.
#pragma once

#include <string>

// A size (a width, a spacing): rounded to `decimals`, or to three significant digits where
// those are more, without trailing zeros (3.5, 0.0133). Zero is "0"; infinities and NaN "—".
std::string ShownNumber(double value, int decimals);

// A direction, a difference, a level: `decimals` fixed decimals whatever its size, so that
// rounding noise (a loss of 1e-17 dB) reads as the zero it is; never "-0.00".
std::string ShownFixed(double value, int decimals);

// The lowest level a figure means anything at: the pattern search's floor below the coherent
// sum. A level under it is rounding noise (a lobe of an exact quantiser at -305 dB).
double LowestShownLevelDb();

// A level in dB with fixed decimals, or "—" below the floor.
std::string ShownLevel(double level_db, int decimals, const char* unit = " дБ");
