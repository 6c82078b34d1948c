/*
 * Turns a beam direction into one phase in degrees per antenna. The direction is first reduced to
 * a pair of cosines, which the list overloads compute once and reuse for each antenna, keeping the
 * input order.
 */
#include "analysis/excitation/steering.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kTwoTo63 = 9223372036854775808.0;

// The formula's frac: what does not fit a 64-bit integer part has no fraction to give.
double Frac(double x, double step) {
  const double q = x / step;
  const double whole = std::trunc(q);
  // Written as a negated range test so that a NaN quotient also lands here; the upper bound is
  // strict because 2^63 itself does not fit.
  if (!(whole >= -kTwoTo63 && whole < kTwoTo63)) return std::numeric_limits<double>::quiet_NaN();
  return (q - whole) * step;
}

// The cosine and sine elements leave arguments of 2^63 and beyond as 0.
double Cosine(double degrees) {
  const double x = degrees * kRadiansPerDegree;
  return std::fabs(x) >= kTwoTo63 ? 0.0 : std::cos(x);
}
double Sine(double degrees) {
  const double x = degrees * kRadiansPerDegree;
  return std::fabs(x) >= kTwoTo63 ? 0.0 : std::sin(x);
}

}  // namespace

SinePoint SteeringCosines(double azimuth_deg) { return {Cosine(azimuth_deg), Sine(azimuth_deg)}; }

SinePoint SteeringCosines(SpaceDirection beam) {
  const double s = Sine(beam.ThetaDeg);
  // At theta = 90 the sine rounds to exactly 1, so both products equal the in-plane pair.
  return {s * Cosine(beam.PhiDeg), s * Sine(beam.PhiDeg)};
}

double SteeringPhase(const PlanePoint& antenna, SinePoint cosines) {
  // A projection of 1.25 gives -450, which wraps to -90, not 270.
  return Frac((-antenna.X * cosines.U - antenna.Y * cosines.V) * 360, 360);
}

std::vector<double> SteeringPhases(const std::vector<PlanePoint>& antennas, SinePoint cosines) {
  std::vector<double> phases;
  phases.reserve(antennas.size());
  for (const PlanePoint& p : antennas) phases.push_back(SteeringPhase(p, cosines));
  return phases;
}

std::vector<double> SteeringPhases(const std::vector<PlanePoint>& antennas, double azimuth_deg) {
  return SteeringPhases(antennas, SteeringCosines(azimuth_deg));
}

std::vector<double> SpaceSteeringPhases(const std::vector<PlanePoint>& antennas, SpaceDirection beam) {
  return SteeringPhases(antennas, SteeringCosines(beam));
}
