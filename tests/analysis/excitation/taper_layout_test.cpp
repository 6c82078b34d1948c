/*
 * Checks how LayTaper spreads an amplitude taper over antennas placed in a plane. Each test builds
 * positions, lays a taper on them and compares the result with LineWeights or ContinuousLevel, or
 * with a value fixed by symmetry. Even lines and grids take the discrete line weights, while other
 * layouts sample a continuous form or, for Chebyshev, are refused.
 */
#include "analysis/excitation/taper_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/line_arrays.h"

namespace {

const Taper kHamming{TaperKind::Hamming};
const Taper kChebyshev30{TaperKind::Chebyshev, 1, 0, 4, 30};

// Starts at (radius, 0) and steps by equal angles, leaving the centre empty; the radii agree only
// to rounding, hence the tolerances in the ring tests.
std::vector<PlanePoint> Ring(int count, double radius) {
  std::vector<PlanePoint> antennas;
  for (int i = 0; i < count; ++i)
    antennas.push_back({radius * std::cos(2 * std::numbers::pi * i / count),
                        radius * std::sin(2 * std::numbers::pi * i / count)});
  return antennas;
}

TEST(TaperLayoutTest, LineAtAnAngleInAnyOrderTakesTheLineWeights) {
  const std::vector<double> line = LineWeights(kChebyshev30, 6);
  std::vector<PlanePoint> antennas;
  // Steps of (0.3, 0.4) put neighbours 0.5 apart on a slanted line. Antenna i sits at place
  // order[i], so its weight must be found by position, not by index.
  for (int k : {3, 0, 5, 1, 4, 2}) antennas.push_back({0.3 * k + 1, 0.4 * k - 2});
  const LaidTaper laid = LayTaper(kChebyshev30, antennas);
  // A refusal leaves Weights empty, so this has to stop the test before anything is indexed.
  ASSERT_TRUE(laid.Ok());
  EXPECT_EQ(laid.Layout, TaperLayout::Line);
  const int order[] = {3, 0, 5, 1, 4, 2};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(laid.Weights[i], line[order[i]], 1e-12) << i;
}

TEST(TaperLayoutTest, GridIsTheProductOfItsAxes) {
  const std::vector<double> across = LineWeights(kChebyshev30, 4);
  const std::vector<double> down = LineWeights(kChebyshev30, 3);
  std::vector<PlanePoint> antennas;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column) antennas.push_back({column * 0.5, row * 0.7});
  const LaidTaper laid = LayTaper(kChebyshev30, antennas);
  ASSERT_TRUE(laid.Ok());
  EXPECT_EQ(laid.Layout, TaperLayout::Grid);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_NEAR(laid.Weights[row * 4 + column], across[column] * down[row], 1e-12);
}

TEST(TaperLayoutTest, UnevenLineSamplesTheContinuousForm) {
  const std::vector<PlanePoint> antennas = {{0, 0}, {0.5, 0}, {1.5, 0}, {2, 0}};
  // Aperture from -0.25 to 2.25: u = (x - 1) / 1.25.
  const LaidTaper laid = LayTaper(kHamming, antennas);
  ASSERT_TRUE(laid.Ok());
  // The outer antennas fall at u = -0.8 and 0.8, the inner ones at -0.4 and 0.4. Weights are
  // scaled so the strongest is 1, which makes the outer one edge / inner.
  const double edge = ContinuousLevel(kHamming, 0.8), inner = ContinuousLevel(kHamming, 0.4);
  EXPECT_NEAR(laid.Weights[0], edge / inner, 1e-12);
  EXPECT_NEAR(laid.Weights[1], 1.0, 1e-12);
}

TEST(TaperLayoutTest, RingTakesTheRadialFormSoEveryAntennaIsEqual) {
  const LaidTaper laid = LayTaper(kHamming, Ring(12, 2));
  ASSERT_TRUE(laid.Ok());
  EXPECT_EQ(laid.Layout, TaperLayout::Radial);
  for (double w : laid.Weights) EXPECT_NEAR(w, 1.0, 1e-12);
}

TEST(TaperLayoutTest, RingWithCentreIsStrongestInTheMiddle) {
  std::vector<PlanePoint> antennas = Ring(8, 1);
  // The centre goes in last, so back() is the middle antenna and front() is on the ring.
  antennas.push_back({0, 0});
  const LaidTaper laid = LayTaper({TaperKind::Taylor, 1, 0, 4, 30}, antennas);
  ASSERT_TRUE(laid.Ok());
  EXPECT_DOUBLE_EQ(laid.Weights.back(), 1.0);
  EXPECT_LT(laid.Weights.front(), 0.9);
}

struct RefusalCase {
  std::string name;
  std::vector<PlanePoint> antennas;
  TaperRefusal why;
};

class ChebyshevRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ChebyshevRefusalTest, SaysWhy) {
  // The ring and the uneven gaps of 1 and 0.5 are refused here, though Hamming accepts such
  // layouts above.
  const LaidTaper laid = LayTaper(kChebyshev30, GetParam().antennas);
  EXPECT_EQ(laid.Refusal, GetParam().why);
  EXPECT_TRUE(laid.Weights.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ChebyshevRefusalTest,
    ::testing::Values(RefusalCase{"Ring", Ring(8, 1), TaperRefusal::NotALine},
                      RefusalCase{"UnevenLine", {{0, 0}, {1, 0}, {1.5, 0}}, TaperRefusal::UnevenLine},
                      RefusalCase{"Nothing", {}, TaperRefusal::NoAntennas}),
    [](const auto& info) { return info.param.name; });

// With no extent there is no aperture to taper across, so every weight is exactly 1.
TEST(TaperLayoutTest, OneAntennaOrAllAtOnePlaceIsUniform) {
  EXPECT_EQ(LayTaper(kChebyshev30, {{1, 1}}).Weights, std::vector<double>{1.0});
  EXPECT_EQ(LayTaper(kHamming, {{1, 1}, {1, 1}}).Weights, std::vector<double>(2, 1.0));
}

}  // namespace
