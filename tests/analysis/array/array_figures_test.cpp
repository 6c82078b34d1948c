/*
 * Checks the count, largest distance, smallest spacing and line axis that MeasureArray reports.
 * Layouts with known answers cover the special cases, a search over every pair covers scattered
 * antennas, and a line rounded to four decimals covers the tolerance for being a line. A figure
 * that a layout does not have must be absent, not zero.
 */
#include "analysis/array/array_figures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/sweep_points.h"

namespace {

struct ArrayCase {
  std::string name;
  std::vector<PlanePoint> antennas;
  std::optional<double> largest;
  std::optional<double> smallest;
  std::optional<double> axis;
};

// Neighbours are a chord 2 R sin(pi / count) apart, and this radius makes that chord equal to
// spacing. The count must be at least 2.
std::vector<PlanePoint> Ring(int count, double spacing) {
  const double radius = spacing / 2 / std::sin(std::numbers::pi / count);
  std::vector<PlanePoint> antennas;
  for (int i = 0; i < count; ++i)
    antennas.push_back({radius * std::cos(2 * std::numbers::pi * i / count),
                        radius * std::sin(2 * std::numbers::pi * i / count)});
  return antennas;
}

// ASSERT_EQ returns from this helper alone: an empty actual is never dereferenced, and the caller
// still goes on to its next figure.
void ExpectNear(const std::optional<double>& actual, const std::optional<double>& expected,
                const char* what) {
  ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
  if (expected) {
    EXPECT_NEAR(*actual, *expected, 1e-9) << what;
  }
}

class ArrayFiguresTest : public ::testing::TestWithParam<ArrayCase> {};

TEST_P(ArrayFiguresTest, DistancesAndLine) {
  const ArrayCase& c = GetParam();
  const ArrayFigures figures = MeasureArray(c.antennas);
  EXPECT_EQ(figures.Count, static_cast<int>(c.antennas.size()));
  ExpectNear(figures.LargestDistance, c.largest, "largest distance");
  ExpectNear(figures.SmallestSpacing, c.smallest, "smallest spacing");
  ExpectNear(figures.LineAxis, c.axis, "line axis");
}

// With an even count each antenna has one opposite it, so the largest distance is the diameter,
// spacing / sin(pi / 1024), about 163.
const double kRing1024 = 0.5 / std::sin(std::numbers::pi / 1024);

// Two antennas at one place have distances, both 0, but no direction and so no axis. Twins on a
// longer line bring the smallest spacing to 0 and leave the axis at 90. The grid's diagonal spans
// 3 * 0.5 = 1.5 by 3 * 0.7 = 2.1.
INSTANTIATE_TEST_SUITE_P(
    Arrays, ArrayFiguresTest,
    ::testing::Values(
        ArrayCase{"NoAntenna", {}, std::nullopt, std::nullopt, std::nullopt},
        ArrayCase{"OneAntenna", {{1, 2}}, std::nullopt, std::nullopt, std::nullopt},
        ArrayCase{"TwoAntennas", {{0, 0}, {3, 4}}, 5.0, 5.0, 53.13010235415598},
        ArrayCase{"TwoAtOnePlace", {{1, 1}, {1, 1}}, 0.0, 0.0, std::nullopt},
        ArrayCase{"LineAlongX", Line(8, 0.5), 3.5, 0.5, 0.0},
        ArrayCase{"LineAlongYWithTwins", {{0, 2}, {0, -1}, {0, 0.5}, {0, 0.5}}, 3.0, 0.0, 90.0},
        ArrayCase{"LineWithLastBitNoise", {{0, 1e-17}, {0.5, -3e-17}, {1.0, 0}}, 1.0, 0.5, 0.0},
        ArrayCase{"Grid", Grid(4, 4, 0.5, 0.7), std::hypot(1.5, 2.1), 0.5, std::nullopt},
        ArrayCase{"Ring1024", Ring(1024, 0.5), kRing1024, 0.5, std::nullopt}),
    [](const auto& info) { return info.param.name; });

// Every pair, the slow way.
TEST(ArrayFiguresTest, AgreeWithEveryPairOnScatteredAntennas) {
  std::mt19937 random(17);
  std::uniform_real_distribution<double> place(-20.0, 20.0);
  std::vector<PlanePoint> antennas(600);
  for (PlanePoint& p : antennas) p = {place(random), place(random)};
  double largest = 0.0, smallest = 1e300;
  for (size_t i = 0; i < antennas.size(); ++i)
    for (size_t j = i + 1; j < antennas.size(); ++j) {
      const double d = std::hypot(antennas[i].X - antennas[j].X, antennas[i].Y - antennas[j].Y);
      largest = std::max(largest, d);
      smallest = std::min(smallest, d);
    }
  const ArrayFigures figures = MeasureArray(antennas);
  EXPECT_DOUBLE_EQ(*figures.LargestDistance, largest);
  EXPECT_DOUBLE_EQ(*figures.SmallestSpacing, smallest);
  EXPECT_FALSE(figures.LineAxis);
}

}  // namespace

namespace {

// Eight antennas along a 30 degree line, typed to four decimals.
TEST(ArrayFiguresTest, ALineTypedToFourDecimalsIsALine) {
  std::vector<PlanePoint> antennas;
  for (int k = 0; k < 8; ++k)
    antennas.push_back({std::round(k * 0.5 * std::cos(Radians(30)) * 1e4) / 1e4,
                        std::round(k * 0.5 * std::sin(Radians(30)) * 1e4) / 1e4});
  EXPECT_EQ(antennas[1].X, 0.4330);
  const ArrayFigures figures = MeasureArray(antennas);
  ASSERT_TRUE(figures.LineAxis);
  EXPECT_NEAR(*figures.LineAxis, 30.0, 1e-3);
  // A thousandth of a wavelength off the line is off it.
  antennas[3].Y += 1e-3;
  // Only Y moved, so the antenna is about 1e-3 cos 30 deg = 0.00087 off the line; rounding alone
  // shifts one by at most 0.00007.
  EXPECT_FALSE(MeasureArray(antennas).LineAxis);
}

}  // namespace
