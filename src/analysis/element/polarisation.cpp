/*
 * Converts between spherical components of a far field and Ludwig's third-definition components,
 * and picks the power of the component a pattern shows or leaves out. Both conversions rotate by
 * phi through a shared cosine and sine, one undoing the other. The two power functions build on
 * Ludwig3 and complement each other, so for a given polarisation their sum is the total power.
 */
#include "analysis/element/polarisation.h"

#include <cmath>
#include <numbers>

namespace {

struct Turn {
  double Cos = 1.0;
  double Sin = 0.0;
};

Turn TurnOf(double phi_deg) {
  const double phi = phi_deg * std::numbers::pi / 180.0;
  return {std::cos(phi), std::sin(phi)};
}

}  // namespace

Ludwig3Field Ludwig3(const FieldVector& e, double phi_deg, PolarisationReference reference) {
  const Turn t = TurnOf(phi_deg);
  const std::complex<double> along_x = e.Theta * t.Cos - e.Phi * t.Sin;
  const std::complex<double> along_y = e.Theta * t.Sin + e.Phi * t.Cos;
  if (reference == PolarisationReference::X) return {along_x, along_y};
  // A quarter turn of the X frame: at phi = 90 a pure E_theta of 1 gives along_x = 0 and along_y =
  // 1, hence co = 1 and cross = 0.
  return {along_y, -along_x};
}

FieldVector FromLudwig3(const Ludwig3Field& l, double phi_deg, PolarisationReference reference) {
  const Turn t = TurnOf(phi_deg);
  const std::complex<double> along_x = reference == PolarisationReference::X ? l.Co : -l.Cross;
  const std::complex<double> along_y = reference == PolarisationReference::X ? l.Cross : l.Co;
  // The transposed rotation of Ludwig3, which is its inverse because the matrix is orthogonal.
  return {along_x * t.Cos + along_y * t.Sin, -along_x * t.Sin + along_y * t.Cos};
}

double PolarisedPower(const FieldVector& e, double phi_deg, Polarisation polarisation) {
  switch (polarisation) {
    case Polarisation::Total: return e.Power();
    case Polarisation::Theta: return std::norm(e.Theta);
    case Polarisation::Phi: return std::norm(e.Phi);
    case Polarisation::CoX: return std::norm(Ludwig3(e, phi_deg, PolarisationReference::X).Co);
    case Polarisation::CoY: return std::norm(Ludwig3(e, phi_deg, PolarisationReference::Y).Co);
  }
  // Reached only by a value outside the enumerators, which then counts as the total.
  return e.Power();
}

double CrossPolarisedPower(const FieldVector& e, double phi_deg, Polarisation polarisation) {
  switch (polarisation) {
    case Polarisation::Total: return 0.0;
    case Polarisation::Theta: return std::norm(e.Phi);
    case Polarisation::Phi: return std::norm(e.Theta);
    case Polarisation::CoX: return std::norm(Ludwig3(e, phi_deg, PolarisationReference::X).Cross);
    case Polarisation::CoY: return std::norm(Ludwig3(e, phi_deg, PolarisationReference::Y).Cross);
  }
  return 0.0;
}
