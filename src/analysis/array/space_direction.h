// Directions over the half-space above the array's plane z = 0. A direction is (theta, phi):
// theta from the plane's normal, phi from X towards Y; its sine-space point is
// u = sin theta cos phi, v = sin theta sin phi, and the visible directions fill u^2 + v^2 <= 1.
// In the plane (theta = 90) phi is the azimuth the program's own steering uses.
#pragma once

#include "analysis/array/number_range.h"

struct SpaceDirection {
  double ThetaDeg = 0.0;  // from the normal, 0..90 above the plane
  double PhiDeg = 0.0;    // from X towards Y
  bool operator==(const SpaceDirection&) const = default;
};

// A beam above the plane as a person may ask for it: theta over the half-space, phi any
// direction from either side.
inline constexpr NumberRange kSpaceBeamTheta{0.0, 90.0};
inline constexpr NumberRange kSpaceBeamPhi{-360.0, 360.0};

struct SinePoint {
  double U = 0.0;
  double V = 0.0;
  bool operator==(const SinePoint&) const = default;
};

SinePoint ToSineSpace(SpaceDirection direction);
// theta = asin |(u, v)|, phi = atan2(v, u) in [0, 360) (0 at the normal); u^2 + v^2 <= 1.
SpaceDirection FromSineSpace(SinePoint point);
