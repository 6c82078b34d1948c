// The one mapping between values and pixels that the plot window and every series draw through.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

struct TPlotMap {
  int Left = 0;    // plot area's left edge (MarginLeft)
  int Top = 0;     // plot area's top edge (MarginTop)
  int Width = 0;   // PW
  int Height = 0;  // PH
  double X0 = 0.0;  // horizontal range minimum
  double Y0 = 0.0;  // vertical range minimum
  double SX = 1.0;  // horizontal span, never 0
  double SY = 1.0;  // vertical span, never 0

  // Unrounded positions, for callers that clip before rounding.
  double ExactX(double x) const { return (x - X0) * Width / SX; }
  double ExactY(double y) const { return Height - (y - Y0) * Height / SY; }

  // Rounded to the nearest pixel, ties to even.
  int PixelX(double x) const { return ToPixel(ExactX(x), Left); }
  int PixelY(double y) const { return ToPixel(ExactY(y), Top); }

  // Far-off positions are held well inside the integer range; drawing clips them anyway.
  static int ToPixel(double exact, int offset) {
    constexpr double kFar = 1e9;
    if (std::isnan(exact)) return offset;
    return static_cast<int>(std::nearbyint(std::clamp(exact, -kFar, kFar))) + offset;
  }

  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
};

// A span of exactly 0 would map every value to one pixel; drawing uses 1.0 instead.
inline double DrawingSpan(double span) { return span == 0.0 ? 1.0 : span; }
