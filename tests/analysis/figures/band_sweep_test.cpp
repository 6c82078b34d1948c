#include "analysis/figures/band_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/array/physical_units.h"
#include "analysis/excitation/hardware_beam_table.h"
#include "analysis/line_arrays.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180;

BandArray SteeredLine(int count, double spacing, double direction) {
  BandArray array;
  array.Antennas = LineAlongX(count, spacing);
  array.PhasesDeg = SteeringPhases(array.Antennas, direction);
  array.SteeringDeg = direction;
  array.DesignGhz = 10.0;
  return array;
}

// A line along X has its broadside at 90 degrees, so sin theta = cos a.
TEST(BandSweepTest, PhaseShiftersSquintAsTheClosedForm) {
  const BandArray array = SteeredLine(32, 0.5, 60.0);
  const std::vector<BandPoint> band = SweepBand(array, {9.0, 10.0, 11.0, 12.0}, BandSteering::PhaseShifters);
  ASSERT_EQ(band.size(), 4u);
  for (const BandPoint& p : band) {
    const double sine = SquintedSine(10.0, p.FrequencyGhz, std::cos(60 * kDeg));
    EXPECT_NEAR(p.PointingDeg, std::acos(sine) / kDeg, 2e-3) << p.FrequencyGhz;
  }
}

TEST(BandSweepTest, TimeDelayDoesNotSquintAndNarrowsWithFrequency) {
  const BandArray array = SteeredLine(32, 0.5, 60.0);
  const std::vector<BandPoint> band = SweepBand(array, {8.0, 10.0, 12.5}, BandSteering::TimeDelay);
  ASSERT_EQ(band.size(), 3u);
  for (const BandPoint& p : band) EXPECT_NEAR(p.PointingDeg, 60.0, 1e-6) << p.FrequencyGhz;
  // Beamwidth ~ 0.886 lambda / (N d sin a0) for a long line: inversely as the frequency.
  ASSERT_TRUE(band[0].Beamwidth3db && band[2].Beamwidth3db);
  EXPECT_NEAR(*band[0].Beamwidth3db / *band[2].Beamwidth3db, 12.5 / 8.0, 0.02);
  EXPECT_NEAR(*band[1].Beamwidth3db, 0.886 / (32 * 0.5 * std::sin(60 * kDeg)) / kDeg, 0.1);
}

// The grating flag turns on between the frequencies the closed form puts either side of entry.
TEST(BandSweepTest, GratingEntersAtTheClosedFormFrequency) {
  const BandArray array = SteeredLine(24, 0.5, 60.0);  // 30 degrees from broadside
  for (BandSteering steering : {BandSteering::TimeDelay, BandSteering::PhaseShifters}) {
    const double entry = GratingEntryGhz(0.5, 10.0, 30.0, steering);
    EXPECT_NEAR(entry, steering == BandSteering::TimeDelay ? 10.0 / (0.5 * 1.5) : 10.0 * 0.75 / 0.5, 1e-12);
    // A lobe at the horizon grows fully only some way inside it: ask well either side.
    const std::vector<BandPoint> band = SweepBand(array, {entry * 0.97, entry * 1.08}, steering);
    ASSERT_EQ(band.size(), 2u);
    EXPECT_FALSE(band[0].Grating);
    EXPECT_TRUE(band[1].Grating);
  }
}

TEST(PhysicalUnitsTest, ReadsFrequencies) {
  struct Row { const char* text; std::optional<double> ghz; };
  const Row rows[] = {
      {"10", 10.0},         {"9,5 GHz", 9.5},   {"2400 MHz", 2.4}, {"2400МГц", 2.4},
      {" 3.1 ГГц ", 3.1},   {"0", std::nullopt}, {"-1", std::nullopt}, {"1 kHz", std::nullopt},
      {"", std::nullopt},   {"abc", std::nullopt}, {"1e400", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(ReadFrequencyGhz(row.text), row.ghz) << row.text;
  EXPECT_EQ(ReadFrequencyGhz("2400", FrequencyUnit::MHz), 2.4);
}

TEST(PhysicalUnitsTest, MillimetresAtTenGigahertz) {
  EXPECT_NEAR(WavelengthMm(10.0), 29.9792458, 1e-12);
  EXPECT_NEAR(MmFromWavelengths(0.5, 10.0), 14.9896229, 1e-9);
  EXPECT_NEAR(WavelengthsFromMm(MmFromWavelengths(0.37, 3.3), 3.3), 0.37, 1e-15);
}

}  // namespace
