// The patterns the views read from the program, as characteristics_source.h reads the
// characteristics: the table's antennas and the steering, through the door, handed to
// analysis/ for the rest. Nothing here links or fires.
#pragma once

#include "analysis/figures/band_sweep.h"
#include "analysis/figures/plane_curve.h"

class ProgramDoor;

// The table's pattern in its plane with the characteristics' figures (plane_curve.h); empty,
// figures too, without antennas.
PlaneCurve PlaneCurveOf(const ProgramDoor& door);

// The table's antennas and phases and the steering's direction, held at design_ghz.
BandArray BandArrayOf(const ProgramDoor& door, double design_ghz);
