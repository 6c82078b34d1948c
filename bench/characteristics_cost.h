// The characteristics window's update after a sweep, timed on its own scheme.
#pragma once

#include <vector>

// Prints, for each antenna count, the median and the largest time of one update of the open
// window after a rotation tick's steering and sweep (reading the network's state, the figures,
// the labels and the plot's points), and of one render of its plot.
void ReportCharacteristicsCost(const std::vector<int>& counts);
