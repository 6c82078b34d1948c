// The element table's reader on arbitrary bytes. A table it accepts holds points sorted by
// direction in [0, 360), no two in one direction, each level within kLowestElementLevelDb ...
// kHighestElementLevelDb; the pattern it gives is, in every direction, a finite field level
// within the field levels of those dB. A refusal names a line of the text and keeps no point.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/array/element_pattern.h"

namespace {

// Interpolation in dB between two levels stays between them, up to the rounding of pow.
constexpr double kRounding = 1e-12;

[[noreturn]] void Fail(const char* what, double value = 0) {
  std::fprintf(stderr, "element table: %s %.17g\n", what, value);
  std::abort();
}

double Field(double db) { return std::pow(10.0, db / 20.0); }

void CheckLevel(const ElementPattern& element, double direction_deg) {
  const double level = element.Level(direction_deg);
  if (!std::isfinite(level) || !(level > 0)) Fail("a level not finite and positive at", direction_deg);
  if (level < Field(kLowestElementLevelDb) * (1 - kRounding) || level > Field(kHighestElementLevelDb) * (1 + kRounding))
    Fail("a level beyond the table's range at", direction_deg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ElementTableReading reading = ReadElementTable(text);
  if (!reading.Ok()) {
    if (!reading.Points.empty()) Fail("a refused table kept points");
    const long lines = std::count(text.begin(), text.end(), '\n') + 1;
    if (reading.Fault != ElementTableFault::NoPoints && (reading.Line < 1 || reading.Line > lines))
      Fail("a refusal named no line of the text", reading.Line);
    return 0;
  }
  const std::vector<ElementTablePoint>& points = reading.Points;
  if (points.empty()) Fail("an accepted table without points");
  for (size_t i = 0; i < points.size(); ++i) {
    const ElementTablePoint& p = points[i];
    if (!(p.DirectionDeg >= 0 && p.DirectionDeg < 360)) Fail("a direction outside [0, 360)", p.DirectionDeg);
    if (i > 0 && !(points[i - 1].DirectionDeg < p.DirectionDeg)) Fail("directions not strictly sorted", p.DirectionDeg);
    if (!(p.LevelDb >= kLowestElementLevelDb && p.LevelDb <= kHighestElementLevelDb)) Fail("a level out of range", p.LevelDb);
  }
  const ElementPattern element{ElementKind::Table, 1, 0, 30, points};
  for (const double direction : {0.0, -0.0, 90.0, 180.0, 359.99999999999994, 360.0, -720.5, 1e300, -1e-300})
    CheckLevel(element, direction);
  // At, between and just beside the first points, across 360 too.
  const size_t checked = std::min<size_t>(points.size(), 64);
  for (size_t i = 0; i < checked; ++i) {
    const double here = points[i].DirectionDeg;
    const double next = i + 1 < points.size() ? points[i + 1].DirectionDeg : points.front().DirectionDeg + 360;
    for (const double direction : {here, (here + next) / 2, std::nextafter(here, -1.0), std::nextafter(here, 400.0)})
      CheckLevel(element, direction);
  }
  return 0;
}
