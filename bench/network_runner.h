// Drives the real main scheme in its shown window, with the windows the application attaches:
// builds a ring through the control panel as a person would, steers and sweeps, lets rotation
// ticks pass, renders and exports.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plain_pattern.h"

class Instrument;
class TClassMainForm_3DC1500;
class THIStringTable;
class QTemporaryDir;
class QWidget;

// "Save" writes Circle.txt into the working directory: the benches work in a temporary folder,
// which this enters; false (with a message) when there is none.
bool EnterTemporaryFolder(const QTemporaryDir& folder);

class NetworkRunner {
 public:
  NetworkRunner();
  ~NetworkRunner();

  // "Clear", then a ring of `count` antennas half a wavelength apart, typed into the fields.
  void BuildRing(int count);
  // One rotation tick's work: a direction into the steering hub.
  void SteerAndSweep(int direction);
  // What a tick of the rotation timer costs in the shown window: the timer's tick, then the
  // window system's turn, which repaints the table and the plot.
  void Tick();
  void Render();
  void Export();
  // Lets the window system deliver what the last steps asked for (repaints).
  void SettleEvents();

  TClassMainForm_3DC1500& Scheme() const { return *scheme_; }
  Instrument& Windows() const { return *instrument_; }
  std::vector<PatternPoint> Points() const;
  int RowCount() const;
  // The rows as the table holds them, and the numbers in their first two cells.
  std::vector<std::string> Rows() const;
  std::vector<double> Column(int column) const;
  // The column's cells read as the walk reads them (the program's reading of a text).
  std::vector<double> Readings(int column) const;

 private:
  QWidget* Find(const char* name) const;

  std::unique_ptr<TClassMainForm_3DC1500> scheme_;
  std::unique_ptr<Instrument> instrument_;
  THIStringTable* table_ = nullptr;
};
