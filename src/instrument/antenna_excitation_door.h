// The door for each antenna's own drive (amplitude, state, calibration), which a window beyond
// the program's own keeps by table row. The antenna table keeps its three columns; layout files
// and the clipboard carry the drive with the rows through this door. Left closed, the rows
// travel without it.
#pragma once

#include <functional>
#include <vector>

#include "analysis/excitation/excitation.h"

struct AntennaExcitationDoor {
  // The drive of each of the given table rows.
  std::function<std::vector<AntennaExcitation>(const std::vector<int>& rows)> Read;
  // The rows from `first_row` on take these drives, and any rows after them the defaults.
  std::function<void(int first_row, std::vector<AntennaExcitation> antennas)> Write;
};
