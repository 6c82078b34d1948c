// Test data: the sweep's 361 points for a set of antennas steered to a direction, by the same
// sums the pattern network does (steering phase reduced into -360..360, radius 10 when every
// contribution is in phase).
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/pattern/pattern_evaluator.h"
#include "analysis/planar_grids.h"

inline double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The pattern's radius in any direction, between the sweep's points too.
inline double PatternRadius(const std::vector<PlanePoint>& antennas, double steering,
                            double direction) {
  const double c0 = std::cos(Radians(steering)), s0 = std::sin(Radians(steering));
  const double c = std::cos(Radians(direction)), s = std::sin(Radians(direction));
  double re = 0.0, im = 0.0;
  for (const PlanePoint& antenna : antennas) {
    const double phase = std::fmod((-antenna.X * c0 - antenna.Y * s0) * 360.0, 360.0);
    const double path = (antenna.X * c + antenna.Y * s) * 360.0 + phase;
    re += std::cos(Radians(path));
    im += std::sin(Radians(path));
  }
  return std::hypot(re, im) * 10.0 / antennas.size();
}

// The antennas with the phases the steering writes into the table.
inline std::vector<ArrayElement> Steered(const std::vector<PlanePoint>& antennas,
                                         double steering) {
  const double c0 = std::cos(Radians(steering)), s0 = std::sin(Radians(steering));
  std::vector<ArrayElement> elements;
  for (const PlanePoint& antenna : antennas)
    elements.push_back(
        {antenna.X, antenna.Y, std::fmod((-antenna.X * c0 - antenna.Y * s0) * 360.0, 360.0), 1.0});
  return elements;
}

inline std::vector<PlanePoint> SweepPoints(const std::vector<PlanePoint>& antennas,
                                           double steering) {
  std::vector<PlanePoint> points;
  for (int a = 0; a <= 360; ++a) {
    const double r = PatternRadius(antennas, steering, a);
    points.push_back({r * std::cos(Radians(a)), r * std::sin(Radians(a))});
  }
  return points;
}

// count antennas along X, centred on the origin.
inline std::vector<PlanePoint> Line(int count, double spacing) {
  std::vector<PlanePoint> antennas;
  for (int i = 0; i < count; ++i) antennas.push_back({(i - (count - 1) / 2.0) * spacing, 0.0});
  return antennas;
}

