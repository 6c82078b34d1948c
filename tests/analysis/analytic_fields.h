// Test data: far fields known in closed form, and grids sampled from them.
//   short dipole along X:   E_theta = cos theta cos phi, E_phi = -sin phi; D = 1.5
//   half-wave dipole along X: the same vector times cos(pi/2 cos g) / sin^2 g, cos g =
//                           sin theta cos phi; D = 4 / Cin(2 pi) = 1.6409
//   cos^n theta, upper half: cos^n theta (cos phi, -sin phi), 0 below; D = 2 (2n + 1)
//   Huygens source along X: (1 + cos theta)/2 (cos phi, -sin phi): no Ludwig-3 cross-polar
#pragma once

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

#include "analysis/element/sphere_field.h"

namespace analytic {

using Field = std::function<FieldVector(double theta_deg, double phi_deg)>;

constexpr double kDegree = std::numbers::pi / 180.0;

inline FieldVector ShortDipoleX(double theta_deg, double phi_deg) {
  const double t = theta_deg * kDegree, p = phi_deg * kDegree;
  return {std::cos(t) * std::cos(p), -std::sin(p)};
}

inline FieldVector ShortDipoleY(double theta_deg, double phi_deg) {
  const double t = theta_deg * kDegree, p = phi_deg * kDegree;
  return {std::cos(t) * std::sin(p), std::cos(p)};
}

inline FieldVector HalfWaveDipoleX(double theta_deg, double phi_deg) {
  const double t = theta_deg * kDegree, p = phi_deg * kDegree;
  const double cos_g = std::sin(t) * std::cos(p);
  const double sin2_g = 1.0 - cos_g * cos_g;
  // cos(pi/2 cos g) / sin^2 g tends to pi/4 along the dipole.
  const double shape = sin2_g < 1e-12 ? std::numbers::pi / 4 : std::cos(std::numbers::pi / 2 * cos_g) / sin2_g;
  return {shape * std::cos(t) * std::cos(p), -shape * std::sin(p)};
}

inline Field CosinePower(double n) {
  return [n](double theta_deg, double phi_deg) -> FieldVector {
    if (theta_deg > 90.0) return {};
    const double level = std::pow(std::cos(theta_deg * kDegree), n);
    return {level * std::cos(phi_deg * kDegree), -level * std::sin(phi_deg * kDegree)};
  };
}

inline FieldVector HuygensX(double theta_deg, double phi_deg) {
  const double level = (1 + std::cos(theta_deg * kDegree)) / 2;
  return {level * std::cos(phi_deg * kDegree), -level * std::sin(phi_deg * kDegree)};
}

// Cin(x) = int_0^x (1 - cos t) / t dt, by Simpson's rule on 20 000 panels (error ~1e-15).
inline double Cin(double x) {
  const int n = 20000;
  const double h = x / n;
  const auto f = [](double t) { return t == 0 ? 0.0 : (1 - std::cos(t)) / t; };
  double sum = f(0) + f(x);
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * f(i * h);
  return sum * h / 3;
}

inline double HalfWaveDipoleDirectivity() { return 4.0 / Cin(2 * std::numbers::pi); }

// A grid of the field at theta 0..stop in step_deg and phi from phi_start over one turn;
// a common factor and a phase turn per sample if asked (a file's own scale, a solver's phase
// reference).
inline SphereField Sampled(const Field& field, double step_deg, double stop_deg = 180.0,
                           double frequency_hz = 0.0, double phi_start = 0.0,
                           std::complex<double> factor = 1.0) {
  const int rows = static_cast<int>(std::lround(stop_deg / step_deg)) + 1;
  const int columns = static_cast<int>(std::lround(360.0 / step_deg));
  const SphereGrid grid{rows, columns, stop_deg, phi_start};
  std::vector<std::complex<double>> theta(grid.Samples()), phi(grid.Samples());
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const FieldVector e = field(grid.ThetaDeg(r), grid.PhiDeg(c));
      theta[r * columns + c] = factor * e.Theta;
      phi[r * columns + c] = factor * e.Phi;
    }
  return *SphereField::Make(grid, theta, phi, frequency_hz, FieldScale::Relative);
}

inline double Db(double power) { return 10 * std::log10(power); }

}  // namespace analytic
