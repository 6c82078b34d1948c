/*
 * Samples a pattern evenly round the circle and turns the radii into dB below one shared peak.
 * Both public samplers end in the same template, which judges the work first, takes the radii in
 * one pass while the peak is gathered, and only then writes levels, since these need the final
 * peak. The thinning and the lookup work on a finished curve and rely on its directions rising and
 * its levels matching them one for one.
 */
#include "analysis/figures/plane_curve.h"

#include <algorithm>
#include <cmath>

#include "analysis/array/decibels.h"
#include "analysis/figures/characteristics.h"
#include "analysis/figures/excitation_figures.h"
#include "analysis/pattern/even_radii.h"
#include "analysis/figures/work_budget.h"

namespace {

template <class Pattern>
PlaneCurve Sample(const Pattern& pattern, const std::vector<PlanePoint>& positions,
                  std::optional<PatternFigures> figures) {
  PlaneCurve curve;
  if (positions.empty()) return curve;
  // Judged before anything is sampled; a refused curve carries the reason and neither samples nor
  // figures.
  curve.Refused = WorkRefusalText("Диаграмма в плоскости", PlaneCurveWork(positions));
  if (!curve.Refused.empty()) return curve;
  const double step = std::min(0.5, PatternStep(positions));
  const int count = static_cast<int>(std::ceil(360.0 / step));
  double peak = 0.0;
  // The loop reads radii[count] too, the sample at 360 degrees, so count + 1 radii are needed
  // here.
  const std::vector<double> radii = EvenRadii(pattern, count);
  for (int i = 0; i <= count; ++i) {
    curve.DirectionsDeg.push_back(360.0 * i / count);
    peak = std::max(peak, radii[i]);
  }
  curve.Figures = std::move(figures);
  // Read from the curve, as the argument has been moved from. Raising the peak to the figures'
  // keeps a top lying between two samples from being placed too low.
  if (curve.Figures) peak = std::max(peak, curve.Figures->Peak);
  for (double r : radii) curve.LevelsDb.push_back(peak > 0 && r > 0 ? AmplitudeDb(r / peak) : kZeroOfTheSumDb);
  return curve;
}

}  // namespace

PlaneCurve SamplePlaneCurve(const std::vector<ArrayElement>& antennas, int rows,
                            std::optional<PatternFigures> figures) {
  if (antennas.empty()) return PlaneCurve{};
  return Sample(PatternEvaluator(antennas, rows), PositionsOf(antennas), std::move(figures));
}

PlaneCurve SamplePlaneCurve(const ExcitedPattern& pattern, const std::vector<PlanePoint>& positions,
                            std::optional<PatternFigures> figures) {
  return Sample(pattern, positions, std::move(figures));
}

std::vector<size_t> DrawnSamples(const PlaneCurve& curve, size_t most) {
  const size_t count = curve.LevelsDb.size();
  std::vector<size_t> drawn;
  if (count <= most || most < 4) {
    for (size_t i = 0; i < count; ++i) drawn.push_back(i);
    return drawn;
  }
  // Two samples per run plus both ends stay within the limit: most = 10 gives 4 runs, at most 8 +
  // 2 samples. With count = 1000 the first run covers indices 1 to 249.
  const size_t runs = most / 2 - 1;
  drawn.push_back(0);
  for (size_t run = 0; run < runs; ++run) {
    const size_t first = 1 + (count - 2) * run / runs, last = 1 + (count - 2) * (run + 1) / runs;
    if (first == last) continue;
    const auto begin = curve.LevelsDb.begin();
    const auto [low, high] = std::minmax_element(begin + first, begin + last);
    const size_t a = low - begin, b = high - begin;
    // Put back in index order, so the drawn line never runs backwards.
    drawn.push_back(std::min(a, b));
    if (a != b) drawn.push_back(std::max(a, b));
  }
  drawn.push_back(count - 1);
  return drawn;
}

std::optional<double> LevelAtOrAfter(const PlaneCurve& curve, double direction_deg) {
  const std::vector<double>& d = curve.DirectionsDeg;
  if (d.empty()) return std::nullopt;
  const auto at = std::lower_bound(d.begin(), d.end(), direction_deg);
  // Past the last direction lower_bound gives the end, which is held to the last sample.
  return curve.LevelsDb[std::min(d.size() - 1, static_cast<size_t>(at - d.begin()))];
}
