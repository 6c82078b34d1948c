// Colours arrive as Windows colour values: red in the low byte, then green, then blue.
#pragma once

#include <QColor>
#include <cstdint>

inline QColor ToQColor(uint32_t color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}
