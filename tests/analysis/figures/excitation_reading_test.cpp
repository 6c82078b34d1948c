#include "analysis/figures/excitation_reading.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/excitation/steering.h"
#include <string>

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

// A grid of 8 x 8 half a wave apart, steered above the plane.
void GridAbove(ArrayModel& model, double theta, double phi) {
  ArrayModel::Batch batch(model);
  model.InsertRows(0, 64);
  for (int row = 0; row < 64; ++row)
    model.SetRowCells(row, std::to_string(0.5 * (row % 8)), std::to_string(0.5 * (row / 8)), "0");
  model.SetBeam(ArrayBeam::Above(theta, phi));
}

// Above the plane the excitation's figures are those at the beam: the directivity against the
// closed form of isotropic antennas, D = |sum w|^2 / sum_jk w_j w_k* sin(2 pi r_jk) / (2 pi r_jk),
// and what the shifters lose there.
TEST(ExcitationReadingTest, ABeamAboveThePlaneIsMeasuredAtTheBeam) {
  constexpr double kPi = 3.14159265358979323846;
  const double theta = 30, phi = 45;
  ArrayModel model;
  GridAbove(model, theta, phi);
  const ExcitationReading ideal = ReadExcitation(model, true);
  ASSERT_TRUE(ideal.Space);
  const double u = std::sin(theta * kPi / 180) * std::cos(phi * kPi / 180);
  const double v = std::sin(theta * kPi / 180) * std::sin(phi * kPi / 180);
  double sum = 0.0;
  for (int j = 0; j < 64; ++j)
    for (int k = 0; k < 64; ++k) {
      const double dx = 0.5 * (j % 8 - k % 8), dy = 0.5 * (j / 8 - k / 8);
      const double r = 2 * kPi * std::hypot(dx, dy);
      sum += std::cos(2 * kPi * (dx * u + dy * v)) * (r > 0 ? std::sin(r) / r : 1.0);
    }
  EXPECT_NEAR(ideal.Space->DirectivityDbi, 10 * std::log10(64.0 * 64.0 / sum), 1e-6);
  EXPECT_EQ(ideal.Space->QuantisationLossDb, 0.0);
  EXPECT_EQ(ideal.Space->PointingErrorDeg, 0.0);
  EXPECT_FALSE(ideal.Space->QuantisationLobeDb) << "nothing quantised";
  EXPECT_LT(ideal.Figures->SphereDirectivity.Dbi, ideal.Space->DirectivityDbi - 10)
      << "the in-plane cut's figure is no directivity of this beam";

  model.SetShifterBits(3);
  const ExcitationReading three = ReadExcitation(model, true);
  ASSERT_TRUE(three.Space && three.Space->QuantisationLobeDb);
  EXPECT_GT(three.Space->QuantisationLossDb, 0.0);
  EXPECT_LT(three.Space->QuantisationLossDb, 1.0);
  EXPECT_GT(three.Space->PointingErrorDeg, 0.0);
  EXPECT_LT(three.Space->PointingErrorDeg, 2.0);
  EXPECT_LT(*three.Space->QuantisationLobeDb, -10.0);
  EXPECT_LT(three.Space->DirectivityDbi, ideal.Space->DirectivityDbi);

  model.SetBeam(ArrayBeam::InPlane(30));
  EXPECT_FALSE(ReadExcitation(model, true).Space) << "in the plane the in-plane figures are the beam's";
}
