// Directivity over the full sphere of antennas in the array's plane, each radiating equally in
// every direction (the element pattern is known only in the plane, so it takes no part):
// D = |sum_k c_k exp(j k r.p_k)|^2 / sum_k sum_l Re(c_k conj(c_l)) sin(k r_kl) / (k r_kl)
// (Balanis §6.10; Mailloux ch. 2), c_k the complex drive, r_kl the distance of two antennas.
//
// The pairs (pair_sums.h). Up to kExactPairAntennas antennas the sum is exact to rounding:
// through the drives' autocorrelation where the antennas lie on a lattice (a grid: two
// transforms, milliseconds at 100 000 antennas) or on a ring at equal steps; otherwise every
// pair, in vectors on two threads (about 1 ns a pair: 0.12 s at 16 384 antennas, 4 s at
// 100 000). Above, the diagonal stays exact and kSampledPairs pairs drawn at random (fixed
// seed, so a result repeats) stand for the others, and ErrorDb states one standard error of
// that estimate.
#pragma once

#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/excitation/excitation.h"

inline constexpr int kExactPairAntennas = 131072;
inline constexpr int kSampledPairs = 1 << 22;

struct Directivity {
  double Dbi = 0.0;
  double ErrorDb = 0.0;  // 0 when every pair was summed
  bool Exact = true;
};

// In the plane's direction direction_deg; none (Dbi -inf) without any antenna fed.
Directivity MeasureDirectivity(const std::vector<PlanePoint>& antennas,
                               const std::vector<AntennaDrive>& drives, double direction_deg,
                               int exact_pair_antennas = kExactPairAntennas);
