/*
 * Turns a plot point into a direction and, given a pattern, into the radius there and its level
 * below a peak the caller supplies. That peak is meant to come from the pattern's measured
 * figures, found once and passed to each reading. Both overloads share one template, so either
 * kind of pattern reads alike.
 */
#include "analysis/figures/pointer_reading.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/array/decibels.h"
#include "analysis/figures/characteristics.h"
#include "analysis/figures/pattern_figures.h"

namespace {

template <class Pattern>
PointerReading Read(double x, double y, const Pattern* pattern, double peak) {
  PointerReading reading;
  // atan2 gives -180 to 180 degrees, so the point (0, -1) comes as -90 and is wrapped to 270.
  reading.DirectionDeg = WrapDegrees(std::atan2(y, x) * 180.0 / std::numbers::pi);
  if (pattern == nullptr) return reading;
  reading.Radius = pattern->Radius(reading.DirectionDeg);
  // Without a peak above zero the ratio has no meaning, so the level stays empty while the radius
  // is still given.
  if (peak > 0) reading.LevelDb = AmplitudeDb(*reading.Radius / peak);
  return reading;
}

}  // namespace

PointerReading ReadPointer(double x, double y, const PatternEvaluator* pattern, double peak) {
  return Read(x, y, pattern, peak);
}

PointerReading ReadPointer(double x, double y, const ExcitedPattern* pattern, double peak) {
  return Read(x, y, pattern, peak);
}

std::optional<double> PointerPeak(const PatternEvaluator& pattern, const std::vector<PlanePoint>& sweep,
                                  std::optional<double> steering_direction) {
  const std::optional<PatternFigures> figures = MeasurePattern(pattern, sweep, steering_direction, std::nullopt);
  if (!figures) return std::nullopt;
  return std::max(figures->Peak, pattern.Radius(figures->PeakDirection));
}
