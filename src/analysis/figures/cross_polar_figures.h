// The cross-polar figure of an array's field: the co-polar peak of Ludwig's third definition
// (reference X or Y, polarisation.h) and the highest cross-polar level anywhere, in dB below
// that peak (IEEE Std 149, §"polarization"; Ludwig 1973).
//
// Search: a first pass over theta 0..90 (or 0..180) and phi round the turn, stepping a fifth of
// the narrowest lobe the aperture allows (lambda / (5 D) radians, D the array's SpanBound in
// wavelengths), never coarser than 2°; so the pass costs at most
// kMostCrossPolarTerms antenna terms, a wider array is stepped more coarsely, and the step is
// said. Then the best sample of the co-polar pattern and the kCrossPolarTops best tops of the
// cross-polar one are each climbed to kCrossPolarResolution by a compass search (the four
// neighbours a step away, the step halved when none is better).
#pragma once

#include "analysis/element/polarisation.h"
#include "analysis/pattern/element_array_field.h"

inline constexpr double kMostCrossPolarTerms = 1 << 28;
inline constexpr int kCrossPolarTops = 4;
inline constexpr double kCrossPolarResolution = 1e-4;  // degrees

struct CrossPolarFigures {
  bool Found = false;        // false: no field anywhere
  double CoPeakPower = 0.0;  // |co|^2 at its peak, in the fields' unit squared
  SphereDirection CoPeak;
  double CrossDb = 0.0;      // the highest |cross|^2 over the co-polar peak, dB; -300 at most below
  SphereDirection CrossPeak;
  double StepDeg = 0.0;      // of the first pass
};

CrossPolarFigures MeasureCrossPolar(const ElementArray& array, PolarisationReference reference,
                                    bool upper_half_only = true);
