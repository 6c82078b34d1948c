/*
 * Extends the element's in-plane level to the whole sphere, for one direction or as a sampled
 * SphereField. The axis is found first, then each direction becomes an angle from it at which the
 * plane's own level is read; a file's element reads its solver's field instead.
 */
#include "analysis/array/element_sphere.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/array/element_source.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// The table's strongest direction: the axis it is revolved about.
double TableAxisDeg(const ElementPattern& element) {
  // Of equal maxima the first is taken; an empty table gives axis 0.
  const auto strongest = std::max_element(element.Points.begin(), element.Points.end(),
      [](const ElementTablePoint& a, const ElementTablePoint& b) { return a.LevelDb < b.LevelDb; });
  return strongest == element.Points.end() ? 0.0 : strongest->DirectionDeg;
}

double AxisDeg(const ElementPattern& element) {
  return element.Kind == ElementKind::Table ? TableAxisDeg(element) : element.BoresightDeg;
}

// The level with the axis given: the sampling loop finds a table's axis once, not per sample.
double LevelAboutAxis(const ElementPattern& element, double axis, double theta_deg, double phi_deg) {
  if (element.Kind == ElementKind::File) {
    if (element.Source == nullptr) return 1.0;
    const SphereField& field = element.Source->Field();
    // A field that is zero everywhere has no peak to divide by and gives level 0.
    return field.PeakMagnitude() > 0 ? std::sqrt(field.At(theta_deg, phi_deg).Power()) / field.PeakMagnitude() : 0.0;
  }
  if (element.Kind == ElementKind::Isotropic || (element.Kind == ElementKind::Table && element.Points.empty()))
    return 1.0;
  const double theta = theta_deg * kDegree, off = (phi_deg - axis) * kDegree;
  // The direction in the axis's frame: along the axis, across it in the plane, along the normal.
  const double along = std::sin(theta) * std::cos(off);
  const double across = std::sin(theta) * std::sin(off);
  const double up = std::cos(theta);
  // From 0 to 180 degrees, and accurate near the axis, where an arc cosine of along would lose
  // digits.
  const double psi_deg = std::atan2(std::hypot(across, up), along) / kDegree;
  if (element.Kind == ElementKind::Cosine) return element.TotalLevel(axis + psi_deg);
  const double sideways = std::hypot(across, up);
  // On the axis line alpha has no meaning, but there both readings fall in the same direction, so
  // either weight serves. In the plane at 30 degrees below the axis, across is -0.5 and sideways
  // 0.5, so cos_alpha is -1 and only the level at axis - 30 counts.
  const double cos_alpha = sideways > 0 ? across / sideways : 1.0;
  const double db_left = 20 * std::log10(element.TotalLevel(axis + psi_deg));
  const double db_right = 20 * std::log10(element.TotalLevel(axis - psi_deg));
  return std::pow(10.0, ((1 + cos_alpha) / 2 * db_left + (1 - cos_alpha) / 2 * db_right) / 20.0);
}

}  // namespace

double ElementLevel(const ElementPattern& element, double theta_deg, double phi_deg) {
  return LevelAboutAxis(element, AxisDeg(element), theta_deg, phi_deg);
}

SphereField SphereFieldOfElement(const ElementPattern& element, double step_deg) {
  // A file element without a source goes on to be sampled as level 1 everywhere.
  if (element.Kind == ElementKind::File && element.Source != nullptr) return element.Source->Field();
  // A step of 7 gives 25.7, rounded to 26 steps: 27 rows and 52 columns. A step that is not finite
  // falls back to 1 degree.
  const double steps = std::isfinite(step_deg) ? std::round(180.0 / std::clamp(step_deg, 0.25, 45.0)) : 180.0;
  const int rows = static_cast<int>(std::clamp(steps, 4.0, 720.0)) + 1;
  const SphereGrid grid{rows, 2 * (rows - 1), 180.0, 0.0};
  std::vector<std::complex<double>> theta(grid.Samples()), phi(grid.Samples());
  const double axis = AxisDeg(element);
  for (int row = 0; row < grid.ThetaRows; ++row)
    for (int column = 0; column < grid.PhiColumns; ++column) {
      const double level = LevelAboutAxis(element, axis, grid.ThetaDeg(row), grid.PhiDeg(column));
      const double p = grid.PhiDeg(column) * kDegree;
      const size_t at = static_cast<size_t>(row) * grid.PhiColumns + column;
      theta[at] = level * std::cos(p);
      phi[at] = -level * std::sin(p);
    }
  return *SphereField::Make(grid, theta, phi, 0.0, FieldScale::Relative);
}
