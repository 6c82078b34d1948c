// A beamformer chip as its codebook needs it: how many channels it drives, how many beams its
// memory keeps, and the phase and gain states of a channel, ideal or measured.
//
// The profile is a UTF-8 text file:
//
//   # Tornavex chip profile
//   name: 4-channel receive beamformer
//   channels: 4
//   beam-memory: 121
//   phase: 6 bits              # ideal states: 64 steps of 5.625 degrees
//   gain: 5 bits 0.5 dB        # ideal states: 0, 0.5 ... 15.5 dB of attenuation
//
// The first line names the format; after it "#" starts a comment (so a name holds no "#"),
// blank lines are skipped, keys and the words "bits" and "dB" are read in either case. In place
// of the "phase:" line, measured phase states, and in place of the "gain:" line, measured gain
// states, one a line, never both kinds for one of them:
//
//   phase-state CODE PHASE_DEG [GAIN_DB]         the gain this phase state also makes (< 0: a loss)
//   gain-state CODE ATTENUATION_DB [PHASE_DEG]   the attenuation, and the phase it also adds
//   off-state CODE                               optional: the gain code that silences a channel
//
// "gain: 0 bits" is a continuous attenuator, which sets any amplitude (its step may be left
// out and is ignored). Ideal phase state k is k 360 / 2^B degrees; ideal gain state k is k
// times the step of attenuation, neither with cross effects.
//
// Ranges (every number outside them refuses the profile, with its line):
//   channels 1 ... 64; beam-memory 1 ... 65 536; phase bits 1 ... 16; gain bits 0 ... 16;
//   gain step above 0, the deepest ideal state (2^B - 1) step at most 200 dB;
//   state codes 0 ... 65 535, each code once per kind, the off state's not a gain state's
//   (ideal gain states have codes 0 ... 2^B - 1, a continuous attenuator the code 0);
//   2 ... 4 096 measured states of each kind; phases -360 ... 360 degrees;
//   attenuation 0 ... 200 dB; a phase state's gain -200 ... 40 dB;
//   the name 1 ... 200 bytes of UTF-8 without control characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/array/chip_settings.h"
#include "analysis/excitation/chip_file_problem.h"

inline constexpr int kMostChipChannels = 64;
inline constexpr int kMostBeamMemory = 65536;
inline constexpr int kMostStateBits = 16;
inline constexpr int kFewestMeasuredStates = 2;
inline constexpr int kMostMeasuredStates = 4096;
inline constexpr int kMostStateCode = 65535;
inline constexpr double kMostStatePhaseDeg = 360.0;
inline constexpr double kMostAttenuationDb = 200.0;
inline constexpr double kLeastStateGainDb = -200.0;
inline constexpr double kMostStateGainDb = 40.0;
inline constexpr size_t kLongestChipName = 200;

struct ChipProfileReading {
  ChipProfile Profile;  // meaningful only when the problem is none
  ChipFileProblem Problem;
  bool Ok() const { return Problem.Ok(); }
};

ChipProfileReading ReadChipProfile(std::string_view bytes);

// Whether a read profile keeps every range above (what the reader promises).
bool ProfileWithinRanges(const ChipProfile& profile);
