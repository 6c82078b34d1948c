// The figures of a directional pattern found by search on the pattern itself, not read off a
// fixed set of samples.
//
// With the array factor's expansion (ShapeOf gives it for every pattern the program radiates):
// every top and valley of the power is found with a proof (pattern_extrema.h) from a first pass
// lambda / (10 D) radians apart (D the aperture in wavelengths; never coarser than a quarter
// degree), intervals split where the expansion's bounds do not settle them, so no zero, null or
// lobe above the floor is missed for any layout. Tops and valleys come to kSearchResolution
// from that walk; with an element pattern each top is refined on the product between its array
// factor's valleys (Brent, R. P. Brent, Algorithms for Minimization without Derivatives,
// ch. 5). The main lobe's and the equal lobes' tops are moved to their point of symmetry where
// they have one (lobe_top.h), which names a top flat beyond the second power exactly. The
// half-power points are crossings by bisection between the main top and the first valley below
// the level either way; the first nulls are the valleys either side of the main lobe.
//
// Without it (a radius alone, as a closed form in a test): the first pass's samples, each top
// and valley refined within a step of its sample, as the zero of the slope where the pattern
// gives one (regula falsi, Illinois variant), else by Brent's search on the power; half-power
// crossings by bisection. That is as fine as the first pass resolves the lobes, and no proof.
//
// Either way the directivity in the plane is the trapezoid rule over the first pass, halved
// until it settles, and the first pass must fit the work budget (work_budget.h).
#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "analysis/figures/pattern_figures.h"
#include "analysis/pattern/band_limited_pattern.h"
#include "analysis/pattern/excited_pattern.h"
#include "analysis/pattern/pattern_evaluator.h"

inline constexpr double kSearchResolution = 1e-7;  // degrees
inline constexpr double kLowestListedLobeDb = -40.0;

// A pattern as the search sees it: any radius (an array factor, a tapered or quantised one, an
// element pattern multiplied in), and the aperture that bounds how narrow its lobes can be.
struct PatternShape {
  std::function<double(double)> Radius;  // at a direction in degrees, >= 0
  double Aperture = 0.0;                 // wavelengths
  std::function<double(double)> Slope = {};  // optional: dRadius / da per degree
  // Optional, and what makes the figures proved (pattern_extrema.h): the array factor's
  // expansion and its bounds; Radius is then |F| times Element (1 without one).
  std::function<FieldTaylor(double)> Taylor = {};
  FieldTaylorBounds Bounds = {};
  std::function<double(double)> Element = {};
  // Optional, and what makes the proof fast: the evaluator whose array factor Taylor expands.
  // The search then expands the array factor's series from its samples at the Nyquist rate
  // (band_limited_pattern.h) in place of summing every antenna at every step, within bounds
  // that keep the proof.
  const PatternEvaluator* Evaluator = nullptr;
  // Optional: that evaluator's series already made, to be read in place of a new one.
  const BandLimitedPattern* Series = nullptr;
};

// The array factor of the evaluator, proved.
PatternShape ShapeOf(const PatternEvaluator& evaluator);
// The radiated pattern's: the array factor's expansion, the element multiplied in.
PatternShape ShapeOf(const ExcitedPattern& pattern);

// The figures of pattern_figures.h, found by search: directions to kSearchResolution, the
// first-null beamwidth between the first valleys either side of the main lobe whatever their
// depth, lobes listed down to kLowestListedLobeDb, directivity by adaptive quadrature. Radii and
// LevelsDb are left empty. None when the pattern is zero everywhere, when the aperture is too
// wide (see SearchableAperture), or when stop is requested (the figures would be of no use to
// anyone).
std::optional<PatternFigures> SearchPattern(const PatternShape& pattern,
                                            std::optional<double> steering,
                                            std::optional<double> line_axis,
                                            std::stop_token stop = {});

// The first pass's step for an aperture, in degrees.
double FirstPassStep(double aperture);
// Finite, and its first pass within the work budget (work_budget.h: PatternSearchWork).
bool SearchableAperture(double aperture);
// Why the search refuses the aperture, for the person (UTF-8); empty when it does not.
std::string SearchRefusal(double aperture);
