// Each antenna's own drive in a layout's optional cells after the phase: its amplitude (linear),
// its state (1 on, 0 off) and its calibration offset (degrees). They are written as the
// shortest texts that read back as the very same numbers, so a file or the clipboard gives
// back exactly what was saved or copied.
#pragma once

#include <vector>

#include "analysis/excitation/excitation.h"
#include "analysis/layout_files/layout_row.h"

// Fills the cells of every row from the antenna at the same place, all three of them on every
// row so that the columns line up. When every antenna is at its defaults the rows get none,
// and the text is what it was before antennas had drives of their own.
void PutExcitationCells(TLayoutRows& rows, const std::vector<AntennaExcitation>& antennas);

// The antenna of each row; an empty cell holds the default. The cells are taken as the layout
// reader passed them (see CheckLayoutCell).
std::vector<AntennaExcitation> ExcitationOfRows(const TLayoutRows& rows);
