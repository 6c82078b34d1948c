// The program's main network: the main window, the plot, the four containers and the
// steering and sweep network that computes the array's directional pattern.
#pragma once

#include <memory>

#include "core/containers.h"
#include "scheme/engine_column_kinds.h"
#include "scheme/program_door.h"

class THIMainForm;
class THIPlotter;
class THIMath;
class THIIf_else;
class THIHub;
class THIArrayEnum;
class THIMultiStrPart;
class THIMatrixRW;
class THIMathParse;
class THIMemory;
class THIFor;
class THIPlotLines;
class THIStrList;
class THITimer;
class THICounter;
class SaveFailureMessage;
class ExportProgress;

class TClassMainForm_3DC1500 {
 public:
  TClassMainForm_3DC1500();
  ~TClassMainForm_3DC1500();
  TClassMainForm_3DC1500(const TClassMainForm_3DC1500&) = delete;
  TClassMainForm_3DC1500& operator=(const TClassMainForm_3DC1500&) = delete;

  // What the instrument and the script driver reach of the program.
  const ProgramDoor& Door() const { return door_; }

  THIMainForm& MainWindow() const { return *main_window_; }
  THIPlotter& PlotWindow() const { return *plot_window_; }
  THIHub& SteeringHub() const { return *steering_hub_; }
  THIPlotLines& PatternLine() const { return *pattern_line_; }
  THIStrList& ExportList() const { return *export_list_; }
  THITimer& RotationTimer() const { return *rotation_timer_; }
  THIMultiElement& AntennaTablePanel() const { return *antenna_table_panel_; }
  THIMath& SteeringCosine() const { return *steering_cosine_; }
  THIMath& SteeringSine() const { return *steering_sine_; }
  // Where the plot cursor's angle enters the steering, and the rotation's stop.
  THIIf_else& CursorAngleTest() const { return *angle_sign_test_; }
  THIHub& StopHub() const { return *stop_hub_; }

  // Whether the walks may run their chains as columns (on from the start); off, every item
  // fires through the links one by one. The results are the same either way.
  void RunWalksAsColumns(bool on);
  // How many threads the column walks use: two let the sweep's directions run on both cores.
  // The results are the same for any count.
  void SetColumnThreads(int count);
  // How many of the sweep's directions a block computes together, a lane each (1 to 8; by
  // default the widest vector of cosines and sines that gives the same bits here).
  void SetColumnBlockWidth(int width);
  // How many walks of the sweep, and of the steering, ran as columns.
  int64_t SweepColumnWalks() const;
  int64_t SteeringColumnWalks() const;
  // How many of the sweep's walks were taken from a block's lane.
  int64_t SweepWalksAhead() const;

 private:
  void CreateElements();
  void MakeLinks();
  void FinishSetup();

  // The element kinds a walk may run as columns; the walkers refer to it.
  TColumnCatalog column_kinds_ = EngineColumnKinds();

  // Declared in creation order: destruction runs in reverse, the main window last.
  std::unique_ptr<THIMainForm> main_window_;
  std::unique_ptr<THIMultiElement> antenna_table_panel_;
  std::unique_ptr<THIPlotter> plot_window_;
  std::unique_ptr<THIMultiElement> plot_cursor_;
  std::unique_ptr<THIMath> direction_angle_;
  std::unique_ptr<THIIf_else> angle_sign_test_;
  std::unique_ptr<THIMath> angle_wrap_;
  std::unique_ptr<THIHub> steering_hub_;
  std::unique_ptr<THIMath> steering_cosine_;
  std::unique_ptr<THIMath> steering_sine_;
  std::unique_ptr<THIArrayEnum> steering_walker_;
  std::unique_ptr<THIMultiStrPart> steering_splitter_;
  std::unique_ptr<THIMatrixRW> phase_writer_;
  std::unique_ptr<THIMathParse> steering_phase_formula_;
  std::unique_ptr<THIMemory> phase_column_number_;
  std::unique_ptr<THIMath> sweep_cosine_;
  std::unique_ptr<THIMath> sweep_sine_;
  std::unique_ptr<THIFor> sweep_loop_;
  std::unique_ptr<THIArrayEnum> sum_walker_;
  std::unique_ptr<THIMultiStrPart> sum_splitter_;
  std::unique_ptr<THIMathParse> path_phase_formula_;
  std::unique_ptr<THIMath> term_cosine_;
  std::unique_ptr<THIMath> term_sine_;
  std::unique_ptr<THIHub> direction_hub_;
  std::unique_ptr<THIMath> real_part_sum_;
  std::unique_ptr<THIMath> imaginary_part_sum_;
  std::unique_ptr<THIMath> scale_;
  std::unique_ptr<THIMath> x_product_;
  std::unique_ptr<THIMath> y_product_;
  std::unique_ptr<THIPlotLines> pattern_line_;
  std::unique_ptr<THIHub> sweep_hub_;
  std::unique_ptr<THIMathParse> magnitude_formula_;
  std::unique_ptr<THIStrList> export_list_;
  std::unique_ptr<THIMultiElement> phase_table_export_;
  std::unique_ptr<THITimer> rotation_timer_;
  std::unique_ptr<THICounter> direction_counter_;
  std::unique_ptr<THIHub> stop_hub_;
  std::unique_ptr<SaveFailureMessage> save_failure_message_;
  std::unique_ptr<ExportProgress> export_progress_;  // a progress bar around "Save"
  ProgramDoor door_{*this};
};
