/*
 * Reads a typed frequency into GHz: the text is trimmed, its leading run of number characters is
 * parsed, and what follows is looked up as a unit whose count per GHz divides the value.
 */
#include "analysis/array/physical_units.h"

#include <charconv>
#include <cmath>

namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// How many of the unit make a GHz; none for an unknown unit.
std::optional<double> UnitsInAGhz(const std::string& unit, FrequencyUnit bare) {
  if (unit.empty()) return bare == FrequencyUnit::GHz ? 1.0 : 1e3;
  const std::string u = Lower(unit);
  // Lower changes ASCII letters alone, so the Cyrillic spellings are compared one by one.
  if (u == "ghz" || u == "ггц" || unit == "ГГц") return 1.0;
  if (u == "mhz" || u == "мгц" || unit == "МГц") return 1e3;
  return std::nullopt;
}

}  // namespace

std::optional<double> ReadFrequencyGhz(const std::string& text, FrequencyUnit bare) {
  std::string t = Trimmed(text);
  for (char& c : t)
    if (c == ',') c = '.';
  size_t end = 0;
  while (end < t.size() && (std::isdigit(static_cast<unsigned char>(t[end])) || t[end] == '.' ||
                            t[end] == 'e' || t[end] == 'E' || t[end] == '+' || t[end] == '-'))
    ++end;
  double value = 0.0;
  const auto [stop, error] = std::from_chars(t.data(), t.data() + end, value);
  // The number must use up the whole run: "1.2.3" stops after 1.2 and "5e" after 5, and both are
  // refused, as is a leading "+", which from_chars does not take.
  if (error != std::errc() || stop != t.data() + end || end == 0) return std::nullopt;
  const std::optional<double> units = UnitsInAGhz(Trimmed(t.substr(end)), bare);
  if (!units || !std::isfinite(value) || value <= 0) return std::nullopt;
  const double ghz = value / *units;
  if (!(ghz > 0)) return std::nullopt;  // a denormal megahertz figure
  return ghz;
}
