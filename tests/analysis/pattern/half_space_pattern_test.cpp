#include "analysis/pattern/half_space_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "analysis/pattern/pattern_evaluator.h"
#include "analysis/pattern/space_cuts.h"
#include "analysis/planar_grids.h"

namespace {

// Closed form of the pair sum for equal, co-phased isotropic antennas at broadside:
// D = N^2 / sum_k sum_l sin(k r_kl) / (k r_kl).
double BroadsidePairSumDbi(const std::vector<PlanePoint>& antennas) {
  double sum = 0.0;
  for (const PlanePoint& a : antennas)
    for (const PlanePoint& b : antennas) {
      const double kr = 2 * std::numbers::pi * std::hypot(a.X - b.X, a.Y - b.Y);
      sum += kr == 0 ? 1.0 : std::sin(kr) / kr;
    }
  const double n = static_cast<double>(antennas.size());
  return 10 * std::log10(n * n / sum);
}

std::vector<AntennaDrive> SteeredTo(const std::vector<PlanePoint>& antennas, SpaceDirection beam) {
  return *DriveSpaceBeam(antennas, ArrayExcitation{}, beam, false);
}

TEST(HalfSpacePatternTest, EightByEightHalfWaveBroadsideEqualsPairSum) {
  const std::vector<PlanePoint> grid = Grid(8, 8, 0.5, 0.5);
  const Directivity d = MeasureSpaceDirectivity(grid, SteeredTo(grid, {0, 0}), {0, 0});
  EXPECT_TRUE(d.Exact);
  EXPECT_NEAR(d.Dbi, BroadsidePairSumDbi(grid), 1e-9);
  // 4 pi A / lambda^2 with A = (8 * 0.5)^2 is 23.01 dBi; isotropic antennas radiate below the
  // plane as much as above, which halves it.
  EXPECT_NEAR(d.Dbi, 10 * std::log10(2 * std::numbers::pi * 16), 0.3);
}

// Scan loss: D(theta0) / D(0) ~ cos theta0 (the aperture's projected area). Towards 60 degrees
// the lattice's next lobe nears the horizon (d = 0.5 is close to 1 / (1 + sin 60) = 0.536) and
// takes its share, more so for a small grid whose lobes are wide.
TEST(HalfSpacePatternTest, DirectivityFallsAsCosineOfSteering) {
  struct Case { int side; double phi; double up_to_45_db; double at_60_db; };
  for (const Case c : {Case{8, 0, 0.35, 0.7}, Case{24, 0, 0.1, 0.25}, Case{24, 90, 0.1, 0.25}}) {
    const std::vector<PlanePoint> grid = Grid(c.side, c.side, 0.5, 0.5);
    const std::vector<ScanLossPoint> curve = ScanLoss(grid, ArrayExcitation{}, c.phi, 60.0, 15.0, false);
    ASSERT_EQ(curve.size(), 5u);
    for (const ScanLossPoint& p : curve)
      EXPECT_NEAR(-p.LossDb, 10 * std::log10(std::cos(p.ThetaDeg * std::numbers::pi / 180)),
                  p.ThetaDeg <= 45 ? c.up_to_45_db : c.at_60_db)
          << c.side << " at " << p.ThetaDeg;
    EXPECT_LT(curve.back().LossDb, 10 * std::log10(1 / std::cos(60 * std::numbers::pi / 180)) + c.at_60_db);
  }
}

// In the plane (theta = 90) the pattern is the sweep's: the evaluator's radius times N / 10.
TEST(HalfSpacePatternTest, InThePlaneEqualsTheSweep) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(-3, 3), turn(0, 360);
  std::vector<PlanePoint> antennas;
  std::vector<double> phases;
  std::vector<ArrayElement> elements;
  for (int k = 0; k < 40; ++k) {
    antennas.push_back({place(random), place(random)});
    phases.push_back(turn(random));
    elements.push_back({antennas.back().X, antennas.back().Y, phases.back(), 1.0});
  }
  const HalfSpacePattern space(antennas, Phased(phases));
  const PatternEvaluator plane(elements);
  for (double a : {0.0, 17.0, 90.0, 181.5, 333.0})
    EXPECT_NEAR(std::sqrt(space.Power(SpaceDirection{90, a})), plane.Radius(a) * 40 / 10, 1e-9) << a;
}

TEST(HalfSpacePatternTest, SteeredBeamPeaksWhereSteered) {
  const std::vector<PlanePoint> grid = Grid(16, 12, 0.5, 0.6);
  const SpaceDirection beam{35, 120};
  const HalfSpacePattern pattern(grid, SteeredTo(grid, beam));
  EXPECT_NEAR(pattern.LevelDb(ToSineSpace(beam)), 0.0, 1e-9);
  const std::vector<CutPoint> cut = CutAtPhi(pattern, 120, 0.5);
  const auto best = std::max_element(cut.begin(), cut.end(),
                                     [](const CutPoint& a, const CutPoint& b) { return a.LevelDb < b.LevelDb; });
  EXPECT_DOUBLE_EQ(best->AngleDeg, 35.0);
  const std::vector<CutPoint> cone = CutAtTheta(pattern, 35, 1.0);
  ASSERT_EQ(cone.size(), 361u);
  EXPECT_NEAR(cone[120].LevelDb, 0.0, 1e-9);
}

TEST(HalfSpacePatternTest, QuantisedSteeringUsesTheShifterSteps) {
  const std::vector<PlanePoint> grid = Grid(8, 8, 0.5, 0.5);
  ArrayExcitation excitation;
  excitation.ShifterBits = 3;
  const auto drives = DriveSpaceBeam(grid, excitation, {20, 30}, true);
  ASSERT_TRUE(drives);
  for (const AntennaDrive& d : *drives) EXPECT_DOUBLE_EQ(std::fmod(d.PhaseDeg, 45.0), 0.0);
  const HalfSpacePattern pattern(grid, *drives);
  EXPECT_LT(pattern.LevelDb(ToSineSpace({20, 30})), 0.0);
  EXPECT_GT(pattern.LevelDb(ToSineSpace({20, 30})), -1.0);
}

// The views' steered pattern: the beam's own drive, peaking where steered; a refused taper
// feeds nothing.
TEST(HalfSpacePatternTest, SteeredSpacePatternIsTheBeamsDrive) {
  const std::vector<PlanePoint> grid = Grid(6, 4, 0.5, 0.5);
  ArrayExcitation excitation;
  const SpaceDirection beam{40, 200};
  const HalfSpacePattern pattern = SteeredSpacePattern(grid, excitation, beam);
  EXPECT_NEAR(pattern.LevelDb(ToSineSpace(beam)), 0.0, 1e-9);
  excitation.ShifterBits = 2;
  const HalfSpacePattern coarse = SteeredSpacePattern(grid, excitation, beam);
  const HalfSpacePattern driven(grid, *DriveSpaceBeam(grid, excitation, beam, true));
  for (const SpaceDirection d : {beam, SpaceDirection{0, 0}, SpaceDirection{75, 10}})
    EXPECT_EQ(coarse.Field(ToSineSpace(d)), driven.Field(ToSineSpace(d)));
  excitation.ArrayTaper = {TaperKind::Chebyshev, 1, 0, 4, 30};
  const std::vector<PlanePoint> ring = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  const HalfSpacePattern refused = SteeredSpacePattern(ring, excitation, beam);
  EXPECT_EQ(refused.MostPower(), 0.0);
  EXPECT_TRUE(refused.X().empty());
  EXPECT_EQ(refused.LevelDb(ToSineSpace(beam)), -std::numeric_limits<double>::infinity());
}

// The reference the scan-loss view draws: 10 log10 cos theta0.
TEST(HalfSpacePatternTest, ProjectedApertureInClosedForm) {
  struct Case {
    double theta, db;
  };
  for (const Case c : {Case{0, 0}, Case{60, -3.010299956639812}, Case{-60, -3.010299956639812},
                       Case{75.52248781407008, -6.020599913279624}, Case{84.26082952273322, -10}})
    EXPECT_NEAR(ProjectedApertureDb(c.theta), c.db, 1e-9) << c.theta;
  EXPECT_LT(ProjectedApertureDb(90), -150);  // cos rounds to 6e-17 there
  EXPECT_EQ(ProjectedApertureDb(90.5), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ProjectedApertureDb(180), -std::numeric_limits<double>::infinity());
}

}  // namespace
