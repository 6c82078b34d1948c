#include "analysis/figures/codebook_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/array/array_figures.h"
#include "analysis/figures/excitation_figures.h"
#include "analysis/pattern/sine_space_map.h"

namespace {

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
constexpr double kFinestStep = 1e-10;  // in sine space: far below a millionth of a degree

double LargestDistance(const std::vector<PlanePoint>& antennas) {
  return std::max(0.5, MeasureArray(antennas).LargestDistance.value_or(0.0));
}

// From `start`, steps of `step` in the eight compass directions while the power grows, halving
// the step where none does; `visible` keeps the climb within the visible circle.
SinePoint Summit(const HalfSpacePattern& pattern, SinePoint start, double step, bool visible = false) {
  constexpr int kWays[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  SinePoint at = start;
  double best = pattern.Power(at);
  while (step > kFinestStep) {
    bool moved = false;
    for (const auto& way : kWays) {
      const SinePoint next{at.U + way[0] * step, at.V + way[1] * step};
      if (visible && next.U * next.U + next.V * next.V > 1) continue;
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

std::vector<AntennaDrive> DrivesOf(const std::vector<std::complex<double>>& weights) {
  std::vector<AntennaDrive> drives(weights.size());
  for (size_t k = 0; k < weights.size(); ++k) {
    AntennaDrive& d = drives[k];
    d.Amplitude = std::abs(weights[k]);
    d.PhaseDeg = d.RadiatedPhaseDeg = d.Amplitude > 0 ? std::arg(weights[k]) * kDegreesPerRadian : 0.0;
    d.On = d.Amplitude > 0;
  }
  return drives;
}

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
  BeamPatternFigures figures{Apart(ideal_peak, applied_peak), 10 * std::log10(ideal_power / applied_power),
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
    figures.AddedLobeDb = 10 * std::log10(difference.Power(top) / ideal_power);
  }
  return figures;
}

BeamPatternFunction ArrayPatternFigures(std::vector<PlanePoint> antennas, ElementPattern element) {
  return [antennas = std::move(antennas), element = std::move(element)](
             const BeamPointing& beam, const std::vector<std::complex<double>>& wanted,
             const std::vector<std::complex<double>>& realised) -> std::optional<BeamPatternFigures> {
    if (beam.InPlane) return ComparePlaneWeights(antennas, element, beam.DirectionDeg, wanted, realised);
    return CompareSpaceWeights(antennas, {beam.ThetaDeg, beam.PhiDeg}, wanted, realised);
  };
}
