// Test data: rectangular grids of antennas in the plane, centred on the origin.
#pragma once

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

inline std::vector<AntennaDrive> Phased(const std::vector<double>& phases) {
  std::vector<AntennaDrive> drives(phases.size());
  for (size_t k = 0; k < phases.size(); ++k) drives[k].RadiatedPhaseDeg = phases[k];
  return drives;
}
