// A strip along the main window's bottom, beside the seed's controls and never instead of them:
// - a direction field: Enter steers to the typed degrees through the network's own entry for
//   the plot cursor's angle (the sign test after the angle element), so the phases, the
//   pattern and the saved table are those of a click whose angle came out exactly that;
//   a refused text leaves the network alone and the strip says why;
// - the array model's beam in the convention it was set in (an azimuth in the array's plane
//   from the X axis; theta from the normal and phi from X above the plane; or phases typed by
//   hand), kept up during the rotation, and whether the plot's curve is out of date;
// - Escape in the main window (outside the antenna table, where it closes the cell editor)
//   stops the rotation through the stop hub Clear uses, without Clear's emptying of the
//   table; the key still reaches whatever has the focus;
// - the reading under the pointer over the plot: direction, radius and level below the peak of
//   the model's radiated pattern, read again whenever the model changes.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "analysis/figures/pointer_reading.h"
#include "core/data.h"
#include "instrument/readings/pattern_sources.h"

class ElidingLabel;
class QLabel;
class QLineEdit;
class QObject;
class QTimer;
class QWidget;
class THIPanel;
class THIPlotMouseValues;
class ArrayModel;
class ProgramDoor;
class SteeringStripFilter;

inline constexpr int kSteeringStripHeight = 24;

class SteeringStrip {
 public:
  // show_views opens the views window, the strip's "views" button.
  SteeringStrip(const ProgramDoor& door, const ArrayModel& array, std::function<void()> show_views);
  ~SteeringStrip();
  SteeringStrip(const SteeringStrip&) = delete;
  SteeringStrip& operator=(const SteeringStrip&) = delete;

  // Steers to the field's text as Enter does; false (and the reason shown) when refused.
  bool SteerToTyped();
  // Stops the rotation as Escape does; the table stays.
  void StopRotation();
  // The reading at the plot value (x, y), as the pointer shows it there.
  PointerReading ReadAt(double x, double y);

  // A passing note in the strip (what was saved), for a few seconds; the beam comes back after.
  void ShowNote(const QString& text);

  QLineEdit* Field() const { return field_; }
  bool Refused() const { return refusal_shown_; }
  QString Message() const;
  QString Readout() const;
  // The readout as drawn at the strip's width.
  QString ShownReadout() const;

  // Method point: the readout's chain X, Y of the pointer's plot position.
  void PointerMoved(TData& data, uint16_t index);

 private:
  friend class SteeringStripFilter;
  void Build();
  void ShowBeam();
  void PatternChanged();
  void ModelChanged();
  void ShowReading(const PointerReading& reading);

  const ProgramDoor& door_;
  const ArrayModel& array_;
  int subscription_ = 0;
  bool model_queued_ = false;
  std::optional<PlanePoint> last_pointer_;  // plot values
  std::function<void()> show_views_;
  std::unique_ptr<THIPanel> panel_;
  std::unique_ptr<THIPlotMouseValues> pointer_;
  std::unique_ptr<SteeringStripFilter> filter_;
  QLineEdit* field_ = nullptr;   // children of the panel
  ElidingLabel* message_ = nullptr;
  ElidingLabel* readout_ = nullptr;
  bool refusal_shown_ = false;
  QTimer* note_timer_ = nullptr;  // a child of the panel
  bool note_shown_ = false;
  // The pattern under the pointer, read again after the plot repaints (every sweep repaints it).
  bool pattern_stale_ = true;
  PointerPattern under_pointer_;
};
