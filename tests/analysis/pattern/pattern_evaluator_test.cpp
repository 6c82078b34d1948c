/*
 * Checks the in-plane radius of an array's pattern, scaled so that unit amplitudes in phase give
 * 10, against the sum written out with library functions. Seeded random arrays go through both,
 * from a single antenna to a thousand spread over a thousand wavelengths. Cases with known answers
 * fix the scaling and the empty array, and a central difference of the radius checks its slope.
 */
#include "analysis/pattern/pattern_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// The sum written out with the library's cos and sin, as the sweep's elements compute it.
double PlainRadius(const std::vector<ArrayElement>& antennas, double direction) {
  const double c = std::cos(direction * kDegree), s = std::sin(direction * kDegree);
  double re = 0.0, im = 0.0;
  for (const ArrayElement& a : antennas) {
    // Works in degrees: a position in wavelengths times 360 is its path phase. An antenna at X =
    // 0.5 leads by 180 degrees in direction 0.
    const double psi = (a.X * c + a.Y * s) * 360.0 + a.PhaseDeg;
    re += a.Amplitude * std::cos(psi * kDegree);
    im += a.Amplitude * std::sin(psi * kDegree);
  }
  // Divides by the number of antennas, not by the sum of amplitudes, so a taper lowers the radius
  // below 10.
  return std::hypot(re, im) * 10.0 / antennas.size();
}

std::vector<ArrayElement> RandomArray(int count, double span, std::mt19937& random) {
  std::uniform_real_distribution<double> place(-span / 2, span / 2);
  std::uniform_real_distribution<double> phase(-360.0, 360.0);
  std::uniform_real_distribution<double> amplitude(0.1, 1.0);
  std::vector<ArrayElement> antennas;
  for (int k = 0; k < count; ++k)
    antennas.push_back({place(random), place(random), phase(random), amplitude(random)});
  return antennas;
}

TEST(PatternEvaluatorTest, EqualsThePlainSumAnywhere) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> direction(-720.0, 720.0);
  for (const auto& [count, span] : {std::pair{1, 0.0}, {5, 3.0}, {300, 40.0}, {1000, 1000.0}}) {
    const std::vector<ArrayElement> antennas = RandomArray(count, span, random);
    const PatternEvaluator evaluator(antennas);
    for (int i = 0; i < 200; ++i) {
      const double a = direction(random);
      const double plain = PlainRadius(antennas, a);
      // Relative to the radius, but with a floor of 1e-3, so in deep nulls an absolute 1e-13 is
      // allowed.
      EXPECT_NEAR(evaluator.Radius(a), plain, 1e-10 * std::max(plain, 1e-3)) << count << " " << a;
    }
  }
}

TEST(PatternEvaluatorTest, InPhaseEverywhereGivesTen) {
  const PatternEvaluator one({{0.0, 0.0, 0.0, 1.0}});
  EXPECT_NEAR(one.Radius(123.4), 10.0, 1e-14);
  // A line along X steered across it: all in phase at 90 degrees.
  std::vector<ArrayElement> line;
  for (int k = 0; k < 8; ++k) line.push_back({0.5 * k, 0.0, 0.0, 1.0});
  EXPECT_NEAR(PatternEvaluator(line).Radius(90.0), 10.0, 1e-12);
  // Eight antennas 0.5 apart span 7 * 0.5 = 3.5 wavelengths.
  EXPECT_NEAR(PatternEvaluator(line).Aperture(), 3.5, 1e-15);
  // Rows without a position still count in N.
  EXPECT_NEAR(PatternEvaluator(line, 16).Radius(90.0), 5.0, 1e-12);
  // A count of 0 must give 0 and not the NaN of 0 / 0.
  EXPECT_EQ(PatternEvaluator({}, 0).Radius(0.0), 0.0);
}

TEST(PatternEvaluatorTest, SlopeIsTheRadiusDerivative) {
  std::mt19937 random(11);
  const PatternEvaluator evaluator(RandomArray(50, 10.0, random));
  for (const double a : {0.3, 45.0, 100.7, 271.1}) {
    // In degrees, as the slope is per degree. A much smaller step would lose the difference in
    // rounding, a much larger one would add curvature error.
    const double h = 1e-5;
    const double difference = (evaluator.Radius(a + h) - evaluator.Radius(a - h)) / (2 * h);
    EXPECT_NEAR(evaluator.RadiusSlope(a), difference, 1e-6 * (1.0 + std::fabs(difference))) << a;
  }
}

}  // namespace
