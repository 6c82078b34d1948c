// Today's in-plane element (element_pattern.h) over the whole sphere, so that it multiplies
// the array's field above the plane as it does in it.
//
// The cosine element is a pattern of revolution about its boresight, the direction b at
// BoresightDeg in the plane: at an angle psi from b (cos psi = sin theta cos(phi - boresight))
// its level is the plane's level psi off the boresight, cos^n psi in front and BackDb below
// the peak behind and wherever the cosine falls lower. The table is revolved likewise about its
// strongest direction a: a direction psi from a, turned alpha about a from the plane's side at
// a + psi (alpha = 0) over the normal (alpha = 90) to the side at a - psi (alpha = 180), has the
// level, in dB, (1 + cos alpha)/2 T(a + psi) + (1 - cos alpha)/2 T(a - psi). In the plane that
// is the table itself, and a table symmetric about a gives a pattern of revolution. The
// isotropic element is 1 everywhere.
//
// Only the level is the element's own. Its field is polarised along the Ludwig-3 co-polar
// direction of reference X (polarisation.h): E_theta = L cos phi, E_phi = -L sin phi, which
// is a smooth field over the whole upper half and the plane, so the total is L everywhere and
// nothing between samples is invented there. No field of constant level is smooth over the
// whole sphere; this one turns abruptly at theta = 180 alone, behind the array, where its pole
// is fitted to zero (sphere_field.h).
#pragma once

#include "analysis/array/element_pattern.h"
#include "analysis/element/sphere_field.h"

inline constexpr double kElementSphereStepDeg = 1.0;

// The element's level over the sphere, 0 < level <= 1 for today's elements; a file's is its
// magnitude over its largest sample.
double ElementLevel(const ElementPattern& element, double theta_deg, double phi_deg);

// Sampled every step_deg (dividing 180 into a whole number of steps of 0.25° to 45°; other
// steps are rounded to the nearest that does) over the whole sphere, frequency not known. A
// file's element is its own field, on its own grid.
SphereField SphereFieldOfElement(const ElementPattern& element, double step_deg = kElementSphereStepDeg);
