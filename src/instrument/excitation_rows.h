// The antennas as the excitation sees them: position and steering phase of every table row
// that holds a ";", read as the sweep reads them (texts that are no numbers count 0), with the
// row each came from, so per-antenna settings follow the table's rows.
#pragma once

#include <vector>

#include "analysis/array/plane_point.h"

class ProgramDoor;

struct ExcitedRows {
  std::vector<PlanePoint> Positions;
  std::vector<double> PhasesDeg;  // the phase column: the last steering's phases
  std::vector<int> Rows;          // the table row of each antenna
  int TableRows = 0;

  bool operator==(const ExcitedRows&) const = default;
};

ExcitedRows ExcitedRowsOf(const ProgramDoor& door);
