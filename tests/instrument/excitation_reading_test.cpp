#include "instrument/excitation_reading.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/excitation/hardware_beam_table.h"

namespace {

// Four antennas half a wave apart on table rows 0, 2, 3 and 4; row 1 holds no ";". Steered
// broadside.
ExcitedRows FourOfFiveRows() {
  ExcitedRows rows;
  rows.Positions = {{-0.75, 0}, {-0.25, 0}, {0.25, 0}, {0.75, 0}};
  rows.PhasesDeg = SteeringPhases(rows.Positions, 90);
  rows.Rows = {0, 2, 3, 4};
  rows.TableRows = 5;
  return rows;
}

TEST(ExcitationReadingTest, RowsPastTheSettingsTakeTheDefaults) {
  const std::vector<AntennaExcitation> by_row = {{0.5, true, 10}, {2.0, false, 0}};
  EXPECT_EQ(RowExcitation(by_row, 0), by_row[0]);
  EXPECT_EQ(RowExcitation(by_row, 1), by_row[1]);
  EXPECT_EQ(RowExcitation(by_row, 2), AntennaExcitation{});
  EXPECT_EQ(RowExcitation(by_row, -1), AntennaExcitation{});
  EXPECT_EQ(RowExcitation({}, 0), AntennaExcitation{});
}

// Each antenna takes the settings of its own table row, not of its place among the antennas.
TEST(ExcitationReadingTest, AntennasFollowTheirTableRows) {
  std::vector<AntennaExcitation> by_row(3);
  by_row[1] = {0.25, true, 0};  // the row without an antenna: nobody's
  by_row[2] = {1.0, false, 0};  // the second antenna
  ArrayExcitation settings;
  settings.ShifterBits = 2;
  settings.Antennas = {{0.1, false, 0}};  // ignored: the rows' own settings count
  const ExcitationReading reading = ExciteRows(FourOfFiveRows(), settings, by_row);
  ASSERT_EQ(reading.Excitation.Antennas.size(), 4u);
  EXPECT_EQ(reading.Excitation.Antennas[1], by_row[2]);
  EXPECT_EQ(reading.Excitation.Antennas[3], AntennaExcitation{});
  EXPECT_EQ(reading.Excitation.ShifterBits, 2);
  ASSERT_TRUE(reading.Plan.Ok());
  ASSERT_EQ(reading.Drives.size(), 4u);
  const bool on[] = {true, false, true, true};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(reading.Drives[k].On, on[k]) << k;
    EXPECT_EQ(reading.Drives[k].Amplitude, on[k] ? 1.0 : 0.0) << k;
    EXPECT_GE(reading.Drives[k].PhaseCode, 0) << "two-bit shifters give codes";
  }
  EXPECT_FALSE(reading.Figures);
  EXPECT_FALSE(reading.Pattern);
}

// Broadside, uniform: four of the five rows' N radiate, so the peak is 10 * 4 / 5; the
// excitation loses nothing and its sphere directivity is N on a half-wave line.
TEST(ExcitationReadingTest, FiguresOfTheRadiatedPattern) {
  ExcitationReading reading = ExciteRows(FourOfFiveRows(), ArrayExcitation{}, {});
  MeasureExcitedRows(reading, 90);
  ASSERT_TRUE(reading.Figures);
  EXPECT_EQ(reading.Figures->QuantisationLossDb, 0.0);
  EXPECT_NEAR(reading.Figures->SphereDirectivity.Dbi, 10 * std::log10(4.0), 1e-6);
  ASSERT_TRUE(reading.Pattern);
  EXPECT_NEAR(reading.Pattern->PeakDirection, 90, 1e-6);
  EXPECT_NEAR(reading.Pattern->Peak, 8.0, 1e-12);
}

// A refused taper plans nothing: no drives, and nothing to measure.
TEST(ExcitationReadingTest, ARefusedTaperDrivesNothing) {
  ExcitedRows rows;
  rows.Positions = {{0, 0}, {1, 0}, {0.5, 0.8}};
  rows.PhasesDeg = {0, 0, 0};
  rows.Rows = {0, 1, 2};
  rows.TableRows = 3;
  ArrayExcitation settings;
  settings.ArrayTaper = {TaperKind::Chebyshev, 1, 0, 4, 30};
  ExcitationReading reading = ExciteRows(rows, settings, {});
  EXPECT_EQ(reading.Plan.Refusal, TaperRefusal::NotALine);
  EXPECT_TRUE(reading.Drives.empty());
  MeasureExcitedRows(reading, 0);
  EXPECT_FALSE(reading.Figures);
  EXPECT_FALSE(reading.Pattern);
}

}  // namespace
