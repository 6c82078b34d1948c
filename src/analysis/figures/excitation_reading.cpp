/*
 * Builds a reading in stages: the drive, then on request the excitation figures, the space figures
 * and the searched pattern. A stage that cannot run ends the work, and what was filled before it
 * is still returned.
 */
#include "analysis/figures/excitation_reading.h"

#include <utility>

#include "analysis/array/array_figures.h"
#include "analysis/figures/pattern_search.h"
#include "analysis/figures/work_budget.h"


std::optional<SpaceDirection> SpaceBeamOf(const ArrayModel& model) {
  const ArrayBeam& beam = model.Beam();
  if (beam.Setting != BeamSetting::Space) return std::nullopt;
  return SpaceDirection{beam.ThetaDeg, beam.PhiDeg};
}

ExcitationReading ReadExcitation(const ArrayModel& model, bool figures) {
  return ReadExcitation(DriveOf(model), model.Beam().Azimuth(), figures, SpaceBeamOf(model));
}

ExcitationReading ReadExcitation(ModelDrive drive, std::optional<double> steering, bool figures,
                                 std::optional<SpaceDirection> space) {
  ExcitationReading reading;
  reading.Drive = std::move(drive);
  // Bound to the moved-to copy, since the parameter is spent by now.
  const ModelDrive& d = reading.Drive;
  if (!figures || !d.Ok() || d.Positions.empty()) return reading;
  reading.Refused = WorkRefusalText("Показатели возбуждения", ExcitationFiguresWork(d.Positions));
  if (!reading.Refused.empty()) return reading;
  reading.Figures = MeasureExcitation(d.Positions, d.Plan, d.Ideal, d.Quantised, d.Excitation, steering);
  if (!reading.Figures) return reading;
  if (space) reading.Space = MeasureSpaceExcitation(d, *space);
  // A refusal here leaves Figures filled, so a non-empty Refused does not mean there are no
  // figures.
  reading.Refused = SearchRefusal(FarthestApart(d.Positions).value_or(0.0));
  if (!reading.Refused.empty()) return reading;
  if (d.PerAntenna) {
    // Antennas with patterns of their own: the pattern itself is searched, as the
    // characteristics search it.
    const ExcitedPattern pattern = RadiatedPattern(d);
    reading.Pattern = SearchPattern(ShapeOf(pattern), steering, MeasureArray(d.Positions).LineAxis);
  } else {
    // The series is borrowed from reading.Figures, and is used only when TableRows is not positive
    // or equals the number of positions; with 10 rows and 8 positions the search goes without it.
    reading.Pattern = SearchRadiatedPattern(d.Positions, d.Quantised, d.Excitation.Element, d.TableRows, steering,
                                            reading.Figures->AppliedSeries.get());
  }
  return reading;
}
