/*
 * Reads a table of antenna, chip and channel rows and turns it into one chip channel per antenna.
 * ReadChannelMap checks each line by itself and against the earlier ones, and stops at the first
 * fault with its line noted. AssignChannels then fits the rows to a given number of antennas and
 * channels per chip, which the file alone cannot tell. AutoChannels fills the same result by
 * counting, without a file. On failure the lists come back empty and the problem says why.
 */
#include "analysis/excitation/channel_map.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "analysis/excitation/chip_file_text.h"

namespace {

constexpr std::string_view kColumns[] = {"antenna", "chip", "channel"};

// Drops the rows read before the fault but keeps the problem, so a caller cannot take half a map
// for a whole one.
ChannelMapReading Refused(ChannelMapReading reading) {
  reading.Rows.clear();
  return reading;
}

}  // namespace

ChannelMapReading ReadChannelMap(std::string_view bytes) {
  ChannelMapReading reading;
  ChipFileProblem& problem = reading.Problem;
  std::vector<int> columns = {0, 1, 2};
  std::unordered_map<int, int> antenna_lines;           // antenna -> line
  std::map<ChannelSlot, int> slot_lines;                // channel -> line
  bool first = true;
  ChipFileLines lines(bytes);
  std::string_view line;
  while (lines.Next(line)) {
    const int number = lines.Number();
    if (line.size() > kLongestChipFileLine) {
      SetLine(problem, ChipFileFault::LongLine, number, line);
      return Refused(std::move(reading));
    }
    const std::string_view content = TrimBlanks(line);
    // A row of nothing but separators, such as ",,", counts as blank.
    if (content.empty() || content.front() == '#' || content.find_first_not_of(", \t") == std::string_view::npos)
      continue;
    const std::vector<std::string_view> fields = SplitCommaFields(line);
    // Only the first line that is not skipped can be a header; a later line without digits is read
    // as data and refused.
    const bool header = first && !HasDigit(line);
    first = false;
    if (header) {
      if (ReadCsvHeader(fields, {std::begin(kColumns), std::end(kColumns)}, 3, columns, problem)) continue;
      SetLine(problem, problem.Fault, number, line);
      return Refused(std::move(reading));
    }
    if (fields.size() != 3) {
      SetLine(problem, ChipFileFault::FieldCount, number, line);
      problem.Field = std::to_string(fields.size());
      return Refused(std::move(reading));
    }
    // Tested before the row is added, so a file of exactly kMostMapRows rows is accepted and the
    // next data row is refused.
    if (reading.Rows.size() == kMostMapRows) {
      SetLine(problem, ChipFileFault::TooManyRows, number, line);
      return Refused(std::move(reading));
    }
    // In the order of kColumns, whatever the order in the file. Chips are counted from 0, hence
    // one less than their number.
    const long long most[] = {kMostMapAntenna, kMostChips - 1, kMostMapChannel};
    long long values[3] = {};
    for (int c = 0; c < 3; ++c) {
      // columns[c] is the place in the line of the column named kColumns[c]: for a header
      // "channel,antenna,chip" the places are 1, 2, 0.
      const std::string_view text = fields[static_cast<size_t>(columns[c])];
      const ChipNumberReading read = ReadInteger(text, 0, most[c], values[c]);
      if (read != ChipNumberReading::Ok) {
        SetLine(problem, ChipFileFault::NotANumber, number, line);
        FailNumber(problem, read, kColumns[c], text, 0, static_cast<double>(most[c]), true);
        return Refused(std::move(reading));
      }
    }
    ChannelMapRow row{static_cast<int>(values[0]), {static_cast<int>(values[1]), static_cast<int>(values[2])}, number};
    // emplace leaves an existing entry as it is, so on a repeat the iterator points to the line
    // that gave the antenna first.
    const auto [antenna, fresh_antenna] = antenna_lines.emplace(row.Antenna, number);
    if (!fresh_antenna) {
      SetLine(problem, ChipFileFault::RepeatedAntenna, number, line);
      problem.OtherLine = antenna->second;
      problem.Antenna = row.Antenna;
      return Refused(std::move(reading));
    }
    const auto [slot, fresh_slot] = slot_lines.emplace(row.Slot, number);
    if (!fresh_slot) {
      SetLine(problem, ChipFileFault::RepeatedChannel, number, line);
      problem.OtherLine = slot->second;
      problem.Chip = row.Slot.Chip;
      problem.Channel = row.Slot.Channel;
      return Refused(std::move(reading));
    }
    reading.Rows.push_back(row);
  }
  if (reading.Rows.empty()) problem.Fault = ChipFileFault::NothingRead;
  return reading.Ok() ? std::move(reading) : Refused(std::move(reading));
}

int ChannelAssignment::Chips() const {
  int chips = 0;
  for (const ChannelSlot& slot : ByAntenna) chips = std::max(chips, slot.Chip + 1);
  return chips;
}

ChannelAssignment AssignChannels(const std::vector<ChannelMapRow>& rows, size_t antennas, int channels) {
  ChannelAssignment assignment;
  ChipFileProblem& problem = assignment.Problem;
  std::vector<bool> given(antennas, false);
  assignment.ByAntenna.resize(antennas);
  for (const ChannelMapRow& row : rows) {
    // A negative antenna becomes a huge size_t and is refused here too. Repeated antennas are not
    // looked for, as ReadChannelMap refuses them; of two such rows the later would win.
    if (static_cast<size_t>(row.Antenna) >= antennas || row.Slot.Channel >= channels) {
      problem.Fault = static_cast<size_t>(row.Antenna) >= antennas ? ChipFileFault::AntennaBeyondTable
                                                                    : ChipFileFault::ChannelBeyondChip;
      problem.Line = row.Line;
      problem.Antenna = row.Antenna;
      problem.Chip = row.Slot.Chip;
      problem.Channel = row.Slot.Channel;
      problem.Most = static_cast<double>(problem.Fault == ChipFileFault::AntennaBeyondTable ? antennas : channels);
      assignment.ByAntenna.clear();
      return assignment;
    }
    assignment.ByAntenna[static_cast<size_t>(row.Antenna)] = row.Slot;
    given[static_cast<size_t>(row.Antenna)] = true;
  }
  // Reports the lowest antenna left without a row. A table of no antennas has none missing and
  // gives an empty assignment without a problem.
  const auto missing = std::find(given.begin(), given.end(), false);
  if (missing != given.end()) {
    problem.Fault = ChipFileFault::AntennaWithoutChannel;
    problem.Antenna = missing - given.begin();
    assignment.ByAntenna.clear();
  }
  return assignment;
}

ChannelAssignment AutoChannels(size_t antennas, int channels) {
  ChannelAssignment assignment;
  // The test for channels below 1 comes first: it keeps a negative count out of the cast and a
  // zero out of the divisions below. With 4 channels, antenna 9 gets chip 2, channel 1.
  if (channels < 1 || antennas > static_cast<size_t>(kMostChips) * static_cast<size_t>(channels)) {
    assignment.Problem.Fault = ChipFileFault::TooManyChips;
    assignment.Problem.Antenna = static_cast<long long>(antennas);
    return assignment;
  }
  for (size_t k = 0; k < antennas; ++k)
    assignment.ByAntenna.push_back({static_cast<int>(k / static_cast<size_t>(channels)),
                                    static_cast<int>(k % static_cast<size_t>(channels))});
  return assignment;
}
