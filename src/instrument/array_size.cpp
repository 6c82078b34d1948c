/*
 * Turns the typed texts of an array's size into numbers, or into one sentence saying why they are
 * refused. Each field is read even after another has failed, but a refusal already written is
 * kept, so the message names the first bad field in reading order. Size is set only when the
 * fields all pass, and for a grid only when rows times columns passes too.
 */
#include "instrument/array_size.h"

#include <cmath>

#include "analysis/layout_files/layout_number.h"

namespace {

// 100000 as "100 000".
std::string Grouped(int64_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A space goes in where the digits still to come are a multiple of three: 12345 gets one at i
    // = 2, with three left, giving "12 345". The test of i keeps 123456 from starting with a
    // space.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return grouped;
}

std::optional<int32_t> Count(const std::string& text, const char* what, std::string& refusal) {
  const std::optional<double> value = ReadLayoutNumber(text);
  // The range is tested before the cast, so the value is known to fit; 2.5 fails because its floor
  // is 2.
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

}  // namespace

ArraySizeReading ReadLineSize(const std::string& count, const std::string& spacing) {
  ArraySizeReading reading;
  const auto columns = Count(count, "Число антенн", reading.Refusal);
  const auto dx = Spacing(spacing, "Шаг dx", reading.Refusal);
  // A line is one row, and its single spacing fills both directions.
  if (columns && dx) reading.Size = ArraySize{1, *columns, *dx, *dx};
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
  // Widened before multiplying, since two counts that each pass alone can overflow 32 bits
  // together: 100 000 by 100 000 is 10 000 000 000.
  const int64_t total = int64_t{*r} * *c;
  if (total > kMostAntennas) {
    reading.Refusal = "Решётка " + Grouped(*r) + " × " + Grouped(*c) + " — это " + Grouped(total) +
                      " антенн, а можно не больше " + Grouped(kMostAntennas) + ".";
    return reading;
  }
  reading.Size = ArraySize{*r, *c, *dx, *dy};
  return reading;
}
