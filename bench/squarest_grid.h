// The benchmarks' planar grids: exactly the count asked for, as square as it divides.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/array/plane_point.h"

namespace bench {

// Half a wavelength apart and centred; rows are the largest divisor of count not above its
// square root (32 x 32 for 1024, 250 x 400 for 100 000).
inline std::vector<PlanePoint> SquarestGrid(int count) {
  if (count <= 0) return {};
  int rows = std::max(1, static_cast<int>(std::sqrt(count)));
  while (count % rows != 0) --rows;
  const int columns = count / rows;
  std::vector<PlanePoint> grid;
  grid.reserve(static_cast<size_t>(count));
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) grid.push_back({(j - (columns - 1) / 2.0) * 0.5, (i - (rows - 1) / 2.0) * 0.5});
  return grid;
}

}  // namespace bench
