// The characteristics window ("Характеристики"): the figures of the current pattern and array
// and the pattern in dB, in a top-level window of its own.
//
// How it keeps up without touching the network: it links nothing and fires nothing. It follows
// the array model (every change of the table, the drives, the feed, the beam) and the main
// plot's paints, each asking for one refresh queued to the event loop, so it runs once after
// the network's call chain has returned. A hidden window reads nothing until it is shown.
//
// The figures are those of the pattern the model radiates (model_characteristics.h), searched
// on the pattern itself; when the main plot's curve is out of date (the table changed after its
// sweep) the window says so. Large arrays are measured on a worker thread while the window says
// the figures are being computed; a newer change of the model stops the older computation.
#pragma once

#include <QKeySequence>

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/figures/characteristics.h"
#include "instrument/readings/characteristics_source.h"

class QFormLayout;
class QLabel;
class QPushButton;
class QWidget;
class THIPlotLines;
class THIPlotPoints;
class PlotViewMenu;
class THIPlotter;
class ArrayModel;
class ProgramDoor;
class Workbench;
class BackgroundWork;

// Opens the window from anywhere in the main window.
QKeySequence CharacteristicsShortcut();

class CharacteristicsPane {
 public:
  CharacteristicsPane(const ProgramDoor& door, const ArrayModel& array, Workbench& workbench);
  ~CharacteristicsPane();
  CharacteristicsPane(const CharacteristicsPane&) = delete;
  CharacteristicsPane& operator=(const CharacteristicsPane&) = delete;

  // Opens the workbench with this pane in front, showing the current state.
  void Show();
  // Reads the network's state and shows what changed; nothing while the window is hidden.
  void Refresh();

  QWidget* Widget() const;
  THIPlotter& Plot() const { return *plot_; }
  const Characteristics& Shown() const { return shown_; }
  // Figures are being computed away from the window's thread.
  bool Computing() const;
  // All figures as text, one per line, to the clipboard.
  void CopyFigures() const;
  // The pattern as CSV (UTF-8); false when the file cannot be written.
  bool SavePattern(const QString& file) const;

 private:
  void BuildWindow();
  void Measure();
  void Measured(Characteristics characteristics);
  void Observe();
  void ShowFigures();
  void ShowPattern();
  void AskAndSave();

  const ProgramDoor& door_;
  const ArrayModel& array_;
  std::unique_ptr<QWidget> widget_;
  Workbench& workbench_;
  std::unique_ptr<THIPlotter> plot_;
  std::unique_ptr<PlotViewMenu> plot_menu_;
  std::unique_ptr<THIPlotLines> pattern_line_;
  std::unique_ptr<THIPlotPoints> markers_;
  std::vector<QLabel*> values_;  // children of the widget, in the order of FigureRows
  QLabel* warning_ = nullptr;
  QPushButton* save_button_ = nullptr;
  QLabel* status_ = nullptr;
  QFormLayout* figures_form_ = nullptr;

  // What the shown figures describe: the model's version and whether the plot was stale.
  std::optional<uint64_t> shown_version_;
  bool shown_plot_stale_ = false;
  Characteristics shown_;
  std::unique_ptr<BackgroundWork> work_;  // last: stopped before anything it reports to goes
};
