// A taper laid over an array's antennas: along the axis of a line, as the product of the two
// axes' weights on a grid, and by distance from the centre on any other layout.
#pragma once

#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/excitation/taper.h"

enum class TaperLayout { Line, Grid, Radial };

enum class TaperRefusal {
  None,
  NoAntennas,
  UnevenLine,  // Dolph-Chebyshev on a line whose antennas are not equally spaced
  NotALine,    // Dolph-Chebyshev on a layout that is neither an even line nor an even grid
};

struct LaidTaper {
  std::vector<double> Weights;  // one per antenna, in the antennas' order; empty when refused
  TaperLayout Layout = TaperLayout::Line;
  TaperRefusal Refusal = TaperRefusal::None;

  bool Ok() const { return Refusal == TaperRefusal::None; }
};

// Antennas at one place share one weight. Weights are scaled so the largest is 1.
LaidTaper LayTaper(const Taper& taper, const std::vector<PlanePoint>& antennas);
