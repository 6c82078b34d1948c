// Figures of a directional pattern given as the points of a closed polar curve, one point per
// equal step of direction starting at 0 degrees.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/series.h"

struct PatternMetrics {
  double PeakDirection = 0.0;  // degrees
  double Peak = 0.0;
  double Beamwidth3db = 0.0;   // degrees
  std::optional<double> SidelobeDb;
  int Nulls = 0;
};

// None when there are no points.
std::optional<PatternMetrics> MeasurePattern(const std::vector<TPointRec>& points);

// "name=value" lines; reals are written as the program writes them.
std::string FormatMetrics(const std::optional<PatternMetrics>& metrics);
