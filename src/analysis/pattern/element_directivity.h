// Directivity and gain of an array whose antennas carry their own fields:
// D(theta, phi) = 4 pi |E(theta, phi)|^2 / P, P = int |E|^2 dOmega over the whole sphere
// (Balanis §2.6), P integrated by the rule of sphere_quadrature.h, sized from the array's
// extent and the fields' grids. Gain only where every field is a gain (or every field a
// realised gain) pattern, |E_k|^2 the antenna's gain when fed alone with unit power: then
// G(theta, phi) = |E(theta, phi)|^2 / sum |w_k|^2 (the embedded-pattern form, Pozar 1994),
// which counts the losses and mismatch the solver saw.
//
// Budget: at most kMostPowerSamples directions and kMostPowerWork antenna terms (directions
// times fed antennas) per integral, each a handful of multiplications; anything larger is
// refused, not cut short. The buffers are a block of directions at a time, a few megabytes.
#pragma once

#include <cstddef>
#include <optional>

#include "analysis/element/sphere_field.h"
#include "analysis/pattern/element_array_field.h"
#include "analysis/pattern/sphere_quadrature.h"

inline constexpr size_t kMostPowerSamples = size_t{1} << 24;
inline constexpr size_t kMostPowerWork = size_t{1} << 32;

enum class PowerRefusal {
  None,
  NotAnArray,   // the view is not Valid()
  NothingFed,   // every weight 0, or every field 0
  TooManySamples,
  TooMuchWork,
};

struct RadiatedPower {
  double Power = 0.0;  // int |E|^2 dOmega, in the fields' unit squared
  SphereQuadrature Rule;
  PowerRefusal Refusal = PowerRefusal::None;
  bool Ok() const { return Refusal == PowerRefusal::None; }
};

RadiatedPower IntegrateRadiatedPower(const ElementArray& array);

// 10 log10(4 pi |E|^2 / P); none where the power was refused or the field is 0.
std::optional<double> DirectivityDbi(const RadiatedPower& power, const FieldVector& e);

// The gain in the direction when every field is a gain, or every field a realised gain,
// pattern; none otherwise, or at a null.
std::optional<double> GainDbi(const ElementArray& array, double theta_deg, double phi_deg);
