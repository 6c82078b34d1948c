// What the pattern shows under the pointer: the direction of the plot point (x, y) seen from
// the origin, the pattern's radius in that direction and its level below the peak.
#pragma once

#include <optional>
#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/pattern/excited_pattern.h"
#include "analysis/pattern/pattern_evaluator.h"

struct PointerReading {
  double DirectionDeg = 0.0;      // atan2(y, x) in 0 <= d < 360
  std::optional<double> Radius;   // none without a pattern
  std::optional<double> LevelDb;  // 20 log10(radius / peak); none without a peak above 0
};

// The direction alone when there is no pattern; at the origin the direction is 0.
PointerReading ReadPointer(double x, double y, const PatternEvaluator* pattern, double peak);
PointerReading ReadPointer(double x, double y, const ExcitedPattern* pattern, double peak);

// The peak the readings are below, for the pattern and the sweep on the plot: the figures' peak
// (characteristics.h) or the pattern's radius at their direction, whichever is higher (the
// search stops a rounding short of the top). None where the sweep gives no figures.
std::optional<double> PointerPeak(const PatternEvaluator& pattern, const std::vector<PlanePoint>& sweep,
                                  std::optional<double> steering_direction);
