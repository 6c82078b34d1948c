/*
 * Builds the plane curve, the band array and the pointer's pattern straight from the program's
 * table and steering, read afresh through the door on each call.
 */
#include "instrument/pattern_sources.h"

#include "analysis/figures/pointer_reading.h"
#include "instrument/characteristics_source.h"

PlaneCurve PlaneCurveOf(const ProgramDoor& door) {
  const TableArray table = ArrayOf(door);
  if (table.Antennas.empty()) return PlaneCurve{};
  return SamplePlaneCurve(table.Antennas, table.Rows, ReadCharacteristics(door).Pattern);
}

BandArray BandArrayOf(const ProgramDoor& door, double design_ghz) {
  BandArray array;
  for (const ArrayElement& e : ArrayOf(door).Antennas) {
    // Positions and phases are pushed together, so the same index names the same antenna in both
    // lists.
    array.Antennas.push_back({e.X, e.Y});
    array.PhasesDeg.push_back(e.PhaseDeg);
  }
  array.SteeringDeg = SteeringOf(door);
  array.DesignGhz = design_ghz;
  return array;
}

PointerPattern PointerPatternOf(const ProgramDoor& door) {
  PointerPattern pointer;
  const std::vector<PlanePoint> sweep = SweepPointsOf(door);
  if (sweep.empty()) return pointer;
  const TableArray table = ArrayOf(door);
  // Emplaced first because the peak is worked out from it; without a peak it is dropped again, so
  // a pattern that is present comes with its Peak set.
  pointer.Pattern.emplace(table.Antennas, table.Rows);
  if (const std::optional<double> peak = PointerPeak(*pointer.Pattern, sweep, SteeringOf(door)))
    pointer.Peak = *peak;
  else
    pointer.Pattern.reset();
  return pointer;
}
