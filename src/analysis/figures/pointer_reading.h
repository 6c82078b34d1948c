// What the pattern shows under the pointer: the direction of the plot point (x, y) seen from
// the origin, the pattern's radius in that direction and its level below the peak.
#pragma once

#include <optional>

#include "analysis/pattern/pattern_evaluator.h"

struct PointerReading {
  double DirectionDeg = 0.0;      // atan2(y, x) in 0 <= d < 360
  std::optional<double> Radius;   // none without a pattern
  std::optional<double> LevelDb;  // 20 log10(radius / peak); none without a peak above 0
};

// The direction alone when there is no pattern; at the origin the direction is 0.
PointerReading ReadPointer(double x, double y, const PatternEvaluator* pattern, double peak);
