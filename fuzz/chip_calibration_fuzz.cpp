// Chip calibrations from arbitrary bytes. Whatever is read must keep the documented ranges and
// form a full grid, and every channel's offsets at any frequency and temperature, held within
// the measured range, must be finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "analysis/excitation/chip_calibration.h"
#include "analysis/excitation/chip_file_text.h"
#include "analysis/excitation/chip_messages.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "chip calibration: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ChipCalibrationReading reading = ReadChipCalibration(bytes);
  if (!reading.Ok()) {
    if (reading.Problem.LineText.size() > kLongestChipFileLine) Fail("a bad line kept whole");
    if (CalibrationRefusalText(TString("c"), reading.Problem).empty()) Fail("no words for a refusal");
    return 0;
  }
  const ChipCalibration& c = reading.Calibration;
  if (!CalibrationWithinRanges(c)) Fail("a calibration out of its ranges");
  for (const CalibrationPoint wanted : {CalibrationPoint{0, -300}, {28, 25}, {1e9, 1e9}, {NAN, NAN}}) {
    const HeldCalibrationPoint held = HoldWithinMeasured(c, wanted);
    (void)HeldCalibrationText(c, held, wanted);
    for (const CalibratedChannel& channel : c.Channels) {
      const std::optional<ChannelOffset> offset = OffsetAt(c, channel.Slot, held.Used);
      if (!offset) Fail("a channel read but not found");
      if (!std::isfinite(offset->PhaseDeg) || !std::isfinite(offset->GainDb)) Fail("an offset not finite");
    }
  }
  return 0;
}
