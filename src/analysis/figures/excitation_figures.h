// What the excitation does to the pattern: the taper's cost, the shifters' and attenuators'
// cost, and the directivity over the sphere.
//
// Conventions:
// - Ideal drive: the taper and the antennas' own amplitudes with exact steering phases;
//   quantised drive: what the shifters and attenuators actually apply (equal to the ideal one
//   when both are continuous).
// - The patterns are sampled every `Step` degrees, Step = min(0.1, 12 / (largest distance in
//   wavelengths)) so a lobe holds about four samples or more; each peak is then refined on
//   the pattern itself to 1e-6 degree; the quantisation lobe is read at the samples.
// - Ideal peak: the top of the ideal pattern's main lobe (sampled_pattern.h: of the equal
//   highest lobes, the one nearest the steering). Quantised peak: the quantised pattern's
//   summit reached by climbing from the ideal peak.
// - Quantisation loss: 20 log10(ideal peak / quantised peak), positive when gain is lost.
// - Pointing error: quantised peak - ideal peak, degrees in (-180, 180].
// - Quantisation lobe: the highest level of the error pattern |AF_q - AF_i| (element pattern
//   included) in dB below the ideal peak: the lobes the quantisation adds on its own.
// - Taper efficiency: |sum w|^2 / (N sum w^2) of the ideal amplitudes of all N antennas, dB.
// - Directivity: of the quantised drive, at the quantised peak (directivity.h).
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

#include "analysis/array/element_pattern.h"
#include "analysis/array/plane_point.h"
#include "analysis/excitation/excitation.h"
#include "analysis/figures/pattern_figures.h"
#include "analysis/pattern/band_limited_pattern.h"
#include "analysis/pattern/directivity.h"

struct ExcitationFigures {
  double Step = 0.1;
  double IdealPeakDeg = 0.0;
  double QuantisedPeakDeg = 0.0;
  double QuantisationLossDb = 0.0;
  double PointingErrorDeg = 0.0;
  double QuantisationLobeDb = -INFINITY;  // -inf when nothing is quantised
  double TaperEfficiencyDb = 0.0;
  Directivity SphereDirectivity;
  // The ideal and the applied drives' array factors as series (band_limited_pattern.h), scaled
  // over the antennas' count: what the figures were read off, for the curves to reuse.
  std::shared_ptr<const BandLimitedPattern> IdealSeries, AppliedSeries;
};

// One drive against another over the same antennas, in the array's plane: the peaks, the loss,
// the pointing error and the lobe of their difference, as above (the applied drive in the
// quantised drive's place). `differs` false takes the applied pattern for the ideal one, as
// when nothing is quantised. None when the ideal drive feeds nothing, or when the samples are
// over the work budget (work_budget.h: ExcitationFiguresWork).
struct DriveComparison {
  double Step = 0.1;
  double IdealPeakDeg = 0.0;
  double AppliedPeakDeg = 0.0;
  double LossDb = 0.0;  // +inf when the applied drive makes nothing at its peak
  double PointingErrorDeg = 0.0;
  double LobeDb = -INFINITY;  // -inf when the drives do not differ
};
std::optional<DriveComparison> CompareDrives(const std::vector<PlanePoint>& antennas,
                                             const std::vector<AntennaDrive>& ideal,
                                             const std::vector<AntennaDrive>& applied,
                                             const ElementPattern& element,
                                             std::optional<double> steering_direction, bool differs = true);

// steering_deg: per antenna, the phases the steering wrote; steering_direction as in
// sampled_pattern.h. None without antennas, with a refused taper or with nothing fed.
std::optional<ExcitationFigures> MeasureExcitation(const std::vector<PlanePoint>& antennas,
                                                   const std::vector<double>& steering_deg,
                                                   const ArrayExcitation& excitation,
                                                   std::optional<double> steering_direction);
// The same from the plan and both drives already made of it (the model's drive holds them).
std::optional<ExcitationFigures> MeasureExcitation(const std::vector<PlanePoint>& antennas, const AmplitudePlan& plan,
                                                   const std::vector<AntennaDrive>& ideal,
                                                   const std::vector<AntennaDrive>& applied,
                                                   const ArrayExcitation& excitation,
                                                   std::optional<double> steering_direction);

// The sampling step for the antennas, as above.
double PatternStep(const std::vector<PlanePoint>& antennas);

// The figures of the pattern the antennas radiate with `drives` (pattern_search.h), the line's
// axis given to the search when they lie on one; rows is the N the radius is scaled by
// (excited_pattern.h).
std::optional<PatternFigures> SearchRadiatedPattern(const std::vector<PlanePoint>& antennas,
                                                    const std::vector<AntennaDrive>& drives,
                                                    const ElementPattern& element, int rows,
                                                    std::optional<double> steering_direction,
                                                    std::stop_token stop = {});
// The same, the pattern's series already made (the applied series of ExcitationFigures); taken
// only where rows is the count of antennas, the N it was made for.
std::optional<PatternFigures> SearchRadiatedPattern(const std::vector<PlanePoint>& antennas,
                                                    const std::vector<AntennaDrive>& drives,
                                                    const ElementPattern& element, int rows,
                                                    std::optional<double> steering_direction,
                                                    const BandLimitedPattern* series, std::stop_token stop = {});
