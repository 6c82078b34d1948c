#include "analysis/figures/codebook_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/array/array_figures.h"
#include "analysis/array/decibels.h"
#include "analysis/figures/excitation_figures.h"
#include "analysis/pattern/sine_space_map.h"

namespace {

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
constexpr double kFinestStep = 1e-10;  // in sine space: far below a millionth of a degree (1.7e-8)

double LargestDistance(const std::vector<PlanePoint>& antennas) {
  return std::max(0.5, MeasureArray(antennas).LargestDistance.value_or(0.0));
}

// The power and its first and second derivatives along u and v, in one walk over the antennas:
// F = sum c e^{j 2 pi (X u + Y v)}, F_u = sum c (j 2 pi X) e^{...} and so on, P = |F|^2,
// P_u = 2 Re(conj(F) F_u), P_uv = 2 Re(conj(F_u) F_v + conj(F) F_uv).
struct Slope {
  double P = 0, Pu = 0, Pv = 0, Puu = 0, Puv = 0, Pvv = 0;
};

Slope SlopeAt(const HalfSpacePattern& pattern, SinePoint at) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  using C = std::complex<double>;
  C f, fu, fv, fuu, fuv, fvv;
  const std::vector<double>&x = pattern.X(), &y = pattern.Y(), &re = pattern.Re(), &im = pattern.Im();
  for (size_t k = 0; k < x.size(); ++k) {
    const double path = kTwoPi * (x[k] * at.U + y[k] * at.V);
    const C term = C(re[k], im[k]) * C(std::cos(path), std::sin(path));
    const C ju = C(0, kTwoPi * x[k]), jv = C(0, kTwoPi * y[k]);
    f += term;
    fu += ju * term;
    fv += jv * term;
    fuu += ju * ju * term;
    fuv += ju * jv * term;
    fvv += jv * jv * term;
  }
  const auto dot = [](C a, C b) { return 2 * (std::conj(a) * b).real(); };
  return {std::norm(f), dot(f, fu), dot(f, fv), dot(fu, fu) + dot(f, fuu), dot(fu, fv) + dot(f, fuv),
          dot(fv, fv) + dot(f, fvv)};
}

// From `start` to the top of its lobe: Newton's steps on the power while it is concave there and
// a step, no longer than `step`, raises it (halved until it does); else steps of `step` in the
// eight compass directions, halving the step where none rises. `visible` keeps the climb within
// the visible circle.
SinePoint Summit(const HalfSpacePattern& pattern, SinePoint start, double step, bool visible = false) {
  constexpr int kWays[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  constexpr int kMostSteps = 200;
  const auto allowed = [&](SinePoint p) { return !visible || p.U * p.U + p.V * p.V <= 1; };
  SinePoint at = start;
  double best = pattern.Power(at);
  for (int round = 0; round < kMostSteps && step > kFinestStep; ++round) {
    const Slope s = SlopeAt(pattern, at);
    const double det = s.Puu * s.Pvv - s.Puv * s.Puv;
    if (s.Puu < 0 && det > 0) {
      double du = -(s.Pvv * s.Pu - s.Puv * s.Pv) / det, dv = -(s.Puu * s.Pv - s.Puv * s.Pu) / det;
      const double length = std::hypot(du, dv);
      if (length < kFinestStep) break;  // at the top
      if (length > step) du *= step / length, dv *= step / length;
      bool rose = false;
      for (int halving = 0; halving < 30 && !rose; ++halving, du /= 2, dv /= 2) {
        const SinePoint next{at.U + du, at.V + dv};
        const double power = allowed(next) ? pattern.Power(next) : -1;
        if (power >= best) best = power, at = next, rose = true;
      }
      if (rose) continue;
    }
    bool moved = false;
    for (const auto& way : kWays) {
      const SinePoint next{at.U + way[0] * step, at.V + way[1] * step};
      if (!allowed(next)) continue;
      const double power = pattern.Power(next);
      if (power > best) {
        best = power;
        at = next;
        moved = true;
      }
    }
    if (!moved) step /= 2;
  }
  return at;
}

// The angle between the directions of two points of sine space, in degrees.
double Apart(SinePoint a, SinePoint b) {
  const auto w = [](SinePoint p) { return std::sqrt(std::max(0.0, 1 - p.U * p.U - p.V * p.V)); };
  const double ax = a.U, ay = a.V, az = w(a), bx = b.U, by = b.V, bz = w(b);
  const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
  return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), ax * bx + ay * by + az * bz) * kDegreesPerRadian;
}

}  // namespace

std::optional<BeamPatternFigures> ComparePlaneWeights(const std::vector<PlanePoint>& antennas,
                                                      const ElementPattern& element, double direction_deg,
                                                      const std::vector<std::complex<double>>& wanted,
                                                      const std::vector<std::complex<double>>& realised) {
  const std::optional<DriveComparison> compared =
      CompareDrives(antennas, DrivesOf(wanted), DrivesOf(realised), element, direction_deg, wanted != realised);
  if (!compared || !std::isfinite(compared->LossDb)) return std::nullopt;
  BeamPatternFigures figures{compared->PointingErrorDeg, compared->LossDb, std::nullopt};
  if (std::isfinite(compared->LobeDb)) figures.AddedLobeDb = compared->LobeDb;
  return figures;
}

std::optional<BeamPatternFigures> CompareSpaceWeights(const std::vector<PlanePoint>& antennas, SpaceDirection beam,
                                                      const std::vector<std::complex<double>>& wanted,
                                                      const std::vector<std::complex<double>>& realised) {
  const HalfSpacePattern ideal(antennas, DrivesOf(wanted));
  const HalfSpacePattern applied(antennas, DrivesOf(realised));
  const double size = LargestDistance(antennas);
  const SinePoint steered = ToSineSpace(beam);
  const SinePoint ideal_peak = Summit(ideal, steered, 0.1 / size);
  const SinePoint applied_peak = Summit(applied, ideal_peak, 0.1 / size);
  const double ideal_power = ideal.Power(ideal_peak), applied_power = applied.Power(applied_peak);
  if (!(ideal_power > 0) || !(applied_power > 0)) return std::nullopt;
  BeamPatternFigures figures{Apart(ideal_peak, applied_peak), PowerDb(ideal_power / applied_power),
                             std::nullopt};

  std::vector<std::complex<double>> error(wanted.size());
  for (size_t k = 0; k < wanted.size() && k < realised.size(); ++k) error[k] = realised[k] - wanted[k];
  const HalfSpacePattern difference(antennas, DrivesOf(error));
  if (difference.MostPower() > 0) {
    constexpr float kFloorDb = -200.0f;
    const int samples = std::clamp(static_cast<int>(std::ceil(8 * size)) + 1, 33, 257);
    const SineSpaceMap map = MapSineSpace(difference, samples, kFloorDb);
    int best_i = samples / 2, best_j = samples / 2;
    for (int j = 0; j < samples; ++j)
      for (int i = 0; i < samples; ++i)
        if (map.Visible(i, j) && map.At(i, j) > map.At(best_i, best_j)) best_i = i, best_j = j;
    // The highest sample's lobe, climbed to its top.
    const SinePoint top = Summit(difference, {map.U(best_i), map.V(best_j)}, map.U(1) - map.U(0), true);
    figures.AddedLobeDb = PowerDb(difference.Power(top) / ideal_power);
  }
  return figures;
}

BeamPatternFunction ArrayPatternFigures(std::vector<PlanePoint> antennas, ElementPattern element) {
  return [antennas = std::move(antennas), element = std::move(element)](
             const ArrayBeam& beam, const std::vector<std::complex<double>>& wanted,
             const std::vector<std::complex<double>>& realised) -> std::optional<BeamPatternFigures> {
    if (beam.Setting == BeamSetting::Plane)
      return ComparePlaneWeights(antennas, element, beam.PlaneDirectionDeg, wanted, realised);
    return CompareSpaceWeights(antennas, {beam.ThetaDeg, beam.PhiDeg}, wanted, realised);
  };
}
