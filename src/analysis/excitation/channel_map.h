// Which chip and which of its channels drives each antenna.
//
// A channel map is a CSV file (UTF-8, "," between fields, "." for decimals) with one antenna a
// row: antenna,chip,channel. Antennas are numbered from 0 in the table's order, as "Circle.txt"
// numbers them; chips and channels are counted from 0. A first line without digits is a header
// naming the three columns in any order; without one they come in that order. Blank lines and
// lines starting with "#" are skipped. Ranges: antenna 0 ... 99 999, chip 0 ... 4 095, channel
// 0 ... 63, at most 100 000 rows; an antenna given twice and a channel given to two antennas
// are refused with both rows. Fitting the map to a table and a chip then refuses an antenna the
// table lacks or a channel the chip lacks (with its row), and an antenna of the table that no
// row gives a channel. "auto" gives antenna k the channel k mod C of chip k div C, C being the
// chip's channels.
#pragma once

#include <string_view>
#include <vector>

#include "analysis/array/chip_settings.h"
#include "analysis/excitation/chip_file_problem.h"

inline constexpr long long kMostMapAntenna = 99999;
inline constexpr int kMostChips = 4096;
inline constexpr int kMostMapChannel = 63;
inline constexpr size_t kMostMapRows = 100000;

struct ChannelMapReading {
  std::vector<ChannelMapRow> Rows;  // in the file's order; empty unless the problem is none
  ChipFileProblem Problem;
  bool Ok() const { return Problem.Ok(); }
};

ChannelMapReading ReadChannelMap(std::string_view bytes);

// The channel of every antenna of a table.
struct ChannelAssignment {
  std::vector<ChannelSlot> ByAntenna;  // empty unless the problem is none
  ChipFileProblem Problem;
  bool Ok() const { return Problem.Ok(); }
  int Chips() const;  // one past the highest chip used
};

ChannelAssignment AssignChannels(const std::vector<ChannelMapRow>& rows, size_t antennas, int channels);
ChannelAssignment AutoChannels(size_t antennas, int channels);
