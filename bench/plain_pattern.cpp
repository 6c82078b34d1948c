/*
 * Turns positions in wavelengths and a direction in degrees into one phase per antenna, then at
 * every whole degree adds up one unit vector per antenna. The length of that sum becomes the
 * radius of a curve point, scaled so that antennas fully in step reach 10.
 */
#include "plain_pattern.h"

#include <cmath>
#include <numbers>

#include "core/vector_state.h"

namespace {
constexpr double kDegree = std::numbers::pi / 180.0;

// Reduces into -360..360 keeping the sign, as the formula's frac(x, 360) does.
double ReducePhase(double value) {
  // -450 is -1.25 turns; dropping the whole turn leaves -0.25, so the result is -90, not 270.
  const double turns = value / 360.0;
  return (turns - std::trunc(turns)) * 360.0;
}
}  // namespace

void PlainPattern(const std::vector<double>& x, const std::vector<double>& y, double direction,
                  std::vector<double>& phases, std::vector<PatternPoint>& points) {
  ClearUpperVectorState();  // as a walk does: the same start for both
  const size_t count = x.size();
  double c0 = 0.0, s0 = 0.0;
  ::sincos(direction * kDegree, &s0, &c0);
  phases.resize(count);
  for (size_t k = 0; k < count; ++k) phases[k] = ReducePhase((-x[k] * c0 - y[k] * s0) * 360.0);

  // Degrees 0 and 360 both get a point, which closes the curve.
  points.resize(361);
  const double scale = 10.0 / static_cast<double>(count);
  for (int a = 0; a <= 360; ++a) {
    double c = 0.0, s = 0.0;
    ::sincos(a * kDegree, &s, &c);
    double re = 0.0;
    double im = 0.0;
    for (size_t k = 0; k < count; ++k) {
      const double psi = ((x[k] * c + y[k] * s) * 360.0 + phases[k]) * kDegree;
      double cosine = 0.0, sine = 0.0;
      ::sincos(psi, &sine, &cosine);
      re += cosine;
      im += sine;
    }
    const double r = std::sqrt(re * re + im * im) * scale;
    points[a] = {r * c, r * s};
  }
}
