// The drive a codebook's beam really makes, as the array model's drive, so that the model's
// pattern path (model_drive.h: RadiatedPattern, and whatever the model multiplies in there)
// gives the pattern the chips radiate: the realised weights as the quantised drive, the wanted
// ones as the ideal drive, both at the codebook's full scale.
#pragma once

#include <complex>
#include <vector>

#include "analysis/excitation/codebook.h"
#include "analysis/pattern/model_drive.h"

// An antenna's drive for a complex weight: its amplitude, and its phase as the radiated phase;
// on while it radiates anything.
std::vector<AntennaDrive> DrivesOf(const std::vector<std::complex<double>>& weights);

// `drive` (DriveOf the model the codebook was built for, one antenna a table row) with the
// weights of `beam`; unchanged when the codebook covers other antennas or has no such beam.
ModelDrive RealisedDrive(ModelDrive drive, const Codebook& book, size_t beam);
