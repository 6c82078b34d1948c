// A beam steered above the plane of a planar array: its directivity over the sphere, the scan
// loss against the beam at the normal (space_cuts.h), and the lattice's grating lobes
// (grating_lattice.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/excitation/excitation.h"
#include "analysis/figures/grating_lattice.h"
#include "analysis/pattern/half_space_pattern.h"

struct SpaceBeamFigures {
  SpaceDirection Beam;
  double DirectivityDbi = 0.0;
  double ScanLossDb = 0.0;  // below the directivity at the normal
  int GratingLobes = 0;     // visible grating lobes (grating_lattice.h: CountGratingLobes)
  std::string GratingRefused;  // why they were not counted (over the work budget); UTF-8
};

// Both beams driven as DriveSpaceBeam drives them, quantised by the excitation's shifters:
// loss = D(0, 0) - D(beam), dBi. None without antennas or with a refused taper.
std::optional<SpaceBeamFigures> MeasureSpaceBeam(const std::vector<PlanePoint>& antennas,
                                                 const ArrayExcitation& excitation, SpaceDirection beam);

// The beam's copies in sine space (LatticeLobes); none off a lattice.
std::vector<LatticeLobe> BeamLatticeLobes(const std::vector<PlanePoint>& antennas, SpaceDirection beam);
