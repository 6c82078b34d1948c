/*
 * Finds the co-polar peak of an array's field and the strongest cross-polar level relative to it.
 * One grid over theta and phi holds both powers, so a single pass supplies the starting points for
 * both searches. The co-polar climb has to come first, because its refined power is the reference
 * for the cross-polar decibels. Both climbs evaluate the field afresh between the grid's samples.
 */
#include "analysis/figures/cross_polar_figures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr double kRadian = 180.0 / std::numbers::pi;
constexpr double kCoarsestStep = 2.0;
constexpr double kLowestCrossDb = -300.0;

// Cost of one direction, in antenna terms: an interpolated field costs some 32 of them.
double TermsPerDirection(const ElementArrayPattern& pattern) {
  return static_cast<double>(pattern.Antennas()) + 32.0 * static_cast<double>(pattern.Groups());
}

// A span of 10 wavelengths gives 57.3 / 50 = 1.15 degrees, while a span of 2 would give 5.7 and is
// held to 2. The sample count goes as 1 / step squared, hence the root: four times the allowance
// doubles the step. The 1e-9 keeps a zero span from dividing by zero.
double StepFor(const ElementArray& array, const ElementArrayPattern& pattern, double theta_span) {
  const double lobe = kRadian / (5.0 * std::max(SpanBound(array.Positions), 1e-9));
  double step = std::min(kCoarsestStep, lobe);
  const double allowed = kMostCrossPolarTerms / TermsPerDirection(pattern);
  const double needed = (theta_span / step) * (360.0 / step);
  if (needed > allowed) step *= std::sqrt(needed / allowed);
  return step;
}

using Power = std::function<double(SphereDirection)>;

// Only a strict gain moves the point, so a flat top halves the step and the loop ends; from 2
// degrees that takes 15 halvings. Theta is clamped to the searched range, but phi is left
// unwrapped and may come back below 0 or above 360.
SphereDirection Climb(const Power& power, SphereDirection from, double step, double theta_stop) {
  double best = power(from);
  while (step > kCrossPolarResolution) {
    bool moved = false;
    for (const auto& [dt, dp] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      const SphereDirection next{std::clamp(from.ThetaDeg + dt * step, 0.0, theta_stop), from.PhiDeg + dp * step};
      const double p = power(next);
      if (p > best) {
        best = p;
        from = next;
        moved = true;
      }
    }
    if (!moved) step /= 2;
  }
  return from;
}

struct Sample {
  double Co = 0.0, Cross = 0.0;
};

}  // namespace

CrossPolarFigures MeasureCrossPolar(const ElementArray& array, PolarisationReference reference,
                                    bool upper_half_only) {
  CrossPolarFigures figures;
  if (!array.Valid()) return figures;
  const double theta_stop = upper_half_only ? 90.0 : 180.0;
  const ElementArrayPattern pattern(array);
  figures.StepDeg = StepFor(array, pattern, theta_stop);
  // Rows include both ends of theta, while columns stop short of 360, which would repeat phi 0. A
  // 2 degree step over the upper half gives 46 rows and 180 columns. Rounding up keeps dt and dp
  // no larger than StepDeg.
  const int rows = static_cast<int>(std::ceil(theta_stop / figures.StepDeg)) + 1;
  const int columns = static_cast<int>(std::ceil(360.0 / figures.StepDeg));
  const double dt = theta_stop / (rows - 1), dp = 360.0 / columns;
  const auto ludwig = [&](SphereDirection d) {
    return Ludwig3(pattern.Field(d.ThetaDeg, d.PhiDeg), d.PhiDeg, reference);
  };
  std::vector<Sample> grid(static_cast<size_t>(rows) * columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const Ludwig3Field l = ludwig({r * dt, c * dp});
      grid[static_cast<size_t>(r) * columns + c] = {std::norm(l.Co), std::norm(l.Cross)};
    }
  // Phi wraps, so column -1 reads the last column; rows do not, and the caller must keep r in
  // range.
  const auto at = [&](int r, int c) -> const Sample& {
    return grid[static_cast<size_t>(r) * columns + ((c % columns) + columns) % columns];
  };
  // The co-polar peak: the best sample, climbed.
  size_t best = 0;
  for (size_t k = 0; k < grid.size(); ++k)
    if (grid[k].Co > grid[best].Co) best = k;
  // Without co-polar power there is no reference to divide by, so Found stays false though StepDeg
  // is already set.
  if (grid[best].Co == 0) return figures;
  const Power co = [&](SphereDirection d) { return std::norm(ludwig(d).Co); };
  const Power cross = [&](SphereDirection d) { return std::norm(ludwig(d).Cross); };
  figures.CoPeak = Climb(co, {static_cast<int>(best / columns) * dt, static_cast<int>(best % columns) * dp}, dt, theta_stop);
  figures.CoPeakPower = co(figures.CoPeak);
  // The cross-polar tops: samples no lower than their eight neighbours, the best few climbed.
  std::vector<std::pair<double, SphereDirection>> tops;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const double p = at(r, c).Cross;
      bool top = p > 0;
      // An equal neighbour does not rule a sample out, so a flat top still yields a start.
      for (int i = -1; i <= 1 && top; ++i)
        for (int j = -1; j <= 1 && top; ++j)
          if ((i || j) && r + i >= 0 && r + i < rows && at(r + i, c + j).Cross > p) top = false;
      if (top) tops.push_back({p, {r * dt, c * dp}});
    }
  std::sort(tops.begin(), tops.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  figures.Found = true;
  figures.CrossDb = kLowestCrossDb;
  for (size_t k = 0; k < tops.size() && k < static_cast<size_t>(kCrossPolarTops); ++k) {
    const SphereDirection d = Climb(cross, tops[k].second, dt, theta_stop);
    const double db = 10 * std::log10(cross(d) / figures.CoPeakPower);
    // Climbs can reorder the tops, so each result is compared; if none beats the floor, CrossDb
    // stays at -300 and CrossPeak at its default.
    if (std::isfinite(db) && db > figures.CrossDb) {
      figures.CrossDb = db;
      figures.CrossPeak = d;
    }
  }
  figures.CrossDb = std::max(figures.CrossDb, kLowestCrossDb);
  return figures;
}
