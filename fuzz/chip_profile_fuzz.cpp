// Chip profiles from arbitrary bytes. Whatever is read must keep every documented range, a
// refusal must name a line it quotes no longer than a line may be, and the states of a read
// profile must choose, for any target, a pair of its own codes with a finite weight.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

#include "analysis/excitation/chip_file_text.h"
#include "analysis/excitation/chip_messages.h"
#include "analysis/excitation/chip_profile.h"
#include "analysis/excitation/state_choice.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "chip profile: %s\n", what);
  std::abort();
}

void CheckChoices(const ChipProfile& profile) {
  std::set<int> phase_codes, gain_codes;
  if (profile.IdealPhase())
    for (int k = 0; k < (1 << profile.PhaseBits); ++k) phase_codes.insert(k);
  for (const PhaseState& s : profile.PhaseStates) phase_codes.insert(s.Code);
  if (profile.ContinuousGain()) gain_codes.insert(0);
  else if (profile.IdealGain())
    for (int k = 0; k < (1 << profile.GainBits); ++k) gain_codes.insert(k);
  for (const GainState& s : profile.GainStates) gain_codes.insert(s.Code);
  const ChipStates states(profile);
  if (!(states.FullScale() > 0) || !std::isfinite(states.FullScale())) Fail("no finite full scale");
  for (const double share : {1.0, 0.37, 1e-6}) {
    const CircleStates circle(states, states.FullScale() * share);
    for (const double phase : {0.0, 91.3, 180.0, -0.000001, 359.9999999}) {
      const ChosenStates chosen = circle.Nearest(phase);
      if (!phase_codes.count(chosen.PhaseCode) || !gain_codes.count(chosen.GainCode)) Fail("a code not the profile's");
      if (!std::isfinite(chosen.Amplitude) || chosen.Amplitude < 0) Fail("an amplitude not finite");
      if (!(chosen.PhaseDeg >= 0 && chosen.PhaseDeg < 360)) Fail("a phase outside [0, 360)");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ChipProfileReading reading = ReadChipProfile(bytes);
  if (!reading.Ok()) {
    if (reading.Problem.Line < 0) Fail("a line before the first");
    if (reading.Problem.LineText.size() > kLongestChipFileLine) Fail("a bad line kept whole");
    if (ChipProfileRefusalText(TString("p"), reading.Problem).empty()) Fail("no words for a refusal");
    return 0;
  }
  if (!ProfileWithinRanges(reading.Profile)) Fail("a profile out of its ranges");
  CheckChoices(reading.Profile);
  return 0;
}
