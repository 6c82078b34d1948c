// The steering phases, computed as the program's own steering computes them: its cosine and
// sine elements take degrees times pi/180, and its formula frac((-X*c - Y*s)*360, 360) keeps
// the sign (frac(x, s) = (x/s - trunc(x/s)) * s). Above the plane the beam's direction cosines
// u, v stand in for c and s, so theta = 90 gives bit for bit the phases of the same azimuth in
// the plane.
#pragma once

#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/array/space_direction.h"

// (cos a, sin a) of an azimuth in the plane, in degrees.
SinePoint SteeringCosines(double azimuth_deg);
// (sin theta cos phi, sin theta sin phi), each factor as the program computes a cosine or sine.
SinePoint SteeringCosines(SpaceDirection beam);

double SteeringPhase(const PlanePoint& antenna, SinePoint cosines);
std::vector<double> SteeringPhases(const std::vector<PlanePoint>& antennas, SinePoint cosines);
std::vector<double> SteeringPhases(const std::vector<PlanePoint>& antennas, double azimuth_deg);
std::vector<double> SpaceSteeringPhases(const std::vector<PlanePoint>& antennas, SpaceDirection beam);
