// The pattern above the plane as a square map of sine space, u and v from -1 to 1, in dB below
// the highest possible power (sum |c_k|)^2, so a fully formed beam reads 0 dB. Samples outside
// the visible circle u^2 + v^2 <= 1 are computed too (the lattice's lobes wait there) and are
// flagged, not dropped.
//
// F(u_i, v_j) = sum_rows exp(j 2 pi Y_r v_j) sum_{k in row r} c_k exp(j 2 pi X_k u_i): antennas
// sharing a Y (or, when fewer, an X) are summed once per column of the map, so a grid of R rows
// costs N * size + R * size^2 instead of N * size^2 (Mailloux ch. 3, the separable grid).
#pragma once

#include <cstddef>
#include <vector>

#include "analysis/pattern/half_space_pattern.h"

struct SineSpaceMap {
  int Size = 0;                 // samples along u and along v
  std::vector<float> LevelsDb;  // row j (v from -1 up to 1), column i (u from -1 up to 1)
  float FloorDb = -100.0f;      // levels are held at or above it (nulls included)

  double U(int i) const { return Size > 1 ? -1.0 + 2.0 * i / (Size - 1) : 0.0; }
  double V(int j) const { return U(j); }
  float At(int i, int j) const { return LevelsDb[static_cast<size_t>(j) * Size + i]; }
  bool Visible(int i, int j) const { return U(i) * U(i) + V(j) * V(j) <= 1.0; }
};

// None of the pattern's antennas fed gives a map at the floor everywhere.
SineSpaceMap MapSineSpace(const HalfSpacePattern& pattern, int size, float floor_db = -100.0f);

// The groups the map sums first (antennas sharing a Y, or an X when fewer): what its memory
// grows with, size samples each.
size_t SineSpaceGroups(const HalfSpacePattern& pattern);
