// Test data: planar arrays of short dipoles along X in closed form, the sphere's integral
// of their power summed pair by pair.
#pragma once

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "analysis/analytic_fields.h"
#include "analysis/array/plane_point.h"

namespace dipole_array {

using analytic::Db;
using analytic::kDegree;
constexpr double kPi = std::numbers::pi;

// int (1 - (x.r)^2) exp(j 2 pi d.r) dOmega for d in the plane, in wavelengths: the pair term of
// short dipoles along X. With a = 2 pi |d|, c = d_x / |d| and j0 = sin a / a it is
// 4 pi (j0 + j0'' c^2 + j0' / a (1 - c^2)), the second derivative of 4 pi j0(|a|) along X.
inline double DipolePair(double dx, double dy) {
  const double a = 2 * kPi * std::hypot(dx, dy);
  if (a < 1e-4) return 8 * kPi / 3;
  const double c2 = dx * dx / (dx * dx + dy * dy);
  const double s = std::sin(a), k = std::cos(a);
  const double j0 = s / a;
  const double d1_over_a = (a * k - s) / (a * a * a);
  const double d2 = -s / a - 2 * k / (a * a) + 2 * s / (a * a * a);
  return 4 * kPi * (j0 + d2 * c2 + d1_over_a * (1 - c2));
}

// The closed form of an array of short dipoles along X steered to (theta0, phi0): the
// directivity at any direction, 4 pi |E|^2 / sum_kl w_k w_l* pair(r_k - r_l).
struct DipoleArray {
  std::vector<PlanePoint> Positions;
  double U0 = 0, V0 = 0;

  std::complex<double> Weight(size_t k) const {
    return std::polar(1.0, -2 * kPi * (Positions[k].X * U0 + Positions[k].Y * V0));
  }
  FieldVector Field(double theta_deg, double phi_deg) const {
    const double u = std::sin(theta_deg * kDegree) * std::cos(phi_deg * kDegree);
    const double v = std::sin(theta_deg * kDegree) * std::sin(phi_deg * kDegree);
    std::complex<double> af = 0;
    for (size_t k = 0; k < Positions.size(); ++k)
      af += Weight(k) * std::polar(1.0, 2 * kPi * (Positions[k].X * u + Positions[k].Y * v));
    return af * analytic::ShortDipoleX(theta_deg, phi_deg);
  }
  double Power() const {
    double p = 0;
    for (size_t k = 0; k < Positions.size(); ++k)
      for (size_t l = 0; l < Positions.size(); ++l)
        p += (Weight(k) * std::conj(Weight(l))).real() *
             DipolePair(Positions[k].X - Positions[l].X, Positions[k].Y - Positions[l].Y);
    return p;
  }
  double DirectivityDb(double theta_deg, double phi_deg) const {
    return Db(4 * kPi * Field(theta_deg, phi_deg).Power() / Power());
  }
};

inline DipoleArray Steered(const std::vector<PlanePoint>& positions, double theta0, double phi0) {
  return {positions, std::sin(theta0 * kDegree) * std::cos(phi0 * kDegree),
          std::sin(theta0 * kDegree) * std::sin(phi0 * kDegree)};
}

}  // namespace dipole_array
