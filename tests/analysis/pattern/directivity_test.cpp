/*
 * Checks MeasureDirectivity against closed forms on lines of antennas, where the directivity
 * follows from the count and the weights alone, and against one fixed figure for a wider spacing.
 * On a grid its sampled estimate is held against its own exact result. Steered makes the drives
 * that point each array at the direction then measured.
 */
#include "analysis/pattern/directivity.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/excitation/taper.h"
#include "analysis/line_arrays.h"

namespace {

// Empty weights mean an amplitude of 1 throughout; otherwise there must be one weight for each
// antenna, as they are read by index.
std::vector<AntennaDrive> Steered(const std::vector<PlanePoint>& antennas, double direction,
                                  const std::vector<double>& weights = {}) {
  const std::vector<double> phases = SteeringPhases(antennas, direction);
  std::vector<AntennaDrive> drives(antennas.size());
  for (size_t k = 0; k < drives.size(); ++k) {
    drives[k].RadiatedPhaseDeg = phases[k];
    drives[k].Amplitude = weights.empty() ? 1.0 : weights[k];
  }
  return drives;
}

// Half a wavelength apart every pair term but the diagonal vanishes: D = N at any steering.
TEST(DirectivityTest, SixteenAtHalfWavelengthAtAnySteering) {
  const std::vector<PlanePoint> antennas = LineAlongX(16, 0.5);
  for (double direction : {90.0, 60.0, 20.0, 0.0, 215.0}) {
    const Directivity d = MeasureDirectivity(antennas, Steered(antennas, direction), direction);
    EXPECT_TRUE(d.Exact);
    EXPECT_NEAR(d.Dbi, 10 * std::log10(16.0), 1e-9) << direction;
    EXPECT_NEAR(d.Dbi, 12.041, 5e-4);
  }
}

TEST(DirectivityTest, EightAtSevenTenthsBroadside) {
  const std::vector<PlanePoint> antennas = LineAlongX(8, 0.7);
  EXPECT_NEAR(MeasureDirectivity(antennas, Steered(antennas, 90), 90).Dbi, 10.358, 5e-4);
}

// A tapered half-wave line: D = (sum w)^2 / sum w^2, which is N times the taper efficiency.
TEST(DirectivityTest, TaperedHalfWaveLineAtThousandsOfAntennas) {
  const int count = 4096;
  const std::vector<double> weights = LineWeights({TaperKind::Taylor, 1, 0, 5, 35}, count);
  const std::vector<PlanePoint> antennas = LineAlongX(count, 0.5);
  // With no limit passed, even 4096 antennas are summed exactly.
  const Directivity d = MeasureDirectivity(antennas, Steered(antennas, 75, weights), 75);
  EXPECT_TRUE(d.Exact);
  EXPECT_NEAR(d.Dbi, 10 * std::log10(count * TaperEfficiency(weights)), 1e-6);
}

// Above the exact size the pairs are sampled; the stated error covers the true value.
TEST(DirectivityTest, SampledPairsStayWithinTheirStatedError) {
  std::vector<PlanePoint> antennas;
  for (int row = 0; row < 40; ++row)
    for (int column = 0; column < 40; ++column) antennas.push_back({column * 0.6, row * 0.6});
  const std::vector<AntennaDrive> drives = Steered(antennas, 30);
  const Directivity exact = MeasureDirectivity(antennas, drives, 30);
  // The last argument lowers the exact size to 1000, below the grid's 40 * 40 = 1600 antennas,
  // which forces sampling on an array still small enough to sum exactly for comparison.
  const Directivity sampled = MeasureDirectivity(antennas, drives, 30, 1000);
  EXPECT_FALSE(sampled.Exact);
  EXPECT_GT(sampled.ErrorDb, 0);
  EXPECT_LT(sampled.ErrorDb, 0.1);
  EXPECT_NEAR(sampled.Dbi, exact.Dbi, 4 * sampled.ErrorDb);
}

TEST(DirectivityTest, OffAntennasTakeNoPart) {
  const std::vector<PlanePoint> antennas = LineAlongX(17, 0.5);
  std::vector<AntennaDrive> drives = Steered(antennas, 90);
  // 17 less one leaves 16. The gap does no harm: the remaining distances are still multiples of
  // half a wavelength, so the pair terms vanish and D is 16.
  drives[3].On = false;
  drives[3].Amplitude = 0;
  EXPECT_NEAR(MeasureDirectivity(antennas, drives, 90).Dbi, 10 * std::log10(16.0), 1e-9);
  for (AntennaDrive& d : drives) d.On = false;
  // With every antenna off there is no power to compare, and the result is infinite rather than a
  // number.
  EXPECT_TRUE(std::isinf(MeasureDirectivity(antennas, drives, 90).Dbi));
}

}  // namespace
