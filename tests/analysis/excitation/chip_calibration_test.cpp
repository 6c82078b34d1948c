/*
 * Feeds small calibration tables, written as text, to ReadChipCalibration and checks what comes
 * back: the offsets of a channel, or the fault and the row that caused it. The accepted tables
 * then go the way a caller would take them: HoldWithinMeasured clamps the asked point to the
 * measured range and OffsetAt interpolates at the clamped point. The tests cover files with no
 * frequency or temperature column, with one and with both. The Grid helper writes a linear table
 * whose interpolated values are known in closed form. The parameterised suite takes one bad file
 * per case and also checks that no calibration survives a refusal.
 */
#include "analysis/excitation/chip_calibration.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ChipCalibrationTest, OneValueAChannelAppliesEverywhere) {
  // The columns stand in an unusual order here, so the reader has to go by the header names and
  // not by position.
  const ChipCalibrationReading reading = ReadChipCalibration(
      "gain_db,phase_deg,channel,chip\n"
      "-0.5,12.25,0,0\n"
      "0.25,-3,1,0\n"
      "0,359,0,1\n");
  ASSERT_TRUE(reading.Ok());
  const ChipCalibration& c = reading.Calibration;
  EXPECT_FALSE(c.ByFrequency);
  EXPECT_FALSE(c.ByTemperature);
  EXPECT_TRUE(CalibrationWithinRanges(c));
  // With neither a frequency nor a temperature column there is no range to leave, so a point such
  // as 28 GHz and 85 degrees is never reported as held.
  const HeldCalibrationPoint at = HoldWithinMeasured(c, {28, 85});
  EXPECT_FALSE(at.FrequencyHeld || at.TemperatureHeld);
  EXPECT_EQ(OffsetAt(c, {0, 1}, at.Used), (ChannelOffset{-3, 0.25}));
  EXPECT_EQ(OffsetAt(c, {1, 0}, at.Used), (ChannelOffset{359, 0}));
  // Chip 1 has a row for channel 0 alone. A channel with no rows at all is not a refusal when the
  // file is read; the lack shows up here, as an empty optional.
  EXPECT_FALSE(OffsetAt(c, {1, 1}, at.Used));
}

// Two channels on a grid of 3 frequencies by 2 temperatures; phase = 10 f + t / 10 + 100 k and
// gain = -f / 10 - t / 100 - k, linear in both, so interpolation must give them exactly.
std::string Grid(bool skip_one = false) {
  std::string text = "chip,channel,frequency_ghz,temperature_c,phase_deg,gain_db\n";
  for (int k = 0; k < 2; ++k)
    for (const double f : {27.0, 28.0, 30.0})
      for (const double t : {-40.0, 85.0}) {
        // Drops one row of channel 1 while channel 0 keeps the same point, which makes a hole in
        // the grid and not merely a smaller grid.
        if (skip_one && k == 1 && f == 28 && t == 85) continue;
        // Phase is counted from 27 GHz to stay inside the range the reader accepts: at 30 GHz, 85
        // degrees and channel 1 it is 30 + 8.5 + 100 = 138.5, where 10 f alone would already add
        // 270 more.
        text += "0," + std::to_string(k) + "," + std::to_string(f) + "," + std::to_string(t) + "," +
                std::to_string(10 * (f - 27) + t / 10 + 100 * k) + "," + std::to_string(-f / 10 - t / 100 - k) + "\n";
      }
  return text;
}

TEST(ChipCalibrationTest, BetweenMeasuredPointsTheOffsetsAreBilinear) {
  const ChipCalibrationReading reading = ReadChipCalibration(Grid());
  ASSERT_TRUE(reading.Ok()) << static_cast<int>(reading.Problem.Fault);
  const ChipCalibration& c = reading.Calibration;
  EXPECT_EQ(c.FrequenciesGhz, (std::vector<double>{27, 28, 30}));
  EXPECT_EQ(c.TemperaturesC, (std::vector<double>{-40, 85}));
  // The points mix grid corners with points between them. For 29.25 GHz and 10 degrees on channel
  // 1 the phase is 22.5 + 1 + 100 = 123.5 and the gain -2.925 - 0.1 - 1 = -4.025.
  for (const auto& [f, t] : {std::pair{27.0, -40.0}, {28.0, 85.0}, {29.25, 10.0}, {27.5, 60.0}, {30.0, 85.0}}) {
    const HeldCalibrationPoint at = HoldWithinMeasured(c, {f, t});
    // The ends of the measured range count as inside it: 27 GHz with -40 degrees and 30 GHz with
    // 85 degrees are not held.
    EXPECT_FALSE(at.FrequencyHeld || at.TemperatureHeld);
    const ChannelOffset o = *OffsetAt(c, {0, 1}, at.Used);
    EXPECT_NEAR(o.PhaseDeg, 10 * (f - 27) + t / 10 + 100, 1e-9) << f << " " << t;
    EXPECT_NEAR(o.GainDb, -f / 10 - t / 100 - 1, 1e-9) << f << " " << t;
  }
  // At a measured point the measured value itself, to the last bit.
  EXPECT_EQ(OffsetAt(c, {0, 0}, {28, 85})->PhaseDeg, 18.5);
}

TEST(ChipCalibrationTest, OutsideTheMeasuredRangeTheEdgeIsHeldAndSaidSo) {
  const ChipCalibration c = ReadChipCalibration(Grid()).Calibration;
  const HeldCalibrationPoint above = HoldWithinMeasured(c, {31, 100});
  EXPECT_TRUE(above.FrequencyHeld);
  EXPECT_TRUE(above.TemperatureHeld);
  EXPECT_EQ(above.Used, (CalibrationPoint{30, 85}));
  // The two axes are held independently: 26 GHz moves up to 27, while 25 degrees lies between -40
  // and 85 and stays as asked.
  const HeldCalibrationPoint below = HoldWithinMeasured(c, {26, 25});
  EXPECT_TRUE(below.FrequencyHeld);
  EXPECT_FALSE(below.TemperatureHeld);
  EXPECT_EQ(below.Used, (CalibrationPoint{27, 25}));
}

TEST(ChipCalibrationTest, PhasesAreInterpolatedTheShorterWayRound) {
  const ChipCalibrationReading reading = ReadChipCalibration(
      "chip,channel,phase_deg,gain_db,frequency_ghz\n"
      "0,0,350,0,10\n"
      "0,0,10,0,20\n");
  ASSERT_TRUE(reading.Ok());
  // From 350 the short way to 10 is +20 degrees, and 17.5 GHz is three quarters of the way from 10
  // to 20, so the phase is 350 + 15. It comes back as 365, not wrapped to 5, so callers must
  // compare phases modulo 360.
  const double phase = OffsetAt(reading.Calibration, {0, 0}, {17.5, 25})->PhaseDeg;
  EXPECT_NEAR(phase, 365, 1e-12);  // 5 degrees, not 125
}

struct CalibrationRefusal {
  std::string Text;
  ChipFileFault Fault;
  int Line;
  int OtherLine;
};

class ChipCalibrationRefusalTest : public ::testing::TestWithParam<CalibrationRefusal> {};

TEST_P(ChipCalibrationRefusalTest, NamesTheRow) {
  const ChipCalibrationReading reading = ReadChipCalibration(GetParam().Text);
  ASSERT_FALSE(reading.Ok());
  EXPECT_EQ(reading.Problem.Fault, GetParam().Fault);
  EXPECT_EQ(reading.Problem.Line, GetParam().Line);
  EXPECT_EQ(reading.Problem.OtherLine, GetParam().OtherLine);
  // A refused file leaves the default calibration, so rows accepted before the bad one cannot leak
  // out to a caller.
  EXPECT_EQ(reading.Calibration, ChipCalibration{});
}

const std::string kColumns = "chip,channel,phase_deg,gain_db,frequency_ghz\n";

INSTANTIATE_TEST_SUITE_P(
    Files, ChipCalibrationRefusalTest,
    ::testing::Values(
        CalibrationRefusal{"", ChipFileFault::MissingColumn, 0, 0},
        CalibrationRefusal{"chip,channel,phase_deg\n0,0,1\n", ChipFileFault::MissingColumn, 1, 0},
        CalibrationRefusal{"chip,channel,phase_deg,gain_db,offset\n", ChipFileFault::UnknownColumn, 1, 0},
        CalibrationRefusal{"chip,channel,phase_deg,gain_db,gain_db\n", ChipFileFault::RepeatedColumn, 1, 0},
        CalibrationRefusal{kColumns, ChipFileFault::NothingRead, 0, 0},
        CalibrationRefusal{kColumns + "0,0,1,0\n", ChipFileFault::FieldCount, 2, 0},
        CalibrationRefusal{kColumns + "0,0,1,0,28,1\n", ChipFileFault::FieldCount, 2, 0},
        CalibrationRefusal{kColumns + "0,0,1,x,28\n", ChipFileFault::NotANumber, 2, 0},
        CalibrationRefusal{kColumns + "0,0,1,0,0\n", ChipFileFault::OutOfRange, 2, 0},
        CalibrationRefusal{kColumns + "0,0,361,0,28\n", ChipFileFault::OutOfRange, 2, 0},
        CalibrationRefusal{kColumns + "0,0,1,61,28\n", ChipFileFault::OutOfRange, 2, 0},
        CalibrationRefusal{kColumns + "0,64,1,0,28\n", ChipFileFault::OutOfRange, 2, 0},
        CalibrationRefusal{kColumns + "0,0,1,0,28\n0,1,1,0,28\n0,0,2,0,28.0\n", ChipFileFault::RepeatedPoint, 4, 2},
        // Channel 1 lacks 29 GHz, which channel 0 has: the hole is named at channel 1's first row.
        CalibrationRefusal{kColumns + "0,0,1,0,28\n0,0,1,0,29\n\n0,1,1,0,28\n", ChipFileFault::GridHole, 5, 0},
        CalibrationRefusal{"chip,channel,phase_deg,gain_db,temperature_c\n0,0,1,0,-274\n", ChipFileFault::OutOfRange,
                           2, 0}));

TEST(ChipCalibrationTest, AHoleNamesTheMissingPoint) {
  const ChipCalibrationReading reading = ReadChipCalibration(Grid(true));
  ASSERT_EQ(reading.Problem.Fault, ChipFileFault::GridHole);
  EXPECT_EQ(reading.Problem.Chip, 0);
  EXPECT_EQ(reading.Problem.Channel, 1);
  EXPECT_EQ(reading.Problem.FrequencyGhz, 28);
  EXPECT_EQ(reading.Problem.TemperatureC, 85);
  EXPECT_EQ(reading.Problem.Line, 8);  // channel 1's first row
  EXPECT_TRUE(reading.Problem.ByFrequency && reading.Problem.ByTemperature);
}

TEST(ChipCalibrationTest, AGridHasAtMostAThousandFrequencies) {
  std::string text = kColumns;
  for (int k = 0; k <= 1000; ++k) text += "0,0,0,0," + std::to_string(1 + k * 0.01) + "\n";
  const ChipCalibrationReading reading = ReadChipCalibration(text);
  EXPECT_EQ(reading.Problem.Fault, ChipFileFault::TooManyValues);
  EXPECT_EQ(reading.Problem.Line, 1002);
  EXPECT_EQ(reading.Problem.Field, "frequency_ghz");
}

}  // namespace
