/*
 * Turns the typed counts and spacings into either a checked size or one refusal text. The fields
 * are read in order and share the refusal string, so the first bad field's reason stands. The
 * checks on the array as a whole run only once every field has passed, and the size is set as the
 * last step.
 */
#include "instrument/table/array_size.h"

#include <cmath>
#include <cstdio>

#include "analysis/layout_files/layout_number.h"

namespace {

// 100000 as "100 000".
std::string Grouped(int64_t value) {
  // The value must not be negative, as the sign would be counted among the digits.
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A space goes in where the digits left are a multiple of three: in 100000 that is at i = 3.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return grouped;
}

std::optional<int32_t> Count(const std::string& text, const char* what, std::string& refusal) {
  const std::optional<double> value = ReadLayoutNumber(text);
  // The range is tested before the cast, so the value fits int32_t. A NaN fails the comparisons,
  // and 2.5 fails the floor test.
  if (value && *value >= 1 && *value <= kMostAntennas && *value == std::floor(*value))
    return static_cast<int32_t>(*value);
  if (refusal.empty())
    refusal = std::string(what) + " — целое число от 1 до " + Grouped(kMostAntennas) + ".";
  return std::nullopt;
}

std::optional<double> Spacing(const std::string& text, const char* what, std::string& refusal) {
  const std::optional<double> value = ReadLayoutNumber(text);
  if (value && *value >= kSmallestSpacing && *value <= kLargestSpacing) return value;
  if (refusal.empty())
    refusal = std::string(what) + " — число от 0.000001 до " +
              Grouped(static_cast<int64_t>(kLargestSpacing)) + " (в длинах волн).";
  return std::nullopt;
}

// A distance in wavelengths: whole ones grouped, "3 500 000"; others as they are, "1000000.5".
std::string Distance(double wavelengths) {
  // The bound also keeps the cast within int64_t.
  if (wavelengths == std::floor(wavelengths) && wavelengths < 1e15)
    return Grouped(static_cast<int64_t>(wavelengths));
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", wavelengths);
  return text;
}

// The outer antennas of `count` at `spacing`, centred as the generator's network places them,
// stand (count - 1)/2 * spacing from the centre; none when that is within the limit.
std::optional<std::string> TooWide(int32_t count, double spacing, const char* where, const char* formula) {
  // Dividing by 2.0 keeps the half step: 4 antennas at 1000000 reach 1500000, where whole division
  // would give 1000000. A single antenna reaches 0 at any spacing.
  const double reach = (count - 1) / 2.0 * spacing;
  if (reach <= kLayoutPositionLimit) return std::nullopt;
  const std::string limit = Grouped(static_cast<int64_t>(kLayoutPositionLimit));
  return std::string("Крайние антенны ") + where + " — в ±" + Distance(reach) +
         " длин волн от центра, а можно не дальше ±" + limit + ": " + formula + " ≤ " + limit + ".";
}

}  // namespace

ArraySizeReading ReadLineSize(const std::string& count, const std::string& spacing) {
  ArraySizeReading reading;
  const auto columns = Count(count, "Число антенн", reading.Refusal);
  const auto dx = Spacing(spacing, "Шаг dx", reading.Refusal);
  if (!columns || !dx) return reading;
  if (const auto wide = TooWide(*columns, *dx, "линии", "(число антенн − 1)·dx/2")) {
    reading.Refusal = *wide;
    return reading;
  }
  // With one row the y position is 0 whatever the row spacing, so dx simply fills both.
  reading.Size = ArraySize{1, *columns, *dx, *dx};
  return reading;
}

ArraySizeReading ReadGridSize(const std::string& rows, const std::string& columns,
                              const std::string& spacing_x, const std::string& spacing_y) {
  ArraySizeReading reading;
  const auto r = Count(rows, "Число строк", reading.Refusal);
  const auto c = Count(columns, "Число столбцов", reading.Refusal);
  const auto dx = Spacing(spacing_x, "Шаг dx", reading.Refusal);
  const auto dy = Spacing(spacing_y, "Шаг dy", reading.Refusal);
  if (!r || !c || !dx || !dy) return reading;
  // Widened before multiplying, because 100000 × 100000 does not fit in 32 bits.
  const int64_t total = int64_t{*r} * *c;
  if (total > kMostAntennas) {
    reading.Refusal = "Решётка " + Grouped(*r) + " × " + Grouped(*c) + " — это " + Grouped(total) +
                      " антенн, а можно не больше " + Grouped(kMostAntennas) + ".";
    return reading;
  }
  const auto wide = TooWide(*c, *dx, "решётки по X", "(столбцов − 1)·dx/2");
  // Y is measured only when X fits, so an array too large both ways is refused for X.
  if (const auto tall = wide ? wide : TooWide(*r, *dy, "решётки по Y", "(строк − 1)·dy/2")) {
    reading.Refusal = *tall;
    return reading;
  }
  reading.Size = ArraySize{*r, *c, *dx, *dy};
  return reading;
}
