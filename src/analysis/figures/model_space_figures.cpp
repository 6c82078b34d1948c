/*
 * Turns a ModelDrive into figures for the pattern over the half space above the array. Each
 * function checks the drive or the pattern first, then samples a SpaceElementPattern or integrates
 * it over the sphere. Beam and scan-loss figures steer the array afresh for each direction, unless
 * the drive is an array factor alone, which goes to the simpler routines. Point and cross-polar
 * figures use the drive's quantised phases instead. Levels are relative to the strongest
 * direction, so that search has to succeed before a point can be measured.
 */
#include "analysis/figures/model_space_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/array/decibels.h"
#include "analysis/figures/grating_lattice.h"

namespace {

constexpr double kRadian = 180.0 / std::numbers::pi;
constexpr double kCoarsestStep = 2.0;
constexpr double kLowestDb = -300.0;

PolarisationReference ReferenceOf(Polarisation shown) {
  return shown == Polarisation::CoY ? PolarisationReference::Y : PolarisationReference::X;
}

// A peak that is zero, negative or NaN gives the floor without dividing. A hundredth of the peak
// gives -20 dB.
double Db(double power, double peak) { return peak > 0 ? PowerDb(power / peak, kLowestDb) : kLowestDb; }

std::optional<double> BeamDirectivity(const ModelDrive& drive, const std::vector<AntennaDrive>& drives,
                                      SpaceDirection beam, double* work = nullptr) {
  const SpaceElementPattern pattern = SpacePatternOf(drive, drives);
  const RadiatedPower power = IntegrateRadiatedPower(pattern.Array());
  // Cost of one integral: sphere samples times antennas. It is written before the directivity is
  // known, so it is set even when none is returned.
  if (work != nullptr) *work = static_cast<double>(power.Rule.Samples()) * static_cast<double>(pattern.Antennas());
  return ShownDirectivityDbi(pattern, power, beam.ThetaDeg, beam.PhiDeg);
}

}  // namespace

SpaceElementPattern SpacePatternOf(const ModelDrive& drive, const std::vector<AntennaDrive>& drives) {
  return SpaceElementPattern(drive.Positions, drives, drive.Fields, drive.Shown);
}

std::optional<SpaceBeamFigures> MeasureModelSpaceBeam(const ModelDrive& drive, SpaceDirection beam) {
  if (!drive.Ok() || drive.Positions.empty()) return std::nullopt;
  if (drive.ArrayFactorAlone()) return MeasureSpaceBeam(drive.Positions, drive.Excitation, beam);
  const auto drives = DriveSpaceBeam(drive.Positions, drive.Excitation, beam, true);
  // The same excitation steered to the normal is the reference for the scan loss, so this path
  // integrates over the sphere twice.
  const auto normal = DriveSpaceBeam(drive.Positions, drive.Excitation, {0, 0}, true);
  if (!drives || !normal) return std::nullopt;
  const std::optional<double> steered = BeamDirectivity(drive, *drives, beam);
  const std::optional<double> at_normal = BeamDirectivity(drive, *normal, {0, 0});
  if (!steered || !at_normal) return std::nullopt;
  SpaceBeamFigures f;
  f.Beam = beam;
  f.DirectivityDbi = *steered;
  // 20 dBi at the normal and 18.5 dBi steered make a loss of 1.5 dB; a beam stronger than the
  // normal's gives a negative one.
  f.ScanLossDb = *at_normal - *steered;
  // Counted from the positions and drives alone, so the element fields do not weigh on the count.
  f.GratingLobes = CountGratingLobes(drive.Positions, *drives, beam).Visible;
  return f;
}

std::vector<ScanLossPoint> ModelScanLoss(const ModelDrive& drive, double phi_deg, double most_theta_deg,
                                         double step_deg) {
  if (!drive.Ok()) return {};
  if (drive.ArrayFactorAlone())
    return ScanLoss(drive.Positions, drive.Excitation, phi_deg, most_theta_deg, step_deg, true);
  std::vector<ScanLossPoint> curve;
  // Written as a negation so that a NaN step is refused too.
  if (!(step_deg > 0)) return curve;
  const auto normal = DriveSpaceBeam(drive.Positions, drive.Excitation, {0, phi_deg}, true);
  double work = 0.0;
  // This trial beam shows that the integral can be had and prices one point of the curve.
  if (!normal || !BeamDirectivity(drive, *normal, {0, phi_deg}, &work)) return curve;
  const double steps = most_theta_deg / step_deg + 1;
  // With work 1e9 and 60° in 1° steps, 61e9 terms exceed the limit of about 8.59e9: floor gives 8,
  // less one is 7, and the step becomes 60/7 = 8.57°. The one taken off leaves room for the
  // starting point. The max keeps the divisor at 1 when a single integral is already over the
  // limit.
  if (work * steps > kMostScanLossWork) step_deg = most_theta_deg / std::max(1.0, std::floor(kMostScanLossWork / work) - 1);
  WalkSteps(0.0, most_theta_deg, step_deg, [&](double theta) {
    const SpaceDirection beam{theta, phi_deg};
    const auto drives = DriveSpaceBeam(drive.Positions, drive.Excitation, beam, true);
    // A refused direction leaves a gap in the curve and the walk goes on.
    if (!drives) return;
    const std::optional<double> d = BeamDirectivity(drive, *drives, beam);
    if (!d) return;
    // Loss is counted from the first point kept, which gets 0 itself.
    curve.push_back({theta, *d, curve.empty() ? 0.0 : curve.front().Dbi - *d});
  });
  return curve;
}

std::vector<CutPoint> CutAtPhi(const SpaceElementPattern& pattern, double phi_deg, double step_deg) {
  std::vector<CutPoint> cut;
  WalkSteps(-90.0, 90.0, step_deg, [&](double theta) {
    // Across the normal a negative theta is the same plane's other half.
    const double at_phi = theta < 0 ? phi_deg + 180.0 : phi_deg;
    cut.push_back({theta, pattern.Fed() ? pattern.LevelDb(std::abs(theta), at_phi)
                                        : -std::numeric_limits<double>::infinity()});
  });
  return cut;
}

std::vector<CutPoint> CutAtTheta(const SpaceElementPattern& pattern, double theta_deg, double step_deg) {
  std::vector<CutPoint> cut;
  WalkSteps(0.0, 360.0, step_deg, [&](double phi) {
    cut.push_back({phi, pattern.Fed() ? pattern.LevelDb(theta_deg, phi) : -std::numeric_limits<double>::infinity()});
  });
  return cut;
}

std::optional<ShownPeak> FindShownPeak(const SpaceElementPattern& pattern) {
  if (!pattern.Fed()) return std::nullopt;
  const ElementArray array = pattern.Array();
  // A span of 10 gives 57.3 / 50 = 1.15°. The tiny minimum keeps a single antenna, with no span,
  // from dividing by zero; the coarsest step then applies.
  const double lobe = kRadian / (5.0 * std::max(SpanBound(array.Positions), 1e-9));
  double step = std::min(kCoarsestStep, lobe);
  const double per_direction = static_cast<double>(pattern.Antennas()) + 32.0;
  const double needed = (90.0 / step) * (360.0 / step);
  // The number of directions goes as one over the step squared, hence the root: four times over
  // the limit doubles the step.
  if (needed * per_direction > kMostCrossPolarTerms) step *= std::sqrt(needed * per_direction / kMostCrossPolarTerms);
  // Rows include both 0° and 90°, while columns stop short of 360°, which would repeat 0°. A 2°
  // step makes 46 rows and 180 columns.
  const int rows = static_cast<int>(std::ceil(90.0 / step)) + 1;
  const int columns = static_cast<int>(std::ceil(360.0 / step));
  ShownPeak best;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const SphereDirection d{90.0 * r / (rows - 1), 360.0 * c / columns};
      const double p = pattern.Power(d.ThetaDeg, d.PhiDeg);
      if (p > best.Power) best = {d, p};
    }
  // Power starts at zero and only a greater sample replaces it, so a pattern with no power
  // anywhere ends here.
  if (!(best.Power > 0)) return std::nullopt;
  // Tries a step each way in theta and phi, moving at once to anything stronger, and halves the
  // step only after a round without gain. Since power must strictly rise, the climb cannot circle
  // on a plateau. Theta is clamped to the upper half; phi may run past the circle until it is
  // wrapped below.
  for (double climb = step; climb > kCrossPolarResolution;) {
    bool moved = false;
    for (const auto& [dt, dp] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      const SphereDirection next{std::clamp(best.Direction.ThetaDeg + dt * climb, 0.0, 90.0),
                                 best.Direction.PhiDeg + dp * climb};
      const double p = pattern.Power(next.ThetaDeg, next.PhiDeg);
      if (p > best.Power) best = {next, p}, moved = true;
    }
    if (!moved) climb /= 2;
  }
  // At the normal every phi is the same direction.
  if (best.Direction.ThetaDeg == 0.0) return ShownPeak{{0.0, 0.0}, pattern.Power(0.0, 0.0)};
  // The inner fmod keeps the sign, so adding 360 and reducing again brings -10 to 350 and 725 to
  // 5.
  best.Direction.PhiDeg = std::fmod(std::fmod(best.Direction.PhiDeg, 360.0) + 360.0, 360.0);
  return best;
}

std::optional<double> ElevationBeamwidth(const SpaceElementPattern& pattern, const ShownPeak& peak) {
  const double phi = peak.Direction.PhiDeg;
  // Theta along the cut, negative across the normal.
  const auto power = [&](double t) { return t >= 0 ? pattern.Power(t, phi) : pattern.Power(-t, phi + 180.0); };
  const double half = peak.Power / 2;
  // Steps a quarter of FindShownPeak's lobe step, so that a narrow dip to half power is less
  // easily stepped over; the 0.5 minimum caps the step at 5.73°.
  const double lobe = kRadian / (20.0 * std::max(SpanBound(pattern.Array().Positions), 0.5));
  const auto crossing = [&](int way) -> std::optional<double> {
    double inside = peak.Direction.ThetaDeg;
    for (double walked = lobe; walked <= 90.0 + lobe; walked += lobe) {
      // Never more than 90° from the peak; the extra lobe in the loop's limit lets the last step
      // land on exactly 90°.
      const double here = peak.Direction.ThetaDeg + way * std::min(walked, 90.0);
      if (here > 90.0 || here < -90.0) return std::nullopt;
      if (power(here) >= half) {
        inside = here;
        continue;
      }
      double outside = here;
      // The inside point stays at or above half power and the outside one below it, so the
      // crossing remains between them.
      while (std::abs(outside - inside) > 1e-7) {
        const double mid = (inside + outside) / 2;
        (power(mid) >= half ? inside : outside) = mid;
      }
      return (inside + outside) / 2;
    }
    return std::nullopt;
  };
  const std::optional<double> up = crossing(+1), down = crossing(-1);
  if (!up || !down) return std::nullopt;
  // Theta is signed along the cut, so a lobe over the normal needs no special case: crossings at
  // 3° and -2° give 5°.
  return *up - *down;
}

std::optional<PointFigures> MeasurePoint(const ModelDrive& drive, double theta_deg, double phi_deg) {
  if (!drive.Ok() || drive.Positions.empty()) return std::nullopt;
  const SpaceElementPattern pattern = SpacePatternOf(drive, drive.Quantised);
  const std::optional<ShownPeak> peak = FindShownPeak(pattern);
  if (!peak) return std::nullopt;
  PointFigures f;
  f.Field = pattern.Field(theta_deg, phi_deg);
  const RadiatedPower power = IntegrateRadiatedPower(pattern.Array());
  f.DirectivityDbi = ShownDirectivityDbi(pattern, power, theta_deg, phi_deg);
  f.GainDbi = GainDbi(pattern.Array(), theta_deg, phi_deg);
  f.LevelDb = Db(PolarisedPower(f.Field, phi_deg, drive.Shown), peak->Power);
  const Ludwig3Field l = Ludwig3(f.Field, phi_deg, ReferenceOf(drive.Shown));
  // Both parts are set against the peak of the component shown, not their own peaks, so they can
  // be compared with LevelDb directly.
  f.CoDb = Db(std::norm(l.Co), peak->Power);
  f.CrossDb = Db(std::norm(l.Cross), peak->Power);
  return f;
}

CrossPolarFigures ModelCrossPolar(const ModelDrive& drive) {
  // There is no optional here: a refused or empty drive returns default figures.
  if (!drive.Ok() || drive.Positions.empty()) return CrossPolarFigures{};
  const SpaceElementPattern pattern = SpacePatternOf(drive, drive.Quantised);
  return MeasureCrossPolar(pattern.Array(), ReferenceOf(drive.Shown));
}
