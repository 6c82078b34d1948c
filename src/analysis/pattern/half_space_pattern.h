// The pattern of antennas in the plane z = 0 over the half-space above it. A direction is
// (theta, phi): theta from the plane's normal, phi from X towards Y; its sine-space point is
// u = sin theta cos phi, v = sin theta sin phi, and the visible directions fill u^2 + v^2 <= 1.
// F(u, v) = sum_k c_k exp(j 360 (X_k u + Y_k v)) degrees (Balanis §6.10, Mailloux ch. 3), with
// the sweep's sign: in the plane (theta = 90) it is the sweep's sum at direction phi.
#pragma once

#include <complex>
#include <vector>

#include "analysis/array/plane_point.h"
#include "analysis/array/space_direction.h"
#include "analysis/excitation/excitation.h"
#include "analysis/excitation/steering.h"
#include "analysis/pattern/directivity.h"

class HalfSpacePattern {
 public:
  // Antennas that are off or fed nothing take no part; drives[k] feeds antennas[k].
  HalfSpacePattern(const std::vector<PlanePoint>& antennas, const std::vector<AntennaDrive>& drives);

  std::complex<double> Field(SinePoint point) const;
  double Power(SinePoint point) const { return std::norm(Field(point)); }
  double Power(SpaceDirection direction) const { return Power(ToSineSpace(direction)); }
  // Power below the highest possible, (sum |c_k|)^2, in dB; -inf at a null.
  double LevelDb(SinePoint point) const;
  double MostPower() const { return most_power_; }

  // The fed antennas, for maps that walk them in their own order.
  const std::vector<double>& X() const { return x_; }
  const std::vector<double>& Y() const { return y_; }
  const std::vector<double>& Re() const { return re_; }
  const std::vector<double>& Im() const { return im_; }

 private:
  std::vector<double> x_, y_, re_, im_;
  double most_power_ = 0.0;
};

// Directivity in a direction above the plane, over the full sphere of isotropic antennas:
// D(theta, phi) = |F(theta, phi)|^2 / (the pair sum of directivity.h). The pair sum does not
// depend on the direction, so it is read off the in-plane directivity at the plane's strongest
// whole degree: D = D_plane(a) |F(theta, phi)|^2 / |F(90, a)|^2.
Directivity MeasureSpaceDirectivity(const std::vector<PlanePoint>& antennas,
                                    const std::vector<AntennaDrive>& drives, SpaceDirection direction);
