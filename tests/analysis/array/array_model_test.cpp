#include "analysis/array/array_model.h"

#include <gtest/gtest.h>

namespace {

AntennaExcitation Drive(double amplitude, bool on = true, double calibration = 0.0) {
  return {amplitude, on, calibration};
}

class ArrayModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    token_ = model_.Subscribe([this] { ++told_; });
  }
  void TearDown() override { model_.Unsubscribe(token_); }

  // Rows 0.., each row's amplitude its number + 1.
  void Fill(int rows) {
    ArrayModel::Batch batch(model_);
    model_.InsertRows(0, rows);
    for (int row = 0; row < rows; ++row) {
      const std::string x = std::to_string(row);
      model_.SetRowCells(row, x, "0", "0");
      model_.SetDrive(row, Drive(row + 1.0));
    }
  }
  std::vector<double> Amplitudes() const {
    std::vector<double> amplitudes;
    for (const ModelAntenna& a : model_.Antennas()) amplitudes.push_back(a.Drive.Amplitude);
    return amplitudes;
  }

  ArrayModel model_;
  int told_ = 0;
  int token_ = 0;
};

// Drives belong to their rows: inserting and removing rows moves nobody else's.
TEST_F(ArrayModelTest, DrivesStayWithTheirRowsThroughInsertAndRemove) {
  Fill(4);
  model_.RemoveRows(1, 2);
  EXPECT_EQ(Amplitudes(), (std::vector<double>{1, 4}));
  model_.InsertRows(1, 1);
  EXPECT_EQ(Amplitudes(), (std::vector<double>{1, 1, 4}));  // the new row has the default
  model_.SetDrives(2, {Drive(7), Drive(8)});                 // past the table: ignored
  EXPECT_EQ(Amplitudes(), (std::vector<double>{1, 1, 7}));
}

TEST_F(ArrayModelTest, ABatchTellsOnceAndAnUnchangedSettingNotAtAll) {
  Fill(3);
  EXPECT_EQ(told_, 1);
  const uint64_t version = model_.Version();
  model_.SetShifterBits(0);  // already 0
  model_.SetRowCells(0, "0", "0", "0");
  EXPECT_EQ(told_, 1);
  EXPECT_EQ(model_.Version(), version);
  model_.SetShifterBits(5);
  EXPECT_EQ(told_, 2);
  EXPECT_GT(model_.Version(), version);
  EXPECT_EQ(model_.Excitation().ShifterBits, 5);
}

TEST_F(ArrayModelTest, CellsAreReadWholeAndWithinTheLimit) {
  struct Case {
    const char* x;
    const char* y;
    const char* phase;
    AntennaFault fault;
    double expected_x;
    bool phase_readable;
    double phase_deg;
  };
  const Case cases[] = {
      {"-0.0625", "0", "", AntennaFault::None, -0.0625, true, 0.0},
      {"0.1", "2", "-12.5", AntennaFault::None, 0.1, true, -12.5},
      {"0,25", "0", "0", AntennaFault::NotANumber, 0.0, true, 0.0},
      {"", "0", "0", AntennaFault::NotANumber, 0.0, true, 0.0},
      {"1e6", "0", "x", AntennaFault::None, 1e6, false, 0.0},
      {"1000000.5", "0", "0", AntennaFault::BeyondLimit, 0.0, true, 0.0},
      {"0", "-1e300", "0", AntennaFault::BeyondLimit, 0.0, true, 0.0},
      {"1e400", "0", "0", AntennaFault::NotANumber, 0.0, true, 0.0},
  };
  model_.InsertRows(0, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x) + ";" + c.y + ";" + c.phase);
    model_.SetRowCells(0, c.x, c.y, c.phase);
    const ModelAntenna& a = model_.Antennas()[0];
    EXPECT_EQ(a.Fault, c.fault);
    EXPECT_EQ(a.Position.X, c.expected_x);
    EXPECT_EQ(a.PhaseReadable, c.phase_readable);
    EXPECT_EQ(a.PhaseDeg, c.phase_deg);
  }
  EXPECT_EQ(model_.FaultyRows(), (std::vector<int>{0}));
}

TEST_F(ArrayModelTest, ClearingForgetsTheBeamAndAFrequencyMustBePositive) {
  Fill(2);
  model_.SetBeam(ArrayBeam::Above(30, 45));
  EXPECT_EQ(model_.Beam().Azimuth(), 45.0);
  model_.ClearRows();
  EXPECT_EQ(model_.Rows(), 0);
  EXPECT_EQ(model_.Beam().Setting, BeamSetting::None);
  EXPECT_FALSE(model_.Beam().Azimuth());
  for (const double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()})
    model_.SetFrequencyGhz(bad);
  EXPECT_EQ(model_.FrequencyGhz(), kDefaultFrequencyGhz);
}

}  // namespace
