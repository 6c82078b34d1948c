#include "analysis/array/number_range.h"

#include <charconv>

namespace {

// The shortest text that reads back as the bound.
std::string Shortest(double value) {
  char text[32];
  const auto result = std::to_chars(std::begin(text), std::end(text), value);
  return std::string(text, result.ptr);
}

}  // namespace

std::string NumberRange::Text() const {
  if (AboveLowest) return "above " + Shortest(Lowest) + " and at most " + Shortest(Highest);
  return "from " + Shortest(Lowest) + " to " + Shortest(Highest);
}
