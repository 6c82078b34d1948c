// The instrument: the windows beyond the program's own, created by the application after the
// main door. They watch the running networks and enter them only where a user could: the
// table's rows through the control panel's points, the steering through the plot cursor's
// entry. The scheme knows none of them.
#pragma once

#include <memory>

#include "analysis/array/space_direction.h"

class ArrayModel;
class ArrayModelFeed;
class ProgramDoor;
class THIMultiElement;
class PlotViewMenu;
class PlotOverlay;
class LayoutActions;
class TableHistory;
class AntennaTableMenu;
class CharacteristicsPane;
class ViewsPane;
class SteeringStrip;
class ExcitationPane;
class THIStringTable;

class Instrument {
 public:
  explicit Instrument(const ProgramDoor& door);
  ~Instrument();
  Instrument(const Instrument&) = delete;
  Instrument& operator=(const Instrument&) = delete;

  // The one array every window, figure and file beyond the program's own describes.
  ArrayModel& Array() const { return *array_; }
  // Layout files, the clipboard and deleting rows of the antenna table.
  LayoutActions& Layout() const { return *layout_actions_; }
  TableHistory& History() const { return *history_; }
  CharacteristicsPane& Characteristics() const { return *characteristics_window_; }
  SteeringStrip& Steering() const { return *steering_strip_; }
  PlotOverlay& Overlay() const { return *plot_overlay_; }
  ViewsPane& Views() const { return *engineering_views_; }
  ExcitationPane& Excitation() const { return *excitation_; }

  // Steers the array above the plane: the phases into the table, the beam into the model.
  bool SteerAbovePlane(SpaceDirection beam);

  // The windows the table's context menu opens too.
  void ShowCharacteristics();
  void ShowArrayGenerator();
  void ShowViews();

 private:
  const ProgramDoor& door_;
  // Creation order; freed in reverse.
  std::unique_ptr<ArrayModel> array_;
  std::unique_ptr<ArrayModelFeed> array_feed_;
  std::unique_ptr<LayoutActions> layout_actions_;
  std::unique_ptr<TableHistory> history_;
  std::unique_ptr<AntennaTableMenu> table_menu_;
  std::unique_ptr<CharacteristicsPane> characteristics_window_;
  // The generator hands rows to the table panel as typed rows go (CallOut 0 a row, 1 the end).
  std::unique_ptr<THIMultiElement> array_generator_;
  std::unique_ptr<ViewsPane> engineering_views_;
  std::unique_ptr<SteeringStrip> steering_strip_;
  std::unique_ptr<PlotViewMenu> plot_view_menu_;
  std::unique_ptr<PlotOverlay> plot_overlay_;
  std::unique_ptr<ExcitationPane> excitation_;
  THIStringTable* door_table_ = nullptr;
};
