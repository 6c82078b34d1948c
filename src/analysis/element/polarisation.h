// The components of a far field a pattern is drawn in: the total, E_theta, E_phi, or the co-
// and cross-polar components of Ludwig's third definition (A. C. Ludwig, "The definition of
// cross polarization", IEEE Trans. AP-21, 1973), which measure the field along a reference
// direction turned with the direction, as a measurement range does.
//
// Reference X: co = E_theta cos phi - E_phi sin phi, cross = E_theta sin phi + E_phi cos phi;
// at the normal (theta = 0) co is the field's x component and cross its y component.
// Reference Y is the same frame turned by 90° about the normal (phi' = phi - 90):
// co = E_theta sin phi + E_phi cos phi, cross = -(E_theta cos phi - E_phi sin phi); at the
// normal co is the y component and cross minus the x component. Either way
// |co|^2 + |cross|^2 = |E_theta|^2 + |E_phi|^2.
#pragma once

#include <complex>

#include "analysis/element/sphere_field.h"

enum class PolarisationReference { X, Y };

struct Ludwig3Field {
  std::complex<double> Co;
  std::complex<double> Cross;
};

Ludwig3Field Ludwig3(const FieldVector& e, double phi_deg, PolarisationReference reference);
// The inverse: E_theta and E_phi of given co- and cross-polar components.
FieldVector FromLudwig3(const Ludwig3Field& l, double phi_deg, PolarisationReference reference);

enum class Polarisation { Total, Theta, Phi, CoX, CoY };

// |E|^2 of the component a pattern shows, and of the one it leaves out (0 for the total).
double PolarisedPower(const FieldVector& e, double phi_deg, Polarisation polarisation);
double CrossPolarisedPower(const FieldVector& e, double phi_deg, Polarisation polarisation);
