#include "analysis/figures/excitation_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/line_arrays.h"

namespace {

struct LossCase {
  int bits;
  double loss;  // dB
  double tolerance;
};

class QuantisationLossTest : public ::testing::TestWithParam<LossCase> {};

// Sixteen antennas half a wavelength apart, 20 degrees off broadside.
TEST_P(QuantisationLossTest, SixteenSteeredTwentyOffBroadside) {
  const std::vector<PlanePoint> antennas = LineAlongX(16, 0.5);
  ArrayExcitation excitation;
  excitation.ShifterBits = GetParam().bits;
  const auto figures = MeasureExcitation(antennas, SteeringPhases(antennas, 70), excitation, 70);
  ASSERT_TRUE(figures);
  EXPECT_NEAR(figures->QuantisationLossDb, GetParam().loss, GetParam().tolerance);
  EXPECT_NEAR(figures->IdealPeakDeg, 70, 1e-5);
  EXPECT_LT(std::abs(figures->PointingErrorDeg), 1.0);
  EXPECT_LT(figures->QuantisationLobeDb, -10);
  EXPECT_NEAR(figures->SphereDirectivity.Dbi, 12.041 - figures->QuantisationLossDb, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Bits, QuantisationLossTest,
                         ::testing::Values(LossCase{3, 0.22, 0.005}, LossCase{4, 0.05, 0.005},
                                           LossCase{5, 0.01, 0.002}));

// Steered near the line's axis, the beams' tops are flat to the radius's last bits over
// microdegrees: the ideal one lies exactly where it was steered, and what 3 bits leave of the
// phases (nearly all 0) radiates along the axis, where the pattern is symmetric.
TEST(ExcitationFiguresTest, PointingNearTheAxisIsExact) {
  struct Case {
    int count;
    double steering, ideal, quantised;
  };
  for (const Case c : {Case{16, 2, 2, 0}, Case{8, 0, 0, 0}, Case{16, 178, 178, 180}}) {
    const std::vector<PlanePoint> antennas = LineAlongX(c.count, 0.5);
    ArrayExcitation excitation;
    excitation.ShifterBits = 3;
    const auto figures = MeasureExcitation(antennas, SteeringPhases(antennas, c.steering), excitation, c.steering);
    ASSERT_TRUE(figures);
    EXPECT_NEAR(figures->IdealPeakDeg, c.ideal, 1e-9) << c.count << " at " << c.steering;
    EXPECT_NEAR(std::remainder(figures->QuantisedPeakDeg - c.quantised, 360), 0, 1e-9) << c.count << " at " << c.steering;
    EXPECT_NEAR(figures->PointingErrorDeg, std::remainder(c.quantised - c.ideal, 360), 5e-7)
        << c.count << " at " << c.steering;
  }
}

TEST(ExcitationFiguresTest, NothingQuantisedLosesNothing) {
  const std::vector<PlanePoint> antennas = LineAlongX(24, 0.5);
  ArrayExcitation excitation;
  excitation.ArrayTaper = {TaperKind::Taylor, 1, 0, 4, 30};
  const auto figures = MeasureExcitation(antennas, SteeringPhases(antennas, 100), excitation, 100);
  ASSERT_TRUE(figures);
  EXPECT_EQ(figures->QuantisationLossDb, 0.0);
  EXPECT_EQ(figures->PointingErrorDeg, 0.0);
  EXPECT_TRUE(std::isinf(figures->QuantisationLobeDb));
  EXPECT_NEAR(figures->TaperEfficiencyDb, 10 * std::log10(TaperEfficiency(LineWeights(excitation.ArrayTaper, 24))), 1e-12);
}

TEST(ExcitationFiguresTest, TaylorEfficiencyCheck) {
  const std::vector<PlanePoint> antennas = LineAlongX(16, 0.5);
  ArrayExcitation excitation;
  excitation.ArrayTaper = {TaperKind::Taylor, 1, 0, 4, 30};
  const auto figures = MeasureExcitation(antennas, SteeringPhases(antennas, 90), excitation, 90);
  ASSERT_TRUE(figures);
  EXPECT_NEAR(figures->TaperEfficiencyDb, -0.69, 0.005);
  // D = N x efficiency on a half-wave line.
  EXPECT_NEAR(figures->SphereDirectivity.Dbi, 10 * std::log10(16.0) + figures->TaperEfficiencyDb, 1e-6);
}

// A narrow beam: 1024 antennas, a beam of about a tenth of a degree, 3-bit shifters.
TEST(ExcitationFiguresTest, NarrowBeamOfAThousandAntennas) {
  const std::vector<PlanePoint> antennas = LineAlongX(1024, 0.5);
  ArrayExcitation excitation;
  excitation.ShifterBits = 3;
  const auto figures = MeasureExcitation(antennas, SteeringPhases(antennas, 61.3), excitation, 61.3);
  ASSERT_TRUE(figures);
  EXPECT_LE(figures->Step, 0.025);
  EXPECT_NEAR(figures->IdealPeakDeg, 61.3, 1e-5);
  // Random-like phase errors of a uniform step: loss near -10 log10(1 - (pi^2/3) / 4^B).
  EXPECT_NEAR(figures->QuantisationLossDb, -10 * std::log10(1 - M_PI * M_PI / 3 / 64), 0.05);
  EXPECT_LT(std::abs(figures->PointingErrorDeg), 0.05);
}

TEST(ExcitationFiguresTest, RefusedTaperGivesNoFigures) {
  ArrayExcitation excitation;
  excitation.ArrayTaper = {TaperKind::Chebyshev, 1, 0, 4, 30};
  const std::vector<PlanePoint> ring = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  EXPECT_FALSE(MeasureExcitation(ring, SteeringPhases(ring, 0), excitation, 0));
}

// The radiated pattern's figures against a fine reading of the pattern itself: a Taylor line
// broadside, its beamwidth and highest side lobe (about -30 dB); the figures see the line's
// axis, so the beam's mirror image across it is named as such and no grating warning is given.
TEST(ExcitationFiguresTest, RadiatedPatternOfATaperedLine) {
  const std::vector<PlanePoint> antennas = LineAlongX(16, 0.5);
  const std::vector<AntennaDrive> drives = Weighted(LineWeights({TaperKind::Taylor, 1, 0, 4, 30}, 16));
  const auto figures = SearchRadiatedPattern(antennas, drives, ElementPattern{}, 0, 90);
  ASSERT_TRUE(figures);
  const BroadsideReading fine = ReadBroadside(ExcitedPattern(antennas, drives, ElementPattern{}));
  EXPECT_NEAR(figures->PeakDirection, 90, 1e-6);
  ASSERT_TRUE(figures->Beamwidth3db);
  EXPECT_NEAR(*figures->Beamwidth3db, fine.BeamwidthDeg, 1e-4);
  ASSERT_TRUE(figures->SideLobe);
  EXPECT_NEAR(figures->SideLobe->LevelDb, *std::max_element(fine.SidelobesDb.begin(), fine.SidelobesDb.end()), 1e-3);
  EXPECT_NEAR(figures->SideLobe->LevelDb, -30, 0.5);
  ASSERT_EQ(figures->EqualLobes.size(), 1u);
  EXPECT_NEAR(figures->EqualLobes[0].Direction, 270, 1e-6);
  EXPECT_TRUE(figures->EqualLobes[0].MirrorBeam);
  EXPECT_FALSE(figures->GratingWarning());
}

// rows is the pattern's N: table rows without an antenna halve the radius, not the levels.
TEST(ExcitationFiguresTest, RadiatedPatternCountsTheRowsGiven) {
  const std::vector<PlanePoint> antennas = LineAlongX(8, 0.5);
  const std::vector<AntennaDrive> drives(8);
  const auto own = SearchRadiatedPattern(antennas, drives, ElementPattern{}, 0, 90);
  const auto doubled = SearchRadiatedPattern(antennas, drives, ElementPattern{}, 16, 90);
  ASSERT_TRUE(own && doubled);
  EXPECT_NEAR(own->Peak, 10.0, 1e-12);
  EXPECT_NEAR(doubled->Peak, 5.0, 1e-12);
  EXPECT_NEAR(doubled->SideLobe->LevelDb, own->SideLobe->LevelDb, 1e-9);
  EXPECT_FALSE(SearchRadiatedPattern(antennas, std::vector<AntennaDrive>(8, AntennaDrive{0.0}), ElementPattern{}, 0, 90));
}

}  // namespace
