/*
 * Decides whether a text may stand in a layout cell. The whole text must first be a number; only
 * then is its value read and held against the limits of that kind of cell. ReadLayoutNumber tidies
 * a typed field and applies the same test without the position limit.
 */
#include "analysis/layout_files/layout_number.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/data.h"

TNumberFault CheckLayoutNumber(std::string_view text, bool position) {
  if (!IsWholeNumberText(text)) return TNumberFault::NotANumber;
  const double value = TextToReal(text.data(), text.size());
  if (!std::isfinite(value)) return TNumberFault::NotFinite;
  // The limit itself is allowed: 1000000 passes, 1000000.5 does not.
  if (position && std::fabs(value) > kLayoutPositionLimit) return TNumberFault::OutOfRange;
  return TNumberFault::None;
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
  const std::optional<double> number = ReadCellNumber(text);
  if (!number) return TNumberFault::NotFinite;
  // Tested before the range, so that -1 is reported as negative and not as too large.
  if (value == TLayoutValue::Amplitude && *number < 0) return TNumberFault::Negative;
  if (value == TLayoutValue::Amplitude && !kAmplitudeRange.Holds(*number)) return TNumberFault::AmplitudeAbove;
  if (value == TLayoutValue::Calibration && !kCalibrationRange.Holds(*number)) return TNumberFault::CalibrationBeyond;
  // The value is compared, not the text, so "1.0" is a valid state and "0.5" is not.
  if (value == TLayoutValue::OnOff && *number != 0 && *number != 1) return TNumberFault::NotOnOff;
  return TNumberFault::None;
}

std::optional<double> ReadLayoutNumber(std::string_view field) {
  const size_t first = field.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  std::string text(field.substr(first, field.find_last_not_of(" \t") - first + 1));
  // Only the first comma changes: " 0,25 " is read as "0.25", while "1,2,3" becomes "1.2,3" for
  // the check to judge.
  if (const size_t comma = text.find(','); comma != std::string::npos) text[comma] = '.';
  if (CheckLayoutNumber(text, false) != TNumberFault::None) return std::nullopt;
  return TextToReal(text.data(), text.size());
}
