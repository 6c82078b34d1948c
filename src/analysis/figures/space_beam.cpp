/*
 * Measures a beam above the plane by driving the same antennas twice, once for the beam and once
 * for the normal, and comparing the two directivities. The beam's own drive also serves the count
 * of grating lobes. The lattice's lobes are a separate question, answered from the positions
 * alone.
 */
#include "analysis/figures/space_beam.h"

#include "analysis/pattern/space_cuts.h"

std::optional<SpaceBeamFigures> MeasureSpaceBeam(const std::vector<PlanePoint>& antennas,
                                                 const ArrayExcitation& excitation, SpaceDirection beam) {
  const auto drives = DriveSpaceBeam(antennas, excitation, beam, true);
  const auto normal = DriveSpaceBeam(antennas, excitation, {0, 0}, true);
  // Both drives must exist before either is read, as the loss needs the two.
  if (antennas.empty() || !drives || !normal) return std::nullopt;
  SpaceBeamFigures f;
  f.Beam = beam;
  f.DirectivityDbi = MeasureSpaceDirectivity(antennas, *drives, beam).Dbi;
  // Positive when the beam is weaker than the normal: 20 dBi there and 17 dBi here give 3 dB.
  f.ScanLossDb = MeasureSpaceDirectivity(antennas, *normal, {0, 0}).Dbi - f.DirectivityDbi;
  // Lines count their ridges, lattices their points, any other layout the lobes of its map.
  const GratingCount grating = CountGratingLobes(antennas, *drives, beam);
  f.GratingLobes = grating.Visible;
  f.GratingRefused = grating.Refused;
  return f;
}

std::vector<LatticeLobe> BeamLatticeLobes(const std::vector<PlanePoint>& antennas, SpaceDirection beam) {
  const auto lattice = FindLattice(antennas, kTypedTolerance);
  return lattice ? LatticeLobes(*lattice, ToSineSpace(beam)) : std::vector<LatticeLobe>{};
}
