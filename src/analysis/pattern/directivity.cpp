/*
 * Divides the power radiated in one direction by the sum over all antenna pairs, which stands for
 * the mean over the sphere. Unfed antennas are dropped first, and the count left decides between
 * an exact pair sum and a random estimate. Both ways yield the off-diagonal part alone, so they
 * meet in one final ratio. Two equal antennas half a wavelength apart, seen broadside, give 4 / (2
 * + 0) = 2.
 */
#include "analysis/pattern/directivity.h"

#include <cmath>
#include <limits>
#include <optional>
#include <numbers>
#include <random>

#include "analysis/array/decibels.h"
#include "analysis/pattern/pair_sums.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

std::vector<FedAntenna> FedAntennas(const std::vector<PlanePoint>& antennas, const std::vector<AntennaDrive>& drives) {
  std::vector<FedAntenna> fed;
  for (size_t k = 0; k < antennas.size() && k < drives.size(); ++k) {
    const AntennaDrive& d = drives[k];
    if (!d.On || d.Amplitude == 0) continue;
    const double phase = d.RadiatedPhaseDeg * std::numbers::pi / 180;
    fed.push_back({antennas[k].X, antennas[k].Y, d.Amplitude * std::cos(phase), d.Amplitude * std::sin(phase)});
  }
  return fed;
}

// Re(c_a conj(c_b)) sin(k r) / (k r), distances in wavelengths.
double PairTerm(const FedAntenna& a, const FedAntenna& b) {
  const double kr = kTwoPi * std::hypot(a.X - b.X, a.Y - b.Y);
  // Antennas at the same point take the limit of sin(x) / x, 1, instead of 0 / 0.
  const double sinc = kr == 0 ? 1.0 : std::sin(kr) / kr;
  return (a.Re * b.Re + a.Im * b.Im) * sinc;
}

// The power in the direction asked for; no maximum is searched for.
double PeakPower(const std::vector<FedAntenna>& fed, double direction_deg) {
  const double c = std::cos(direction_deg * std::numbers::pi / 180);
  const double s = std::sin(direction_deg * std::numbers::pi / 180);
  double re = 0.0, im = 0.0;
  for (const FedAntenna& f : fed) {
    const double path = kTwoPi * (f.X * c + f.Y * s);
    re += f.Re * std::cos(path) - f.Im * std::sin(path);
    im += f.Re * std::sin(path) + f.Im * std::cos(path);
  }
  return re * re + im * im;
}

}  // namespace

Directivity MeasureDirectivity(const std::vector<PlanePoint>& antennas,
                               const std::vector<AntennaDrive>& drives, double direction_deg,
                               int exact_pair_antennas) {
  const std::vector<FedAntenna> fed = FedAntennas(antennas, drives);
  if (fed.empty()) return {-std::numeric_limits<double>::infinity(), 0.0, true};
  double diagonal = 0.0;
  for (const FedAntenna& f : fed) diagonal += f.Re * f.Re + f.Im * f.Im;
  const size_t n = fed.size();
  Directivity result;
  double others = 0.0;
  if (static_cast<int>(n) <= exact_pair_antennas) {
    std::optional<double> on_lattice = LatticePairSum(fed);
    if (!on_lattice) on_lattice = RingPairSum(fed);
    // The pair sums include each antenna with itself, so the diagonal comes off here and is added
    // back once in the final ratio.
    others = (on_lattice ? *on_lattice : ExactPairSum(fed)) - diagonal;
  } else {
    std::mt19937_64 random(n);
    std::uniform_int_distribution<size_t> pick(0, n - 1);
    double sum = 0.0, squares = 0.0;
    for (int draw = 0; draw < kSampledPairs; ++draw) {
      const size_t i = pick(random);
      // Self pairs are redrawn because the diagonal is already exact; this needs at least two fed
      // antennas.
      size_t j = pick(random);
      while (j == i) j = pick(random);
      const double term = PairTerm(fed[i], fed[j]);
      sum += term, squares += term * term;
    }
    // Ordered pairs, as the double sum counts (i, j) and (j, i) separately; the product is taken
    // in double, clear of integer overflow.
    const double pairs = static_cast<double>(n) * (n - 1);
    const double mean = sum / kSampledPairs;
    // The standard error of the mean; the max keeps a variance rounded just below zero out of the
    // square root.
    const double spread = std::sqrt(std::max(0.0, squares / kSampledPairs - mean * mean) / kSampledPairs);
    others = pairs * mean;
    const double total = diagonal + others;
    result.Exact = false;
    result.ErrorDb = PowerDb((total + pairs * spread) / total);
  }
  result.Dbi = PowerDb(PeakPower(fed, direction_deg) / (diagonal + others));
  return result;
}
