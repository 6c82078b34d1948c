#include "analysis/figures/excitation_figures.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "analysis/array/array_figures.h"
#include "analysis/array/decibels.h"
#include "analysis/excitation/taper.h"
#include "analysis/figures/pattern_figures.h"
#include "analysis/figures/pattern_search.h"
#include "analysis/pattern/excited_pattern.h"
#include "analysis/pattern/sampled_pattern.h"

namespace {

constexpr double kFinestDeg = 1e-6;

std::vector<std::complex<double>> Fields(const ExcitedPattern& pattern, int samples, double step) {
  std::vector<std::complex<double>> fields(samples);
  for (int i = 0; i < samples; ++i) fields[i] = pattern.Field(i * step);
  return fields;
}

std::vector<double> Radii(const std::vector<std::complex<double>>& fields, const ElementPattern& element,
                          double step) {
  std::vector<double> radii(fields.size());
  for (size_t i = 0; i < fields.size(); ++i) radii[i] = std::abs(fields[i]) * element.Level(i * step);
  return radii;
}

// The summit of `radius` within `around` +- step, golden-section search (unimodal there).
template <class Radius>
double Summit(const Radius& radius, double around, double step) {
  constexpr double kGolden = 0.6180339887498949;
  double lo = around - step, hi = around + step;
  double a = hi - kGolden * (hi - lo), b = lo + kGolden * (hi - lo);
  double ra = radius(a), rb = radius(b);
  while (hi - lo > kFinestDeg) {
    if (ra < rb) {
      lo = a, a = b, ra = rb, b = lo + kGolden * (hi - lo), rb = radius(b);
    } else {
      hi = b, b = a, rb = ra, a = hi - kGolden * (hi - lo), ra = radius(a);
    }
  }
  return WrapDegrees((lo + hi) / 2);
}

// From sample `start`, step uphill to a local summit of the samples.
int Climb(const std::vector<double>& radii, int start) {
  const int n = static_cast<int>(radii.size());
  int at = start;
  for (int guard = 0; guard < n; ++guard) {
    const int before = (at + n - 1) % n, after = (at + 1) % n;
    const int best = radii[before] > radii[at] && radii[before] >= radii[after] ? before
                     : radii[after] > radii[at]                                 ? after
                                                                                : at;
    if (best == at) break;
    at = best;
  }
  return at;
}

double SignedAngle(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

double QuantisationLobe(const std::vector<std::complex<double>>& ideal,
                        const std::vector<std::complex<double>>& quantised, const ElementPattern& element,
                        double step, double peak) {
  double highest = 0.0;
  for (size_t i = 0; i < ideal.size(); ++i)
    highest = std::max(highest, std::abs(quantised[i] - ideal[i]) * element.Level(i * step));
  return highest > 0 ? AmplitudeDb(highest / peak) : -INFINITY;
}

}  // namespace

double PatternStep(const std::vector<PlanePoint>& antennas) {
  const double size = MeasureArray(antennas).LargestDistance.value_or(0.0);
  const double step = size > 0 ? std::min(0.1, 12.0 / size) : 0.1;
  return 360.0 / std::ceil(360.0 / step);
}

std::optional<DriveComparison> CompareDrives(const std::vector<PlanePoint>& antennas,
                                             const std::vector<AntennaDrive>& ideal_drives,
                                             const std::vector<AntennaDrive>& applied_drives,
                                             const ElementPattern& element,
                                             std::optional<double> steering_direction, bool differs) {
  if (antennas.empty()) return std::nullopt;
  const ExcitedPattern ideal(antennas, ideal_drives, element);
  const ExcitedPattern quantised(antennas, applied_drives, element);

  DriveComparison figures;
  figures.Step = PatternStep(antennas);
  const int samples = static_cast<int>(std::lround(360.0 / figures.Step));
  const std::vector<std::complex<double>> ideal_fields = Fields(ideal, samples, figures.Step);
  const std::vector<std::complex<double>> quantised_fields =
      differs ? Fields(quantised, samples, figures.Step) : ideal_fields;
  const std::vector<double> ideal_radii = Radii(ideal_fields, element, figures.Step);
  if (*std::max_element(ideal_radii.begin(), ideal_radii.end()) <= 0) return std::nullopt;
  const SampledPattern sampled(ideal_radii, steering_direction);
  const auto ideal_radius = [&](double a) { return ideal.Radius(a); };
  const auto quantised_radius = [&](double a) { return quantised.Radius(a); };
  figures.IdealPeakDeg = Summit(ideal_radius, sampled.Peak() * figures.Step, figures.Step);
  const double ideal_peak = ideal.Radius(figures.IdealPeakDeg);

  const std::vector<double> quantised_radii = Radii(quantised_fields, element, figures.Step);
  const int start = static_cast<int>(std::lround(figures.IdealPeakDeg / figures.Step)) % samples;
  figures.AppliedPeakDeg = differs
      ? Summit(quantised_radius, Climb(quantised_radii, start) * figures.Step, figures.Step)
      : figures.IdealPeakDeg;
  const double quantised_peak = quantised.Radius(figures.AppliedPeakDeg);
  figures.LossDb = quantised_peak > 0 ? AmplitudeDb(ideal_peak / quantised_peak) : INFINITY;
  figures.PointingErrorDeg = SignedAngle(figures.AppliedPeakDeg - figures.IdealPeakDeg);
  if (differs) figures.LobeDb = QuantisationLobe(ideal_fields, quantised_fields, element, figures.Step, ideal_peak);
  return figures;
}

std::optional<ExcitationFigures> MeasureExcitation(const std::vector<PlanePoint>& antennas,
                                                   const std::vector<double>& steering_deg,
                                                   const ArrayExcitation& excitation,
                                                   std::optional<double> steering_direction) {
  if (antennas.empty()) return std::nullopt;
  const AmplitudePlan plan = PlanAmplitudes(antennas, excitation);
  if (!plan.Ok()) return std::nullopt;
  const std::vector<AntennaDrive> applied = DriveAntennas(plan, steering_deg, excitation, true);
  const std::optional<DriveComparison> compared =
      CompareDrives(antennas, DriveAntennas(plan, steering_deg, excitation, false), applied, excitation.Element,
                    steering_direction, excitation.Quantised());
  if (!compared) return std::nullopt;

  ExcitationFigures figures;
  figures.Step = compared->Step;
  figures.IdealPeakDeg = compared->IdealPeakDeg;
  figures.QuantisedPeakDeg = compared->AppliedPeakDeg;
  figures.QuantisationLossDb = compared->LossDb;
  figures.PointingErrorDeg = compared->PointingErrorDeg;
  figures.QuantisationLobeDb = compared->LobeDb;

  std::vector<double> amplitudes;
  for (const AntennaAmplitude& a : plan.Antennas) amplitudes.push_back(a.Ideal);
  figures.TaperEfficiencyDb = PowerDb(TaperEfficiency(amplitudes));
  figures.SphereDirectivity = MeasureDirectivity(antennas, applied, figures.QuantisedPeakDeg);
  return figures;
}

std::optional<PatternFigures> SearchRadiatedPattern(const std::vector<PlanePoint>& antennas,
                                                    const std::vector<AntennaDrive>& drives,
                                                    const ElementPattern& element, int rows,
                                                    std::optional<double> steering_direction,
                                                    std::stop_token stop) {
  const ExcitedPattern pattern(antennas, drives, element, rows);
  const PatternEvaluator& evaluator = pattern.Evaluator();
  PatternShape shape{[&pattern](double a) { return pattern.Radius(a); }, pattern.Aperture(), {}};
  // The array factor's slope is the pattern's where no element pattern multiplies it.
  if (element.Kind == ElementKind::Isotropic) shape.Slope = [&evaluator](double a) { return evaluator.RadiusSlope(a); };
  return SearchPattern(shape, steering_direction, MeasureArray(antennas).LineAxis, stop);
}
