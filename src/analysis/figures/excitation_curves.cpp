#include "analysis/figures/excitation_curves.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "analysis/array/decibels.h"
#include "analysis/pattern/band_limited_pattern.h"
#include "analysis/pattern/excited_pattern.h"

ExcitationCurves SampleExcitation(const std::vector<PlanePoint>& antennas, const AmplitudePlan& plan,
                                  const std::vector<double>& steering_deg, const ArrayExcitation& excitation,
                                  const ExcitationFigures& figures, double finest_step_deg, double lowest_db,
                                  double highest_db) {
  const ExcitedPattern ideal(antennas, DriveAntennas(plan, steering_deg, excitation, false), excitation.Element);
  const ExcitedPattern applied(antennas, DriveAntennas(plan, steering_deg, excitation, true), excitation.Element);
  const double peak = ideal.Radius(figures.IdealPeakDeg);
  const int samples = static_cast<int>(std::lround(360.0 / std::max(figures.Step, finest_step_deg)));
  const auto level = [&](double radius) { return std::min(AmplitudeDb(radius / peak, lowest_db), highest_db); };
  // The curves off the patterns' series (band_limited_pattern.h): to 1e-11 of the sums' reach,
  // far below what a curve drawn to lowest_db shows, without a sum over every antenna per point.
  // The figures' own series where they carry them (made over these antennas, scaled alike).
  const auto series_of = [](const std::shared_ptr<const BandLimitedPattern>& kept, const ExcitedPattern& pattern) {
    return kept && kept->Ok() ? kept : std::make_shared<const BandLimitedPattern>(pattern.Evaluator());
  };
  const std::shared_ptr<const BandLimitedPattern> ideal_kept = series_of(figures.IdealSeries, ideal);
  const std::shared_ptr<const BandLimitedPattern> applied_kept = series_of(figures.AppliedSeries, applied);
  const BandLimitedPattern& ideal_series = *ideal_kept;
  const BandLimitedPattern& applied_series = *applied_kept;
  ExcitationCurves curves;
  for (int i = 0; i <= samples; ++i) {
    const double a = i * 360.0 / samples;
    curves.DirectionsDeg.push_back(a);
    // The sums themselves where a series did not fit.
    curves.IdealDb.push_back(level(ideal_series.Ok() ? ideal_series.Radius(a) * excitation.Element.Level(a)
                                                     : ideal.Radius(a)));
    curves.AppliedDb.push_back(level(applied_series.Ok() ? applied_series.Radius(a) * excitation.Element.Level(a)
                                                         : applied.Radius(a)));
  }
  return curves;
}
