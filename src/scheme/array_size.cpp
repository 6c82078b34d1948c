/*
 * Turns the text of the size fields into an ArraySize, or into one Russian sentence that says why
 * it cannot. Each reader passes the same refusal string through its checks in field order, and a
 * check writes it only while it is empty, so the first bad field is the one reported. Size is
 * filled only when all the fields passed, and for a grid only when the product of its sides is
 * also within the limit.
 */
#include "scheme/array_size.h"

#include <charconv>
#include <cmath>

namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A comma counts as a decimal point, so "0,5" reads as 0.5. from_chars skips no leading blanks,
// hence the trimming, and it must stop exactly at the end: "12a" is refused, and so is "1,5" when
// Number is an integer.
template <class Number>
std::optional<Number> Parsed(std::string text) {
  text = Trimmed(text);
  for (char& c : text)
    if (c == ',') c = '.';
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// 100000 as "100 000".
std::string Grouped(int64_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A space goes in wherever a multiple of three digits is left: for 100000 that is i = 3, with
    // 6 - 3 = 3 left. The i > 0 test prevents a leading space.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return grouped;
}

std::optional<int32_t> Count(const std::string& text, const char* what, std::string& refusal) {
  const std::optional<int64_t> value = Parsed<int64_t>(text);
  if (value && *value >= 1 && *value <= kMostAntennas) return static_cast<int32_t>(*value);
  if (refusal.empty())
    refusal = std::string(what) + " — целое число от 1 до " + Grouped(kMostAntennas) + ".";
  return std::nullopt;
}

std::optional<double> Spacing(const std::string& text, const char* what, std::string& refusal) {
  const std::optional<double> value = Parsed<double>(text);
  // from_chars also accepts "inf" and "nan" for a double, so the value has to be finite as well as
  // in range.
  if (value && std::isfinite(*value) && *value > 0.0 && *value <= kLargestSpacing) return value;
  if (refusal.empty())
    refusal = std::string(what) + " — число больше 0 и не больше " +
              Grouped(static_cast<int64_t>(kLargestSpacing)) + " (в длинах волн).";
  return std::nullopt;
}

}  // namespace

ArraySizeReading ReadLineSize(const std::string& count, const std::string& spacing) {
  ArraySizeReading reading;
  const auto columns = Count(count, "Число антенн", reading.Refusal);
  const auto dx = Spacing(spacing, "Шаг dx", reading.Refusal);
  // A line is a grid of one row, and its single spacing fills both spacing fields.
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
  // Each side passed its own limit, but the product can still exceed it; it is computed in 64 bits
  // before the comparison.
  const int64_t total = int64_t{*r} * *c;
  if (total > kMostAntennas) {
    reading.Refusal = "Решётка " + Grouped(*r) + " × " + Grouped(*c) + " — это " + Grouped(total) +
                      " антенн, а можно не больше " + Grouped(kMostAntennas) + ".";
    return reading;
  }
  reading.Size = ArraySize{*r, *c, *dx, *dy};
  return reading;
}
