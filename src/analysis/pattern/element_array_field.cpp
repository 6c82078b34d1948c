#include "analysis/pattern/element_array_field.h"

#include <algorithm>
#include <cmath>
#include <numbers>

bool ElementArray::Valid() const {
  if (Positions.size() != Weights.size()) return false;
  if (Fields.size() != 1 && Fields.size() != Positions.size()) return false;
  for (const SphereField* field : Fields)
    if (field == nullptr) return false;
  return true;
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
  return 2 * farthest;
}

FieldVector ElementArrayField(const ElementArray& array, double theta_deg, double phi_deg) {
  if (!array.Valid()) return {};
  const double s = std::sin(theta_deg * std::numbers::pi / 180.0);
  const double u = s * std::cos(phi_deg * std::numbers::pi / 180.0);
  const double v = s * std::sin(phi_deg * std::numbers::pi / 180.0);
  FieldVector sum{};
  std::complex<double> shared_factor = 0.0;
  const bool shared = array.Fields.size() == 1;
  for (size_t k = 0; k < array.Positions.size(); ++k) {
    if (array.Weights[k] == 0.0) continue;
    const double path = 2.0 * std::numbers::pi * (array.Positions[k].X * u + array.Positions[k].Y * v);
    const std::complex<double> term = array.Weights[k] * std::complex<double>(std::cos(path), std::sin(path));
    if (shared)
      shared_factor += term;
    else
      sum += term * array.FieldOf(k).At(theta_deg, phi_deg);
  }
  return shared ? shared_factor * array.Fields.front()->At(theta_deg, phi_deg) : sum;
}
