/*
 * Recasts complex beam weights as per-antenna amplitude and phase, so that a codebook beam can
 * replace the ideal and quantised drives of a model.
 */
#include "analysis/pattern/realised_drive.h"

#include <numbers>

namespace {

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

}  // namespace

std::vector<AntennaDrive> DrivesOf(const std::vector<std::complex<double>>& weights) {
  std::vector<AntennaDrive> drives(weights.size());
  for (size_t k = 0; k < weights.size(); ++k) {
    AntennaDrive& d = drives[k];
    d.Amplitude = std::abs(weights[k]);
    // A zero weight has no phase and gets 0; a weight of -2j gives amplitude 2 and phase -90
    // degrees.
    d.PhaseDeg = d.RadiatedPhaseDeg = d.Amplitude > 0 ? std::arg(weights[k]) * kDegreesPerRadian : 0.0;
    d.On = d.Amplitude > 0;
  }
  return drives;
}

ModelDrive RealisedDrive(ModelDrive drive, const Codebook& book, size_t beam) {
  const size_t n = book.Antennas();
  // Checked before any weight is read, because the loop below indexes the book by beam and
  // antenna.
  if (beam >= book.BeamCount() || drive.Positions.size() != n) return drive;
  std::vector<std::complex<double>> wanted(n), realised(n);
  for (size_t k = 0; k < n; ++k) {
    wanted[k] = book.Wanted(beam, k);
    realised[k] = book.Realised(beam, k);
  }
  drive.Ideal = DrivesOf(wanted);
  drive.Quantised = DrivesOf(realised);
  return drive;
}
