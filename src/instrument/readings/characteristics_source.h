// What the characteristics are read from, without touching a link of the network: the pattern
// line's points, the last results of the steering cosine and sine, and the antenna rows as the
// walks read them, through the table's array handle.
#pragma once

#include <optional>
#include <vector>

#include "analysis/figures/characteristics.h"
#include "analysis/pattern/pattern_evaluator.h"

class ArrayModel;
class ProgramDoor;

std::vector<PlanePoint> SweepPointsOf(const ProgramDoor& door);
std::optional<double> SteeringOf(const ProgramDoor& door);
// The table as the sweep reads it: every row holding a ";" is an antenna (X, Y and the rest of
// the row as its phase; texts that are no numbers count 0), and every row counts in N.
struct TableArray {
  std::vector<ArrayElement> Antennas;
  int Rows = 0;
  bool operator==(const TableArray&) const = default;
};
TableArray ArrayOf(const ProgramDoor& door);
// X and Y of every row that holds a ";", read as the sweep reads them (texts that are no
// numbers count 0).
std::vector<PlanePoint> AntennasOf(const ProgramDoor& door);

// Whether the main plot's curve is out of date: the table changed after its sweep (an empty
// plot is not).
bool MainPlotStale(const ProgramDoor& door, const ArrayModel& model);
// The characteristics of the array model, Stale saying whether the main plot is out of date.
Characteristics ReadCharacteristics(const ProgramDoor& door, const ArrayModel& model);
