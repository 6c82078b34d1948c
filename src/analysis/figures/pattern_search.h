// The figures of a directional pattern found by search on the pattern itself, not read off a
// fixed set of samples: a first pass fine enough for the aperture, then every top, valley and
// half-power crossing refined.
//
// Resolution. The first pass steps at most a tenth of the narrowest lobe the aperture allows
// (lambda / (10 D) radians, D the aperture in wavelengths; never coarser than a quarter degree),
// so no lobe falls between its samples. Tops and valleys are then refined within a step of their
// sample: where the pattern gives its slope, as the zero of the slope (regula falsi, Illinois
// variant), which stays sharp on tops as flat as a lobe along a line's axis; otherwise by Brent's
// search on the power (R. P. Brent, Algorithms for Minimization without Derivatives, ch. 5).
// Half-power crossings by bisection. Directions to kSearchResolution, except tops without a
// slope, which are as sharp as the radius's rounding lets a flat top be (about 1e-8 of the
// lobe's width, more on tops flat beyond the second power).
#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "analysis/figures/pattern_figures.h"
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
