// What a canvas drew, kept as shapes in pixels, so that the same picture can be written out
// again as vectors. Positions are those the canvas gave the painter: strokes run through
// pixel centres (pixel (x, y) is the square from (x, y) to (x + 1, y + 1)), fills and text
// cells cover whole pixels.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/canvas.h"

enum class CanvasShapeKind : uint8_t {
  Fill,     // Area, filled with FillColor
  Line,     // Points, an open line through them with the pen
  Polygon,  // Points, closed; outline with the pen, interior with FillColor when Filled
  Ellipse,  // inside Area (whose width and height run between pixel centres)
  Text,     // Text in the cell Area; the cell filled with FillColor when Filled
};

struct CanvasShape {
  CanvasShapeKind Kind = CanvasShapeKind::Fill;
  std::vector<QPoint> Points;
  QRect Area;
  uint32_t PenColor = 0;  // Windows colour values, red in the low byte
  TPenStyle PenStyle = TPenStyle::Solid;
  int PenWidth = 1;
  bool Filled = false;
  uint32_t FillColor = 0;
  std::optional<QRect> Clip;  // the pixels that may be touched; none: the whole picture

  QString Text;
  uint32_t TextColor = 0;
  QString FontFamily;
  int FontPixels = 0;  // the font's em in pixels
  int Baseline = 0;    // pixel row of the text's baseline
  int Advance = 0;     // the text's width in pixels as the canvas measured it
};

// Images copied onto the canvas and XOR drawing are not kept: a plot's picture uses neither.
struct CanvasRecord {
  int Width = 0;
  int Height = 0;
  std::vector<CanvasShape> Shapes;  // in drawing order
};
