// The patterns the views and the pointer's readout show, read off the array model and handed
// to analysis/ for the rest. Nothing here links or fires.
#pragma once

#include <optional>

#include "analysis/array/array_model.h"
#include "analysis/figures/band_sweep.h"
#include "analysis/figures/plane_curve.h"
#include "analysis/pattern/excited_pattern.h"
#include "analysis/pattern/model_drive.h"

// The radiated pattern in the array's plane with the characteristics' figures (plane_curve.h);
// empty, figures too, without antennas or with a refused taper.
PlaneCurve PlaneCurveOf(const ArrayModel& model);
// The same from a drive already made, its figures about `azimuth`.
PlaneCurve PlaneCurveOf(const ModelDrive& drive, std::optional<double> azimuth);

// The antennas with their drives and the beam's azimuth, held at the model's frequency.
BandArray BandArrayOf(const ArrayModel& model);
BandArray BandArrayOf(const ModelDrive& drive, double design_ghz, std::optional<double> azimuth);

// The pattern the pointer's readout reads (pointer_reading.h): the model's radiated one, with
// the peak its levels are below. None without antennas, with a refused taper or a zero pattern.
struct PointerPattern {
  std::optional<ExcitedPattern> Pattern;
  double Peak = 0.0;
};
PointerPattern PointerPatternOf(const ArrayModel& model);
