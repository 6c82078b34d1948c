// Levels in decibels: 20 log10 of a ratio of amplitudes (field strengths, radii), 10 log10 of a
// ratio of powers. Every level the instrument computes goes through these two, so each place
// states its floor once, as the argument.
//
// `floor` is the lowest value returned. A ratio whose level lies below it answers the floor;
// so do a ratio of 0, a negative ratio and NaN, which have no level. A ratio of +inf answers
// +inf. The default floor, -inf, is no floor at all: a positive ratio's level is log10's to the
// last bit, and 0, a negative ratio and NaN answer -inf.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

inline constexpr double kNoFloorDb = -std::numeric_limits<double>::infinity();

// 20 log10(ratio), held at or above `floor`.
inline double AmplitudeDb(double ratio, double floor = kNoFloorDb) {
  return ratio > 0 ? std::max(20.0 * std::log10(ratio), floor) : floor;
}

// 10 log10(ratio), held at or above `floor`.
inline double PowerDb(double ratio, double floor = kNoFloorDb) {
  return ratio > 0 ? std::max(10.0 * std::log10(ratio), floor) : floor;
}
