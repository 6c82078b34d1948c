// A pattern in the array's plane as the views draw and save it: sampled round the circle, in
// dB below its peak, with the pattern's figures beside it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/figures/pattern_figures.h"
#include "analysis/pattern/excited_pattern.h"
#include "analysis/pattern/pattern_evaluator.h"

struct PlaneCurve {
  std::vector<double> DirectionsDeg;  // from 0 to 360, both included, equally apart
  std::vector<double> LevelsDb;
  std::optional<PatternFigures> Figures;
  // Why the curve holds no samples, or its figures are missing, though there are antennas: over
  // the work budget (work_budget.h). UTF-8; empty otherwise.
  std::string Refused;
};

// Where the sum is exactly zero (or the whole pattern is), the level written: a number, so
// the saved curve holds no -inf. A level deeper than this, at a null the sums leave at 1e-16
// of the peak, is written as it comes.
inline constexpr double kZeroOfTheSumDb = -300.0;

// L(a) = 20 log10(r(a) / peak) at a = 360 k / n, k = 0..n, n = ceil(360 / min(0.5, the
// excitation figures' step for the antennas)); the peak is the highest sample, or the figures'
// Peak when that is higher (the search finds the top between the samples). None of either for
// no antennas, nor over the work budget (PlaneCurveWork). rows as the pattern evaluator takes it.
PlaneCurve SamplePlaneCurve(const std::vector<ArrayElement>& antennas, int rows,
                            std::optional<PatternFigures> figures);
// The same of a radiated pattern (the element pattern multiplied in) of antennas at `positions`.
PlaneCurve SamplePlaneCurve(const ExcitedPattern& pattern, const std::vector<PlanePoint>& positions,
                            std::optional<PatternFigures> figures);

// The samples a picture draws a long curve by: of each of most / 2 equal runs of samples its
// lowest and highest level, in their order, so no lobe top and no null is lost between the
// pixels (the first and last samples kept too); every sample when there are no more than `most`.
std::vector<size_t> DrawnSamples(const PlaneCurve& curve, size_t most);

// The level standing at `direction_deg` for a curve sampled for another array: its first
// sample at or after the direction, or its last; none for an empty curve.
std::optional<double> LevelAtOrAfter(const PlaneCurve& curve, double direction_deg);
