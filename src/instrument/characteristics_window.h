// The characteristics window ("Характеристики"): the figures of the current pattern and array
// and the pattern in dB, in a top-level window of its own.
//
// How it keeps up without touching the network: it links nothing and fires nothing. It
// watches two things from outside: the main plot window's paint events (the plot repaints
// after every sweep and after "Clear" empties it) and the antenna table's change signals
// (rows added or removed, cells written: every steering writes the phase column, Enter, the
// ring and the generators add rows, "Clear" removes them). Either one asks for one refresh,
// queued to the event loop, so it runs once after the network's call chain has returned. The
// refresh reads the pattern line's points, the steering's cosine and sine and, when the table
// changed, the rows (characteristics_source.h), and redraws only what changed. A hidden window
// reads nothing until it is shown.
//
// The pattern's figures are searched on the table's antennas (pattern_search.h); when the
// sweep on the plot is not the pattern of the table (changed since), they are withheld and the
// window says so. Large arrays are measured on a worker thread while the window says the
// figures are being computed; a newer sweep or table stops the older computation.
#pragma once

#include <QKeySequence>

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "analysis/figures/characteristics.h"
#include "instrument/characteristics_source.h"

class QFormLayout;
class QLabel;
class QPushButton;
class QWidget;
class THIPlotLines;
class THIPlotPoints;
class PlotViewMenu;
class THIPlotter;
class ProgramDoor;
class WindowPlacement;

// Opens the window from anywhere in the main window.
QKeySequence CharacteristicsShortcut();

class CharacteristicsWindow {
 public:
  explicit CharacteristicsWindow(const ProgramDoor& door);
  ~CharacteristicsWindow();
  CharacteristicsWindow(const CharacteristicsWindow&) = delete;
  CharacteristicsWindow& operator=(const CharacteristicsWindow&) = delete;

  // Opens the window, or raises it when it is open, showing the current state.
  void Show();
  // Reads the network's state and shows what changed; nothing while the window is hidden.
  void Refresh();

  QWidget* Widget() const;
  THIPlotter& Plot() const { return *plot_; }
  const Characteristics& Shown() const { return shown_; }
  // Figures are being computed away from the window's thread.
  bool Computing() const { return computing_; }
  // All figures as text, one per line, to the clipboard.
  void CopyFigures() const;
  // The pattern as CSV (UTF-8); false when the file cannot be written.
  bool SavePattern(const QString& file) const;

 private:
  void BuildWindow();
  void Measure();
  void Measured(uint64_t generation, Characteristics characteristics);
  void Observe();
  void ShowFigures();
  void ShowPattern();
  void AskAndSave();

  const ProgramDoor& door_;
  std::unique_ptr<QWidget> widget_;
  WindowPlacement* placement_ = nullptr;  // a child of the widget
  std::unique_ptr<THIPlotter> plot_;
  std::unique_ptr<PlotViewMenu> plot_menu_;
  std::unique_ptr<THIPlotLines> pattern_line_;
  std::unique_ptr<THIPlotPoints> markers_;
  std::vector<QLabel*> values_;  // children of the widget, in the order of FigureRows
  QLabel* warning_ = nullptr;
  QPushButton* save_button_ = nullptr;
  QLabel* status_ = nullptr;
  QFormLayout* figures_form_ = nullptr;

  bool table_changed_ = true;
  bool stale_ = true;  // something may have changed while the window was hidden
  std::vector<PlanePoint> sweep_;
  std::optional<double> steering_;
  TableArray array_;
  Characteristics shown_;
  bool computing_ = false;
  uint64_t generation_ = 0;  // of the newest computation; older results are dropped
  std::jthread worker_;      // last: stopped and joined before anything it reports to goes
};
