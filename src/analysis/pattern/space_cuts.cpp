/*
 * Samples a pattern above the plane along planes and cones, and follows the directivity of a beam
 * as it is steered. The cuts only read a finished pattern, while the scan loss drives the antennas
 * afresh for each angle: amplitudes are planned first, and a refused plan ends that drive before
 * phases are applied.
 */
#include "analysis/pattern/space_cuts.h"

#include <cmath>
#include <numbers>

#include "analysis/array/decibels.h"

std::vector<CutPoint> CutAtPhi(const HalfSpacePattern& pattern, double phi_deg, double step_deg) {
  std::vector<CutPoint> cut;
  WalkSteps(-90.0, 90.0, step_deg, [&](double theta) {
    // Across the normal a negative theta is the same plane's other half.
    cut.push_back({theta, pattern.LevelDb(ToSineSpace({theta, phi_deg}))});
  });
  return cut;
}

std::vector<CutPoint> CutAtTheta(const HalfSpacePattern& pattern, double theta_deg, double step_deg) {
  std::vector<CutPoint> cut;
  // Both ends are visited, so a step of 90 gives five points, with 360 repeating the direction of
  // 0 and closing the curve.
  WalkSteps(0.0, 360.0, step_deg,
       [&](double phi) { cut.push_back({phi, pattern.LevelDb(ToSineSpace({theta_deg, phi}))}); });
  return cut;
}

std::optional<std::vector<AntennaDrive>> DriveSpaceBeam(const std::vector<PlanePoint>& antennas,
                                                        const ArrayExcitation& excitation,
                                                        SpaceDirection beam, bool quantised) {
  const AmplitudePlan plan = PlanAmplitudes(antennas, excitation);
  if (!plan.Ok()) return std::nullopt;
  return DriveAntennas(plan, SpaceSteeringPhases(antennas, beam), excitation, quantised);
}

HalfSpacePattern SteeredSpacePattern(const std::vector<PlanePoint>& antennas, const ArrayExcitation& excitation,
                                     SpaceDirection beam) {
  const auto drives = DriveSpaceBeam(antennas, excitation, beam, true);
  return HalfSpacePattern(antennas, drives ? *drives : std::vector<AntennaDrive>{});
}

std::vector<ScanLossPoint> ScanLoss(const std::vector<PlanePoint>& antennas,
                                    const ArrayExcitation& excitation, double phi_deg,
                                    double most_theta_deg, double step_deg, bool quantised) {
  std::vector<ScanLossPoint> curve;
  WalkSteps(0.0, most_theta_deg, step_deg, [&](double theta) {
    const SpaceDirection beam{theta, phi_deg};
    const auto drives = DriveSpaceBeam(antennas, excitation, beam, quantised);
    // This leaves only the visit for this angle; the walk goes on to the next.
    if (!drives) return;
    const Directivity d = MeasureSpaceDirectivity(antennas, *drives, beam);
    if (!std::isfinite(d.Dbi)) return;
    // The first point kept is the reference and has loss 0: if it reads 20 dBi, a later 17 dBi is
    // a loss of 3 dB.
    curve.push_back({theta, d.Dbi, curve.empty() ? 0.0 : curve.front().Dbi - d.Dbi});
  });
  return curve;
}

double ProjectedApertureDb(double theta_deg) {
  // At 60 degrees the cosine is 0.5, which gives about -3 dB.
  return PowerDb(std::cos(theta_deg * (std::numbers::pi / 180.0)));
}
