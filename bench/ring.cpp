/*
 * Spaces points evenly on a circle, rounds them to text and parses that text back, so rows and
 * numbers agree.
 */
#include "ring.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

Ring MakeRing(int count) {
  Ring ring;
  // The half wavelength runs along the arc: 4 antennas get radius 0.31831, about 0.45 apart in a
  // straight line.
  const double radius = count * 0.5 / (2.0 * std::numbers::pi);
  char x_text[32];
  char y_text[32];
  for (int k = 0; k < count; ++k) {
    const double angle = 2.0 * std::numbers::pi * k / count;
    std::snprintf(x_text, sizeof x_text, "%.6f", radius * std::cos(angle));
    std::snprintf(y_text, sizeof y_text, "%.6f", radius * std::sin(angle));
    ring.Rows.push_back(std::string(x_text) + ";" + y_text + ";0");
    // The texts, not the exact ring, are what every contender computes with.
    ring.X.push_back(std::strtod(x_text, nullptr));
    ring.Y.push_back(std::strtod(y_text, nullptr));
  }
  return ring;
}
