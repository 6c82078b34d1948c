// The text a table cell gets for a number the program computed itself (a position typed in
// millimetres and turned into wavelengths): the shortest text that the program's own number
// reading (TextToReal) takes back to the very same double, so the cell holds exactly what was
// computed and no more digits than that needs. Plain decimals, never an exponent, as the
// table's numbers are written.
#pragma once

#include "core/data.h"

// `value` must be finite. Where no text of up to 17 significant digits reads back exactly (the
// reading adds digits in doubles and may skip a double), the one that reads nearest it.
TString ShortestCellText(double value);
