/*
 * Reads a typed direction into degrees or a refusal, and folds degrees into the cursor's range.
 * Reading does not fold: "390" comes back as 390 until CursorAngle makes it 30.
 */
#include "analysis/layout_files/typed_direction.h"

#include <charconv>
#include <cmath>

namespace {

constexpr const char* kDegreeSign = "°";

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

TypedDirection ReadDirection(const std::string& text) {
  std::string t = Trimmed(text);
  const std::string degree(kDegreeSign);
  // The sign is two bytes in UTF-8, so it is compared as a string. One is removed, with the blanks
  // before it: "30 °" leaves "30", while "30°°" is refused as not a number.
  if (t.size() >= degree.size() && t.compare(t.size() - degree.size(), degree.size(), degree) == 0)
    t = Trimmed(t.substr(0, t.size() - degree.size()));
  if (t.empty()) return {0.0, DirectionRefusal::Empty};
  for (char& c : t)
    if (c == ',') c = '.';
  const char* first = t.data();
  // from_chars takes "-" but no "+".
  if (*first == '+') ++first;
  double value = 0.0;
  const auto [end, error] = std::from_chars(first, t.data() + t.size(), value,
                                            std::chars_format::fixed | std::chars_format::scientific);
  // The whole text must be used up, so "30x" is refused. Out of range passes here to be sorted
  // below: "1e-999" becomes 0 and "1e999" is TooLarge.
  if (end != t.data() + t.size() || (error != std::errc() && error != std::errc::result_out_of_range))
    return {0.0, DirectionRefusal::NotANumber};
  if (std::isnan(value)) return {0.0, DirectionRefusal::NotANumber};
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves the value alone: a negative exponent was too small to tell from 0.
    const bool tiny = t.find("e-") != std::string::npos || t.find("E-") != std::string::npos;
    return tiny ? TypedDirection{0.0, DirectionRefusal::None} : TypedDirection{0.0, DirectionRefusal::TooLarge};
  }
  // Beyond 2^53 degrees the number has no fraction of a turn left: it names no direction.
  if (!std::isfinite(value) || std::abs(value) > 9007199254740992.0) return {0.0, DirectionRefusal::TooLarge};
  return {value, DirectionRefusal::None};
}

double CursorAngle(double degrees) {
  // fmod keeps the sign of its argument, hence the two corrections: 270 becomes -90, -270 becomes
  // 90, and -180 becomes 180. The argument must be finite.
  double angle = std::fmod(degrees, 360.0);
  if (angle > 180.0) angle -= 360.0;
  else if (angle <= -180.0) angle += 360.0;
  return angle;
}
