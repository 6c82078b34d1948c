/*
 * Turns a cell's text into a double in two steps: IsWholeNumberText holds the entire text to a
 * fixed grammar, then ReadCellNumber converts it with std::from_chars, which ignores the locale.
 * Only numbers outside a double's range fall back to TextToReal.
 */
#include "analysis/array/cell_number.h"

#include <charconv>
#include <cmath>

#include "core/data.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(std::string_view text, size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

}  // namespace

bool IsWholeNumberText(std::string_view text) {
  size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const size_t whole_start = at;
  at = SkipDigits(text, at);
  bool digits = at > whole_start;
  if (at < text.size() && text[at] == '.') {
    const size_t fraction_start = ++at;
    at = SkipDigits(text, at);
    digits = digits || at > fraction_start;
  }
  // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-" do not.
  if (!digits) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const size_t exponent_start = at;
    at = SkipDigits(text, at);
    if (at == exponent_start) return false;
  }
  return at == text.size();
}

std::optional<double> ReadCellNumber(std::string_view text) {
  if (!IsWholeNumberText(text)) return std::nullopt;
  // std::from_chars takes no leading plus. The text has passed the check above, so it is not empty
  // and front() is valid.
  const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too small to hold survives as the program's own reading does (0 or a tiny number); too
    // large does not.
    value = TextToReal(text.data(), text.size());
    // The same error covers both ends of the range; the size tells them apart: 1e-400 is kept as 0
    // or tiny, 1e400 gives none.
    if (!std::isfinite(value) || std::fabs(value) >= 1.0) return std::nullopt;
  } else if (error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

