/*
 * Gathers the figures of the array and its pattern; the array is measured first because measuring
 * the pattern takes the line axis found there.
 */
#include "analysis/characteristics.h"

#include <cmath>
#include <numbers>

Characteristics Characterise(const std::vector<PlanePoint>& sweep, std::optional<double> steering,
                             const std::vector<PlanePoint>& antennas) {
  Characteristics result;
  result.SteeringDirection = steering;
  result.Array = MeasureArray(antennas);
  result.Pattern = MeasurePattern(sweep, steering, result.Array.LineAxis);
  return result;
}

std::optional<double> SteeringDirection(double cosine, double sine) {
  // atan2(0, 0) would pass for a steering to 0 degrees.
  if (cosine == 0.0 && sine == 0.0) return std::nullopt;
  return WrapDegrees(std::atan2(sine, cosine) * 180.0 / std::numbers::pi);
}
