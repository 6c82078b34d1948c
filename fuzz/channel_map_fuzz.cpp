// Channel maps from arbitrary bytes. Whatever is read must keep the documented ranges with no
// antenna and no channel twice; fitting it to a table must give every antenna a channel of the
// chip or name what is wrong.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

#include "analysis/excitation/channel_map.h"
#include "analysis/excitation/chip_file_text.h"
#include "analysis/excitation/chip_messages.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "channel map: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ChannelMapReading reading = ReadChannelMap(bytes);
  if (!reading.Ok()) {
    if (!reading.Rows.empty()) Fail("rows kept from a refused map");
    if (reading.Problem.LineText.size() > kLongestChipFileLine) Fail("a bad line kept whole");
    if (ChannelMapRefusalText(TString("m"), reading.Problem).empty()) Fail("no words for a refusal");
    return 0;
  }
  if (reading.Rows.size() > kMostMapRows) Fail("too many rows");
  std::set<int> antennas;
  std::set<ChannelSlot> slots;
  int highest = 0;
  for (const ChannelMapRow& row : reading.Rows) {
    if (row.Antenna < 0 || row.Antenna > kMostMapAntenna || row.Slot.Chip < 0 || row.Slot.Chip >= kMostChips ||
        row.Slot.Channel < 0 || row.Slot.Channel > kMostMapChannel)
      Fail("a row out of its ranges");
    if (!antennas.insert(row.Antenna).second || !slots.insert(row.Slot).second) Fail("a repeat read");
    highest = std::max(highest, row.Antenna);
  }
  for (const int channels : {4, 64}) {
    const ChannelAssignment fitted = AssignChannels(reading.Rows, static_cast<size_t>(highest) + 1, channels);
    if (fitted.Ok()) {
      if (fitted.ByAntenna.size() != static_cast<size_t>(highest) + 1) Fail("an antenna left out");
      for (const ChannelSlot& slot : fitted.ByAntenna)
        if (slot.Channel >= channels) Fail("a channel the chip lacks");
    } else if (ChannelMapRefusalText(TString("m"), fitted.Problem).empty()) {
      Fail("no words for a fitting refusal");
    }
  }
  return 0;
}
