// The size of a generated array as typed into the generator dialog, checked before anything
// is added: counts are whole numbers, spacings positive numbers, and the whole array stays
// within kMostAntennas and, centred on the origin, within a layout's positions
// (kLayoutPositionLimit wavelengths): (count - 1)/2 * spacing along each axis.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

inline constexpr int64_t kMostAntennas = 100000;
// Wavelengths; beyond these the coordinates would only be noise of the formulas, or cells of
// hundreds of digits (reals are written without an exponent).
inline constexpr double kSmallestSpacing = 1e-6;
inline constexpr double kLargestSpacing = 1e6;

// A line is one row of a grid, along X.
struct ArraySize {
  int32_t Rows = 1;
  int32_t Columns = 1;
  double SpacingX = 0.0;  // wavelengths
  double SpacingY = 0.0;
};

struct ArraySizeReading {
  std::optional<ArraySize> Size;
  std::string Refusal;  // UTF-8, why the texts were refused; empty when Size is set
};

// Texts as typed (UTF-8), read as a layout file's numbers are (sign, "." or ",", exponent);
// counts must be whole.
ArraySizeReading ReadLineSize(const std::string& count, const std::string& spacing);
ArraySizeReading ReadGridSize(const std::string& rows, const std::string& columns,
                              const std::string& spacing_x, const std::string& spacing_y);
