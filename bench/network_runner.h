// Drives the real main scheme: fills its table, steers and sweeps, renders and exports.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plain_pattern.h"

class TClassMainForm_3DC1500;
class THIStringTable;

class NetworkRunner {
 public:
  NetworkRunner();
  ~NetworkRunner();

  void FillTable(const std::vector<std::string>& rows);
  // One rotation tick's work: a direction into the steering hub.
  void SteerAndSweep(int direction);
  void Render();
  void Export();
  // Lets the window system deliver what the last steps asked for (repaints).
  void SettleEvents();

  std::vector<PatternPoint> Points() const;
  int RowCount() const;

 private:
  std::unique_ptr<TClassMainForm_3DC1500> scheme_;
  THIStringTable* table_ = nullptr;
};
