/*
 * Computes the vector field of an array whose antennas may have different element patterns. The
 * constructor sorts the driven antennas into groups that share a SphereField; Field then sums each
 * group's phasors and multiplies by that element's field once per direction. Only pointers to the
 * fields are kept, so they must outlive the pattern.
 */
#include "analysis/pattern/element_array_field.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

}  // namespace

bool ElementArray::Valid() const {
  if (Positions.size() != Weights.size()) return false;
  // Either one field serves all the antennas or each position has its own.
  if (Fields.size() != 1 && Fields.size() != Positions.size()) return false;
  return std::none_of(Fields.begin(), Fields.end(), [](const SphereField* f) { return f == nullptr; });
}

std::vector<std::complex<double>> DriveWeights(const std::vector<AntennaDrive>& drives) {
  std::vector<std::complex<double>> weights;
  weights.reserve(drives.size());
  for (const AntennaDrive& d : drives)
    weights.push_back(d.On ? std::polar(d.Amplitude, d.RadiatedPhaseDeg * kDegree) : 0.0);
  return weights;
}

double SpanBound(std::span<const PlanePoint> positions) {
  if (positions.empty()) return 0.0;
  double cx = 0.0, cy = 0.0;
  for (const PlanePoint& p : positions) {
    cx += p.X;
    cy += p.Y;
  }
  cx /= positions.size();
  cy /= positions.size();
  double farthest = 0.0;
  for (const PlanePoint& p : positions) farthest = std::max(farthest, std::hypot(p.X - cx, p.Y - cy));
  // By the triangle inequality no two points lie farther apart than twice the largest distance
  // from the mean. It can exceed the true span: points at 0, 0 and 3 on a line have mean 1 and
  // give 4.
  return 2 * farthest;
}

ElementArrayPattern::ElementArrayPattern(const ElementArray& array) {
  // An invalid array leaves no groups, so Field returns its initial sum.
  if (!array.Valid()) return;
  std::map<const SphereField*, size_t> index;
  for (size_t k = 0; k < array.Positions.size(); ++k) {
    if (array.Weights[k] == 0.0) continue;
    const SphereField* field = &array.FieldOf(k);
    // Grouping goes by address: fields A, B, A give groups 0, 1, 0, while equal fields in separate
    // objects stay apart.
    const auto [at, added] = index.try_emplace(field, groups_.size());
    if (added) groups_.push_back({field, {}, {}, {}, {}});
    Group& g = groups_[at->second];
    g.X.push_back(array.Positions[k].X);
    g.Y.push_back(array.Positions[k].Y);
    g.Re.push_back(array.Weights[k].real());
    g.Im.push_back(array.Weights[k].imag());
    ++antennas_;
  }
}

FieldVector ElementArrayPattern::Field(double theta_deg, double phi_deg) const {
  const double s = std::sin(theta_deg * kDegree);
  // The factor 2 pi takes positions in wavelengths to radians; at theta 0 both u and v vanish and
  // the weights add in phase as they stand.
  const double u = 2.0 * std::numbers::pi * s * std::cos(phi_deg * kDegree);
  const double v = 2.0 * std::numbers::pi * s * std::sin(phi_deg * kDegree);
  FieldVector sum{};
  for (const Group& g : groups_) {
    double re = 0.0, im = 0.0;
    for (size_t k = 0; k < g.X.size(); ++k) {
      const double path = g.X[k] * u + g.Y[k] * v;
      const double c = std::cos(path), sn = std::sin(path);
      re += g.Re[k] * c - g.Im[k] * sn;
      im += g.Re[k] * sn + g.Im[k] * c;
    }
    sum += std::complex<double>(re, im) * g.Field->At(theta_deg, phi_deg);
  }
  return sum;
}

FieldVector ElementArrayField(const ElementArray& array, double theta_deg, double phi_deg) {
  // Regroups the antennas on each call; for many directions, one ElementArrayPattern does that
  // work once.
  return ElementArrayPattern(array).Field(theta_deg, phi_deg);
}
