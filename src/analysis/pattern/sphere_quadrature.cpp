/*
 * Finds Gauss-Legendre nodes as roots of the Legendre polynomial, and sizes a sphere integral from
 * the array's extent and the element grid.
 */
#include "analysis/pattern/sphere_quadrature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::vector<std::pair<double, double>> GaussLegendre(int n) {
  std::vector<std::pair<double, double>> rule(std::max(n, 0));
  for (int i = 0; i < (n + 1) / 2; ++i) {
    // Newton's method on P_n from the classical first guess, to full precision.
    double x = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));
    double derivative = 1.0;
    for (int step = 0; step < 100; ++step) {
      double p0 = 1.0, p1 = x;
      for (int k = 2; k <= n; ++k) {
        const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      // P_n' follows from the recurrence's last two values, P_n and P_(n-1); the weight reuses the
      // last step's.
      derivative = n * (x * p1 - p0) / (x * x - 1);
      const double move = p1 / derivative;
      x -= move;
      if (std::abs(move) < 1e-16) break;
    }
    const double weight = 2.0 / ((1 - x * x) * derivative * derivative);
    // Guesses start near 1, so -x fills the rule upwards from the front; for odd n the middle slot
    // is written twice.
    rule[i] = {-x, weight};
    rule[n - 1 - i] = {x, weight};
  }
  return rule;
}

SphereQuadrature QuadratureFor(double diameter_wavelengths, int grid_rows_per_half, int grid_columns) {
  const double x = 2 * std::numbers::pi * std::max(diameter_wavelengths, 0.0);
  const double degree = std::ceil(x + 6 * std::cbrt(x)) + kElementDegree;
  // Beyond any budget well before an int overflows; the caller refuses what does not fit.
  const double held = std::min(degree, 1e8);
  SphereQuadrature rule;
  // A single antenna has degree 32: 17 rings per half and 33 phi nodes, unless the grid has more.
  rule.RingsPerHalf = std::max(static_cast<int>(std::ceil((held + 1) / 2)), grid_rows_per_half);
  rule.PhiNodes = std::max(static_cast<int>(held) + 1, grid_columns);
  return rule;
}
