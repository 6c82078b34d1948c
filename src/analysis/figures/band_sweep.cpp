#include "analysis/figures/band_sweep.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/array/array_figures.h"
#include "analysis/array/decibels.h"
#include "analysis/figures/excitation_figures.h"
#include "analysis/figures/lobe_top.h"
#include "analysis/figures/pattern_figures.h"
#include "analysis/figures/work_budget.h"
#include "analysis/pattern/excited_pattern.h"
#include "analysis/pattern/sampled_pattern.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

ExcitedPattern AtFrequency(const BandArray& array, double ghz, BandSteering steering) {
  const double ratio = ghz / array.DesignGhz;
  std::vector<PlanePoint> positions;
  std::vector<AntennaDrive> drives;
  for (size_t k = 0; k < array.Antennas.size(); ++k) {
    const PlanePoint& p = array.Antennas[k];
    double phase = k < array.PhasesDeg.size() ? array.PhasesDeg[k] : 0.0;
    if (steering == BandSteering::TimeDelay) {
      if (array.SteeringDeg) {
        const double a = *array.SteeringDeg * kRadiansPerDegree;
        phase = -360.0 * (p.X * std::cos(a) + p.Y * std::sin(a));
      }
      phase *= ratio;
    }
    const double amplitude = k < array.Amplitudes.size() ? array.Amplitudes[k] : 1.0;
    positions.push_back({p.X * ratio, p.Y * ratio});
    drives.push_back({amplitude, 0.0, -1, phase, 0.0, 0, amplitude > 0});
  }
  return ExcitedPattern(positions, drives, array.Element);
}

// The top of the lobe around `around`, to 1e-9 degree by golden section within a step.
double RefineTop(const ExcitedPattern& pattern, double around, double step) {
  constexpr double kGolden = 0.6180339887498949;
  double lo = around - step, hi = around + step;
  while (hi - lo > 1e-9) {
    const double a = hi - kGolden * (hi - lo), b = lo + kGolden * (hi - lo);
    if (pattern.Radius(a) < pattern.Radius(b)) lo = a;
    else hi = b;
  }
  return (lo + hi) / 2;
}

// Where the radius falls below `level` walking from the peak by `way`, refined by bisection.
std::optional<double> HalfPower(const ExcitedPattern& pattern, double peak, double level,
                                double step, int way) {
  double inside = peak;
  for (double walked = step; walked <= 180.0; walked += step) {
    const double here = peak + way * walked;
    if (pattern.Radius(here) >= level) {
      inside = here;
      continue;
    }
    double outside = here;
    for (int i = 0; i < 60; ++i) {
      const double mid = (inside + outside) / 2;
      (pattern.Radius(mid) >= level ? inside : outside) = mid;
    }
    return (inside + outside) / 2;
  }
  return std::nullopt;
}

}  // namespace

std::vector<BandPoint> SweepBand(const BandArray& array, const std::vector<double>& frequencies_ghz,
                                 BandSteering steering) {
  std::vector<BandPoint> points;
  if (array.Antennas.empty() || !(array.DesignGhz > 0)) return points;
  if (!WithinBudget(BandWork(array.Antennas, array.DesignGhz, frequencies_ghz))) return points;
  const std::optional<double> axis = MeasureArray(array.Antennas).LineAxis;
  for (double ghz : frequencies_ghz) {
    if (!(ghz > 0)) continue;
    const ExcitedPattern pattern = AtFrequency(array, ghz, steering);
    std::vector<PlanePoint> scaled;
    for (const PlanePoint& p : array.Antennas) scaled.push_back({p.X * ghz / array.DesignGhz, p.Y * ghz / array.DesignGhz});
    const double step = std::min(1.0, PatternStep(scaled));
    const int size = static_cast<int>(std::ceil(360.0 / step));
    std::vector<double> radii(size);
    for (int i = 0; i < size; ++i) radii[i] = pattern.Radius(i * 360.0 / size);
    const SampledPattern sampled(radii, array.SteeringDeg);
    if (sampled.At(sampled.Peak()) <= 0) continue;
    const double sample = 360.0 / size;
    BandPoint point;
    point.FrequencyGhz = ghz;
    double top = RefineTop(pattern, sampled.Lobes().front().Position * sample, sample);
    // The radius tells a top only to some 1e-7 degree; the array factor's slope, where the
    // element takes no part, tells it to the last digit written.
    if (array.Element.Kind == ElementKind::Isotropic)
      top = SlopeTop([&](double a) { return pattern.Evaluator().RadiusSlope(a); }, top, sample);
    point.PointingDeg = WrapDegrees(top);
    const double level = pattern.Radius(top) / std::sqrt(2.0);
    const auto before = HalfPower(pattern, top, level, sample, -1);
    const auto after = HalfPower(pattern, top, level, sample, +1);
    if (before && after) point.Beamwidth3db = *after - *before;
    const double peak = pattern.Radius(top);
    for (size_t l = 1; l < sampled.Lobes().size(); ++l) {
      const double direction = sampled.Lobes()[l].Position * sample;
      if (AmplitudeDb(peak / sampled.Lobes()[l].Height) > kEqualLobeDb) continue;
      const bool mirror = axis && std::abs(WrapDegrees(2 * *axis - top - direction + 180) - 180) <= 2 * sample;
      if (!mirror) point.Grating = true;
    }
    points.push_back(point);
  }
  return points;
}

std::string BandRefusal(const BandArray& array, const std::vector<double>& frequencies_ghz) {
  return WorkRefusalText("Полоса частот", BandWork(array.Antennas, array.DesignGhz, frequencies_ghz));
}

double GratingEntryGhz(double spacing_wavelengths, double design_ghz, double theta0_deg,
                       BandSteering steering) {
  const double s = std::abs(std::sin(theta0_deg * kRadiansPerDegree));
  if (steering == BandSteering::TimeDelay) return design_ghz / (spacing_wavelengths * (1 + s));
  return design_ghz * (1 - spacing_wavelengths * s) / spacing_wavelengths;
}
