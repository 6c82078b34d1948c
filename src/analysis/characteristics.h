// Everything the characteristics of the current array show, from what the network left: the
// sweep's points, the steering direction's cosine and sine, and the antennas' positions.
#pragma once

#include <optional>
#include <vector>

#include "analysis/array_figures.h"
#include "analysis/pattern_figures.h"
#include "analysis/plane_point.h"

struct Characteristics {
  std::optional<double> SteeringDirection;  // degrees; none before the first steering
  std::optional<PatternFigures> Pattern;    // none without a complete sweep
  ArrayFigures Array;
};

Characteristics Characterise(const std::vector<PlanePoint>& sweep, std::optional<double> steering,
                             const std::vector<PlanePoint>& antennas);

// The direction, 0 <= d < 360, whose cosine and sine the steering computed; none while both
// are still the elements' start value 0.
std::optional<double> SteeringDirection(double cosine, double sine);
