// Amplitude tapers: the weights that trade a wider main lobe for lower side lobes.
//
// Every taper here but Dolph-Chebyshev has a continuous form over the aperture, u from -1 at
// one edge to 1 at the other; a line of N antennas d apart samples it at its antennas, the
// aperture reaching half a spacing past the outer ones (u_k = (2k - N + 1) / N). Dolph-Chebyshev
// exists only for N equally spaced antennas. Weights are scaled so the largest is 1.
#pragma once

#include <vector>

#include "analysis/array/excitation_settings.h"

// False for Dolph-Chebyshev, which lives on equally spaced points only.
bool HasContinuousForm(TaperKind kind);

// The continuous taper at u in [-1, 1], 1 at the centre (not defined for Dolph-Chebyshev).
double ContinuousLevel(const Taper& taper, double u);

// The weights of `count` equally spaced antennas along a line, edge to edge.
std::vector<double> LineWeights(const Taper& taper, int count);

// |sum w|^2 / (N sum w^2): the share of the uniform array's gain the taper keeps (1 uniform).
double TaperEfficiency(const std::vector<double>& weights);

// Weights divided by the largest magnitude among them, so the strongest is 1; all zero stay.
void ScaleToLargest(std::vector<double>& weights);
