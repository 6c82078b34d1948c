#include "analysis/excitation/taper_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "analysis/array/array_figures.h"

namespace {

// Coordinates closer than this share of the array's size are one place: rows hold texts of
// 15 digits, and generated positions carry rounding in their last bits.
constexpr double kSameShare = 1e-9;

// The distinct values of `values`, ascending, merged within `tolerance`.
std::vector<double> DistinctSorted(std::vector<double> values, double tolerance) {
  std::sort(values.begin(), values.end());
  std::vector<double> distinct;
  for (double v : values)
    if (distinct.empty() || v - distinct.back() > tolerance) distinct.push_back(v);
  return distinct;
}

bool EquallySpaced(const std::vector<double>& places, double tolerance) {
  for (size_t i = 2; i < places.size(); ++i)
    if (std::abs((places[i] - places[i - 1]) - (places[1] - places[0])) > tolerance) return false;
  return true;
}

int PlaceIndex(const std::vector<double>& places, double value, double tolerance) {
  const auto it = std::lower_bound(places.begin(), places.end(), value - tolerance);
  return static_cast<int>(it - places.begin());
}

// The weight of each distinct place along one axis: sampled from the line weights when the
// places are equally spaced, else from the continuous form at the place's share of the half
// aperture (which reaches half the smallest spacing past the outer places).
std::optional<std::vector<double>> AxisWeights(const Taper& taper, const std::vector<double>& places,
                                               double tolerance) {
  const int count = static_cast<int>(places.size());
  if (EquallySpaced(places, tolerance)) return LineWeights(taper, count);
  if (!HasContinuousForm(taper.Kind)) return std::nullopt;
  double smallest = places.back() - places.front();
  for (int i = 1; i < count; ++i) smallest = std::min(smallest, places[i] - places[i - 1]);
  const double centre = (places.front() + places.back()) / 2;
  const double half = (places.back() - places.front() + smallest) / 2;
  std::vector<double> weights(count);
  for (int i = 0; i < count; ++i) weights[i] = ContinuousLevel(taper, (places[i] - centre) / half);
  return weights;
}

LaidTaper Refused(TaperLayout layout, TaperRefusal why) { return {{}, layout, why}; }

LaidTaper AlongLine(const Taper& taper, const std::vector<PlanePoint>& antennas, double axis_deg,
                    double tolerance) {
  const double c = std::cos(axis_deg * std::numbers::pi / 180);
  const double s = std::sin(axis_deg * std::numbers::pi / 180);
  std::vector<double> along;
  for (const PlanePoint& p : antennas) along.push_back(p.X * c + p.Y * s);
  const std::vector<double> places = DistinctSorted(along, tolerance);
  const auto weights = AxisWeights(taper, places, tolerance);
  if (!weights) return Refused(TaperLayout::Line, TaperRefusal::UnevenLine);
  LaidTaper laid{{}, TaperLayout::Line, TaperRefusal::None};
  for (double a : along) laid.Weights.push_back((*weights)[PlaceIndex(places, a, tolerance)]);
  return laid;
}

// A grid along X and Y: every pair of a distinct X and a distinct Y holds exactly one antenna.
std::optional<LaidTaper> OnGrid(const Taper& taper, const std::vector<PlanePoint>& antennas,
                                double tolerance) {
  std::vector<double> xs, ys;
  for (const PlanePoint& p : antennas) xs.push_back(p.X), ys.push_back(p.Y);
  const std::vector<double> columns = DistinctSorted(xs, tolerance);
  const std::vector<double> rows = DistinctSorted(ys, tolerance);
  if (columns.size() < 2 || rows.size() < 2 || columns.size() * rows.size() != antennas.size())
    return std::nullopt;
  std::vector<char> taken(antennas.size(), 0);
  for (const PlanePoint& p : antennas) {
    const size_t cell = PlaceIndex(rows, p.Y, tolerance) * columns.size() +
                        PlaceIndex(columns, p.X, tolerance);
    if (taken[cell]) return std::nullopt;
    taken[cell] = 1;
  }
  const auto across = AxisWeights(taper, columns, tolerance);
  const auto down = AxisWeights(taper, rows, tolerance);
  if (!across || !down) return std::nullopt;
  LaidTaper laid{{}, TaperLayout::Grid, TaperRefusal::None};
  for (const PlanePoint& p : antennas)
    laid.Weights.push_back((*across)[PlaceIndex(columns, p.X, tolerance)] *
                           (*down)[PlaceIndex(rows, p.Y, tolerance)]);
  return laid;
}

// By distance from the centroid; the aperture's radius reaches half the smallest spacing past
// the farthest antenna.
LaidTaper Radial(const Taper& taper, const std::vector<PlanePoint>& antennas, double smallest) {
  if (!HasContinuousForm(taper.Kind)) return Refused(TaperLayout::Radial, TaperRefusal::NotALine);
  PlanePoint centre;
  for (const PlanePoint& p : antennas) centre.X += p.X, centre.Y += p.Y;
  centre.X /= antennas.size(), centre.Y /= antennas.size();
  double farthest = 0.0;
  for (const PlanePoint& p : antennas) farthest = std::max(farthest, std::hypot(p.X - centre.X, p.Y - centre.Y));
  const double radius = farthest + smallest / 2;
  LaidTaper laid{{}, TaperLayout::Radial, TaperRefusal::None};
  for (const PlanePoint& p : antennas)
    laid.Weights.push_back(radius > 0 ? ContinuousLevel(taper, std::hypot(p.X - centre.X, p.Y - centre.Y) / radius) : 1.0);
  return laid;
}

}  // namespace

LaidTaper LayTaper(const Taper& taper, const std::vector<PlanePoint>& antennas) {
  if (antennas.empty()) return Refused(TaperLayout::Line, TaperRefusal::NoAntennas);
  const ArrayFigures figures = MeasureArray(antennas);
  const double size = figures.LargestDistance.value_or(0.0);
  if (size == 0) return {std::vector<double>(antennas.size(), 1.0), TaperLayout::Line, TaperRefusal::None};
  const double tolerance = size * kSameShare;
  LaidTaper laid;
  if (figures.LineAxis) {
    laid = AlongLine(taper, antennas, *figures.LineAxis, tolerance);
  } else if (auto grid = OnGrid(taper, antennas, tolerance)) {
    laid = std::move(*grid);
  } else {
    laid = Radial(taper, antennas, figures.SmallestSpacing.value_or(0.0));
  }
  ScaleToLargest(laid.Weights);
  return laid;
}
