#include "analysis/figures/excitation_reading.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/excitation/steering.h"

namespace {

// Four antennas half a wave apart on table rows 0, 2, 3 and 4; row 1's X is no number.
// Steered broadside.
void FourOfFiveRows(ArrayModel& model) {
  ArrayModel::Batch batch(model);
  model.InsertRows(0, 5);
  const char* xs[] = {"-0.75", "x", "-0.25", "0.25", "0.75"};
  for (int row = 0; row < 5; ++row) model.SetRowCells(row, xs[row], "0", "0");
  model.SetBeam(ArrayBeam::InPlane(90));
}

// Each antenna takes the drive of its own table row, not of its place among the antennas.
TEST(ExcitationReadingTest, AntennasFollowTheirTableRows) {
  ArrayModel model;
  FourOfFiveRows(model);
  model.SetDrive(1, {0.25, true, 0});   // the row without an antenna: nobody's
  model.SetDrive(2, {1.0, false, 0});   // the second antenna
  model.SetShifterBits(2);
  const ExcitationReading reading = ReadExcitation(model, false);
  const ModelDrive& drive = reading.Drive;
  EXPECT_EQ(drive.Rows, (std::vector<int>{0, 2, 3, 4}));
  ASSERT_EQ(drive.Excitation.Antennas.size(), 4u);
  EXPECT_EQ(drive.Excitation.Antennas[1], (AntennaExcitation{1.0, false, 0}));
  EXPECT_EQ(drive.Excitation.ShifterBits, 2);
  EXPECT_EQ(drive.TableRows, 5);
  ASSERT_TRUE(drive.Ok());
  ASSERT_EQ(drive.Quantised.size(), 4u);
  const bool on[] = {true, false, true, true};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(drive.Quantised[k].On, on[k]) << k;
    EXPECT_EQ(drive.Quantised[k].Amplitude, on[k] ? 1.0 : 0.0) << k;
    EXPECT_GE(drive.Quantised[k].PhaseCode, 0) << "two-bit shifters give codes";
  }
  EXPECT_FALSE(reading.Figures);
  EXPECT_FALSE(reading.Pattern);
}

// Broadside, uniform: four of the five rows' N radiate, so the peak is 10 * 4 / 5; the
// excitation loses nothing and its sphere directivity is N on a half-wave line.
TEST(ExcitationReadingTest, FiguresOfTheRadiatedPattern) {
  ArrayModel model;
  FourOfFiveRows(model);
  const ExcitationReading reading = ReadExcitation(model, true);
  ASSERT_TRUE(reading.Figures);
  EXPECT_EQ(reading.Figures->QuantisationLossDb, 0.0);
  EXPECT_NEAR(reading.Figures->SphereDirectivity.Dbi, 10 * std::log10(4.0), 1e-6);
  ASSERT_TRUE(reading.Pattern);
  EXPECT_NEAR(reading.Pattern->PeakDirection, 90, 1e-6);
  EXPECT_NEAR(reading.Pattern->Peak, 8.0, 1e-12);
}

// A refused taper plans nothing: no drives, and nothing to measure.
TEST(ExcitationReadingTest, ARefusedTaperDrivesNothing) {
  ArrayModel model;
  model.InsertRows(0, 3);
  model.SetRowCells(0, "0", "0", "0");
  model.SetRowCells(1, "1", "0", "0");
  model.SetRowCells(2, "0.5", "0.8", "0");
  model.SetTaper({TaperKind::Chebyshev, 1, 0, 4, 30});
  const ExcitationReading reading = ReadExcitation(model, true);
  EXPECT_EQ(reading.Drive.Plan.Refusal, TaperRefusal::NotALine);
  EXPECT_TRUE(reading.Drive.Quantised.empty());
  EXPECT_FALSE(reading.Figures);
  EXPECT_FALSE(reading.Pattern);
}

}  // namespace
