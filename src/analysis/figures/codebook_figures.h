// The pattern figures of a codebook's beams (codebook_summary.h) from the antennas' positions:
// the realised weights against the wanted ones.
// - In the array's plane: the sweep's sums with the element pattern, compared as the excitation
//   figures compare a quantised drive (excitation_figures.h, CompareDrives).
// - Above the plane: the half-space sums (half_space_pattern.h) of isotropic antennas. Each peak
//   is climbed to from the steered direction in sine space (Newton's steps on the power where it
//   is concave, else a compass search, steps from a tenth of the beamwidth down to 1e-10); the
//   pointing error is the angle between the two
//   peaks' directions, the gain loss 10 log10(P_wanted / P_realised) at them, and the added lobe
//   the highest level of the error pattern of (realised - wanted) over the visible circle below
//   the wanted peak: its highest sample at 8 points per wavelength of the array's size (33 to
//   257 a side), climbed to the top of its lobe.
#pragma once

#include <complex>
#include <optional>
#include <vector>

#include "analysis/array/element_pattern.h"
#include "analysis/array/plane_point.h"
#include "analysis/excitation/codebook_summary.h"
#include "analysis/pattern/half_space_pattern.h"
#include "analysis/pattern/realised_drive.h"

// The default pattern function for SummariseCodebook.
BeamPatternFunction ArrayPatternFigures(std::vector<PlanePoint> antennas, ElementPattern element);

std::optional<BeamPatternFigures> ComparePlaneWeights(const std::vector<PlanePoint>& antennas,
                                                      const ElementPattern& element, double direction_deg,
                                                      const std::vector<std::complex<double>>& wanted,
                                                      const std::vector<std::complex<double>>& realised);
std::optional<BeamPatternFigures> CompareSpaceWeights(const std::vector<PlanePoint>& antennas, SpaceDirection beam,
                                                      const std::vector<std::complex<double>>& wanted,
                                                      const std::vector<std::complex<double>>& realised);
