#include "analysis/layout_files/layout_number.h"

#include <charconv>
#include <cmath>
#include <string>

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

TNumberFault CheckLayoutNumber(std::string_view text, bool position) {
  if (!IsWholeNumberText(text)) return TNumberFault::NotANumber;
  const double value = TextToReal(text.data(), text.size());
  if (!std::isfinite(value)) return TNumberFault::NotFinite;
  if (position && std::fabs(value) > kLayoutPositionLimit) return TNumberFault::OutOfRange;
  return TNumberFault::None;
}

std::optional<double> ExactLayoutNumber(std::string_view text) {
  if (!IsWholeNumberText(text)) return std::nullopt;
  const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too small to hold survives as the program's own reading does (0 or a tiny number); too
    // large does not.
    value = TextToReal(text.data(), text.size());
    if (!std::isfinite(value) || std::fabs(value) >= 1.0) return std::nullopt;
  } else if (error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

TNumberFault CheckLayoutCell(std::string_view text, TLayoutValue value) {
  switch (value) {
    case TLayoutValue::Position: return CheckLayoutNumber(text, true);
    case TLayoutValue::Phase: return CheckLayoutNumber(text, false);
    case TLayoutValue::Amplitude:
    case TLayoutValue::OnOff:
    case TLayoutValue::Calibration: break;
  }
  if (!IsWholeNumberText(text)) return TNumberFault::NotANumber;
  const std::optional<double> number = ExactLayoutNumber(text);
  if (!number) return TNumberFault::NotFinite;
  if (value == TLayoutValue::Amplitude && *number < 0) return TNumberFault::Negative;
  if (value == TLayoutValue::OnOff && *number != 0 && *number != 1) return TNumberFault::NotOnOff;
  return TNumberFault::None;
}

std::optional<double> ReadLayoutNumber(std::string_view field) {
  const size_t first = field.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  std::string text(field.substr(first, field.find_last_not_of(" \t") - first + 1));
  if (const size_t comma = text.find(','); comma != std::string::npos) text[comma] = '.';
  if (CheckLayoutNumber(text, false) != TNumberFault::None) return std::nullopt;
  return TextToReal(text.data(), text.size());
}
