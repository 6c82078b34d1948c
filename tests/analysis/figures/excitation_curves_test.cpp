#include "analysis/figures/excitation_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/line_arrays.h"

namespace {

constexpr double kLowestDb = -50.0;

// Two antennas half a wavelength apart along X: r(a) = 10 |cos(90 (cos a - cos a0))|, degrees.
double TwoAntennasDb(double a_deg, double a0_deg) {
  const double rad = std::numbers::pi / 180;
  const double field = std::abs(std::cos(std::numbers::pi / 2 * (std::cos(a_deg * rad) - std::cos(a0_deg * rad))));
  return std::max(20 * std::log10(field), kLowestDb);
}

struct Sampled {
  ExcitationFigures Figures;
  ExcitationCurves Curves;
};

Sampled Sample(const std::vector<PlanePoint>& antennas, double steering_deg, const ArrayExcitation& excitation,
               double finest_step, double highest_db = 0.5) {
  const std::vector<double> phases = SteeringPhases(antennas, steering_deg);
  const auto figures = MeasureExcitation(antennas, phases, excitation, steering_deg);
  EXPECT_TRUE(figures);
  const AmplitudePlan plan = PlanAmplitudes(antennas, excitation);
  return {*figures, SampleExcitation(antennas, plan, phases, excitation, *figures, finest_step, kLowestDb, highest_db)};
}

// Steered to 60 degrees, a one-bit shifter rounds both phases (+-45) to 0: the applied pattern is
// the broadside one, below the steered ideal's peak of the same height.
TEST(ExcitationCurvesTest, TwoAntennasIdealAndOneBitInClosedForm) {
  ArrayExcitation excitation;
  excitation.ShifterBits = 1;
  const Sampled s = Sample(LineAlongX(2, 0.5), 60, excitation, 1.0);
  ASSERT_EQ(s.Curves.DirectionsDeg.size(), 361u);
  ASSERT_EQ(s.Curves.IdealDb.size(), 361u);
  ASSERT_EQ(s.Curves.AppliedDb.size(), 361u);
  for (size_t k = 0; k <= 360; ++k) {
    const double a = s.Curves.DirectionsDeg[k];
    EXPECT_EQ(a, static_cast<double>(k));
    EXPECT_NEAR(s.Curves.IdealDb[k], TwoAntennasDb(a, 60), 1e-9) << a;
    EXPECT_NEAR(s.Curves.AppliedDb[k], TwoAntennasDb(a, 90), 1e-9) << a;
  }
  // The broadside nulls along the line sit on the floor.
  EXPECT_EQ(s.Curves.AppliedDb[0], kLowestDb);
  EXPECT_EQ(s.Curves.AppliedDb[180], kLowestDb);
}

// Continuous shifters and attenuators apply the ideal drive: one curve twice, 0 dB at the top.
TEST(ExcitationCurvesTest, NothingQuantisedDrawsOneCurve) {
  ArrayExcitation excitation;
  excitation.ArrayTaper = {TaperKind::Taylor, 1, 0, 4, 30};
  const Sampled s = Sample(LineAlongX(16, 0.5), 70, excitation, 0.1);
  // 360 / 0.1 directions, the last one 360 again.
  ASSERT_EQ(s.Curves.DirectionsDeg.size(), 3601u);
  EXPECT_EQ(s.Curves.DirectionsDeg.back(), 360.0);
  EXPECT_EQ(s.Curves.IdealDb, s.Curves.AppliedDb);
  const double top = *std::max_element(s.Curves.IdealDb.begin(), s.Curves.IdealDb.end());
  EXPECT_NEAR(top, 0.0, 1e-9);  // 70 degrees is one of the samples
  EXPECT_EQ(*std::min_element(s.Curves.IdealDb.begin(), s.Curves.IdealDb.end()), kLowestDb);
}

// Sampled no finer than the excitation figures' own step, and levels held below the top given.
TEST(ExcitationCurvesTest, StepAndCeiling) {
  ArrayExcitation excitation;
  excitation.ShifterBits = 3;
  const std::vector<PlanePoint> antennas = LineAlongX(400, 0.5);  // 12 / 199.5: 0.06 degree
  const Sampled s = Sample(antennas, 80, excitation, 0.01, -1.0);
  EXPECT_EQ(s.Figures.Step, 360.0 / 5985);
  ASSERT_EQ(s.Curves.DirectionsDeg.size(), 5986u);
  for (const auto* curve : {&s.Curves.IdealDb, &s.Curves.AppliedDb}) {
    EXPECT_EQ(*std::max_element(curve->begin(), curve->end()), -1.0);
    EXPECT_EQ(*std::min_element(curve->begin(), curve->end()), kLowestDb);
  }
}

}  // namespace
