#include "analysis/figures/pointer_reading.h"

#include <cmath>
#include <numbers>

#include "analysis/array/decibels.h"
#include "analysis/figures/pattern_figures.h"

PointerReading ReadPointer(double x, double y, const PatternEvaluator* pattern, double peak) {
  PointerReading reading;
  reading.DirectionDeg = WrapDegrees(std::atan2(y, x) * 180.0 / std::numbers::pi);
  if (pattern == nullptr) return reading;
  reading.Radius = pattern->Radius(reading.DirectionDeg);
  if (peak > 0) reading.LevelDb = AmplitudeDb(*reading.Radius / peak);
  return reading;
}
