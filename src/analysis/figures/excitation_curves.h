// The excitation's two patterns as the excitation window draws them: the ideal drive's and the
// applied (quantised) drive's, sampled round the circle in dB below the ideal pattern's peak
// (excitation_figures.h for both drives and that peak).
#pragma once

#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/excitation/excitation.h"
#include "analysis/figures/excitation_figures.h"

struct ExcitationCurves {
  std::vector<double> DirectionsDeg;  // from 0 to 360, both included, equally apart
  std::vector<double> IdealDb;
  std::vector<double> AppliedDb;
};

// L(a) = 20 log10(r(a) / r_ideal(figures.IdealPeakDeg)) at a = 360 k / n, k = 0..n,
// n = round(360 / max(figures.Step, finest_step_deg)), held within [lowest_db, highest_db] (a
// null at lowest_db). plan and steering_deg as the figures were measured from.
ExcitationCurves SampleExcitation(const std::vector<PlanePoint>& antennas, const AmplitudePlan& plan,
                                  const std::vector<double>& steering_deg, const ArrayExcitation& excitation,
                                  const ExcitationFigures& figures, double finest_step_deg, double lowest_db,
                                  double highest_db);
