// The array factor's series against the sums over every antenna: its expansion within the
// bounds it states, at the sizes engineers use, and Kapteyn's bound against the library's
// Bessel functions.
#include "analysis/pattern/band_limited_pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "analysis/figures/pattern_search.h"
#include "analysis/planar_grids.h"
#include "analysis/sweep_points.h"

namespace {

TEST(BandLimitedPatternTest, KapteynsBoundHoldsAndIsClose) {
  for (const int n : {1, 2, 5, 20, 100, 400, 1000}) {
    for (const double share : {0.0, 0.1, 0.5, 0.8, 0.9, 0.97, 0.995, 1.0}) {
      const double z = share * n;
      const double j = std::fabs(std::cyl_bessel_j(static_cast<double>(n), z));
      EXPECT_GE(BesselBound(n, z) * (1 + 1e-12), j) << n << " " << z;
    }
    // Not far above where it matters: past the turning point it follows the true value's decay.
    const double z = 0.8 * n;
    if (n >= 20) {
      EXPECT_LT(BesselBound(n, z), 10.0 * std::sqrt(n) * std::fabs(std::cyl_bessel_j(n, z)) + 1e-300);
    }
  }
}

std::vector<ArrayElement> RingOf(int count, double steering) { return Steered(Ring(count), steering); }

std::vector<ArrayElement> Tapered(std::vector<ArrayElement> antennas, std::mt19937& random) {
  std::uniform_real_distribution<double> size(0.05, 1.0), phase(-20, 20);
  for (ArrayElement& a : antennas) a.Amplitude = size(random), a.PhaseDeg += phase(random);
  return antennas;
}

TEST(BandLimitedPatternTest, TheExpansionLiesWithinItsBoundsOfTheSums) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(-30, 30), direction(-360.0, 720.0);
  std::vector<PlanePoint> scattered;
  for (int k = 0; k < 1500; ++k) scattered.push_back({place(random), 0.3 * place(random)});
  struct Case { const char* name; std::vector<ArrayElement> antennas; };
  const Case cases[] = {{"one antenna off the centre", {{3.0, -2.0, 10.0, 1.0}}},
                        {"ring of 1024", RingOf(1024, 30)},
                        {"ring of 4096, tapered", Tapered(RingOf(4096, 200), random)},
                        {"grid of 64 x 64", Steered(Grid(64, 64, 0.5, 0.5), 45)},
                        {"scattered, tapered", Tapered(Steered(scattered, 100), random)}};
  for (const Case& c : cases) {
    const PatternEvaluator evaluator(c.antennas);
    const BandLimitedPattern series(evaluator);
    ASSERT_TRUE(series.Ok()) << c.name;
    // Samples at the Nyquist rate with a margin, never more than a few per cent above it.
    const double z = 2 * std::numbers::pi * evaluator.CentreReach();
    EXPECT_GT(series.Degree(), z) << c.name;
    if (z > 500) {
      EXPECT_LT(series.Degree(), 1.2 * z) << c.name;
    }
    const FieldTaylorBounds& exact = evaluator.TaylorBounds();
    const FieldTaylorBounds& bounds = series.Bounds();
    EXPECT_EQ(bounds.Remainder, exact.Remainder);
    // Its bounds stay near the sums' own, far below the floor at -180 dB.
    EXPECT_LT(bounds.Rounding[0], 2e-11 * exact.Reach) << c.name;
    double worst = 0;
    for (int i = 0; i < 3000; ++i) {
      const double a = direction(random);
      const FieldTaylor t = series.Taylor(a), e = evaluator.Taylor(a);
      for (int m = 0; m <= FieldTaylor::kOrder; ++m) {
        const double apart = std::abs(t.Coefficients[m] - e.Coefficients[m]);
        ASSERT_LE(apart, bounds.Rounding[m] + exact.Rounding[m]) << c.name << " at " << a << ", order " << m;
        worst = std::max(worst, apart / (exact.Reach * std::pow(z + 1, m)));
      }
      ASSERT_NEAR(series.Radius(a), evaluator.Radius(a), bounds.Rounding[0] + exact.Rounding[0]) << c.name << " " << a;
    }
    // Well inside them: what the series gives agrees with the sums to a few 1e-12 of their reach.
    EXPECT_LT(worst, 5e-12) << c.name;
    // The mean power: sum |g_m|^2 against the sums' own trapezoid rule, exact on |F|^2.
    const std::vector<double> radii = evaluator.EvenRadii(0.0, 360.0 / 8192, 8192);
    double mean = 0;
    for (const double r : radii) mean += r * r / radii.size();
    EXPECT_NEAR(series.MeanPower(), mean, 1e-11 * exact.Reach * exact.Reach) << c.name;
  }
}

TEST(BandLimitedPatternTest, AStopRequestLeavesItEmpty) {
  std::stop_source stop;
  stop.request_stop();
  const PatternEvaluator evaluator(RingOf(256, 0));
  EXPECT_FALSE(BandLimitedPattern(evaluator, stop.get_token()).Ok());
}

}  // namespace

namespace {

// Antennas far apart need a grid beyond kMostSeriesBytes: no series is made, and its users sum
// the antennas as before.
TEST(BandLimitedPatternTest, TooWideASeriesIsNotMade) {
  const PatternEvaluator wide({{-5000.0, 0.0, 0.0, 1.0}, {5000.0, 0.0, 90.0, 1.0}});
  EXPECT_FALSE(BandLimitedPattern::Fits(wide));
  EXPECT_FALSE(BandLimitedPattern(wide).Ok());
  EXPECT_FALSE(BandLimitedPattern::OfTwo(wide, wide).first.Ok());
  EXPECT_TRUE(BandLimitedPattern::Fits(PatternEvaluator(RingOf(16384, 0))));
  // The figures still come, from the sums: two antennas 10 000 wavelengths apart have zeros
  // every 1 / 10 000 of cos a, a peak of 10 along the line's normal.
  const auto figures = SearchPattern(ShapeOf(wide), 90.0, 0.0);
  ASSERT_TRUE(figures);
  EXPECT_NEAR(figures->Peak, 10.0, 1e-9);
  EXPECT_GT(figures->Nulls.size(), 30000u);
}

}  // namespace
