/*
 * Checks the way from a text that maps antennas to chip channels to a table with one slot for each
 * antenna. ReadChannelMap parses the text and keeps each row's line number, AssignChannels then
 * fits the rows to a given number of antennas and of channels per chip, and AutoChannels fills the
 * same table without a text. Failures come back as a Problem naming the fault and, where one
 * applies, the line, antenna or channel.
 */
#include "analysis/excitation/channel_map.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ChannelMapTest, ReadsRowsWithAHeaderInAnyOrder) {
  // The text starts with a UTF-8 byte order mark. The literal is split after it because the c of
  // chip is a hex digit and would otherwise be taken into the escape.
  const ChannelMapReading reading = ReadChannelMap(
      "\xEF\xBB\xBF" "chip, Channel ,antenna\r\n"
      "# the first chip\r\n"
      "0,1,0\r\n"
      "0,0,1\r\n"
      ",,\r\n"
      "\"1\",\"3\",\"2\"\r\n");
  ASSERT_TRUE(reading.Ok());
  EXPECT_EQ(reading.Rows, (std::vector<ChannelMapRow>{{0, {0, 1}, 3}, {1, {0, 0}, 4}, {2, {1, 3}, 6}}));
  const ChannelAssignment assigned = AssignChannels(reading.Rows, 3, 4);
  ASSERT_TRUE(assigned.Ok());
  // The slots are ordered by antenna, not by the order of the rows.
  EXPECT_EQ(assigned.ByAntenna, (std::vector<ChannelSlot>{{0, 1}, {0, 0}, {1, 3}}));
  EXPECT_EQ(assigned.Chips(), 2);
}

TEST(ChannelMapTest, WithoutAHeaderTheColumnsAreAntennaChipChannel) {
  const ChannelMapReading reading = ReadChannelMap("1,0,2\n0,5,0");
  ASSERT_TRUE(reading.Ok());
  EXPECT_EQ(reading.Rows, (std::vector<ChannelMapRow>{{1, {0, 2}, 1}, {0, {5, 0}, 2}}));
}

TEST(ChannelMapTest, AutoFillsEachChipInTableOrder) {
  const ChannelAssignment assigned = AutoChannels(10, 4);
  ASSERT_TRUE(assigned.Ok());
  EXPECT_EQ(assigned.ByAntenna[0], (ChannelSlot{0, 0}));
  // With four channels to a chip, antenna 5 gets chip 5 / 4 = 1 and channel 5 % 4 = 1.
  EXPECT_EQ(assigned.ByAntenna[5], (ChannelSlot{1, 1}));
  EXPECT_EQ(assigned.ByAntenna[9], (ChannelSlot{2, 1}));
  EXPECT_EQ(assigned.Chips(), 3);
  // 8193 antennas at two to a chip need 4097 chips, one more than the 4096 that still fit.
  EXPECT_EQ(AutoChannels(4096 * 2 + 1, 2).Problem.Fault, ChipFileFault::TooManyChips);
}

struct MapRefusal {
  std::string Text;
  ChipFileFault Fault;
  int Line;
  int OtherLine;
};

class ChannelMapRefusalTest : public ::testing::TestWithParam<MapRefusal> {};

// A faulty text gives no rows at all, even when good rows come before the fault. Line is 0 when
// the fault belongs to no single line, and OtherLine is the earlier row that a repeated one
// clashes with.
TEST_P(ChannelMapRefusalTest, NamesTheRows) {
  const ChannelMapReading reading = ReadChannelMap(GetParam().Text);
  ASSERT_FALSE(reading.Ok());
  EXPECT_EQ(reading.Problem.Fault, GetParam().Fault);
  EXPECT_EQ(reading.Problem.Line, GetParam().Line);
  EXPECT_EQ(reading.Problem.OtherLine, GetParam().OtherLine);
  EXPECT_TRUE(reading.Rows.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Maps, ChannelMapRefusalTest,
    ::testing::Values(MapRefusal{"", ChipFileFault::NothingRead, 0, 0},
                      MapRefusal{"antenna,chip,channel\n# none\n", ChipFileFault::NothingRead, 0, 0},
                      MapRefusal{"0,0,0\n1,0,1\n0,1,0\n", ChipFileFault::RepeatedAntenna, 3, 1},
                      MapRefusal{"0,0,0\n1,0,1\n\n2,0,1\n", ChipFileFault::RepeatedChannel, 4, 2},
                      MapRefusal{"0,0\n", ChipFileFault::FieldCount, 1, 0},
                      MapRefusal{"0,0,0,0\n", ChipFileFault::FieldCount, 1, 0},
                      MapRefusal{"0,0,x\n", ChipFileFault::NotANumber, 1, 0},
                      MapRefusal{"0,0,1.5\n", ChipFileFault::NotANumber, 1, 0},
                      MapRefusal{"0,4096,0\n", ChipFileFault::OutOfRange, 1, 0},
                      MapRefusal{"0,0,64\n", ChipFileFault::OutOfRange, 1, 0},
                      MapRefusal{"100000,0,0\n", ChipFileFault::OutOfRange, 1, 0},
                      MapRefusal{"-1,0,0\n", ChipFileFault::OutOfRange, 1, 0},
                      MapRefusal{"antenna,chip,port\n", ChipFileFault::UnknownColumn, 1, 0},
                      MapRefusal{"antenna,chip,chip\n", ChipFileFault::RepeatedColumn, 1, 0},
                      MapRefusal{"antenna,chip\n", ChipFileFault::MissingColumn, 1, 0},
                      MapRefusal{"\n\n0,0," + std::string(1000, '0') + "\n", ChipFileFault::LongLine, 3, 0}));

TEST(ChannelMapTest, FittingRefusesWhatTheTableOrTheChipLacks) {
  const ChannelMapReading reading = ReadChannelMap("0,0,0\n1,0,1\n2,0,2\n3,0,3\n");
  ASSERT_TRUE(reading.Ok());
  const ChannelAssignment fewer = AssignChannels(reading.Rows, 3, 4);
  EXPECT_EQ(fewer.Problem.Fault, ChipFileFault::AntennaBeyondTable);
  EXPECT_EQ(fewer.Problem.Line, 4);
  EXPECT_EQ(fewer.Problem.Antenna, 3);
  EXPECT_TRUE(fewer.ByAntenna.empty());
  const ChannelAssignment narrower = AssignChannels(reading.Rows, 4, 2);
  EXPECT_EQ(narrower.Problem.Fault, ChipFileFault::ChannelBeyondChip);
  EXPECT_EQ(narrower.Problem.Line, 3);
  EXPECT_EQ(narrower.Problem.Channel, 2);
  // Antennas 4 and 5 have no row, and the lower one is reported.
  const ChannelAssignment more = AssignChannels(reading.Rows, 6, 4);
  EXPECT_EQ(more.Problem.Fault, ChipFileFault::AntennaWithoutChannel);
  EXPECT_EQ(more.Problem.Antenna, 4);
}

TEST(ChannelMapTest, AtMostTheRowLimitIsRead) {
  std::string text;
  // This writes one row more than the limit. Dividing by 64 gives every row a channel of its own,
  // such as chip 1, channel 1 for k = 65, so no repeated channel is met before the limit.
  for (size_t k = 0; k <= kMostMapRows; ++k)
    text += std::to_string(k % 100000) + "," + std::to_string(k / 64) + "," + std::to_string(k % 64) + "\n";
  const ChannelMapReading reading = ReadChannelMap(text);
  EXPECT_EQ(reading.Problem.Fault, ChipFileFault::TooManyRows);
  EXPECT_EQ(reading.Problem.Line, static_cast<int>(kMostMapRows) + 1);
}

}  // namespace
