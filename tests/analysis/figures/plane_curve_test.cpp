#include "analysis/figures/plane_curve.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <numbers>

#include "analysis/array/decibels.h"
#include "analysis/figures/excitation_figures.h"

namespace {

constexpr double kRad = std::numbers::pi / 180;

// Four antennas half a wave apart along X, steered to a0: |sin 4x / (4 sin x)|,
// x = 90 (cos a - cos a0) degrees (Balanis §6.3, the uniform line's array factor).
std::vector<ArrayElement> FourSteeredTo(double a0) {
  std::vector<ArrayElement> antennas;
  for (double x : {-0.75, -0.25, 0.25, 0.75}) antennas.push_back({x, 0, -360 * x * std::cos(a0 * kRad), 1.0});
  return antennas;
}

double FourDb(double a, double a0) {
  const double x = std::numbers::pi / 2 * (std::cos(a * kRad) - std::cos(a0 * kRad));
  return 20 * std::log10(std::abs(std::sin(x)) < 1e-12 ? 1.0 : std::abs(std::sin(4 * x) / (4 * std::sin(x))));
}

// Directions every 0.1 degree (the excitation step of a 1.5-wavelength aperture), both ends
// included; levels below the highest sample.
TEST(PlaneCurveTest, FourAntennasInClosedForm) {
  const PlaneCurve curve = SamplePlaneCurve(FourSteeredTo(60), 4, std::nullopt);
  ASSERT_EQ(curve.DirectionsDeg.size(), 3601u);
  ASSERT_EQ(curve.LevelsDb.size(), 3601u);
  EXPECT_EQ(curve.DirectionsDeg.front(), 0.0);
  EXPECT_EQ(curve.DirectionsDeg.back(), 360.0);
  EXPECT_FALSE(curve.Figures);
  for (size_t i = 0; i < curve.DirectionsDeg.size(); ++i) {
    const double a = curve.DirectionsDeg[i];
    EXPECT_NEAR(a, i * 0.1, 1e-12);
    if (FourDb(a, 60) > -100) {
      EXPECT_NEAR(curve.LevelsDb[i], FourDb(a, 60), 1e-9) << a;
    }
  }
  EXPECT_NEAR(curve.LevelsDb[600], 0.0, 1e-12);  // 60 degrees is a sample
}

// A wide aperture samples at the excitation's step, 12 / D degrees (a lobe in four samples or
// more); a small one every 0.1 degree.
TEST(PlaneCurveTest, StepFollowsTheAperture) {
  std::vector<ArrayElement> wide;
  std::vector<PlanePoint> positions;
  for (int k = 0; k < 401; ++k) {
    wide.push_back({0.5 * k, 0, 0, 1.0});  // 200 wavelengths: 0.06 degree
    positions.push_back({0.5 * k, 0});
  }
  const size_t wide_count = SamplePlaneCurve(wide, 401, std::nullopt).DirectionsDeg.size();
  EXPECT_EQ(wide_count, static_cast<size_t>(std::ceil(360.0 / PatternStep(positions))) + 1);
  EXPECT_GE(wide_count, 6001u);
  EXPECT_EQ(SamplePlaneCurve({{0, 0, 0, 1.0}}, 1, std::nullopt).DirectionsDeg.size(), 3601u);
}

// The figures' peak, found between the samples, is the reference when it is the higher; an
// isotropic antenna of radius 10 below a peak of 20 lies 6.02 dB down everywhere.
TEST(PlaneCurveTest, TheFiguresPeakWhenHigher) {
  PatternFigures figures;
  figures.Peak = 20.0;
  const PlaneCurve curve = SamplePlaneCurve({{0, 0, 0, 1.0}}, 1, figures);
  ASSERT_TRUE(curve.Figures);
  EXPECT_EQ(curve.Figures->Peak, 20.0);
  for (double level : curve.LevelsDb) EXPECT_NEAR(level, -6.020599913279624, 1e-12);
  figures.Peak = 5.0;
  for (double level : SamplePlaneCurve({{0, 0, 0, 1.0}}, 1, figures).LevelsDb) EXPECT_NEAR(level, 0.0, 1e-15);
}

// An exact zero is written kZeroOfTheSumDb; a null the sums leave a little above zero keeps its
// level, however deep: two antennas broadside along X, cos(90 cos 0) = 6e-17 at 0 degrees.
TEST(PlaneCurveTest, ZerosAndDeepNulls) {
  for (double level : SamplePlaneCurve({{0, 0, 0, 0.0}}, 1, std::nullopt).LevelsDb) EXPECT_EQ(level, kZeroOfTheSumDb);
  const std::vector<ArrayElement> pair = {{-0.25, 0, 0, 1.0}, {0.25, 0, 0, 1.0}};
  const PlaneCurve curve = SamplePlaneCurve(pair, 2, std::nullopt);
  const PatternEvaluator pattern(pair, 2);
  EXPECT_GT(pattern.Radius(0), 0.0);
  EXPECT_LT(curve.LevelsDb.front(), kZeroOfTheSumDb);
  EXPECT_EQ(curve.LevelsDb.front(), AmplitudeDb(pattern.Radius(0) / pattern.Radius(90)));
  EXPECT_TRUE(SamplePlaneCurve({}, 0, PatternFigures{}).DirectionsDeg.empty());
  EXPECT_FALSE(SamplePlaneCurve({}, 0, PatternFigures{}).Figures);
}

// A curve of millions of samples is drawn by a few thousand: every run keeps its lowest and
// highest, so a lobe one sample wide and a null one sample deep are still drawn.
TEST(PlaneCurveTest, ALongCurveIsDrawnByItsRunsExtremes) {
  PlaneCurve curve;
  for (int i = 0; i <= 1000000; ++i) {
    curve.DirectionsDeg.push_back(360.0 * i / 1000000);
    curve.LevelsDb.push_back(-20.0 - 5.0 * std::sin(i * 0.001));
  }
  curve.LevelsDb[123457] = 0.0;
  curve.LevelsDb[876543] = -200.0;
  const std::vector<size_t> drawn = DrawnSamples(curve, 4096);
  EXPECT_LE(drawn.size(), 4096u);
  EXPECT_EQ(drawn.front(), 0u);
  EXPECT_EQ(drawn.back(), 1000000u);
  EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
  for (const size_t kept : {size_t{123457}, size_t{876543}})
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), kept), drawn.end()) << kept;
  const PlaneCurve short_curve{{0, 180, 360}, {0, -10, 0}, std::nullopt, ""};
  EXPECT_EQ(DrawnSamples(short_curve, 4096), (std::vector<size_t>{0, 1, 2}));
}

TEST(PlaneCurveTest, LevelAtOrAfterADirection) {
  const PlaneCurve curve{{0, 90, 180, 270, 360}, {0, -10, -20, -30, -40}, std::nullopt, ""};
  struct Case {
    double direction, level;
  };
  for (const Case c : {Case{0, 0}, Case{-5, 0}, Case{1, -10}, Case{90, -10}, Case{269.9, -30}, Case{360, -40},
                       Case{400, -40}})
    EXPECT_EQ(LevelAtOrAfter(curve, c.direction), c.level) << c.direction;
  EXPECT_FALSE(LevelAtOrAfter(PlaneCurve{}, 10));
}

}  // namespace
