// A strip along the main window's bottom, beside the seed's controls and never instead of them:
// - a direction field: Enter steers to the typed degrees through the network's own entry for
//   the plot cursor's angle (the sign test after the angle element), so the phases, the
//   pattern and the saved table are those of a click whose angle came out exactly that;
//   a refused text leaves the network alone and the strip says why;
// - the beam's current direction, kept up during the rotation (read, as the characteristics
//   window reads it, from the steering's cosine and sine after each repaint of the plot);
// - Escape in the main window (outside the antenna table, where it closes the cell editor)
//   stops the rotation through the stop hub Clear uses, without Clear's emptying of the
//   table; the key still reaches whatever has the focus;
// - the reading under the pointer over the plot: direction, radius and level below the peak.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "analysis/figures/pointer_reading.h"
#include "core/data.h"
#include "instrument/pattern_sources.h"

class ElidingLabel;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;
class THIPanel;
class THIPlotMouseValues;
class ProgramDoor;
class SteeringStripFilter;

inline constexpr int kSteeringStripHeight = 24;

class SteeringStrip {
 public:
  // show_views opens the views window, the strip's "views" button.
  SteeringStrip(const ProgramDoor& door, std::function<void()> show_views);
  ~SteeringStrip();
  SteeringStrip(const SteeringStrip&) = delete;
  SteeringStrip& operator=(const SteeringStrip&) = delete;

  // Steers to the field's text as Enter does; false (and the reason shown) when refused.
  bool SteerToTyped();
  // Stops the rotation as Escape does; the table stays.
  void StopRotation();
  // The reading at the plot value (x, y), as the pointer shows it there.
  PointerReading ReadAt(double x, double y);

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
  void ShowReading(const PointerReading& reading);

  const ProgramDoor& door_;
  std::function<void()> show_views_;
  std::unique_ptr<THIPanel> panel_;
  std::unique_ptr<THIPlotMouseValues> pointer_;
  std::unique_ptr<SteeringStripFilter> filter_;
  QLineEdit* field_ = nullptr;   // children of the panel
  QLabel* message_ = nullptr;
  ElidingLabel* readout_ = nullptr;
  bool refusal_shown_ = false;
  // The pattern under the pointer, read again after the plot repaints (every sweep repaints it).
  bool pattern_stale_ = true;
  PointerPattern under_pointer_;
};
