#include "analysis/figures/grating_lattice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace {

constexpr double kMapReach = 2.0;

// The common step of sorted distinct values; none for one value, 0 when they are not equally
// spaced within the tolerance.
std::optional<double> CommonStep(const std::vector<double>& values, double tolerance) {
  std::vector<double> sorted;
  for (double v : values) {
    if (sorted.empty() || std::none_of(sorted.begin(), sorted.end(),
                                       [&](double s) { return std::abs(s - v) <= tolerance; }))
      sorted.push_back(v);
  }
  if (sorted.size() < 2) return std::nullopt;
  std::sort(sorted.begin(), sorted.end());
  double step = sorted[1] - sorted[0];
  for (size_t i = 2; i < sorted.size(); ++i) step = std::min(step, sorted[i] - sorted[i - 1]);
  for (double v : sorted) {
    const double steps = (v - sorted[0]) / step;
    if (std::abs(steps - std::round(steps)) * step > tolerance) return 0.0;
  }
  return step;
}

}  // namespace

std::optional<RectangularLattice> FindLattice(const std::vector<PlanePoint>& antennas, double tolerance) {
  if (antennas.size() < 2) return std::nullopt;
  std::vector<double> xs, ys;
  for (const PlanePoint& p : antennas) xs.push_back(p.X), ys.push_back(p.Y);
  const std::optional<double> dx = CommonStep(xs, tolerance);
  const std::optional<double> dy = CommonStep(ys, tolerance);
  if ((dx && *dx == 0) || (dy && *dy == 0) || (!dx && !dy)) return std::nullopt;
  return RectangularLattice{dx, dy};
}

std::vector<LatticeLobe> LatticeLobes(const RectangularLattice& lattice, SinePoint beam) {
  const auto reach = [](const std::optional<double>& d) {
    return d ? static_cast<int>(std::ceil(2 * kMapReach * *d)) : 0;
  };
  const int mm = reach(lattice.Dx), nn = reach(lattice.Dy);
  std::vector<LatticeLobe> lobes;
  for (int m = -mm; m <= mm; ++m)
    for (int n = -nn; n <= nn; ++n) {
      if (m == 0 && n == 0) continue;
      LatticeLobe lobe{m, n, beam, false};
      if (lattice.Dx) lobe.At.U += m / *lattice.Dx;
      if (lattice.Dy) lobe.At.V += n / *lattice.Dy;
      if (std::abs(lobe.At.U) > kMapReach || std::abs(lobe.At.V) > kMapReach) continue;
      lobe.Visible = lobe.At.U * lobe.At.U + lobe.At.V * lobe.At.V <= 1.0;
      lobes.push_back(lobe);
    }
  return lobes;
}

double GratingFreeSpacing(double theta0_deg) {
  return 1.0 / (1.0 + std::abs(std::sin(theta0_deg * std::numbers::pi / 180.0)));
}
