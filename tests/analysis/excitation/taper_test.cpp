/*
 * Checks line tapers against published numbers and closed forms. LineWeights output is tested
 * directly, then fed through ExcitedPattern to see whether the beam it forms has the expected
 * width and side lobes. ContinuousLevel is checked separately at single points of the aperture,
 * and a 2048-antenna line shows that the Chebyshev weights hold up at large sizes.
 */
#include "analysis/excitation/taper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analysis/line_arrays.h"
#include "analysis/pattern/excited_pattern.h"

namespace {

struct TaperCase {
  std::string name;
  Taper taper;
  int count;
  // Runs from the edge inwards and may stop early: the 16-antenna cases give the edge weight
  // alone.
  std::vector<double> edge_to_centre;  // the published weights, to 4 decimals
  double beamwidth;                    // degrees, 0 when not published
  // Given as a positive number, while the readings are negative dB, so the test flips its sign.
  double sidelobe_db;                  // highest side lobe below the peak
  double sidelobe_tolerance;
  bool all_equal;                      // every side lobe at the same level
};

Taper Chebyshev(double sll) { return {TaperKind::Chebyshev, 1, 0, 4, sll}; }
Taper Taylor(int nbar, double sll) { return {TaperKind::Taylor, 1, 0, nbar, sll}; }

class PublishedTaperTest : public ::testing::TestWithParam<TaperCase> {};

TEST_P(PublishedTaperTest, WeightsBeamwidthAndSidelobes) {
  const TaperCase& c = GetParam();
  const std::vector<double> weights = LineWeights(c.taper, c.count);
  ASSERT_EQ(static_cast<int>(weights.size()), c.count);
  for (size_t k = 0; k < c.edge_to_centre.size(); ++k) {
    // Half a unit of the fourth decimal, the most that rounding the published value can account
    // for.
    EXPECT_NEAR(weights[k], c.edge_to_centre[k], 5e-5) << "weight " << k;
    EXPECT_DOUBLE_EQ(weights[k], weights[c.count - 1 - k]) << "symmetry " << k;
  }
  const ExcitedPattern pattern(LineAlongX(c.count, 0.5), Weighted(weights), ElementPattern{});
  const BroadsideReading reading = ReadBroadside(pattern);
  if (c.beamwidth > 0) {
    EXPECT_NEAR(reading.BeamwidthDeg, c.beamwidth, 1e-3);  // published to three decimals
  }
  // max_element on an empty list returns end(), which must not be dereferenced, so the test stops
  // here first.
  ASSERT_FALSE(reading.SidelobesDb.empty());
  const double highest = *std::max_element(reading.SidelobesDb.begin(), reading.SidelobesDb.end());
  EXPECT_NEAR(highest, -c.sidelobe_db, c.sidelobe_tolerance);
  if (c.all_equal) {
    for (double level : reading.SidelobesDb) EXPECT_NEAR(level, -c.sidelobe_db, 0.005);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PublishedTaperTest,
    ::testing::Values(
        TaperCase{"Chebyshev8x30", Chebyshev(30), 8, {0.2622, 0.5187, 0.8120, 1}, 16.443, 30, 0.005, true},
        TaperCase{"Chebyshev10x26", Chebyshev(26), 10, {0.3611, 0.4894, 0.7106, 0.8950, 1}, 0, 26, 0.005, true},
        TaperCase{"Chebyshev16x40", Chebyshev(40), 16, {0.1138}, 8.993, 40, 0.005, true},
        TaperCase{"Taylor16n4x30", Taylor(4, 30), 16, {0.2539}, 8.068, 30.05, 0.2, false}),
    [](const auto& info) { return info.param.name; });

TEST(TaperTest, TaylorEfficiency) {
  const double efficiency = TaperEfficiency(LineWeights(Taylor(4, 30), 16));
  EXPECT_NEAR(efficiency, 0.8534, 5e-5);
  // Efficiency is a power ratio, hence 10 log10 and not 20: 0.8534 gives -0.6885 dB, which rounds
  // to -0.69.
  EXPECT_NEAR(10 * std::log10(efficiency), -0.69, 0.005);
}

TEST(TaperTest, UniformIsOneEverywhereAndFullyEfficient) {
  const std::vector<double> weights = LineWeights(Taper{}, 7);
  EXPECT_EQ(weights, std::vector<double>(7, 1.0));
  EXPECT_DOUBLE_EQ(TaperEfficiency(weights), 1.0);
}

// The continuous forms at the centre and the edge of the aperture, and one point between.
struct LevelCase {
  std::string name;
  Taper taper;
  double u, level;
};

class ContinuousLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ContinuousLevelTest, Level) {
  EXPECT_NEAR(ContinuousLevel(GetParam().taper, GetParam().u), GetParam().level, 1e-12);
}

// A 20 dB edge is a pedestal of 0.1, and the cosine power fills the remaining 0.9. At u = 0.5, cos
// squared of 45 degrees is 0.5, giving 0.1 + 0.45 = 0.55. A 0 dB edge is a pedestal of 1, which
// leaves nothing to taper.
INSTANTIATE_TEST_SUITE_P(
    Forms, ContinuousLevelTest,
    ::testing::Values(LevelCase{"HammingCentre", {TaperKind::Hamming}, 0, 1},
                      LevelCase{"HammingEdge", {TaperKind::Hamming}, 1, 0.08},
                      LevelCase{"HannHalf", {TaperKind::Hann}, 0.5, 0.5},
                      LevelCase{"HannEdge", {TaperKind::Hann}, -1, 0},
                      LevelCase{"CosineSquaredOn20dBEdge", {TaperKind::Cosine, 2, 20}, 1, 0.1},
                      LevelCase{"CosineSquaredOn20dBHalf", {TaperKind::Cosine, 2, 20}, 0.5, 0.1 + 0.9 * 0.5},
                      LevelCase{"CosineOnNoPedestalIsUniform", {TaperKind::Cosine, 3, 0}, 0.7, 1},
                      LevelCase{"TaylorCentre", Taylor(5, 35), 0, 1}),
    [](const auto& info) { return info.param.name; });

// Thousands of antennas: the weights stay symmetric, finite, and the side lobes where asked.
TEST(TaperTest, ChebyshevAtThousandsOfAntennas) {
  const int count = 2048;
  const std::vector<double> weights = LineWeights(Chebyshev(35), count);
  for (int k = 0; k < count; ++k) {
    // ASSERT stops at the first bad weight instead of reporting up to 2048 of them.
    ASSERT_TRUE(std::isfinite(weights[k]));
    ASSERT_GT(weights[k], 0);
    ASSERT_NEAR(weights[k], weights[count - 1 - k], 1e-9);
  }
  // The first side lobe: past the first null, up to where the radius falls again.
  const ExcitedPattern pattern(LineAlongX(count, 0.5), Weighted(weights), ElementPattern{});
  // In degrees. Nulls of a 1024-wavelength line lie around 0.06 degrees apart, so the step is a
  // few hundred times finer and neither walk can jump over a lobe.
  constexpr double kStep = 0.0002;
  // Starts on the broadside peak. The first loop walks down to the null, the second climbs to the
  // top of the next lobe. Chebyshev side lobes share one height, so this one stands for the rest.
  double a = 90;
  while (pattern.Radius(a + kStep) < pattern.Radius(a)) a += kStep;
  while (pattern.Radius(a + kStep) > pattern.Radius(a)) a += kStep;
  const double highest = pattern.Radius(a);
  // Radius is an amplitude, so its ratio to the peak takes 20 log10.
  EXPECT_NEAR(20 * std::log10(highest / pattern.Radius(90)), -35, 0.05);
}

}  // namespace
