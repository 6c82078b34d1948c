/*
 * Rebuilds an array's pattern at each frequency of a band and reads pointing, beamwidth and
 * grating warning from it. Each positive frequency gets its own ExcitedPattern, made from the
 * design positions and phases, and goes through the same peak search. The sweep and its refusal
 * text share one work estimate, so the text explains a sweep turned down for cost.
 */
#include "analysis/figures/band_sweep.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/array/array_figures.h"
#include "analysis/array/decibels.h"
#include "analysis/figures/excitation_figures.h"
#include "analysis/figures/lobe_top.h"
#include "analysis/figures/pattern_figures.h"
#include "analysis/figures/pattern_search.h"
#include "analysis/figures/work_budget.h"
#include "analysis/pattern/excited_pattern.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// With a 10 GHz design, 12 GHz gives a ratio of 1.2 and a spacing of 0.5 becomes 0.6. Phase
// shifters keep their phases while the positions grow, which moves the beam.
ExcitedPattern AtFrequency(const BandArray& array, double ghz, BandSteering steering) {
  const double ratio = ghz / array.DesignGhz;
  std::vector<PlanePoint> positions;
  std::vector<AntennaDrive> drives;
  for (size_t k = 0; k < array.Antennas.size(); ++k) {
    const PlanePoint& p = array.Antennas[k];
    double phase = k < array.PhasesDeg.size() ? array.PhasesDeg[k] : 0.0;
    if (steering == BandSteering::TimeDelay) {
      // Scaling a wrapped phase loses its whole turns: -540 degrees times 1.2 is -648, but its
      // wrapped 180 gives 216, which is 144 degrees off.
      if (array.SteeringDeg) {
        const double a = *array.SteeringDeg * kRadiansPerDegree;
        phase = -360.0 * (p.X * std::cos(a) + p.Y * std::sin(a));
      }
      phase *= ratio;
    }
    const double amplitude = k < array.Amplitudes.size() ? array.Amplitudes[k] : 1.0;
    positions.push_back({p.X * ratio, p.Y * ratio});
    drives.push_back({amplitude, 0.0, -1, phase, 0.0, 0, amplitude > 0});
  }
  if (!array.Fields.Fields.empty()) return ExcitedPattern(positions, drives, array.Fields);
  return ExcitedPattern(positions, drives, array.Element);
}

}  // namespace

std::vector<BandPoint> SweepBand(const BandArray& array, const std::vector<double>& frequencies_ghz,
                                 BandSteering steering) {
  std::vector<BandPoint> points;
  if (array.Antennas.empty() || !(array.DesignGhz > 0)) return points;
  if (!WithinBudget(BandWork(array.Antennas, array.DesignGhz, frequencies_ghz))) return points;
  // Scaling all positions equally does not turn a line, so one axis serves every frequency.
  const std::optional<double> axis = MeasureArray(array.Antennas).LineAxis;
  for (double ghz : frequencies_ghz) {
    // NaN fails this test too. Skipped frequencies leave no point, so results pair up by
    // FrequencyGhz, not by index.
    if (!(ghz > 0)) continue;
    // The figures' own search (pattern_search.h): the pointing is the main lobe's top, the
    // grating an equal lobe other than a line's mirror beam, as the characteristics say.
    const ExcitedPattern pattern = AtFrequency(array, ghz, steering);
    const std::optional<PatternFigures> figures = SearchPattern(ShapeOf(pattern), array.SteeringDeg, axis);
    if (!figures || !(figures->Peak > 0)) continue;
    BandPoint point;
    point.FrequencyGhz = ghz;
    point.PointingDeg = WrapDegrees(figures->PeakDirection);
    point.Beamwidth3db = figures->Beamwidth3db;
    point.Grating = figures->GratingWarning();
    points.push_back(point);
  }
  return points;
}

std::string BandRefusal(const BandArray& array, const std::vector<double>& frequencies_ghz) {
  return WorkRefusalText("Полоса частот", BandWork(array.Antennas, array.DesignGhz, frequencies_ghz));
}

// For spacing 0.5, 10 GHz and 30 degrees, time delay gives 10 / (0.5 * 1.5) = 13.3 GHz and phase
// shifters 10 * 0.75 / 0.5 = 15 GHz.
double GratingEntryGhz(double spacing_wavelengths, double design_ghz, double theta0_deg,
                       BandSteering steering) {
  const double s = std::abs(std::sin(theta0_deg * kRadiansPerDegree));
  if (steering == BandSteering::TimeDelay) return design_ghz / (spacing_wavelengths * (1 + s));
  return design_ghz * (1 - spacing_wavelengths * s) / spacing_wavelengths;
}
