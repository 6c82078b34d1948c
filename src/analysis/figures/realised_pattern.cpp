/*
 * Samples the wanted and the realised pattern at the same angles and writes both in dB below the
 * wanted one's highest sample. The beam's setting picks a full circle in the plane or a cut from
 * -90 to 90 degrees above it; the drive then decides whether the cut uses the array factor alone
 * or the elements' fields. Each branch only supplies a function giving the two powers at an angle,
 * and one shared sampler does the rest.
 */
#include "analysis/figures/realised_pattern.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "analysis/array/decibels.h"
#include "analysis/figures/model_space_figures.h"
#include "analysis/pattern/half_space_pattern.h"

namespace {

// Samples `power` (wanted and realised) at `count` angles from `from` by `step`, in dB below
// the highest wanted sample.
RealisedCurves Sample(double from, double step, size_t count, double floor_db,
                      const std::function<std::pair<double, double>(double)>& power) {
  RealisedCurves curves;
  std::vector<double> wanted, realised;
  for (size_t i = 0; i < count; ++i) {
    // Worked out from the index, not by adding steps, so rounding does not build up along the
    // curve.
    const double angle = from + static_cast<double>(i) * step;
    const auto [w, r] = power(angle);
    curves.AnglesDeg.push_back(angle);
    wanted.push_back(w);
    realised.push_back(r);
  }
  const double peak = wanted.empty() ? 0.0 : *std::max_element(wanted.begin(), wanted.end());
  // Written as a negation so that a NaN peak is turned away along with zero.
  if (!(peak > 0) || !std::isfinite(peak)) return RealisedCurves{};
  // Both curves are divided by the wanted peak, so the realised one shows its loss and may even
  // rise above 0 dB. A level that is not finite is put at the floor.
  const auto level = [&](double p) {
    const double db = PowerDb(p / peak, floor_db);
    return std::isfinite(db) ? db : floor_db;
  };
  for (size_t i = 0; i < count; ++i) {
    curves.WantedDb.push_back(level(wanted[i]));
    curves.RealisedDb.push_back(level(realised[i]));
  }
  return curves;
}

}  // namespace

RealisedCurves SampleRealisedPattern(const ModelDrive& drive, const ArrayBeam& beam, double step_deg,
                                     double floor_db) {
  if (!drive.Ok() || drive.Positions.empty()) return RealisedCurves{};
  const bool in_plane = beam.Setting != BeamSetting::Space;
  const double span = in_plane ? 360.0 : 180.0;
  // A step too fine is widened: 0.01 degrees in the plane becomes 360 / 14400 = 0.025, giving
  // 14401 samples. The 1e-9 below keeps the last sample when the division falls just short of a
  // whole number.
  const double step = std::max(step_deg, span / static_cast<double>(kMostRealisedSamples - 1));
  const size_t count = static_cast<size_t>(std::floor(span / step + 1e-9)) + 1;
  RealisedCurves curves;
  if (in_plane) {
    const ExcitedPattern wanted = RadiatedPattern(drive, false), realised = RadiatedPattern(drive, true);
    curves = Sample(0.0, step, count, floor_db, [&](double a) {
      // Radius is an amplitude, squared here because the sampler takes powers.
      const double w = wanted.Radius(a), r = realised.Radius(a);
      return std::pair{w * w, r * r};
    });
  } else if (drive.ArrayFactorAlone()) {
    const HalfSpacePattern wanted(drive.Positions, drive.Ideal), realised(drive.Positions, drive.Quantised);
    const double phi = beam.PhiDeg;
    curves = Sample(-90.0, step, count, floor_db, [&](double theta) {
      // A negative theta is the same tilt on the opposite side: with phi = 40, theta = -30 is read
      // at theta 30, phi 220.
      const SpaceDirection at = theta >= 0 ? SpaceDirection{theta, phi} : SpaceDirection{-theta, phi + 180};
      return std::pair{wanted.Power(at), realised.Power(at)};
    });
    curves.CutPhiDeg = phi;
  } else {
    // The model's elements above the plane too: the component shown, each antenna's own field.
    const SpaceElementPattern wanted = SpacePatternOf(drive, drive.Ideal);
    const SpaceElementPattern realised = SpacePatternOf(drive, drive.Quantised);
    const double phi = beam.PhiDeg;
    curves = Sample(-90.0, step, count, floor_db, [&](double theta) {
      const double t = std::fabs(theta), p = theta >= 0 ? phi : phi + 180;
      return std::pair{wanted.Power(t, p), realised.Power(t, p)};
    });
    curves.CutPhiDeg = phi;
  }
  // Set last because the sampler returns a fresh object, which would overwrite it.
  curves.InPlane = in_plane;
  return curves;
}
