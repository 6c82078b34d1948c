#include "analysis/layout_files/cell_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr int kMostDigits = 17;  // enough to tell any two doubles apart

// `value` correctly rounded to `digits` significant digits, written without an exponent and
// without trailing zeros.
std::string PlainDigits(double value, int digits) {
  char scientific[32];
  const auto written = std::to_chars(std::begin(scientific), std::end(scientific), value,
                                     std::chars_format::scientific, digits - 1);
  // The exponent after rounding ("9.99" to two digits is "1.0e+01").
  const char* e = std::find(scientific, written.ptr, 'e');
  int exponent = 0;
  std::from_chars(e + 2, written.ptr, exponent);
  if (e[1] == '-') exponent = -exponent;
  // A double's plain form is at most 309 digits before the point or 340 after it.
  char plain[400];
  const int decimals = std::max(0, digits - 1 - exponent);
  const auto fixed = std::to_chars(std::begin(plain), std::end(plain), value,
                                   std::chars_format::fixed, decimals);
  std::string text(plain, fixed.ptr);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

}  // namespace

TString ShortestCellText(double value) {
  if (value == 0.0) return "0";  // -0 too: it reads back as 0, the same position
  std::string nearest;
  double nearest_miss = std::numeric_limits<double>::infinity();
  for (int digits = 1; digits <= kMostDigits; ++digits) {
    std::string text = PlainDigits(value, digits);
    const double miss = std::fabs(TextToReal(text.data(), text.size()) - value);
    if (miss == 0.0) return TString(text);
    if (miss < nearest_miss) {
      nearest = std::move(text);
      nearest_miss = miss;
    }
  }
  return TString(nearest);
}
