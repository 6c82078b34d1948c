// What the instrument's computations cost at the sizes engineers use: for each work and shape,
// one line `instrument WORK SHAPE N MS RATIO EXTRA_MB`, MS the median wall time (the work may
// use two threads), RATIO MS over the plain loop at N = 4096 measured in the same run, EXTRA_MB
// the most heap the work held at once beyond what was held before it.
//
// Works: figures (the characteristics of the array model), excitation (the excitation pane's
// whole refresh: drive, figures, directivity and the drawn curves), directivity (over the
// sphere, of the quantised drive) and beamtable (360 in-plane directions in the long layout,
// built and formatted in memory). Shapes: ring (the program's ring at half a wavelength, as the
// control panel builds it), grid (square at half a wavelength; 100 000 as 250 x 400) and
// scattered (uniform in a square of side sqrt(N) / 2 wavelengths, a fixed seed).
#pragma once

#include <vector>

class NetworkRunner;

void ReportInstrumentCost(NetworkRunner& network, const std::vector<int>& counts);
