// What the characteristics' figures cost on their own, at the sizes engineers draw.
#pragma once

#include <vector>

// Prints, for each antenna count, the time of the figures (the check against the sweep, the
// search and the quadrature) on a ring at half a wavelength, as the control panel builds it, and
// on a square grid at half a wavelength: the median of a few runs, and the resident memory the
// search added.
void ReportFiguresCost(const std::vector<int>& counts);
