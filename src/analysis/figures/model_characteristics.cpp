/*
 * Measures an array from its drive and, when the pattern can be searched, adds its figures and a
 * curve sampled at kSweepPoints whole degrees. CharacteriseModel fills its result in stages and
 * returns early with what it has, so the array's figures and the steering are present even when
 * Pattern is empty. The cost estimate needs only the positions, and the plot check rebuilds a
 * pattern from the table without any drive.
 */
#include "analysis/figures/model_characteristics.h"

#include "analysis/array/array_figures.h"
#include "analysis/array/decibels.h"
#include "analysis/figures/excitation_figures.h"
#include "analysis/figures/pattern_search.h"

Characteristics CharacteriseModel(const ModelDrive& drive, std::optional<double> steering,
                                  std::stop_token stop) {
  Characteristics result;
  result.Array = MeasureArray(drive.Positions);
  result.SteeringDirection = steering;
  if (!drive.Ok() || drive.Positions.empty()) return result;
  const ExcitedPattern pattern = RadiatedPattern(drive);
  // Asked before the search, so an aperture that is refused costs no search; TooWide only mirrors
  // a non-empty Refused.
  result.Refused = SearchRefusal(pattern.Aperture());
  result.TooWide = !result.Refused.empty();
  if (result.TooWide) return result;
  std::optional<PatternFigures> figures = SearchPattern(ShapeOf(pattern), steering, result.Array.LineAxis, stop);
  if (!figures) return result;
  // The radius at whole degrees: the array factor times the element, or, for antennas with
  // fields of their own, the sums themselves.
  const std::vector<double> radii =
      drive.PerAntenna ? std::vector<double>() : pattern.Evaluator().EvenRadii(0.0, 1.0, kSweepPoints);
  for (int a = 0; a < kSweepPoints; ++a) {
    figures->Radii.push_back(drive.PerAntenna ? pattern.Radius(a) : radii[a] * pattern.Element().Level(a));
    // Levels are relative to the searched peak, which may fall between whole degrees, so the curve
    // need not touch 0 dB.
    figures->LevelsDb.push_back(AmplitudeDb(figures->Radii.back() / figures->Peak));
  }
  result.Pattern = std::move(figures);
  return result;
}

double CharacteriseModelCost(const ModelDrive& drive) {
  return CharacteriseCost(static_cast<int>(drive.Positions.size()), FarthestApart(drive.Positions).value_or(0.0));
}

bool PlotShowsTable(const std::vector<PlanePoint>& sweep, const ArrayModel& model) {
  if (sweep.size() != kSweepPoints || !model.AllReadable()) return false;
  std::vector<ArrayElement> antennas;
  antennas.reserve(model.Antennas().size());
  for (const ModelAntenna& a : model.Antennas())
    antennas.push_back({a.Position.X, a.Position.Y, a.PhaseDeg, 1.0});
  return SweepDescribes(sweep, PatternEvaluator(std::move(antennas), model.Rows()));
}
