// How far the cubic reading of a field's grid may stray from the field between its samples,
// estimated from the grid alone. The four-point interpolation misses by f''''(x) w(x) / 24,
// w = (s+1) s (s-1) (s-2) h^4, which is largest mid-cell, 9/16 h^4; the grid's own fourth
// differences (the second differences of its second differences) stand for h^4 f'''', so a
// sample whose fourth differences along theta and along phi are d_theta and d_phi may be read
// (3/128) (|d_theta| + |d_phi|) off near it (5/128 along theta in the last cell of an upper
// half, read from one side) (Hildebrand, Introduction to Numerical Analysis,
// §2.7 and §4.3). In dB: 20 log10(1 + that / |E|), the worst over the samples within
// kInterpolationErrorRangeDb of the peak.
#pragma once

#include "analysis/element/sphere_field.h"

inline constexpr double kInterpolationErrorRangeDb = 30.0;
inline constexpr double kInterpolationErrorLimitDb = 0.05;

struct InterpolationError {
  double WorstDb = 0.0;
  SphereDirection Worst;  // the sample where it is estimated
  bool TooLarge() const { return WorstDb > kInterpolationErrorLimitDb; }
};

InterpolationError EstimateInterpolationError(const SphereField& field);
