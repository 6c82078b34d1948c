#include "analysis/figures/excitation_curves.h"

#include <algorithm>
#include <cmath>

#include "analysis/array/decibels.h"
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
  ExcitationCurves curves;
  for (int i = 0; i <= samples; ++i) {
    const double a = i * 360.0 / samples;
    curves.DirectionsDeg.push_back(a);
    curves.IdealDb.push_back(level(ideal.Radius(a)));
    curves.AppliedDb.push_back(level(applied.Radius(a)));
  }
  return curves;
}
