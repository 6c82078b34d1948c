// The excitation's figures for a beam above the array's plane, where the in-plane ones describe
// only a cut: the radiated drive's directivity at the beam over the sphere, the elements in
// (model_space_figures.h), and the quantised weights against the ideal ones there
// (codebook_figures.h, CompareSpaceWeights: the loss at their peaks, the angle between the
// peaks and the highest lobe their difference adds).
#pragma once

#include <optional>

#include "analysis/array/space_direction.h"
#include "analysis/pattern/model_drive.h"

struct SpaceExcitationFigures {
  SpaceDirection Beam;
  double DirectivityDbi = 0.0;
  double QuantisationLossDb = 0.0;
  double PointingErrorDeg = 0.0;
  std::optional<double> QuantisationLobeDb;  // none when nothing is quantised
};

// None without antennas, with a refused taper, or where the pattern has no peak to compare.
std::optional<SpaceExcitationFigures> MeasureSpaceExcitation(const ModelDrive& drive, SpaceDirection beam);
