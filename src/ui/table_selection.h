// Which rows of a string table are selected, and selecting several at once (Shift and Ctrl
// with the mouse or the arrows, as in any list).
#pragma once

#include <vector>

class THIStringTable;

void AllowSelectingManyRows(THIStringTable& table);
// In table order.
std::vector<int> SelectedRows(const THIStringTable& table);
// Rows first to last, both included, replace the selection; the first becomes the current row.
void SelectRows(THIStringTable& table, int first, int last);
