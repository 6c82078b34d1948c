/*
 * Gives an element's field level towards a direction in the array's plane, as an amplitude ratio,
 * and reads tables of such levels from text. TotalLevel chooses the calculation by kind, and a
 * table or file kind without its data counts as isotropic. Level then reduces the result to the
 * polarisation shown. ReadElementTable delivers points sorted and wrapped into [0, 360), which the
 * search in TableLevel relies on.
 */
#include "analysis/array/element_pattern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <set>
#include <sstream>
#include <string_view>

#include "analysis/array/element_source.h"

namespace {

double FieldFromDb(double db) { return std::pow(10.0, db / 20.0); }

const double kLowestLevel = FieldFromDb(kLowestElementLevelDb);

double FileLevel(const ElementSource& source, double direction_deg, Polarisation shown) {
  const SphereField& field = source.Field();
  const double peak = field.PeakMagnitude();
  // A field with no positive peak has nothing to be scaled by, so it answers the floor instead of
  // dividing by zero.
  if (!(peak > 0)) return kLowestLevel;
  // Theta 90 is the array's plane. The square root turns power back into field strength, to match
  // the peak it is divided by.
  const double power = PolarisedPower(field.At(90.0, direction_deg), direction_deg, shown);
  return std::max(std::sqrt(power) / peak, kLowestLevel);
}

// The angle from `from` to `to`, in (-180, 180].
double AngleBetween(double from, double to) {
  // fmod keeps the sign and may leave up to a full turn either way: from 350 to 10 gives -340,
  // which becomes 20.
  double d = std::fmod(to - from, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

double CosineLevel(const ElementPattern& element, double direction_deg) {
  const double back = FieldFromDb(-element.BackDb);
  const double off = AngleBetween(element.BoresightDeg, direction_deg);
  // From 90 degrees on the cosine is zero or negative, and a negative base with a fractional power
  // would give NaN.
  if (std::abs(off) >= 90) return back;
  // The back level is a floor in front as well: with Power 2 and BackDb 20, 60 degrees off gives
  // 0.25, but 80 degrees gives 0.1 rather than 0.03.
  return std::max(back, std::pow(std::cos(off * std::numbers::pi / 180), element.Power));
}

double TableLevel(const std::vector<ElementTablePoint>& points, double direction_deg) {
  if (points.size() == 1) return FieldFromDb(points.front().LevelDb);
  double d = std::fmod(direction_deg, 360.0);
  if (d < 0) d += 360;
  // Finds the first point beyond d; the ends of the list join across 360. With points at 10 and
  // 350 and d = 0, lo is 350 and hi is 10, so span -340 becomes 20, into -350 becomes 10, and the
  // level is halfway between them in decibels.
  const auto after = std::upper_bound(points.begin(), points.end(), d,
      [](double value, const ElementTablePoint& p) { return value < p.DirectionDeg; });
  const ElementTablePoint& hi = after == points.end() ? points.front() : *after;
  const ElementTablePoint& lo = after == points.begin() ? points.back() : *(after - 1);
  double span = hi.DirectionDeg - lo.DirectionDeg;
  double into = d - lo.DirectionDeg;
  if (span <= 0) span += 360;  // across 360
  if (into < 0) into += 360;
  return FieldFromDb(lo.LevelDb + (hi.LevelDb - lo.LevelDb) * into / span);
}

bool ReadReal(const std::string& word, double& value) {
  const char* first = word.data();
  const char* last = first + word.size();
  // std::from_chars accepts a minus but no plus, so the plus is skipped here.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last && std::isfinite(value);
}

std::vector<std::string> Fields(std::string line) {
  // A comma separates fields and is no decimal mark: "0,5 -3" yields three fields and is refused
  // by the count.
  for (char& c : line)
    if (c == ';' || c == ',' || c == '\t' || c == '\r') c = ' ';
  std::istringstream words(line);
  std::vector<std::string> fields;
  for (std::string word; words >> word;) fields.push_back(word);
  return fields;
}

ElementTableReading Fault(ElementTableFault fault, int line) { return {{}, fault, line}; }

}  // namespace

double ElementPattern::TotalLevel(double direction_deg) const {
  switch (Kind) {
    case ElementKind::Isotropic: return 1.0;
    case ElementKind::Cosine: return CosineLevel(*this, direction_deg);
    case ElementKind::Table: return Points.empty() ? 1.0 : TableLevel(Points, direction_deg);
    case ElementKind::File: return Source == nullptr ? 1.0 : FileLevel(*Source, direction_deg, Polarisation::Total);
  }
  return 1.0;
}

// Today's elements radiate along the co-polar direction of reference X (element_sphere.h): in
// the plane E_theta = L cos a, E_phi = -L sin a.
double ElementPattern::Level(double direction_deg) const {
  // A file holds both field components itself, so the shown one is taken from it directly, without
  // the co-polar assumption used below.
  if (Kind == ElementKind::File && Source != nullptr) return FileLevel(*Source, direction_deg, Shown);
  const double level = TotalLevel(direction_deg);
  if (Shown == Polarisation::Total) return level;
  const double a = direction_deg * std::numbers::pi / 180;
  const FieldVector e{level * std::cos(a), -level * std::sin(a)};
  return std::max(std::sqrt(PolarisedPower(e, direction_deg, Shown)), kLowestLevel);
}

ElementTableReading ReadElementTable(const std::string& text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::vector<ElementTablePoint> points;
  std::set<double> directions;  // so that a repeated one is found at once in a long table
  std::istringstream lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Blank and comment lines are counted too, so a fault names the line as it stands in the text.
    ++number;
    const std::vector<std::string> fields = Fields(line);
    if (fields.empty() || fields.front().front() == '#') continue;
    if (fields.size() != 2) return Fault(ElementTableFault::FieldCount, number);
    ElementTablePoint point;
    if (!ReadReal(fields[0], point.DirectionDeg) || !ReadReal(fields[1], point.LevelDb))
      return Fault(ElementTableFault::NotANumber, number);
    if (point.LevelDb < kLowestElementLevelDb || point.LevelDb > kHighestElementLevelDb)
      return Fault(ElementTableFault::LevelOutOfRange, number);
    point.DirectionDeg = std::fmod(point.DirectionDeg, 360.0) + 0.0;  // -0 is 0
    if (point.DirectionDeg < 0) point.DirectionDeg += 360;
    if (point.DirectionDeg >= 360) point.DirectionDeg = 0;  // -1e-20 wraps to 360 exactly
    // Compared after wrapping, so 0 and 360, or -90 and 270, are the same direction.
    if (!directions.insert(point.DirectionDeg).second) return Fault(ElementTableFault::SameDirection, number);
    points.push_back(point);
  }
  if (points.empty()) return Fault(ElementTableFault::NoPoints, 0);
  std::sort(points.begin(), points.end(),
            [](const ElementTablePoint& a, const ElementTablePoint& b) { return a.DirectionDeg < b.DirectionDeg; });
  return {std::move(points), ElementTableFault::None, 0};
}
