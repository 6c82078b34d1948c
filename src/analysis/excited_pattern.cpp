/*
 * Evaluates the array's field by direct summation over the antennas. The constructor turns each
 * drive into a complex weight once, and each direction then only rotates those weights by the path
 * phase. The four arrays share one index and keep a slot for every antenna, a zero weight for one
 * that is off.
 */
#include "analysis/excited_pattern.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kRadian = std::numbers::pi / 180;
}

ExcitedPattern::ExcitedPattern(const std::vector<PlanePoint>& antennas,
                               const std::vector<AntennaDrive>& drives, const ElementPattern& element)
    : element_(element) {
  for (size_t k = 0; k < antennas.size(); ++k) {
    // An antenna past the end of the drives takes the default one, amplitude 1 at phase 0.
    const AntennaDrive d = k < drives.size() ? drives[k] : AntennaDrive{};
    const double a = d.On ? d.Amplitude : 0.0;
    x_.push_back(antennas[k].X);
    y_.push_back(antennas[k].Y);
    re_.push_back(a * std::cos(d.RadiatedPhaseDeg * kRadian));
    im_.push_back(a * std::sin(d.RadiatedPhaseDeg * kRadian));
  }
}

std::complex<double> ExcitedPattern::Sum(double direction_deg) const {
  const double c = std::cos(direction_deg * kRadian);
  const double s = std::sin(direction_deg * kRadian);
  double re = 0.0;
  double im = 0.0;
  for (size_t k = 0; k < x_.size(); ++k) {
    // Positions are in wavelengths, so a path of 1 is a full turn.
    const double path = (x_[k] * c + y_[k] * s) * 2 * std::numbers::pi;
    const double pc = std::cos(path);
    const double ps = std::sin(path);
    re += re_[k] * pc - im_[k] * ps;
    im += re_[k] * ps + im_[k] * pc;
  }
  return {re, im};
}

double ExcitedPattern::Radius(double direction_deg) const {
  if (x_.empty()) return 0.0;
  return std::abs(Sum(direction_deg)) * 10.0 / x_.size() * element_.Level(direction_deg);
}
