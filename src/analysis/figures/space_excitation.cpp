/*
 * Gathers a beam's figures from two sources: the directivity from the model's own beam
 * measurement, and the loss, pointing error and added lobe from comparing ideal with quantised
 * weights. Both sets of weights are driven afresh for the given beam from the drive's positions
 * and excitation.
 */
#include "analysis/figures/space_excitation.h"

#include "analysis/figures/codebook_figures.h"
#include "analysis/figures/model_space_figures.h"
#include "analysis/pattern/element_array_field.h"
#include "analysis/pattern/space_cuts.h"

std::optional<SpaceExcitationFigures> MeasureSpaceExcitation(const ModelDrive& drive, SpaceDirection beam) {
  if (!drive.Ok() || drive.Positions.empty()) return std::nullopt;
  const auto beam_figures = MeasureModelSpaceBeam(drive, beam);
  const auto ideal = DriveSpaceBeam(drive.Positions, drive.Excitation, beam, false);
  const auto quantised = DriveSpaceBeam(drive.Positions, drive.Excitation, beam, true);
  // One missing part leaves no figures at all, so a caller never gets a half-filled result.
  if (!beam_figures || !ideal || !quantised) return std::nullopt;
  const auto compared = CompareSpaceWeights(drive.Positions, beam, DriveWeights(*ideal), DriveWeights(*quantised));
  if (!compared) return std::nullopt;
  SpaceExcitationFigures f;
  f.Beam = beam;
  f.DirectivityDbi = beam_figures->DirectivityDbi;
  f.QuantisationLossDb = compared->GainLossDb;
  f.PointingErrorDeg = compared->PointingErrorDeg;
  f.QuantisationLobeDb = compared->AddedLobeDb;
  return f;
}
