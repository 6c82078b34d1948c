// The patterns the views and the pointer's readout read from the program, as characteristics_source.h reads the
// characteristics: the table's antennas and the steering, through the door, handed to
// analysis/ for the rest. Nothing here links or fires.
#pragma once

#include <optional>

#include "analysis/figures/band_sweep.h"
#include "analysis/figures/plane_curve.h"
#include "analysis/pattern/pattern_evaluator.h"

class ProgramDoor;

// The table's pattern in its plane with the characteristics' figures (plane_curve.h); empty,
// figures too, without antennas.
PlaneCurve PlaneCurveOf(const ProgramDoor& door);

// The table's antennas and phases and the steering's direction, held at design_ghz.
BandArray BandArrayOf(const ProgramDoor& door, double design_ghz);

// The pattern the pointer's readout reads (pointer_reading.h): the table's, with the peak its
// levels are below. No pattern while the plot is empty or its sweep gives no figures.
struct PointerPattern {
  std::optional<PatternEvaluator> Pattern;
  double Peak = 0.0;
};
PointerPattern PointerPatternOf(const ProgramDoor& door);
