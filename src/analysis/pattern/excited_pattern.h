// The array's pattern with its excitation: the pattern evaluator's radius over the drive's
// amplitudes and radiated phases (an antenna that is off has amplitude 0 but still counts in N,
// as the table counts it), times the element pattern. With unit amplitudes, the steering phases
// and an isotropic element it is the sweep's radius.
#pragma once

#include <complex>
#include <vector>

#include "analysis/array/element_pattern.h"
#include "analysis/array/plane_point.h"
#include "analysis/excitation/excitation.h"
#include "analysis/pattern/pattern_evaluator.h"

// The evaluator's antennas for a drive.
std::vector<ArrayElement> ExcitedElements(const std::vector<PlanePoint>& antennas,
                                          const std::vector<AntennaDrive>& drives);

class ExcitedPattern {
 public:
  // rows: the N the radius is scaled by; 0 takes the count of antennas.
  ExcitedPattern(const std::vector<PlanePoint>& antennas, const std::vector<AntennaDrive>& drives,
                 const ElementPattern& element, int rows = 0);

  // The array factor scaled as the radius, before the element pattern.
  std::complex<double> Field(double direction_deg) const { return evaluator_.Field(direction_deg); }
  double Radius(double direction_deg) const;
  double Aperture() const { return evaluator_.Aperture(); }
  const PatternEvaluator& Evaluator() const { return evaluator_; }
  const ElementPattern& Element() const { return element_; }

 private:
  PatternEvaluator evaluator_;
  ElementPattern element_;
};
