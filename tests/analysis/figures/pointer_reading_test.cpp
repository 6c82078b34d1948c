#include "analysis/figures/pointer_reading.h"

#include <gtest/gtest.h>

#include "analysis/figures/characteristics.h"
#include "analysis/sweep_points.h"

namespace {

// In phase at the steered direction, the radius is 10: the readout's 0 dB.
TEST(PointerPeakTest, TheSteeredTopOfAUniformLine) {
  for (double steering : {60.0, 90.0, 143.0}) {
    const std::vector<PlanePoint> line = Line(8, 0.5);
    const PatternEvaluator pattern(Steered(line, steering));
    const std::vector<PlanePoint> sweep = SweepPoints(line, steering);
    const std::optional<double> peak = PointerPeak(pattern, sweep, steering);
    ASSERT_TRUE(peak) << steering;
    EXPECT_NEAR(*peak, 10.0, 1e-9) << steering;
    const auto figures = MeasurePattern(pattern, sweep, steering, std::nullopt);
    EXPECT_GE(*peak, figures->Peak);
    EXPECT_GE(*peak, pattern.Radius(figures->PeakDirection));
    EXPECT_NEAR(*ReadPointer(std::cos(Radians(steering)), std::sin(Radians(steering)), &pattern, *peak).LevelDb,
                0.0, 1e-9);
  }
}

// No figures, no peak: a sweep that is not whole, or a pattern that is zero everywhere.
TEST(PointerPeakTest, NoneWithoutFigures) {
  const std::vector<PlanePoint> line = Line(4, 0.5);
  const PatternEvaluator pattern(Steered(line, 30));
  std::vector<PlanePoint> sweep = SweepPoints(line, 30);
  sweep.pop_back();
  EXPECT_FALSE(PointerPeak(pattern, sweep, 30));
  EXPECT_FALSE(PointerPeak(pattern, {}, 30));
  const PatternEvaluator silent({{0, 0, 0, 0.0}});
  EXPECT_FALSE(PointerPeak(silent, std::vector<PlanePoint>(361), std::nullopt));
}

}  // namespace
