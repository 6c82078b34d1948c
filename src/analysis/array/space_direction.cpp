/*
 * Converts directions in degrees to sine-space points and back.
 */
#include "analysis/array/space_direction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
}  // namespace

SinePoint ToSineSpace(SpaceDirection direction) {
  const double s = std::sin(direction.ThetaDeg * kRadiansPerDegree);
  const double phi = direction.PhiDeg * kRadiansPerDegree;
  return {s * std::cos(phi), s * std::sin(phi)};
}

SpaceDirection FromSineSpace(SinePoint point) {
  // Rounding can put a point of the rim just beyond 1, where asin would give NaN.
  const double radius = std::min(1.0, std::hypot(point.U, point.V));
  SpaceDirection direction;
  direction.ThetaDeg = std::asin(radius) / kRadiansPerDegree;
  if (radius == 0) return direction;
  double phi = std::atan2(point.V, point.U) / kRadiansPerDegree;
  if (phi < 0) phi += 360.0;
  // A tiny negative angle plus 360 rounds to 360 itself, which is direction 0.
  direction.PhiDeg = phi >= 360.0 ? 0.0 : phi;
  return direction;
}
