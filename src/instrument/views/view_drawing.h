// A view of the views pane drawn from what it shows, taken from the array model on the window's
// thread: the drawing itself touches nothing shared, so that a large array's may run on a
// worker while the window goes on.
#pragma once

#include <optional>
#include <vector>

#include "analysis/array/space_direction.h"
#include "analysis/figures/band_sweep.h"
#include "analysis/figures/plane_curve.h"
#include "analysis/pattern/model_drive.h"
#include "instrument/views/view_picture.h"

enum class ViewName { PolarDb, RectDb, SineSpace, Squint, ScanLoss, SpaceCuts };

struct ViewInputs {
  ModelDrive Drive;
  std::optional<double> Azimuth;  // the beam's in-plane azimuth, the figures' steering
  SpaceDirection Beam;
  double FrequencyGhz = 0.0;
  double RangeDb = 40.0;
  std::optional<PlaneCurve> Pinned;
  // The band's array and frequencies (none when its range is malformed).
  BandArray Band;
  std::vector<double> BandFrequencies;
};

ViewPicture DrawView(ViewName view, const ViewInputs& inputs, const PictureFrame& frame);

// Arrays of more antennas than this are drawn away from the window's thread: below it every
// view takes some tens of milliseconds at most.
inline constexpr size_t kMostAntennasDrawnAtOnce = 128;
