// The directivity's pair sum over fed antennas,
//   S = sum_k sum_l Re(c_k conj(c_l)) sin(2 pi r_kl) / (2 pi r_kl)   (r_kl in wavelengths),
// two ways, both exact to the rounding of their arithmetic:
// - on a lattice (every antenna at x0 + i hx, y0 + j hy, whole i and j), through the
//   autocorrelation of the drives on the lattice: every pair with the same difference vector
//   shares its sinc, so S = sum_d Re(A(d)) sinc(2 pi |d|), A(d) = sum_{r_k - r_l = d} c_k conj(c_l),
//   and A comes from one transform of the drives, zero-padded to twice the lattice, its squared
//   magnitudes and the inverse transform (FFTW); its rounding is that of the two transforms,
//   some 1e-14 of sum |c|^2;
// - on a ring (every antenna on one circle at a whole multiple of 2 pi / N from the first, N the
//   antennas), the same through the drives' circular autocorrelation, one transform of N;
// - for any layout, every pair, in vectors of four pairs (AVX2, checked when called; plain
//   loops elsewhere) on two threads: sin x / x from the phase reduced to within a quarter turn
//   and a series to 1e-18, each row's pairs in blocks whose sums are added in order.
#pragma once

#include <optional>
#include <vector>

struct FedAntenna {
  double X = 0.0, Y = 0.0;    // wavelengths
  double Re = 0.0, Im = 0.0;  // the complex drive
};

// Lattices up to this many points in the padded autocorrelation (16 bytes each).
inline constexpr long kMostLatticePoints = 1L << 22;

// The lattices' sums hold for positions within kLatticeShare of a step (of the ring's radius)
// off the lattice's points, as decimal texts leave them.
inline constexpr double kLatticeShare = 1e-12;

// None when the antennas lie on no lattice the transform can hold.
std::optional<double> LatticePairSum(const std::vector<FedAntenna>& fed);
std::optional<double> RingPairSum(const std::vector<FedAntenna>& fed);

// Every pair, on up to `threads` threads.
double ExactPairSum(const std::vector<FedAntenna>& fed, int threads = 2);

namespace pair_sums_detail {
// The pairs (i, j), i in [first, last), j > i: the plain loops and the AVX2 ones.
double RowsPlain(const std::vector<FedAntenna>& fed, size_t first, size_t last);
double RowsAvx2(const std::vector<FedAntenna>& fed, size_t first, size_t last);
// sin(2 pi r) / (2 pi r), as the loops compute it.
double Sinc(double r);
}  // namespace pair_sums_detail
