// The instrument: everything beyond the program's own window, created by the application after
// the main scheme: one array model fed by the table, the workbench of panes (characteristics,
// excitation, views) beside the main window, the main window's menu bar, the steering strip
// and the plot's overlay. They watch the running networks and enter them only where a user
// could: the table's rows through the control panel's points, the steering through the plot
// cursor's entry, the buttons by clicking them. The scheme knows none of them.
#pragma once

#include <QString>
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
class ElementFiles;
class AntennaTableMenu;
class CharacteristicsPane;
class ViewsPane;
class SteeringStrip;
class ExcitationPane;
class THIStringTable;
class Workbench;
class MainMenu;
class GuideWindow;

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
  // Solver element patterns: one file for the array, or an element list opened as the array.
  ElementFiles& Elements() const { return *element_files_; }
  Workbench& Bench() const { return *workbench_; }
  MainMenu& Menu() const { return *main_menu_; }
  CharacteristicsPane& Characteristics() const { return *characteristics_; }
  SteeringStrip& Steering() const { return *steering_strip_; }
  PlotOverlay& Overlay() const { return *plot_overlay_; }
  ViewsPane& Views() const { return *views_; }
  ExcitationPane& Excitation() const { return *excitation_; }

  // Steers the array above the plane: the phases into the table, the beam into the model.
  bool SteerAbovePlane(SpaceDirection beam);

  // The panes and windows the menus open.
  void ShowCharacteristics();
  void ShowExcitation();
  void ShowViews();
  void ShowArrayGenerator();
  void ShowGuide();
  // A note of what happened (a file saved), in the strip and the workbench's status line.
  void Note(const QString& text);
  // Runs the event loop until every pane's computation away from the window's thread has been
  // shown: what the driver waits for before it takes a picture of the windows.
  void SettleWork();

 private:
  void BuildMenu();
  void WatchSaves();

  const ProgramDoor& door_;
  // Creation order; freed in reverse.
  std::unique_ptr<ArrayModel> array_;
  std::unique_ptr<ArrayModelFeed> array_feed_;
  std::unique_ptr<LayoutActions> layout_actions_;
  std::unique_ptr<TableHistory> history_;
  std::unique_ptr<ElementFiles> element_files_;
  std::unique_ptr<AntennaTableMenu> table_menu_;
  std::unique_ptr<Workbench> workbench_;
  std::unique_ptr<CharacteristicsPane> characteristics_;
  // The generator hands rows to the table panel as typed rows go (CallOut 0 a row, 1 the end).
  std::unique_ptr<THIMultiElement> array_generator_;
  std::unique_ptr<ViewsPane> views_;
  std::unique_ptr<SteeringStrip> steering_strip_;
  std::unique_ptr<PlotViewMenu> plot_view_menu_;
  std::unique_ptr<PlotOverlay> plot_overlay_;
  std::unique_ptr<ExcitationPane> excitation_;
  std::unique_ptr<MainMenu> main_menu_;
  std::unique_ptr<GuideWindow> guide_;
  THIStringTable* door_table_ = nullptr;
};
