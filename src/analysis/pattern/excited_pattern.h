// The array's pattern with its excitation: the pattern evaluator's radius over the drive's
// amplitudes and radiated phases (an antenna that is off has amplitude 0 but still counts in N,
// as the table counts it), times the element pattern. With unit amplitudes, the steering phases
// and an isotropic element it is the sweep's radius.
#pragma once

#include <complex>
#include <memory>
#include <vector>

#include "analysis/array/element_pattern.h"
#include "analysis/element/polarisation.h"
#include "analysis/element/sphere_field.h"
#include "analysis/pattern/element_array_field.h"
#include "analysis/array/plane_point.h"
#include "analysis/excitation/excitation.h"
#include "analysis/pattern/pattern_evaluator.h"

// The evaluator's antennas for a drive.
std::vector<ArrayElement> ExcitedElements(const std::vector<PlanePoint>& antennas,
                                          const std::vector<AntennaDrive>& drives);

// Antennas whose fields differ (each its own embedded pattern): in the plane the pattern is
// then no array factor times one element, but |sum_k w_k E_k(90, a) exp(j psi_k)| of the
// component shown, over the largest of the fields' peaks (element_array_field.h).
struct AntennaFields {
  std::vector<std::shared_ptr<const SphereField>> Fields;  // one per antenna, none missing
  Polarisation Shown = Polarisation::Total;
};

class ExcitedPattern {
 public:
  // rows: the N the radius is scaled by; 0 takes the count of antennas.
  ExcitedPattern(const std::vector<PlanePoint>& antennas, const std::vector<AntennaDrive>& drives,
                 const ElementPattern& element, int rows = 0);
  // Each antenna with its own field; a field missing for any antenna leaves the element out.
  ExcitedPattern(const std::vector<PlanePoint>& antennas, const std::vector<AntennaDrive>& drives,
                 const AntennaFields& fields, int rows = 0);

  // The array factor scaled as the radius, before the element pattern.
  std::complex<double> Field(double direction_deg) const { return evaluator_.Field(direction_deg); }
  double Radius(double direction_deg) const;
  double Aperture() const { return evaluator_.Aperture(); }
  const PatternEvaluator& Evaluator() const { return evaluator_; }
  const ElementPattern& Element() const { return element_; }
  // Whether the antennas carry fields of their own, so that no expansion of the array factor
  // describes the pattern.
  bool PerAntenna() const { return !fields_.Fields.empty(); }

 private:
  PatternEvaluator evaluator_;
  ElementPattern element_;
  AntennaFields fields_;  // keeps the fields the sums read alive
  std::shared_ptr<const ElementArrayPattern> sums_;
  double field_scale_ = 0.0;  // 10 / N over the largest peak
};
