/*
 * Gathers the antennas that can be computed with into parallel vectors, plans their amplitudes and
 * drives them twice, quantised and ideal, then hands one of the two drives to the pattern. Entry k
 * of Positions, CommandedDeg and Excitation.Antennas is the same antenna, whose table row is
 * Rows[k]. A refused plan leaves both drives empty beside filled Positions, so Ok() is to be asked
 * before RadiatedPattern.
 */
#include "analysis/pattern/model_drive.h"

ModelDrive DriveOf(const ArrayModel& model) {
  ModelDrive drive;
  drive.TableRows = model.Rows();
  static_cast<FeedSettings&>(drive.Excitation) = model.Feed();
  const std::vector<ModelAntenna>& antennas = model.Antennas();
  for (int row = 0; row < model.Rows(); ++row) {
    const ModelAntenna& a = antennas[row];
    if (a.Fault != AntennaFault::None) continue;
    drive.Rows.push_back(row);
    drive.Positions.push_back(a.Position);
    drive.CommandedDeg.push_back(a.PhaseDeg);
    drive.Excitation.Antennas.push_back(a.Drive);
    drive.PerAntenna = drive.PerAntenna || a.Embedded != nullptr;
  }
  drive.Shown = model.Shown();
  if (drive.PerAntenna) {
    for (const int row : drive.Rows) {
      const auto& embedded = antennas[row].Embedded;
      // The aliasing pointer shares ownership of the whole embedded pattern while pointing at its
      // field; antennas without one take the element field, so Fields stays parallel to Positions.
      drive.Fields.push_back(embedded != nullptr ? std::shared_ptr<const SphereField>(embedded, &embedded->Field())
                                                 : model.ElementField());
    }
  } else {
    drive.Fields.push_back(model.ElementField());
  }
  drive.Plan = PlanAmplitudes(drive.Positions, drive.Excitation);
  if (!drive.Plan.Ok()) return drive;
  drive.Quantised = DriveAntennas(drive.Plan, drive.CommandedDeg, drive.Excitation, true);
  drive.Ideal = DriveAntennas(drive.Plan, drive.CommandedDeg, drive.Excitation, false);
  return drive;
}

ExcitedPattern RadiatedPattern(const ModelDrive& drive, bool quantised) {
  const std::vector<AntennaDrive>& drives = quantised ? drive.Quantised : drive.Ideal;
  if (drive.PerAntenna)
    return ExcitedPattern(drive.Positions, drives, AntennaFields{drive.Fields, drive.Shown}, drive.TableRows);
  return ExcitedPattern(drive.Positions, drives, drive.Excitation.Element, drive.TableRows);
}
