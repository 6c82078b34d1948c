/*
 * Turns the array model into what the views and the pointer show, by way of a ModelDrive that
 * holds positions and drives. The overloads taking a drive let a caller make it once and use it
 * for several results.
 */
#include "instrument/readings/pattern_sources.h"

#include "analysis/figures/model_characteristics.h"
#include "analysis/pattern/model_drive.h"

PlaneCurve PlaneCurveOf(const ArrayModel& model) { return PlaneCurveOf(DriveOf(model), model.Beam().Azimuth()); }

PlaneCurve PlaneCurveOf(const ModelDrive& drive, std::optional<double> azimuth) {
  if (drive.Positions.empty() || !drive.Ok()) return PlaneCurve{};
  const Characteristics characteristics = CharacteriseModel(drive, azimuth);
  PlaneCurve curve = SamplePlaneCurve(RadiatedPattern(drive), drive.Positions, characteristics.Pattern);
  // A refusal from the sampling itself stands; the characteristics' one fills in only when there
  // is none.
  if (curve.Refused.empty()) curve.Refused = characteristics.Refused;
  return curve;
}

BandArray BandArrayOf(const ArrayModel& model) {
  return BandArrayOf(DriveOf(model), model.FrequencyGhz(), model.Beam().Azimuth());
}

BandArray BandArrayOf(const ModelDrive& drive, double design_ghz, std::optional<double> azimuth) {
  BandArray array;
  array.DesignGhz = design_ghz;
  array.SteeringDeg = azimuth;
  // A refused drive still returns the design frequency and the steering, but no antennas.
  if (!drive.Ok()) return array;
  array.Antennas = drive.Positions;
  array.Element = drive.Excitation.Element;
  if (drive.PerAntenna) array.Fields = AntennaFields{drive.Fields, drive.Shown};
  for (const AntennaDrive& d : drive.Quantised) {
    array.PhasesDeg.push_back(d.RadiatedPhaseDeg);
    // An antenna that is off goes in with amplitude 0 instead of being left out, which keeps
    // phases and amplitudes in step.
    array.Amplitudes.push_back(d.On ? d.Amplitude : 0.0);
  }
  return array;
}

PointerPattern PointerPatternOf(const ArrayModel& model) {
  PointerPattern pointer;
  const ModelDrive drive = DriveOf(model);
  if (drive.Positions.empty() || !drive.Ok()) return pointer;
  const Characteristics characteristics = CharacteriseModel(drive, model.Beam().Azimuth());
  if (!characteristics.Pattern) return pointer;
  // Pattern and peak come from the same drive, so the levels read against Peak belong to this
  // pattern.
  pointer.Pattern.emplace(RadiatedPattern(drive));
  pointer.Peak = characteristics.Pattern->Peak;
  return pointer;
}
