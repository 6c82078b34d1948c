// The in-plane pattern of the array model drawn over the main plot, where the program's own
// curve cannot show it: arrays more than 20 wavelengths across, whose lobes fall between the
// sweep's whole degrees, and a beam steered above the plane, which the network does not sweep.
// It is sampled finely enough that no lobe vanishes (at least eight samples a lobe of the
// narrowest width the array's extent allows) and drawn in its own colour with a caption. It is
// no series of the plot: the plot's series, ranges, "Clear" and pictures know nothing of it.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "analysis/array/plane_point.h"

class ArrayModel;
class BackgroundWork;
class OverlayWidget;
class ProgramDoor;

// The extent beyond which the sweep's one-degree steps no longer draw every lobe.
inline constexpr double kOverlayExtentWavelengths = 20.0;

class PlotOverlay {
 public:
  PlotOverlay(const ProgramDoor& door, const ArrayModel& model);
  ~PlotOverlay();
  PlotOverlay(const PlotOverlay&) = delete;
  PlotOverlay& operator=(const PlotOverlay&) = delete;

  // Whether it is drawn, and what: the points (plot values) and the caption beside the plot.
  bool Shown() const;
  bool Computing() const;
  const std::vector<PlanePoint>& Points() const { return points_; }
  QString Caption() const { return caption_; }
  // Waits for a computation under way (the script driver prints what is settled).
  void Settle();

 private:
  void ModelChanged();
  void Computed(std::vector<PlanePoint> points, QString caption);

  const ProgramDoor& door_;
  const ArrayModel& model_;
  OverlayWidget* widget_ = nullptr;  // a child of the plot's widget
  std::unique_ptr<BackgroundWork> work_;
  std::vector<PlanePoint> points_;
  QString caption_;
  int subscription_ = 0;
  bool wanted_ = false;
  bool queued_ = false;
};
