// The top of one lobe of a radius, where a search on the slope or the radius itself stops short:
// a top flat beyond the second power (a line's lobe along its own axis) leaves the slope lost in
// the sums' rounding over a width of some 1e-4 degree. A lobe symmetric about a point has that
// point as its top; the middles of the lobe's crossings at two levels near the top then agree,
// and either names it to the crossings' precision (1e-12 degree).
#pragma once

#include <functional>

// Where the radius falls through the level between `inside` (above it) and `outside` (below),
// the radius monotone between them; degrees.
double CrossingBetween(const std::function<double(double)>& radius, double inside, double outside,
                       double level);

// The symmetric lobe's top near `top`, within (before, after) where the radius lies below the
// top's by more than a hundredth; `top` itself when the lobe is not symmetric about a point.
double SymmetricTop(const std::function<double(double)>& radius, double top, double before,
                    double after);

// As above, finding before and after by steps of `step` degrees out from the top (at most a
// hundred each way); `top` when the radius does not fall that far.
double SymmetricTopWithin(const std::function<double(double)>& radius, double top, double step);

// The top near `top` as the zero of the radius's slope (rising before it, falling after), found
// within `reach` degrees either way to 1e-12 degree: sharp where the radius itself is flat to its
// last bits over microdegrees, as a lobe near a line's axis is (the slope there is small but
// computed, not differenced). `top` when the slope changes sign nowhere near it.
double SlopeTop(const std::function<double(double)>& slope, double top, double reach);
