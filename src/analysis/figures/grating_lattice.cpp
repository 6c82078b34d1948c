#include "analysis/figures/grating_lattice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <set>

#include "analysis/array/array_figures.h"
#include "analysis/figures/pattern_figures.h"
#include "analysis/figures/work_budget.h"
#include "analysis/pattern/sine_space_map.h"

namespace {

constexpr double kMapReach = 2.0;

// Values this close to their neighbours tell no lattice from scattered ones: any set of them
// lies within the tolerance of some such lattice.
constexpr double kFewestTolerancesPerStep = 4.0;

// The common step of the distinct values (those within the tolerance of their neighbour are
// one); none for one value, 0 when they are not equally spaced within the tolerance.
std::optional<double> CommonStep(std::vector<double> values, double tolerance) {
  std::sort(values.begin(), values.end());
  std::vector<double> distinct;
  for (const double v : values)
    if (distinct.empty() || v - distinct.back() > tolerance) distinct.push_back(v);
  if (distinct.size() < 2) return std::nullopt;
  double step = distinct[1] - distinct[0];
  for (size_t i = 2; i < distinct.size(); ++i) step = std::min(step, distinct[i] - distinct[i - 1]);
  if (step <= kFewestTolerancesPerStep * tolerance) return 0.0;
  for (const double v : distinct) {
    const double steps = (v - distinct[0]) / step;
    if (std::abs(steps - std::round(steps)) * step > tolerance) return 0.0;
  }
  return step;
}

// Whether the differences of the antennas' lattice indices make every point of the lattice:
// their integer span is then Z^2 (Z along an axis with one value), which holds exactly when the
// gcd of the first components is 1 and so is that of the 2 x 2 minors, kept here as a Hermite
// basis (a, b), (0, c) grown one difference at a time.
bool DifferencesSpanTheLattice(const std::vector<PlanePoint>& antennas, const RectangularLattice& lattice) {
  const auto index = [](double value, double origin, const std::optional<double>& step) {
    return step ? std::llround((value - origin) / *step) : 0LL;
  };
  long long a = 0, b = 0, c = 0;
  for (const PlanePoint& p : antennas) {
    long long x = index(p.X, antennas[0].X, lattice.Dx), y = index(p.Y, antennas[0].Y, lattice.Dy);
    // Euclid on the first components, carrying the second: (a, b) and (x, y) become (gcd, .) and (0, .).
    while (x != 0) {
      const long long q = a / x;
      a -= q * x, b -= q * y;
      std::swap(a, x), std::swap(b, y);
    }
    c = std::gcd(c, y);
    if (a < 0) a = -a, b = -b;
    if (c != 0) b %= c;  // (0, c) is in the span: b stays small
  }
  return (!lattice.Dx || a == 1) && (!lattice.Dy || c == 1);
}

}  // namespace

std::optional<RectangularLattice> FindLattice(const std::vector<PlanePoint>& antennas, double tolerance) {
  if (antennas.size() < 2) return std::nullopt;
  std::vector<double> xs, ys;
  for (const PlanePoint& p : antennas) xs.push_back(p.X), ys.push_back(p.Y);
  const std::optional<double> dx = CommonStep(xs, tolerance);
  const std::optional<double> dy = CommonStep(ys, tolerance);
  if ((dx && *dx == 0) || (dy && *dy == 0) || (!dx && !dy)) return std::nullopt;
  const RectangularLattice lattice{dx, dy};
  if (!DifferencesSpanTheLattice(antennas, lattice)) return std::nullopt;
  return lattice;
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

namespace {

constexpr double kRegionDb = 1.5;  // below the highest sample: the regions climbed

// A lobe's top climbed from a sample by compass steps that halve when none rises, inside the
// visible circle; the level in dB below the most power.
struct Climbed {
  SinePoint At;
  double LevelDb = 0.0;
};

Climbed Climb(const HalfSpacePattern& pattern, SinePoint from, double step) {
  const auto level = [&](SinePoint p) {
    const double norm = std::hypot(p.U, p.V);
    if (norm > 1.0) p = {p.U / norm, p.V / norm};
    return std::pair{p, pattern.LevelDb(p)};
  };
  auto [at, best] = level(from);
  for (int i = 0; i < 200 && step > 1e-9; ++i) {
    bool moved = false;
    for (const SinePoint d : {SinePoint{step, 0}, SinePoint{-step, 0}, SinePoint{0, step}, SinePoint{0, -step}}) {
      const auto [p, l] = level({at.U + d.U, at.V + d.V});
      if (l > best) at = p, best = l, moved = true;
    }
    if (!moved) step /= 2;
  }
  return {at, best};
}

GratingCount MapCount(const std::vector<PlanePoint>& antennas, const std::vector<AntennaDrive>& drives,
                      SinePoint beam) {
  const HalfSpacePattern pattern(antennas, drives);
  if (!(pattern.MostPower() > 0)) return {GratingMethod::Map, 0, {}};
  const double aperture = MeasureArray(antennas).LargestDistance.value_or(0.0);
  const int size = static_cast<int>(std::clamp(2.0 * std::ceil(10.0 * aperture) + 1, 129.0,
                                               static_cast<double>(kMostGratingMap)));
  const std::string refused =
      WorkRefusalText("Решёточные лепестки", SineSpaceMapWork(size, SineSpaceGroups(pattern)));
  if (!refused.empty()) return {GratingMethod::Map, 0, refused};
  const SineSpaceMap map = MapSineSpace(pattern, size, -300.0f);
  float highest = -300.0f;
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i)
      if (map.Visible(i, j)) highest = std::max(highest, map.At(i, j));
  const float threshold = highest - static_cast<float>(kRegionDb);
  // Connected regions above the threshold, each by its highest sample.
  std::vector<int> region(static_cast<size_t>(size) * size, -1);
  std::vector<std::pair<int, int>> tops;
  for (int j0 = 0; j0 < size; ++j0)
    for (int i0 = 0; i0 < size; ++i0) {
      const size_t start = static_cast<size_t>(j0) * size + i0;
      if (region[start] >= 0 || !map.Visible(i0, j0) || map.At(i0, j0) < threshold) continue;
      const int id = static_cast<int>(tops.size());
      tops.push_back({i0, j0});
      std::vector<std::pair<int, int>> open{{i0, j0}};
      region[start] = id;
      while (!open.empty()) {
        const auto [i, j] = open.back();
        open.pop_back();
        if (map.At(i, j) > map.At(tops[id].first, tops[id].second)) tops[id] = {i, j};
        for (const auto& [di, dj] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
          const int ni = i + di, nj = j + dj;
          if (ni < 0 || nj < 0 || ni >= size || nj >= size) continue;
          const size_t n = static_cast<size_t>(nj) * size + ni;
          if (region[n] >= 0 || !map.Visible(ni, nj) || map.At(ni, nj) < threshold) continue;
          region[n] = id;
          open.push_back({ni, nj});
        }
      }
    }
  // The beam's region: the one holding the sample nearest the beam, else the nearest top.
  const double spacing = 2.0 / (size - 1);
  const int bi = static_cast<int>(std::lround((beam.U + 1.0) / spacing));
  const int bj = static_cast<int>(std::lround((beam.V + 1.0) / spacing));
  std::vector<Climbed> climbed;
  for (const auto& [i, j] : tops) climbed.push_back(Climb(pattern, {map.U(i), map.V(j)}, spacing));
  int beam_region = -1;
  if (bi >= 0 && bj >= 0 && bi < size && bj < size) beam_region = region[static_cast<size_t>(bj) * size + bi];
  if (beam_region < 0) {
    double nearest = INFINITY;
    for (size_t k = 0; k < climbed.size(); ++k) {
      const double d = std::hypot(climbed[k].At.U - beam.U, climbed[k].At.V - beam.V);
      if (d < nearest) nearest = d, beam_region = static_cast<int>(k);
    }
  }
  if (beam_region < 0) return {GratingMethod::Map, 0, {}};
  int count = 0;
  for (size_t k = 0; k < climbed.size(); ++k)
    if (static_cast<int>(k) != beam_region && climbed[k].LevelDb >= climbed[beam_region].LevelDb - kEqualLobeDb)
      ++count;
  return {GratingMethod::Map, count, {}};
}

}  // namespace

GratingCount CountGratingLobes(const std::vector<PlanePoint>& antennas,
                               const std::vector<AntennaDrive>& drives, SpaceDirection beam) {
  const SinePoint b = ToSineSpace(beam);
  if (const std::optional<double> axis_deg = MeasureArray(antennas).LineAxis) {
    const double axis = *axis_deg * std::numbers::pi / 180.0;
    std::vector<double> along;
    for (const PlanePoint& p : antennas) along.push_back(p.X * std::cos(axis) + p.Y * std::sin(axis));
    const std::optional<double> spacing = CommonStep(along, kTypedTolerance);
    if (spacing && *spacing > 0) {
      const double p0 = b.U * std::cos(axis) + b.V * std::sin(axis);
      const int reach = static_cast<int>(std::ceil(2.0 * *spacing)) + 1;
      int count = 0;
      for (int m = -reach; m <= reach; ++m)
        if (m != 0 && std::fabs(p0 + m / *spacing) <= 1.0) ++count;
      return {GratingMethod::Line, count, {}};
    }
  }
  if (const auto lattice = FindLattice(antennas, kTypedTolerance)) {
    int count = 0;
    for (const LatticeLobe& lobe : LatticeLobes(*lattice, b)) count += lobe.Visible;
    return {GratingMethod::Lattice, count, {}};
  }
  return MapCount(antennas, drives, b);
}
