#include "instrument/frame/shown_number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/array/decibels.h"
#include "analysis/figures/pattern_extrema.h"

namespace {

const char* const kNothing = "—";
constexpr int kSignificant = 3;

std::string Printed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

std::string ShownFixed(double value, int decimals) {
  if (!std::isfinite(value)) return kNothing;
  std::string text = Printed(value, decimals);
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string ShownNumber(double value, int decimals) {
  if (!std::isfinite(value)) return kNothing;
  if (value == 0) return "0";
  // Digits left of the first significant one: 0.0133 has one zero after the point.
  const int leading = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  const int needed = std::max(decimals, kSignificant - 1 - leading);
  std::string text = Printed(value, std::min(needed, 17));
  // Significant digits, not padding: 0.0130 reads as 0.013, 3.50 as 3.5.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") return "0";
  // A value that rounds to zero at its decimals ("-0.00") is shown without the sign.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

double LowestShownLevelDb() { return AmplitudeDb(kFloorShare); }

std::string ShownLevel(double level_db, int decimals, const char* unit) {
  if (std::isnan(level_db) || level_db < LowestShownLevelDb()) return kNothing;
  if (std::isinf(level_db)) return kNothing;
  return ShownFixed(level_db, decimals) + unit;
}
