#include "analysis/pattern/pattern_evaluator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/array/array_figures.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 to the nearest whole number in
// the current (nearest) rounding mode, and the loop stays a plain vector loop.
constexpr double kRounder = 6755399441055744.0;
// Antennas per block: the terms of a block are computed side by side, then added in order.
constexpr size_t kBlock = 256;

[[gnu::always_inline]] inline double Nearest(double value) { return (value + kRounder) - kRounder; }

// cos and sin of 2 pi t for |t| <= 1/2 turn, without a branch so that the walk over the
// antennas runs on whole vectors: the Taylor series of cos and sin at x = pi t (|x| <= pi/2, first
// left-out terms below 2e-17), then the double angle.
[[gnu::always_inline]] inline void CosSinTurns(double t, double& c, double& s) {
  const double x = std::numbers::pi * t;
  const double x2 = x * x;
  const double half_c =
      1.0 + x2 * (-1.0 / 2 + x2 * (1.0 / 24 + x2 * (-1.0 / 720 + x2 * (1.0 / 40320 +
      x2 * (-1.0 / 3628800 + x2 * (1.0 / 479001600 + x2 * (-1.0 / 87178291200.0 +
      x2 * (1.0 / 20922789888000.0 + x2 * (-1.0 / 6402373705728000.0 +
      x2 * (1.0 / 2432902008176640000.0))))))))));
  const double half_s =
      x * (1.0 + x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 +
      x2 * (-1.0 / 39916800 + x2 * (1.0 / 6227020800.0 + x2 * (-1.0 / 1307674368000.0 +
      x2 * (1.0 / 355687428096000.0 + x2 * (-1.0 / 121645100408832000.0 +
      x2 * (1.0 / 51090942171709440000.0)))))))))));
  c = (half_c - half_s) * (half_c + half_s);
  s = 2.0 * half_s * half_c;
}

// Each antenna's term A e^(j psi) of the sum in one direction, and dpsi / da. Built twice where
// the processor may have wider vectors (chosen when the program loads).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
void Terms(size_t count, const double* __restrict x, const double* __restrict y,
           const double* __restrict turns, const double* __restrict amplitude, double c, double s,
           double* __restrict term_re, double* __restrict term_im, double* __restrict rate) {
  for (size_t k = 0; k < count; ++k) {
    // The sweep's psi / 360 taken modulo whole turns; what is left keeps its full precision.
    const double psi = x[k] * c + y[k] * s + turns[k];
    double cos_psi, sin_psi;
    CosSinTurns(psi - Nearest(psi), cos_psi, sin_psi);
    term_re[k] = amplitude[k] * cos_psi;
    term_im[k] = amplitude[k] * sin_psi;
    rate[k] = kTwoPi * (y[k] * c - x[k] * s);  // dpsi / da, radians per radian
  }
}

double LargestDistance(const std::vector<ArrayElement>& antennas) {
  std::vector<PlanePoint> positions;
  positions.reserve(antennas.size());
  for (const ArrayElement& antenna : antennas) positions.push_back({antenna.X, antenna.Y});
  return MeasureArray(positions).LargestDistance.value_or(0.0);
}

}  // namespace

PatternEvaluator::PatternEvaluator(std::vector<ArrayElement> antennas)
    : PatternEvaluator(antennas, static_cast<int>(antennas.size())) {}

PatternEvaluator::PatternEvaluator(std::vector<ArrayElement> antennas, int rows)
    : scale_(rows > 0 ? 10.0 / rows : 0.0), aperture_(LargestDistance(antennas)) {
  for (const ArrayElement& antenna : antennas) {
    x_.push_back(antenna.X);
    y_.push_back(antenna.Y);
    // The phase in turns: psi / 360 = X c + Y s + phase / 360.
    turns_.push_back(antenna.PhaseDeg / 360.0);
    amplitude_.push_back(antenna.Amplitude);
  }
}

void PatternEvaluator::Sums(double direction_deg, std::complex<double>& field,
                            std::complex<double>* slope) const {
  // The same cosine and sine of the direction as the sweep's elements compute.
  const double c = std::cos(direction_deg * kRadiansPerDegree);
  const double s = std::sin(direction_deg * kRadiansPerDegree);
  double re = 0.0, im = 0.0, slope_re = 0.0, slope_im = 0.0;
  double term_re[kBlock], term_im[kBlock], rate[kBlock];
  for (size_t start = 0; start < x_.size(); start += kBlock) {
    const size_t count = std::min(kBlock, x_.size() - start);
    Terms(count, x_.data() + start, y_.data() + start, turns_.data() + start,
          amplitude_.data() + start, c, s, term_re, term_im, rate);
    for (size_t k = 0; k < count; ++k) {
      re += term_re[k];
      im += term_im[k];
    }
    if (slope == nullptr) continue;
    for (size_t k = 0; k < count; ++k) {
      slope_re -= rate[k] * term_im[k];
      slope_im += rate[k] * term_re[k];
    }
  }
  field = std::complex<double>(re, im) * scale_;
  if (slope != nullptr) *slope = std::complex<double>(slope_re, slope_im) * scale_;
}

std::complex<double> PatternEvaluator::Field(double direction_deg) const {
  std::complex<double> field;
  Sums(direction_deg, field, nullptr);
  return field;
}

double PatternEvaluator::Radius(double direction_deg) const {
  return std::abs(Field(direction_deg));
}

// d|F|/da = Re(conj(F) dF/da) / |F|.
double PatternEvaluator::RadiusSlope(double direction_deg) const {
  std::complex<double> field, slope;
  Sums(direction_deg, field, &slope);
  const double radius = std::abs(field);
  if (radius == 0.0) return 0.0;
  return (std::conj(field) * slope).real() / radius * kRadiansPerDegree;
}

std::vector<double> PatternEvaluator::Radii(const std::vector<double>& directions_deg) const {
  std::vector<double> radii;
  radii.reserve(directions_deg.size());
  for (const double direction : directions_deg) radii.push_back(Radius(direction));
  return radii;
}
