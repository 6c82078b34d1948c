// Test data: rectangular grids of antennas in the plane, centred on the origin.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/excitation/excitation.h"

inline std::vector<PlanePoint> Grid(int columns, int rows, double dx, double dy) {
  std::vector<PlanePoint> antennas;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      antennas.push_back({(c - (columns - 1) / 2.0) * dx, (r - (rows - 1) / 2.0) * dy});
  return antennas;
}

// The program's ring: `count` antennas half a wavelength apart on a circle about the origin.
inline std::vector<PlanePoint> Ring(int count) {
  const double radius = 0.5 / (2 * std::sin(std::numbers::pi / count));
  std::vector<PlanePoint> ring;
  for (int k = 0; k < count; ++k)
    ring.push_back({radius * std::cos(2 * std::numbers::pi * k / count), radius * std::sin(2 * std::numbers::pi * k / count)});
  return ring;
}

inline std::vector<AntennaDrive> Phased(const std::vector<double>& phases) {
  std::vector<AntennaDrive> drives(phases.size());
  for (size_t k = 0; k < phases.size(); ++k) drives[k].RadiatedPhaseDeg = phases[k];
  return drives;
}
