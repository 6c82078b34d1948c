// Everything the characteristics of the current array show, from what the network left: the
// sweep's points, the steering direction's cosine and sine, and the table's antennas.
#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "analysis/array/array_figures.h"
#include "analysis/array/plane_point.h"
#include "analysis/figures/pattern_figures.h"
#include "analysis/pattern/pattern_evaluator.h"

struct Characteristics {
  // Degrees: the steering of the pattern on the plot; none without one.
  std::optional<double> SteeringDirection;
  std::optional<PatternFigures> Pattern;    // none without a complete sweep
  ArrayFigures Array;
  // The sweep on the plot was made for another table (edited, opened, generated since): the
  // pattern's figures and the steering are withheld until the next sweep.
  bool Stale = false;
  // The antennas lie too far apart for the search's first pass within the work budget
  // (work_budget.h): no figures of the pattern, and Refused says why.
  bool TooWide = false;
  std::string Refused;  // UTF-8; empty unless TooWide
};

// Whether the sweep's points are the pattern the evaluator describes: its radius at each of the
// sweep's directions, within the sums' rounding.
// A stop request ends the comparison early (the answer is then of no use).
bool SweepDescribes(const std::vector<PlanePoint>& sweep, const PatternEvaluator& evaluator,
                    std::stop_token stop = {});

// The pattern's figures found on the evaluator (pattern_search.h), with the sweep's radii and
// levels for the plot and the saved pattern. None without kSweepPoints points, for a zero
// pattern, or when stopped.
std::optional<PatternFigures> MeasurePattern(const PatternEvaluator& evaluator,
                                             const std::vector<PlanePoint>& sweep,
                                             std::optional<double> steering,
                                             std::optional<double> line_axis,
                                             std::stop_token stop = {});

// rows: the table's row count, the sweep's N. A stop request leaves the pattern's figures out.
Characteristics Characterise(const std::vector<PlanePoint>& sweep, std::optional<double> steering,
                             const std::vector<ArrayElement>& antennas, int rows,
                             std::stop_token stop = {});

// About how many antenna terms the figures cost: the evaluator's sums over every antenna at the
// first pass's samples, the sweep's directions and the refinement of the lobes.
double CharacteriseCost(int antennas, double aperture);

std::vector<PlanePoint> PositionsOf(const std::vector<ArrayElement>& antennas);

// The direction, 0 <= d < 360, whose cosine and sine the steering computed; none while both
// are still the elements' start value 0.
std::optional<double> SteeringDirection(double cosine, double sine);
