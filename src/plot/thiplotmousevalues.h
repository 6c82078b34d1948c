// The mouse readout: plot coordinates under the pointer as a value chain X, Y.
#pragma once

#include <cstdint>

#include "core/links.h"

class THIPlotter;
struct TMouseRec;

class THIPlotMouseValues {
 public:
  THIPlotMouseValues() = default;
  ~THIPlotMouseValues();
  THIPlotMouseValues(const THIPlotMouseValues&) = delete;
  THIPlotMouseValues& operator=(const THIPlotMouseValues&) = delete;

  uint8_t PixelMode = 0;  // 0: plot values; otherwise window pixels

  TLinkRec Moved;
  TLinkRec Released;
  TLinkRec Pressed;

  void Attach(THIPlotter* plot);
  void Detach();

 private:
  static void OnRelease(void* object, void* mouse);
  static void OnPress(void* object, void* mouse);
  static void OnMove(void* object, void* mouse);
  void Report(const TLinkRec& point, const TMouseRec& mouse) const;

  THIPlotter* plot_ = nullptr;
};
