#include "analysis/array/array_figures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <utility>

namespace {

// Positions closer to a line than this many wavelengths lie on it: people type coordinates to
// four decimals (an error of up to 5e-5 in each), and the line itself runs through two such
// points. A phase error of a fraction of a degree changes no lobe the figures speak of.
constexpr double kOnLineWavelengths = 5e-4;

double Distance(const PlanePoint& a, const PlanePoint& b) {
  return std::hypot(a.X - b.X, a.Y - b.Y);
}

// Twice the signed area of the triangle o, a, b: above zero when b lies left of o -> a.
double Cross(const PlanePoint& o, const PlanePoint& a, const PlanePoint& b) {
  return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

bool LeftToRight(const PlanePoint& a, const PlanePoint& b) {
  return a.X < b.X || (a.X == b.X && a.Y < b.Y);
}

// The convex hull, counter-clockwise, without points on its edges (monotone chain).
std::vector<PlanePoint> Hull(std::vector<PlanePoint> points) {
  std::sort(points.begin(), points.end(), LeftToRight);
  std::vector<PlanePoint> hull(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

// The two farthest points lie on the hull; rotating calipers visit every antipodal pair once.
std::pair<PlanePoint, PlanePoint> FarthestPair(const std::vector<PlanePoint>& points) {
  const std::vector<PlanePoint> hull = Hull(points);
  const size_t n = hull.size();
  if (n < 3) return {hull.front(), hull.back()};
  std::pair<PlanePoint, PlanePoint> best{hull[0], hull[0]};
  double best_distance = 0.0;
  const auto consider = [&](const PlanePoint& a, const PlanePoint& b) {
    const double d = Distance(a, b);
    if (d > best_distance) best = {a, b}, best_distance = d;
  };
  size_t j = 1;
  for (size_t i = 0; i < n; ++i) {
    const PlanePoint& a = hull[i];
    const PlanePoint& b = hull[(i + 1) % n];
    while (Cross(a, b, hull[(j + 1) % n]) > Cross(a, b, hull[j])) j = (j + 1) % n;
    consider(a, hull[j]);
    consider(b, hull[j]);
  }
  return best;
}

// Sweeping from left to right, only points less than the best distance to the left and
// above or below can be nearer.
double SmallestSpacing(std::vector<PlanePoint> points) {
  std::sort(points.begin(), points.end(), LeftToRight);
  std::multiset<std::pair<double, double>> window;  // (y, x) of the points in reach
  double best = std::numeric_limits<double>::infinity();
  size_t left = 0;
  for (const PlanePoint& point : points) {
    while (left < points.size() && points[left].X < point.X - best) {
      window.erase(window.find({points[left].Y, points[left].X}));
      ++left;
    }
    for (auto it = window.lower_bound({point.Y - best, -std::numeric_limits<double>::infinity()});
         it != window.end() && it->first <= point.Y + best; ++it)
      best = std::min(best, Distance(point, PlanePoint{it->second, it->first}));
    window.insert({point.Y, point.X});
  }
  return best;
}

std::optional<double> LineAxis(const std::vector<PlanePoint>& points, const PlanePoint& a,
                               const PlanePoint& b) {
  const double length = Distance(a, b);
  if (length <= 0.0) return std::nullopt;
  for (const PlanePoint& point : points)
    if (std::fabs(Cross(a, b, point)) / length > kOnLineWavelengths) return std::nullopt;
  double axis = std::atan2(b.Y - a.Y, b.X - a.X) * 180.0 / std::numbers::pi;
  axis = std::fmod(axis + 360.0, 180.0);
  return axis >= 180.0 ? 0.0 : axis;
}

}  // namespace

std::optional<double> FarthestApart(const std::vector<PlanePoint>& antennas) {
  if (antennas.size() < 2) return std::nullopt;
  const auto [a, b] = FarthestPair(antennas);
  return Distance(a, b);
}

ArrayFigures MeasureArray(const std::vector<PlanePoint>& antennas) {
  ArrayFigures figures;
  figures.Count = static_cast<int>(antennas.size());
  if (antennas.size() < 2) return figures;
  const auto [a, b] = FarthestPair(antennas);
  figures.LargestDistance = Distance(a, b);
  figures.SmallestSpacing = SmallestSpacing(antennas);
  figures.LineAxis = LineAxis(antennas, a, b);
  return figures;
}
