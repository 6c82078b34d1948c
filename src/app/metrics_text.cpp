/*
 * Writes the characteristics as name=value lines, always the same names in the same order, whether
 * or not there is a pattern. What has no value is written as "none", while flags and some counts
 * fall back to 0. Angles, plain figures and depths of nulls each have their own way of being
 * written, and all three end in WrittenFigure, so the rounding is the same throughout.
 */
#include "app/metrics_text.h"

#include <algorithm>
#include <cmath>

#include "core/data.h"

namespace {

using Figure = std::optional<double>;

// Directions to 1e-5 degrees: the search finds them to 1e-7, but a top as flat as a lobe
// along a line's axis only to about 1e-6.
std::string Direction(double degrees) {
  const double rounded = WrapDegrees(std::round(degrees * 1e5) / 1e5);
  // A direction that rounds up to a full turn is written as 0. For example 359.999998 rounds to
  // 360, and it comes out as 0 whether wrapping leaves 360, a hair less, or 0. The margin is half
  // of the last decimal kept.
  return WrittenFigure(rounded >= 360.0 - 0.5e-5 ? 0.0 : rounded);
}

// The writer is passed in, so that angles and plain figures share the one rule for a missing
// value.
std::string Or(const Figure& figure, std::string (*write)(double)) {
  return figure ? write(*figure) : "none";
}

std::string EqualLobes(const PatternFigures& pattern) {
  std::string text;
  for (const LobeFigure& lobe : pattern.EqualLobes)
    text += (text.empty() ? "" : ",") + Direction(lobe.Direction);
  return text.empty() ? "none" : text;
}

// Pairs of direction:level with commas between them, in the order the pattern holds its lobes.
std::string Lobes(const PatternFigures& pattern) {
  std::string text;
  for (const LobeFigure& lobe : pattern.Lobes)
    text += (text.empty() ? "" : ",") + Direction(lobe.Direction) + ":" + WrittenFigure(lobe.LevelDb);
  return text.empty() ? "none" : text;
}

// A level of -412 is written as -300 and one of -45 stays as it is; minus infinity, the level of
// an exact zero, also becomes -300.
std::string Depth(double level_db) { return WrittenFigure(std::max(level_db, kDeepestWrittenDb)); }

// The first lobe marked as a mirror beam wins; later ones are not reported.
Figure MirrorBeam(const PatternFigures& pattern) {
  for (const LobeFigure& lobe : pattern.EqualLobes)
    if (lobe.MirrorBeam) return lobe.Direction;
  return std::nullopt;
}

}  // namespace

std::string WrittenFigure(double value) {
  const double rounded = std::round(value * 1e6) / 1e6;
  // The comparison with 0.0 is also true for -0.0, which is what -0.0000002 rounds to, so the sign
  // is dropped here.
  const TString text = RealToText(rounded == 0.0 ? 0.0 : rounded);
  return std::string(text.data(), text.size());
}

std::string FigureLine(const char* name, const std::string& value) { return std::string(name) + "=" + value + "\n"; }

std::string MetricsText(const Characteristics& c) {
  const std::optional<PatternFigures>& p = c.Pattern;
  std::string text;
  text += FigureLine("peak_direction", p ? Direction(p->PeakDirection) : "none");
  text += FigureLine("peak", p ? WrittenFigure(p->Peak) : "none");
  text += FigureLine("beamwidth_3db", p ? Or(p->Beamwidth3db, WrittenFigure) : "none");
  text += FigureLine("sidelobe_db", p && p->SideLobe ? WrittenFigure(p->SideLobe->LevelDb) : "none");
  // Without a pattern this is 0, not "none", so the line alone does not tell a missing pattern
  // from one without nulls.
  text += FigureLine("nulls", std::to_string(p ? p->Nulls.size() : 0));
  text += FigureLine("steering_direction", Or(c.SteeringDirection, Direction));
  text += FigureLine("sidelobe_direction", p && p->SideLobe ? Direction(p->SideLobe->Direction) : "none");
  text += FigureLine("first_null_beamwidth", p ? Or(p->FirstNullBeamwidth, WrittenFigure) : "none");
  text += FigureLine("directivity_db", p ? WrittenFigure(p->DirectivityDb) : "none");
  text += FigureLine("equal_lobes", p ? EqualLobes(*p) : "none");
  text += FigureLine("mirror_beam", p ? Or(MirrorBeam(*p), Direction) : "none");
  text += FigureLine("grating_warning", p && p->GratingWarning() ? "1" : "0");
  text += FigureLine("antennas", std::to_string(c.Array.Count));
  text += FigureLine("largest_distance", Or(c.Array.LargestDistance, WrittenFigure));
  text += FigureLine("smallest_spacing", Or(c.Array.SmallestSpacing, WrittenFigure));
  text += FigureLine("stale", c.Stale ? "1" : "0");
  text += FigureLine("half_power_before", p ? Or(p->HalfPowerBefore, Direction) : "none");
  text += FigureLine("half_power_after", p ? Or(p->HalfPowerAfter, Direction) : "none");
  // Picks the null by a pointer to the member, so both sides of the beam share the test for a
  // missing pattern or a missing null. `depth` chooses between the level, held at the floor, and
  // the direction.
  const auto null_at = [&p](const std::optional<LobeFigure> PatternFigures::*null, bool depth) {
    if (!p || !((*p).*null)) return std::string("none");
    return depth ? Depth(((*p).*null)->LevelDb) : Direction(((*p).*null)->Direction);
  };
  text += FigureLine("first_null_before", null_at(&PatternFigures::FirstNullBefore, false));
  text += FigureLine("first_null_before_db", null_at(&PatternFigures::FirstNullBefore, true));
  text += FigureLine("first_null_after", null_at(&PatternFigures::FirstNullAfter, false));
  text += FigureLine("first_null_after_db", null_at(&PatternFigures::FirstNullAfter, true));
  // Here a missing pattern gives "none" and a pattern without lobes gives 0; the next line says
  // "none" in both cases.
  text += FigureLine("lobes", p ? std::to_string(p->Lobes.size()) : "none");
  text += FigureLine("lobe_levels", p ? Lobes(*p) : "none");
  text += FigureLine("search_step", p ? WrittenFigure(p->Step) : "none");
  text += FigureLine("too_wide", c.TooWide ? "1" : "0");
  return text;
}
