/*
 * Turns one sweep into a pattern's figures. The points become radii, SampledPattern finds the
 * lobes and valleys in them, and the helpers convert its sample positions to directions and its
 * heights to decibels. The peak is set first because the levels, lobes and beamwidths are all
 * measured against it.
 */
#include "analysis/pattern_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/sampled_pattern.h"

namespace {

// Needs a peak above zero; a radius of zero gives minus infinity, which LevelsDb can therefore
// hold.
double Decibels(double radius, double peak) { return 20.0 * std::log10(radius / peak); }

// The short way round: 350 and 10 differ by 340, so they are 20 apart.
double Apart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// With the axis at 30 and the peak at 80 the mirror lies at -20, so 340. Only the closest equal
// lobe within a step is marked, and only in EqualLobes: the copy in Lobes keeps its flag false.
void MarkMirrorBeam(PatternFigures& figures, double line_axis, double step) {
  const double mirror = WrapDegrees(2.0 * line_axis - figures.PeakDirection);
  if (Apart(mirror, figures.PeakDirection) <= step) return;
  LobeFigure* nearest = nullptr;
  for (LobeFigure& lobe : figures.EqualLobes)
    if (Apart(lobe.Direction, mirror) <= step &&
        (nearest == nullptr || Apart(lobe.Direction, mirror) < Apart(nearest->Direction, mirror)))
      nearest = &lobe;
  if (nearest != nullptr) nearest->MirrorBeam = true;
}

void MeasureLobes(const SampledPattern& pattern, PatternFigures& figures) {
  const std::vector<SampledLobe>& lobes = pattern.Lobes();
  for (size_t k = 1; k < lobes.size(); ++k)
    figures.Lobes.push_back(
        {WrapDegrees(lobes[k].Position * pattern.Step()), Decibels(lobes[k].Height, figures.Peak)});
  std::sort(figures.Lobes.begin(), figures.Lobes.end(),
            [](const LobeFigure& a, const LobeFigure& b) { return a.Direction < b.Direction; });
  // The radius noise as decibels, about 9e-9 dB. With the lobes sorted by direction, a later one
  // must beat the side lobe by more than this to replace it.
  const double noise_db = Decibels(figures.Peak + pattern.Noise(), figures.Peak);
  for (const LobeFigure& lobe : figures.Lobes) {
    if (lobe.LevelDb >= -kEqualLobeDb) {
      figures.EqualLobes.push_back(lobe);
    } else if (!figures.SideLobe || lobe.LevelDb > figures.SideLobe->LevelDb + noise_db) {
      figures.SideLobe = lobe;
    }
  }
}

void MeasureBeamwidths(const SampledPattern& pattern, PatternFigures& figures) {
  const double half_power = figures.Peak / std::numbers::sqrt2;
  const auto after = pattern.CrossingBelow(half_power, +1);
  const auto before = pattern.CrossingBelow(half_power, -1);
  if (after && before) {
    // Crossings are not wrapped, so the difference holds across direction 0: -7.5 and 17.5 samples
    // give 25, while the stored directions become 352.5 and 17.5.
    figures.Beamwidth3db = (*after - *before) * pattern.Step();
    figures.HalfPowerBefore = WrapDegrees(*before * pattern.Step());
    figures.HalfPowerAfter = WrapDegrees(*after * pattern.Step());
  }
  // Positions of the nulls measured from the peak, either way.
  const std::vector<double> nulls = pattern.Nulls();
  if (nulls.empty()) return;
  const int size = pattern.Size();
  double nearest_after = size;
  double nearest_before = size;
  for (const double null : nulls) {
    // Adding two turns keeps the fmod argument positive. For a peak at 90 and nulls at 60 and 130,
    // ahead is 330 and 40, so the nearest are 30 before and 40 after: 70 in all.
    const double ahead = std::fmod(null - pattern.Peak() + 2.0 * size, size);
    nearest_after = std::min(nearest_after, ahead);
    nearest_before = std::min(nearest_before, size - ahead);
  }
  figures.FirstNullBeamwidth = (nearest_after + nearest_before) * pattern.Step();
  // These stay in the order of the walk from the peak, not sorted by direction.
  for (const double null : nulls) figures.Nulls.push_back(WrapDegrees(null * pattern.Step()));
}

double DirectivityDb(const std::vector<double>& radii, double peak) {
  double sum = 0.0;
  for (size_t i = 0; i < radii.size(); ++i) {
    const double power = radii[i] * radii[i];
    // The first and last points are the same direction, so each counts half; a constant radius
    // then gives exactly one full circle and 0 dB.
    sum += (i == 0 || i + 1 == radii.size()) ? power / 2.0 : power;
  }
  const double step = 2.0 * std::numbers::pi / (radii.size() - 1);
  return 10.0 * std::log10(2.0 * std::numbers::pi * peak * peak / (sum * step));
}

}  // namespace

double WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  // A tiny negative angle plus 360 can round to 360 itself, which must read as 0.
  return wrapped >= 360.0 ? 0.0 : wrapped;
}

bool PatternFigures::GratingWarning() const {
  return std::any_of(EqualLobes.begin(), EqualLobes.end(),
                     [](const LobeFigure& lobe) { return !lobe.MirrorBeam; });
}

std::optional<PatternFigures> MeasurePattern(const std::vector<PlanePoint>& sweep,
                                             std::optional<double> steering,
                                             std::optional<double> line_axis) {
  if (sweep.size() != kSweepPoints) return std::nullopt;
  PatternFigures figures;
  for (const PlanePoint& point : sweep) figures.Radii.push_back(std::hypot(point.X, point.Y));
  // An all-zero sweep has no peak to divide by.
  if (*std::max_element(figures.Radii.begin(), figures.Radii.end()) <= 0.0) return std::nullopt;

  // The closing point repeats direction 0; the circle is walked without it.
  const SampledPattern pattern({figures.Radii.begin(), figures.Radii.end() - 1}, steering);
  const SampledLobe& main = pattern.Lobes().front();
  figures.Peak = main.Height;
  figures.PeakDirection = WrapDegrees(main.Position * pattern.Step());
  for (const double radius : figures.Radii)
    figures.LevelsDb.push_back(Decibels(radius, figures.Peak));
  MeasureLobes(pattern, figures);
  MeasureBeamwidths(pattern, figures);
  figures.DirectivityDb = DirectivityDb(figures.Radii, figures.Peak);
  // Must follow MeasureLobes, which fills the equal lobes searched here; without an axis none is
  // marked, and any equal lobe raises the warning.
  if (line_axis) MarkMirrorBeam(figures, *line_axis, pattern.Step());
  return figures;
}
