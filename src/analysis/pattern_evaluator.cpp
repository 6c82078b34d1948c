#include "analysis/pattern_evaluator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/array_figures.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 to the nearest whole number in
// the current (nearest) rounding mode, and the loop stays a plain vector loop.
constexpr double kRounder = 6755399441055744.0;
// Antennas per block: the terms of a block are computed side by side, then added in order.
constexpr size_t kBlock = 256;

double Nearest(double value) { return (value + kRounder) - kRounder; }

// cos and sin of 2 pi t for |t| <= 1/8 turn: Taylor series to the 16th power, whose first left-out
// term stays below 5e-17 there.
void SmallCosSin(double t, double& c, double& s) {
  const double x = kTwoPi * t;
  const double x2 = x * x;
  c = 1.0 + x2 * (-1.0 / 2 + x2 * (1.0 / 24 + x2 * (-1.0 / 720 + x2 * (1.0 / 40320 +
      x2 * (-1.0 / 3628800 + x2 * (1.0 / 479001600 + x2 * (-1.0 / 87178291200.0 +
      x2 * (1.0 / 20922789888000.0))))))));
  s = x * (1.0 + x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 +
      x2 * (-1.0 / 39916800 + x2 * (1.0 / 6227020800.0 + x2 * (-1.0 / 1307674368000.0))))))));
}

// cos and sin of an angle given in turns: the nearest quarter turn is taken off exactly, the rest
// (at most an eighth) goes through the series, and the quarter turns rotate the result.
void CosSinTurns(double turns, double& c, double& s) {
  const double quarters = Nearest(4.0 * turns);
  double small_c, small_s;
  SmallCosSin(turns - 0.25 * quarters, small_c, small_s);
  const double quadrant = quarters - 4.0 * std::floor(quarters * 0.25);  // 0, 1, 2 or 3
  const bool odd = quadrant == 1.0 || quadrant == 3.0;
  const double sign_c = (quadrant == 1.0 || quadrant == 2.0) ? -1.0 : 1.0;
  const double sign_s = quadrant >= 2.0 ? -1.0 : 1.0;
  c = sign_c * (odd ? small_s : small_c);
  s = sign_s * (odd ? small_c : small_s);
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
    const double* x = x_.data() + start;
    const double* y = y_.data() + start;
    const double* turns = turns_.data() + start;
    const double* amplitude = amplitude_.data() + start;
    for (size_t k = 0; k < count; ++k) {
      // The sweep's psi / 360 taken modulo whole turns; what is left keeps its full precision.
      const double psi = x[k] * c + y[k] * s + turns[k];
      double cos_psi, sin_psi;
      CosSinTurns(psi - Nearest(psi), cos_psi, sin_psi);
      term_re[k] = amplitude[k] * cos_psi;
      term_im[k] = amplitude[k] * sin_psi;
      rate[k] = kTwoPi * (y[k] * c - x[k] * s);  // dpsi / da, radians per radian
    }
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
