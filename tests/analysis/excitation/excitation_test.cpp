/*
 * Checks the step from wanted phases and amplitudes to what the antennas of an array are fed.
 * Antennas and an ArrayExcitation go to PlanAmplitudes; its plan then goes with one phase per
 * antenna to DriveAntennas, and the drives feed ExcitedPattern or ExcitedElements. The last
 * argument of DriveAntennas chooses whether RadiatedPhaseDeg holds the phase the hardware can set
 * or the wanted one. Plans, phases and drives are matched to antennas by index, so entry k means
 * the same antenna throughout.
 */
#include "analysis/excitation/excitation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/line_arrays.h"
#include "analysis/pattern/excited_pattern.h"
#include "analysis/sweep_points.h"

namespace {

struct ShifterCase {
  double phase;
  int bits;
  double applied;
  int code;
};

class ShifterTest : public ::testing::TestWithParam<ShifterCase> {};

// With n bits the step is 360 / 2^n and the code is the rounded quotient modulo 2^n: 67.5 / 45 =
// 1.5 is a tie that goes up to the even code 2, which is 90 degrees. With 0 bits there are no
// steps and the code is -1.
TEST_P(ShifterTest, WrapsAndRounds) {
  const ShifterSetting s = SetShifter(GetParam().phase, GetParam().bits);
  EXPECT_DOUBLE_EQ(s.PhaseDeg, GetParam().applied);
  EXPECT_EQ(s.Code, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, ShifterTest,
    ::testing::Values(ShifterCase{-10, 3, 0, 0},          // 350 rounds up to 360, code 8 is 0
                      ShifterCase{22.5, 3, 0, 0},         // a tie goes to the even code
                      ShifterCase{67.5, 3, 90, 2},
                      ShifterCase{-239.976, 4, 112.5, 5}, // 120.024 / 22.5 = 5.33
                      ShifterCase{719.9, 0, 359.9, -1},   // continuous: wrapped only
                      ShifterCase{-0.0, 5, 0, 0},
                      ShifterCase{359.99, 6, 0, 0}));

TEST(ExcitationTest, DefaultsGiveTheSweepsPatternAndTheSteeringPhases) {
  // The fourth antenna lies off the x axis, so the y coordinates count in the pattern too.
  const std::vector<PlanePoint> antennas = {{-0.6666, 0}, {0, 0}, {0.6666, 0}, {0.3, 1.2}};
  const ArrayExcitation excitation;
  const AmplitudePlan plan = PlanAmplitudes(antennas, excitation);
  ASSERT_TRUE(plan.Ok());
  const std::vector<double> steering = SteeringPhases(antennas, 37);
  const std::vector<AntennaDrive> drives = DriveAntennas(plan, steering, excitation, true);
  for (size_t k = 0; k < drives.size(); ++k) {
    // Compared exactly: a default excitation must hand the steering phase through unchanged, while
    // the pattern radii below may differ by rounding.
    EXPECT_EQ(drives[k].RadiatedPhaseDeg, steering[k]);
    EXPECT_EQ(drives[k].Amplitude, 1.0);
    EXPECT_EQ(drives[k].PhaseCode, -1);
    EXPECT_EQ(drives[k].AttenuationDb, 0.0);
  }
  const ExcitedPattern pattern(antennas, drives, excitation.Element);
  for (double a = 0; a <= 360; a += 7.5) EXPECT_NEAR(pattern.Radius(a), PatternRadius(antennas, 37, a), 1e-12) << a;
}

TEST(ExcitationTest, CalibrationIsAddedBeforeRoundingAndTakenOffWhatRadiates) {
  ArrayExcitation excitation;
  excitation.ShifterBits = 3;
  // One entry for two antennas: the second has none and is driven without calibration.
  excitation.Antennas = {{1, true, 10}};
  const std::vector<PlanePoint> antennas = {{0, 0}, {1, 0}};
  const AmplitudePlan plan = PlanAmplitudes(antennas, excitation);
  const std::vector<AntennaDrive> drives = DriveAntennas(plan, {40, 40}, excitation, true);
  EXPECT_EQ(drives[0].PhaseCode, 1);  // 50 -> 45
  EXPECT_DOUBLE_EQ(drives[0].PhaseDeg, 45);
  EXPECT_DOUBLE_EQ(drives[0].RadiatedPhaseDeg, 35);
  EXPECT_EQ(drives[1].PhaseCode, 1);  // 40 -> 45
  EXPECT_DOUBLE_EQ(drives[1].RadiatedPhaseDeg, 45);
  // Same plan and phases with the last argument false: the 40 asked for is what radiates, neither
  // rounded to 45 nor shifted by the calibration.
  const std::vector<AntennaDrive> ideal = DriveAntennas(plan, {40, 40}, excitation, false);
  EXPECT_DOUBLE_EQ(ideal[0].RadiatedPhaseDeg, 40);
  EXPECT_EQ(ideal[0].PhaseCode, 1);  // the codes are the hardware's either way
}

TEST(ExcitationTest, AttenuatorCodesFromTheStrongestAntenna) {
  ArrayExcitation excitation;
  excitation.ArrayTaper = {TaperKind::Taylor, 1, 0, 4, 30};
  excitation.AttenuatorBits = 5;
  excitation.AttenuatorStepDb = 0.5;
  const std::vector<PlanePoint> antennas = LineAlongX(16, 0.5);
  const AmplitudePlan plan = PlanAmplitudes(antennas, excitation);
  ASSERT_TRUE(plan.Ok());
  const std::vector<double> weights = LineWeights(excitation.ArrayTaper, 16);
  for (size_t k = 0; k < 16; ++k) {
    // The weight is not divided by the largest one, so this reference relies on weights whose peak
    // is 1. At the edge 11.91 / 0.5 = 23.8 rounds to code 24, which is 12 dB and within the 31
    // that 5 bits allow.
    const double db = -20 * std::log10(weights[k]);
    const AntennaAmplitude& a = plan.Antennas[k];
    EXPECT_EQ(a.AttenuatorCode, static_cast<int>(std::nearbyint(db / 0.5))) << k;
    EXPECT_DOUBLE_EQ(a.AttenuationDb, a.AttenuatorCode * 0.5);
    EXPECT_NEAR(a.Quantised, std::pow(10.0, -a.AttenuationDb / 20), 1e-15);
    EXPECT_DOUBLE_EQ(a.Ideal, weights[k]);
  }
  EXPECT_EQ(plan.Antennas[0].AttenuatorCode, 24);  // 11.91 dB at the edge
}

// 0.001 is 60 dB down, 20 steps of 3 dB, but 2 bits end at code 3, so the attenuation stays at 3 *
// 3 = 9 dB.
TEST(ExcitationTest, AttenuatorStopsAtItsDeepestStep) {
  ArrayExcitation excitation;
  excitation.Antennas = {{1}, {0.001}, {0}};
  excitation.AttenuatorBits = 2;
  excitation.AttenuatorStepDb = 3;
  const AmplitudePlan plan = PlanAmplitudes({{0, 0}, {1, 0}, {2, 0}}, excitation);
  EXPECT_EQ(plan.Antennas[1].AttenuatorCode, 3);
  EXPECT_DOUBLE_EQ(plan.Antennas[1].AttenuationDb, 9);
}

// An antenna of amplitude 0 is silent, not driven at the deepest step; nothing in its drive is
// infinite, with a stepped attenuator or a continuous one.
TEST(ExcitationTest, AnAntennaOfAmplitudeZeroIsSilent) {
  // 0 bits is the continuous attenuator, 2 bits the stepped one.
  for (const int bits : {0, 2}) {
    ArrayExcitation excitation;
    excitation.Antennas = {{1}, {0}};
    excitation.AttenuatorBits = bits;
    excitation.AttenuatorStepDb = 3;
    const AmplitudePlan plan = PlanAmplitudes({{0, 0}, {1, 0}}, excitation);
    const std::vector<AntennaDrive> drives = DriveAntennas(plan, {0, 0}, excitation, true);
    EXPECT_FALSE(drives[1].On) << bits;
    EXPECT_EQ(drives[1].Amplitude, 0.0) << bits;
    // The logarithm of 0 is minus infinity, so amplitude 0 cannot go through the usual decibel
    // formula.
    EXPECT_TRUE(std::isfinite(drives[1].AttenuationDb)) << bits;
    EXPECT_TRUE(drives[0].On) << bits;
  }
}

// The weakest amplitude a layout takes under the strongest: their ratio underflows to 0, the
// attenuation does not become infinite but is the 6 586 dB it is (or the deepest step).
TEST(ExcitationTest, AnAmplitudeFarBelowTheStrongestIsFinitelyAttenuated) {
  for (const int bits : {0, 4}) {
    ArrayExcitation excitation;
    excitation.Antennas = {{1e6}, {5e-324}};
    excitation.AttenuatorBits = bits;
    excitation.AttenuatorStepDb = 1;
    const AmplitudePlan plan = PlanAmplitudes({{0, 0}, {1, 0}}, excitation);
    // Whether an antenna is on must follow from its own amplitude: judged by the underflowed
    // ratio, this one would be silent.
    ASSERT_TRUE(plan.Antennas[1].On) << bits;
    if (bits == 0) {
      // The logarithms are subtracted instead of dividing first, as the quotient would be 0: 20 *
      // (6 + 323.3) is about 6586.
      EXPECT_NEAR(plan.Antennas[1].AttenuationDb, 20 * (6 - std::log10(5e-324)), 1e-9);
    } else {
      EXPECT_EQ(plan.Antennas[1].AttenuatorCode, 15);
      EXPECT_DOUBLE_EQ(plan.Antennas[1].AttenuationDb, 15);
    }
  }
}

TEST(ExcitationTest, OffAntennaIsFedNothingButKeepsItsCodes) {
  ArrayExcitation excitation;
  excitation.ShifterBits = 2;
  excitation.Antennas = {{1}, {2, false}};
  const AmplitudePlan plan = PlanAmplitudes({{0, 0}, {0.5, 0}}, excitation);
  // With 2 bits the step is 90, and -180 wraps to 180, code 2, although the antenna is off.
  const std::vector<AntennaDrive> drives = DriveAntennas(plan, {0, -180}, excitation, true);
  EXPECT_FALSE(drives[1].On);
  EXPECT_EQ(drives[1].Amplitude, 0.0);
  EXPECT_EQ(drives[1].PhaseCode, 2);
  // The antenna of amplitude 2 is off and does not set the reference; if it did, this would be
  // 0.5.
  EXPECT_EQ(drives[0].Amplitude, 1.0);  // the strongest that is on
}

}  // namespace

namespace {

// An antenna that is off adds nothing to the sum but still counts in N, as the table counts it.
TEST(ExcitedPatternTest, OffAntennaCountsInTheScale) {
  const std::vector<PlanePoint> antennas = {{0, 0}, {0.5, 0}, {1, 0}, {1.5, 0}};
  std::vector<AntennaDrive> drives(4);
  drives[3].On = false;
  const ExcitedPattern pattern(antennas, drives, ElementPattern{});
  // The antennas lie along x, so at 90 degrees the three that are on add in phase: 3 of 4 gives
  // 7.5 on a scale of 10.
  EXPECT_NEAR(pattern.Radius(90), 10.0 * 3 / 4, 1e-12);
  const std::vector<ArrayElement> elements = ExcitedElements(antennas, drives);
  // The silent antenna stays in the list with amplitude 0, which keeps the indices in step with
  // the antennas.
  EXPECT_EQ(elements[3].Amplitude, 0.0);
  EXPECT_EQ(elements[1].X, 0.5);
  // The element pattern multiplies the radius.
  const ExcitedPattern shaped(antennas, drives, {ElementKind::Cosine, 1, 90, 30, {}});
  // Direction 30 lies 60 degrees from the element's 90, and cos 60 is 0.5.
  EXPECT_NEAR(shaped.Radius(30), pattern.Radius(30) * 0.5, 1e-12);
}

}  // namespace
