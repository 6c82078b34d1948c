// Cuts through the pattern above the plane, and the scan loss: how the directivity falls as the
// beam is steered away from the normal (Hansen ch. 2: about cos theta0 for a large planar array
// of isotropic antennas, as the beam's footprint on the aperture shrinks).
#pragma once

#include <cmath>
#include <optional>
#include <vector>

#include "analysis/excitation/excitation.h"
#include "analysis/pattern/half_space_pattern.h"

struct CutPoint {
  double AngleDeg = 0.0;  // theta along a phi cut (-90..90, negative across the normal), or phi
  double LevelDb = 0.0;   // below (sum |c_k|)^2
};

// Steps from `from` to `to` by `step`, the last within half a step of `to`; none for a step
// that is not above 0.
template <class Visit>
void WalkSteps(double from, double to, double step, Visit visit) {
  if (!(step > 0)) return;
  const int count = static_cast<int>(std::floor((to - from) / step + 0.5));
  for (int i = 0; i <= count; ++i) visit(from + i * step);
}

// Along the plane phi = const, theta from -90 to 90 by step.
std::vector<CutPoint> CutAtPhi(const HalfSpacePattern& pattern, double phi_deg, double step_deg);
// Round the cone theta = const, phi from 0 to 360 by step.
std::vector<CutPoint> CutAtTheta(const HalfSpacePattern& pattern, double theta_deg, double step_deg);

// The antennas' drive for a beam above the plane: the excitation's amplitudes, the phases
// -360 (X u0 + Y v0) wrapped and quantised as the excitation's shifters do. None when the taper
// is refused.
std::optional<std::vector<AntennaDrive>> DriveSpaceBeam(const std::vector<PlanePoint>& antennas,
                                                        const ArrayExcitation& excitation,
                                                        SpaceDirection beam, bool quantised);
// The pattern above the plane with the beam so driven, quantised; an empty pattern (no antenna
// fed, LevelDb -inf everywhere) when the taper is refused.
HalfSpacePattern SteeredSpacePattern(const std::vector<PlanePoint>& antennas, const ArrayExcitation& excitation,
                                     SpaceDirection beam);

struct ScanLossPoint {
  double ThetaDeg = 0.0;
  double Dbi = 0.0;     // directivity in the steered direction
  double LossDb = 0.0;  // below the directivity at the normal
};

// Steering theta0 from 0 to most_theta_deg by step along the cut phi; empty when the taper is
// refused or nothing is fed.
std::vector<ScanLossPoint> ScanLoss(const std::vector<PlanePoint>& antennas,
                                    const ArrayExcitation& excitation, double phi_deg,
                                    double most_theta_deg, double step_deg, bool quantised);

// 10 log10 cos theta0: the scan loss of a large planar array, whose directivity follows the
// aperture's projected area (Hansen ch. 2), as a level at or below 0 dB; -inf past 90 degrees.
double ProjectedApertureDb(double theta_deg);
