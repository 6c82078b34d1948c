/*
 * Evaluates a planar array's field over sine space and derives levels and directivity from it. The
 * constructor keeps only the contributing antennas, as parallel arrays of position and complex
 * drive, which Field sums for each direction.
 */
#include "analysis/pattern/half_space_pattern.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/array/decibels.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

HalfSpacePattern::HalfSpacePattern(const std::vector<PlanePoint>& antennas,
                                   const std::vector<AntennaDrive>& drives) {
  double amplitudes = 0.0;
  // Stops at the shorter list, so antennas without a drive take no part.
  for (size_t k = 0; k < antennas.size() && k < drives.size(); ++k) {
    const AntennaDrive& d = drives[k];
    if (!d.On || d.Amplitude == 0) continue;
    const double phase = d.RadiatedPhaseDeg * kRadiansPerDegree;
    x_.push_back(antennas[k].X);
    y_.push_back(antennas[k].Y);
    re_.push_back(d.Amplitude * std::cos(phase));
    im_.push_back(d.Amplitude * std::sin(phase));
    // Absolute values, because a negative amplitude only turns the phase: amplitudes 3 and -1 can
    // still add up to 4, for a most power of 16.
    amplitudes += std::abs(d.Amplitude);
  }
  most_power_ = amplitudes * amplitudes;
}

std::complex<double> HalfSpacePattern::Field(SinePoint point) const {
  double re = 0.0, im = 0.0;
  for (size_t k = 0; k < x_.size(); ++k) {
    const double path = kTwoPi * (x_[k] * point.U + y_[k] * point.V);
    const double c = std::cos(path), s = std::sin(path);
    re += re_[k] * c - im_[k] * s;
    im += re_[k] * s + im_[k] * c;
  }
  return {re, im};
}

double HalfSpacePattern::LevelDb(SinePoint point) const {
  if (most_power_ == 0) return -std::numeric_limits<double>::infinity();
  return PowerDb(Power(point) / most_power_);
}

Directivity MeasureSpaceDirectivity(const std::vector<PlanePoint>& antennas,
                                    const std::vector<AntennaDrive>& drives, SpaceDirection direction) {
  const HalfSpacePattern pattern(antennas, drives);
  double strongest = 0.0;
  int at = 0;
  // The strict comparison keeps the first of equal maxima. Using the maximum keeps the division
  // below away from in-plane nulls.
  for (int a = 0; a < 360; ++a) {
    const double power = pattern.Power(SpaceDirection{90.0, static_cast<double>(a)});
    if (power > strongest) strongest = power, at = a;
  }
  if (strongest == 0) return {-std::numeric_limits<double>::infinity(), 0.0, true};
  Directivity d = MeasureDirectivity(antennas, drives, at);
  // Adds the ratio of the two powers in dB: half the in-plane maximum lowers the directivity by
  // 3.01 dB.
  d.Dbi += PowerDb(pattern.Power(direction) / strongest);
  return d;
}
