// The pattern the chips make for a beam against the one they were asked for, sampled for a
// picture: in the array's plane against the direction (the model's radiated pattern, element
// and all), or, for a beam above the plane, along the cut through it (phi0; theta from -90 to
// 90, negative across the normal, on the other side). Both in dB below the wanted pattern's
// highest sample, never below the floor.
#pragma once

#include <vector>

#include "analysis/array/array_model.h"
#include "analysis/pattern/model_drive.h"

struct RealisedCurves {
  bool InPlane = true;
  double CutPhiDeg = 0.0;  // above the plane: the cut's phi
  std::vector<double> AnglesDeg;
  std::vector<double> WantedDb;
  std::vector<double> RealisedDb;
};

inline constexpr size_t kMostRealisedSamples = 14401;

// `drive`: a realised drive (realised_drive.h); `beam`: where it points. Empty when nothing
// radiates; the step is held so that no more than kMostRealisedSamples are taken.
RealisedCurves SampleRealisedPattern(const ModelDrive& drive, const ArrayBeam& beam, double step_deg,
                                     double floor_db);
