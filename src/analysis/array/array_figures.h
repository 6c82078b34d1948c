// The figures of the array itself: how many antennas, how far apart, whether on one line.
#pragma once

#include <optional>
#include <vector>

#include "analysis/array/plane_point.h"

struct ArrayFigures {
  int Count = 0;
  std::optional<double> LargestDistance;  // wavelengths, between the two farthest antennas
  std::optional<double> SmallestSpacing;  // wavelengths, between the two nearest antennas
  // Degrees, 0 <= axis < 180: the direction of the line every antenna lies on, when the
  // antennas stand at two places or more and on one line.
  std::optional<double> LineAxis;
};

// Both distances need two antennas or more.
ArrayFigures MeasureArray(const std::vector<PlanePoint>& antennas);
// MeasureArray's LargestDistance alone (the hull's farthest pair, without the spacing's sort).
std::optional<double> FarthestApart(const std::vector<PlanePoint>& antennas);
