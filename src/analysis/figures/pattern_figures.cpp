/*
 * Folds angles into one turn and tells whether any equal lobe is unmarked as a mirror beam.
 */
#include "analysis/figures/pattern_figures.h"

#include <algorithm>
#include <cmath>

double WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  // Adding 360 to -1e-20 rounds to exactly 360, outside the half-open range, so it becomes 0.
  return wrapped >= 360.0 ? 0.0 : wrapped;
}

bool PatternFigures::GratingWarning() const {
  return std::any_of(EqualLobes.begin(), EqualLobes.end(),
                     [](const LobeFigure& lobe) { return !lobe.MirrorBeam; });
}
