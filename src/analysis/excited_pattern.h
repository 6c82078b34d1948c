// The array's pattern with its excitation: r(a) = |sum_k A_k exp(j psi_k)| * 10 / N * e(a), with
// psi_k = (X_k cos a + Y_k sin a) * 360 + phase_k in degrees, N the count of antennas (off ones
// included, as the table counts them) and e the element pattern. With unit amplitudes, the
// steering phases and an isotropic element it is the sweep's radius.
#pragma once

#include <complex>
#include <vector>

#include "analysis/element_pattern.h"
#include "analysis/excitation.h"
#include "analysis/plane_point.h"

class ExcitedPattern {
 public:
  ExcitedPattern(const std::vector<PlanePoint>& antennas, const std::vector<AntennaDrive>& drives,
                 const ElementPattern& element);

  // The sum in the direction, before the scale and the element pattern.
  std::complex<double> Sum(double direction_deg) const;
  double Radius(double direction_deg) const;
  int Count() const { return static_cast<int>(x_.size()); }

 private:
  std::vector<double> x_, y_, re_, im_;
  ElementPattern element_;
};
