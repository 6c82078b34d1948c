// The array model's pattern above the plane with its elements in it (space_element_pattern.h):
// the beam's directivity over the sphere and its scan loss, the pattern in any direction with
// its co- and cross-polar parts, and the cross-polar figure. Isotropic antennas shown in total
// keep the array factor's own figures (space_beam.h), to their last bits.
#pragma once

#include <optional>
#include <vector>

#include "analysis/figures/cross_polar_figures.h"
#include "analysis/figures/space_beam.h"
#include "analysis/pattern/model_drive.h"
#include "analysis/pattern/space_cuts.h"
#include "analysis/pattern/space_element_pattern.h"

// The model's fields with these drives (drive.Quantised for the table's own phases).
SpaceElementPattern SpacePatternOf(const ModelDrive& drive, const std::vector<AntennaDrive>& drives);

// MeasureSpaceBeam with the elements: the directivity of the component shown at the beam's
// direction, the scan loss against the beam at the normal. None without antennas, with a
// refused taper, or where the integral over the sphere is refused.
std::optional<SpaceBeamFigures> MeasureModelSpaceBeam(const ModelDrive& drive, SpaceDirection beam);

// ScanLoss with the elements. An array whose integrals together would cost more than
// kMostScanLossWork antenna terms is stepped more coarsely.
inline constexpr double kMostScanLossWork = double(1ull << 33);
std::vector<ScanLossPoint> ModelScanLoss(const ModelDrive& drive, double phi_deg, double most_theta_deg,
                                         double step_deg);

// Cuts as space_cuts.h cuts, levels below SpaceElementPattern::MostPower.
std::vector<CutPoint> CutAtPhi(const SpaceElementPattern& pattern, double phi_deg, double step_deg);
std::vector<CutPoint> CutAtTheta(const SpaceElementPattern& pattern, double theta_deg, double step_deg);

// The strongest direction of the component shown over the upper half: a pass stepping a fifth of
// the narrowest lobe (never coarser than 2°, coarser for arrays past kMostCrossPolarTerms), the
// best sample climbed to kCrossPolarResolution. None when nothing is fed.
struct ShownPeak {
  SphereDirection Direction;
  double Power = 0.0;
};
std::optional<ShownPeak> FindShownPeak(const SpaceElementPattern& pattern);

// The half-power width of the peak's lobe along the plane of its phi (theta across the normal
// on the far side), degrees, the crossings bisected to 1e-7°; none when the lobe does not fall
// to half power within 90° either way.
std::optional<double> ElevationBeamwidth(const SpaceElementPattern& pattern, const ShownPeak& peak);

// The pattern in one direction: levels of the component shown and of the Ludwig-3 co- and
// cross-polar parts (reference Y when Y is shown, else X), all below the shown peak.
struct PointFigures {
  FieldVector Field;                    // in the fields' unit
  std::optional<double> DirectivityDbi; // of the component shown
  std::optional<double> GainDbi;        // only where every field is a gain pattern
  double LevelDb = -300.0;
  double CoDb = -300.0;
  double CrossDb = -300.0;
};
std::optional<PointFigures> MeasurePoint(const ModelDrive& drive, double theta_deg, double phi_deg);

// The cross-polar figure of the table's own drive (reference Y when Y is shown, else X).
CrossPolarFigures ModelCrossPolar(const ModelDrive& drive);
