#include "instrument/pattern_sources.h"

#include "instrument/characteristics_source.h"

PlaneCurve PlaneCurveOf(const ProgramDoor& door) {
  const TableArray table = ArrayOf(door);
  if (table.Antennas.empty()) return PlaneCurve{};
  return SamplePlaneCurve(table.Antennas, table.Rows, ReadCharacteristics(door).Pattern);
}

BandArray BandArrayOf(const ProgramDoor& door, double design_ghz) {
  BandArray array;
  for (const ArrayElement& e : ArrayOf(door).Antennas) {
    array.Antennas.push_back({e.X, e.Y});
    array.PhasesDeg.push_back(e.PhaseDeg);
  }
  array.SteeringDeg = SteeringOf(door);
  array.DesignGhz = design_ghz;
  return array;
}
