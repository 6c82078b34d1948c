// One budget for every computation whose size a person sets (through the layout, the band, a
// beam table's ranges): at most kMostPatternSamples samples of a pattern (or antenna lines of a
// table, or grid points) and kMostWorkBytes of working memory for any one computation. Each
// computation's estimate below counts what it keeps, from the same sizes it will use, so it is
// judged before anything is allocated; over either limit it is refused with a reason that names
// the limit. A beam table's file may be larger than the memory: it is written as it is made.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/excitation/hardware_beam_table.h"

inline constexpr double kMostPatternSamples = 16777216.0;  // 2^24
inline constexpr double kMostWorkBytes = 536870912.0;      // 512 MB

struct WorkEstimate {
  double Samples = 0.0;  // may be +inf, for a size no computation could reach
  double Bytes = 0.0;
  const char* Counted = "отсчётов диаграммы";  // what the samples are, for the refusal
};

bool WithinBudget(const WorkEstimate& work);

// Empty within the budget; else "<what>: расчёт отклонён — …" with the count over its limit
// (UTF-8). `what` names the computation for the person ("Характеристики диаграммы").
std::string WorkRefusalText(const char* what, const WorkEstimate& work);

// ---- What each computation costs.

// The characteristics' search round the plane (pattern_search.h) for an aperture in
// wavelengths: its first pass keeps, per sample, the array factor's expansion and the radius,
// and the figures copy the radii.
WorkEstimate PatternSearchWork(double aperture);
// The excitation's figures (excitation_figures.h): two drives' fields and radii at every
// PatternStep, and the quantisation lobe's intervals.
WorkEstimate ExcitationFiguresWork(const std::vector<PlanePoint>& antennas);
// A pattern curve of the views (plane_curve.h): directions, radii and levels per sample.
WorkEstimate PlaneCurveWork(const std::vector<PlanePoint>& antennas);
// The band (band_sweep.h): the samples of every frequency, each frequency's radii in turn.
WorkEstimate BandWork(const std::vector<PlanePoint>& antennas, double design_ghz,
                      const std::vector<double>& frequencies_ghz);
// A beam table of `beams` beams (of `grid_points` directions visited) for `antennas` antennas:
// a line per beam and antenna, the beams' labels held, one beam's text at a time.
WorkEstimate BeamTableWork(double grid_points, double beams, size_t antennas);
// A sine-space map (sine_space_map.h) of size x size samples over `groups` rows of antennas.
WorkEstimate SineSpaceMapWork(int size, size_t groups);

// The most beams a table for `antennas` antennas may hold within the budget.
size_t MostTableBeams(size_t antennas);
