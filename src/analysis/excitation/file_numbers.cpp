/*
 * Formats numbers through integers: a value is scaled to a whole count of millionths, and the
 * count is split into whole part and fraction, so no exponent or locale can reach the text.
 */
#include "analysis/excitation/file_numbers.h"

#include <charconv>
#include <cmath>

namespace {

constexpr long long kMillion = 1000000;

// A count of millionths as "-12.5": the whole part, then the digits that are not zero.
void AppendCount(std::string& out, long long millionths) {
  // Written apart from the digits, since a value such as -0.5 has a whole part of 0 that carries
  // no sign.
  if (millionths < 0) out += '-';
  const unsigned long long size = millionths < 0 ? -static_cast<unsigned long long>(millionths)
                                                 : static_cast<unsigned long long>(millionths);
  AppendWhole(out, static_cast<long long>(size / kMillion));
  unsigned long long fraction = size % kMillion;
  if (fraction == 0) return;
  char digits[6];
  for (int i = 5; i >= 0; --i, fraction /= 10) digits[i] = static_cast<char>('0' + fraction % 10);
  // The fraction is not 0 here, so the loop stops at a digit: 500000 leaves "5".
  int length = 6;
  while (digits[length - 1] == '0') --length;
  out += '.';
  out.append(digits, static_cast<size_t>(length));
}

}  // namespace

void AppendWhole(std::string& out, long long value) {
  char buffer[24];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)error;
  out.append(buffer, static_cast<size_t>(end - buffer));
}

void AppendMillionths(std::string& out, double value) {
  if (!std::isfinite(value) || std::abs(value) > kLargestWrittenValue) return;
  // The limit of 1e12 makes at most 1e18 millionths, which fits a long long.
  AppendCount(out, static_cast<long long>(std::nearbyint(value * kMillion)));
}

void AppendDegrees360(std::string& out, double degrees) {
  if (!std::isfinite(degrees) || std::abs(degrees) > kLargestWrittenValue) return;
  constexpr long long kTurn = 360 * kMillion;
  long long count = static_cast<long long>(std::nearbyint(std::fmod(degrees, 360.0) * kMillion)) % kTurn;
  // -90 degrees counts -90000000 and becomes 270000000, written "270".
  if (count < 0) count += kTurn;
  AppendCount(out, count);
}
