// The font settings of a visual element.
#pragma once

#include <cstdint>

#include "core/data.h"

struct TFontRec {
  TString Name;
  uint8_t Size = 8;
  uint8_t Style = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
  uint32_t Color = 0;
  uint8_t Charset = 1;
};

TFontRec MakeFontRec(const TString& name, uint8_t size, uint8_t style, uint32_t color,
                     uint8_t charset);

// Logical height for a size in points; the screen dpi is read once and kept.
int FontHeight(int points);
