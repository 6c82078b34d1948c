#include "analysis/figures/characteristics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/array/decibels.h"
#include "analysis/figures/pattern_search.h"

namespace {

// The sweep's sums and the evaluator's differ in their last bits only; a table changed since
// the sweep moves the radii by far more.
constexpr double kSameShare = 1e-7;

double Radius(const PlanePoint& point) { return std::hypot(point.X, point.Y); }

}  // namespace

std::vector<PlanePoint> PositionsOf(const std::vector<ArrayElement>& antennas) {
  std::vector<PlanePoint> positions;
  positions.reserve(antennas.size());
  for (const ArrayElement& antenna : antennas) positions.push_back({antenna.X, antenna.Y});
  return positions;
}

bool SweepDescribes(const std::vector<PlanePoint>& sweep, const PatternEvaluator& evaluator,
                    std::stop_token stop) {
  double peak = 0.0;
  for (const PlanePoint& point : sweep) peak = std::max(peak, Radius(point));
  if (stop.stop_requested()) return true;
  // The sweep's whole degrees, all at once.
  const std::vector<double> radii = evaluator.EvenRadii(0.0, 1.0, static_cast<int>(sweep.size()));
  for (size_t a = 0; a < sweep.size() && !stop.stop_requested(); ++a) {
    const double shown = Radius(sweep[a]);
    const double computed = radii[a];
    if (!(std::fabs(computed - shown) <= kSameShare * std::max(shown, 1e-6 * peak))) return false;
  }
  return true;
}

std::optional<PatternFigures> MeasurePattern(const PatternEvaluator& evaluator,
                                             const std::vector<PlanePoint>& sweep,
                                             std::optional<double> steering,
                                             std::optional<double> line_axis,
                                             std::stop_token stop) {
  if (sweep.size() != kSweepPoints) return std::nullopt;
  std::optional<PatternFigures> figures = SearchPattern(ShapeOf(evaluator), steering, line_axis, stop);
  if (!figures) return std::nullopt;
  for (const PlanePoint& point : sweep) {
    figures->Radii.push_back(Radius(point));
    figures->LevelsDb.push_back(AmplitudeDb(figures->Radii.back() / figures->Peak));
  }
  return figures;
}

Characteristics Characterise(const std::vector<PlanePoint>& sweep, std::optional<double> steering,
                             const std::vector<ArrayElement>& antennas, int rows,
                             std::stop_token stop) {
  Characteristics result;
  result.Array = MeasureArray(PositionsOf(antennas));
  // No pattern on the plot (none drawn yet, or emptied by Clear or an opened layout): the last
  // steering describes nothing shown.
  if (sweep.empty()) return result;
  const PatternEvaluator evaluator(antennas, rows);
  if (!SweepDescribes(sweep, evaluator, stop)) {
    result.Stale = true;
    return result;
  }
  result.SteeringDirection = steering;
  result.Refused = SearchRefusal(evaluator.Aperture());
  result.TooWide = !result.Refused.empty();
  if (result.TooWide) return result;
  result.Pattern = MeasurePattern(evaluator, sweep, steering, result.Array.LineAxis, stop);
  return result;
}

double CharacteriseCost(int antennas, double aperture) {
  if (!SearchableAperture(aperture)) return static_cast<double>(antennas) * kSweepPoints;
  // About 4 D lobes round the circle, each refined in some ten sums.
  constexpr double kRefinedSumsPerWavelength = 40.0;
  return static_cast<double>(antennas) *
         (360.0 / FirstPassStep(aperture) + kSweepPoints + kRefinedSumsPerWavelength * aperture);
}

std::optional<double> SteeringDirection(double cosine, double sine) {
  if (cosine == 0.0 && sine == 0.0) return std::nullopt;
  return WrapDegrees(std::atan2(sine, cosine) * 180.0 / std::numbers::pi);
}
