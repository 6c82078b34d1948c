/*
 * Exercises ArrayModel as an editable table: what belongs to an antenna must move with its row,
 * cell texts must become positions and phases or faults, and unusable settings must be ignored or
 * held in range. The fixture subscribes a counter to the model, so the tests can tell a change
 * from a call that changed nothing; the model's version is checked for the same purpose.
 */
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
    // The batch lasts until Fill returns and holds the notices back until then, so a whole fill
    // counts as one in told_.
    ArrayModel::Batch batch(model_);
    model_.InsertRows(0, rows);
    for (int row = 0; row < rows; ++row) {
      const std::string x = std::to_string(row);
      model_.SetRowCells(row, x, "0", "0");
      // Different amplitudes make each row recognisable after rows have moved.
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
  // The arguments are the first row and a count: rows 1 and 2, with amplitudes 2 and 3, go, and 1
  // and 4 remain.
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
  // Fill gave row 0 these same three texts, so setting them again must neither tell the subscriber
  // nor raise the version.
  model_.SetRowCells(0, "0", "0", "0");
  EXPECT_EQ(told_, 1);
  EXPECT_EQ(model_.Version(), version);
  model_.SetShifterBits(5);
  EXPECT_EQ(told_, 2);
  EXPECT_GT(model_.Version(), version);
  EXPECT_EQ(model_.Excitation().ShifterBits, 5);
}

// A position cell must be a number with a decimal point, and an empty one is a fault; an empty
// phase reads as 0. An unreadable phase only clears PhaseReadable and leaves the position without
// a fault. The limit itself is allowed: 1e6 passes and 1000000.5 does not. -1e300 is a number
// beyond the limit, while 1e400 does not fit a double and so is not a number. A faulty row's X is
// 0.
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
  // All cases go through the same row, so each one also checks that nothing of the case before is
  // left behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x) + ";" + c.y + ";" + c.phase);
    model_.SetRowCells(0, c.x, c.y, c.phase);
    const ModelAntenna& a = model_.Antennas()[0];
    EXPECT_EQ(a.Fault, c.fault);
    EXPECT_EQ(a.Position.X, c.expected_x);
    EXPECT_EQ(a.PhaseReadable, c.phase_readable);
    EXPECT_EQ(a.PhaseDeg, c.phase_deg);
  }
  // The row is still faulty here because the last case, 1e400, is a fault; a new case added at the
  // end must be one too.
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
  // The frequency has not been set before, so the default at the end shows that all four values
  // were ignored.
  for (const double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()})
    model_.SetFrequencyGhz(bad);
  EXPECT_EQ(model_.FrequencyGhz(), kDefaultFrequencyGhz);
}

// A map file's channels belong to the antennas it gave them to, as drives do: removing a row
// takes its channel along, an inserted row has none, and putting them back restores them.
TEST_F(ArrayModelTest, ChannelsStayWithTheirAntennas) {
  Fill(4);
  std::vector<ChannelMapRow> rows;
  // Antennas 0 to 3 get the slots (0,0), (0,1), (1,0) and (1,1).
  for (int k = 0; k < 4; ++k) rows.push_back({k, {k / 2, k % 2}, k + 2});
  model_.SetChannelMapFile(rows, "map.csv");
  using Channels = std::vector<std::optional<ChannelSlot>>;
  const Channels read = model_.Channels();
  EXPECT_EQ(read, (Channels{ChannelSlot{0, 0}, ChannelSlot{0, 1}, ChannelSlot{1, 0}, ChannelSlot{1, 1}}));
  // Removing row 1 takes slot (0,1) away, and the row inserted at 0 pushes the other three down
  // behind an empty one.
  model_.RemoveRows(1, 1);
  model_.InsertRows(0, 1);
  EXPECT_EQ(model_.Channels(), (Channels{std::nullopt, ChannelSlot{0, 0}, ChannelSlot{1, 0}, ChannelSlot{1, 1}}));
  EXPECT_EQ(model_.Chips().MapRows, rows) << "the file's rows stay as they were read";
  model_.SetChannels(read);
  EXPECT_EQ(model_.Channels(), read);
  const int told = told_;
  model_.SetChannels(read);
  EXPECT_EQ(told_, told) << "nothing changed";
  model_.SetAutoChannels();
  EXPECT_EQ(model_.Chips().Map, ChannelMapKind::Auto);
  // Channels(4) is four empty entries, one for each row.
  EXPECT_EQ(model_.Channels(), Channels(4)) << "the table's order keeps nothing by antenna";
}

TEST_F(ArrayModelTest, TheChipsTemperatureIsHeldWithinItsRange) {
  EXPECT_EQ(model_.Chips().TemperatureC, kDefaultChipTemperatureC);
  model_.SetChipTemperatureC(-300);
  EXPECT_EQ(model_.Chips().TemperatureC, kLeastChipTemperatureC);
  model_.SetChipTemperatureC(std::numeric_limits<double>::infinity());
  EXPECT_EQ(model_.Chips().TemperatureC, kMostChipTemperatureC);
  // NaN comes after the upper limit was reached, so an unchanged value shows that it was ignored
  // and not replaced by the default or the lower limit.
  model_.SetChipTemperatureC(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(model_.Chips().TemperatureC, kMostChipTemperatureC);
}

}  // namespace
