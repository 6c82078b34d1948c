// The beamformer chips that drive the array, as settings: a chip's channels, beam memory and
// states, which chip and channel drives each antenna, and what each channel does on its own,
// measured. The readers of their files, the choice of states and the codebooks live in
// analysis/excitation.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PhaseState {
  int Code = 0;
  double PhaseDeg = 0.0;
  double GainDb = 0.0;
  bool operator==(const PhaseState&) const = default;
};

struct GainState {
  int Code = 0;
  double AttenuationDb = 0.0;
  double PhaseDeg = 0.0;
  bool operator==(const GainState&) const = default;
};

struct ChipProfile {
  std::string Name;
  int Channels = 4;
  int BeamMemory = 121;
  int PhaseBits = 6;                     // ideal phase states; unused when measured
  std::vector<PhaseState> PhaseStates;   // measured, in the file's order; empty: ideal
  int GainBits = 0;                      // ideal gain states; 0: continuous
  double GainStepDb = 0.5;
  std::vector<GainState> GainStates;     // measured, in the file's order; empty: ideal
  std::optional<int> OffCode;

  bool operator==(const ChipProfile&) const = default;
  bool IdealPhase() const { return PhaseStates.empty(); }
  bool IdealGain() const { return GainStates.empty(); }
  bool ContinuousGain() const { return GainStates.empty() && GainBits == 0; }
};

struct ChannelSlot {
  int Chip = 0;
  int Channel = 0;
  bool operator==(const ChannelSlot&) const = default;
  auto operator<=>(const ChannelSlot&) const = default;
};

struct ChannelMapRow {
  int Antenna = 0;
  ChannelSlot Slot;
  int Line = 0;  // of the file, 1-based
  bool operator==(const ChannelMapRow&) const = default;
};

struct ChannelOffset {
  double PhaseDeg = 0.0;
  double GainDb = 0.0;
  bool operator==(const ChannelOffset&) const = default;
};

struct CalibratedChannel {
  ChannelSlot Slot;
  std::vector<ChannelOffset> Grid;  // [frequency index * temperatures + temperature index]
  bool operator==(const CalibratedChannel&) const = default;
};

struct ChipCalibration {
  bool ByFrequency = false;
  bool ByTemperature = false;
  std::vector<double> FrequenciesGhz;  // ascending; one 0 without the column
  std::vector<double> TemperaturesC;   // ascending; one 0 without the column
  std::vector<CalibratedChannel> Channels;  // by slot, ascending
  bool operator==(const ChipCalibration&) const = default;
};

// How the antennas get their channels: not yet, in the table's order ("auto": antenna k on
// channel k mod C of chip k div C), or by a map file read into the antennas.
enum class ChannelMapKind { None, Auto, File };

inline constexpr double kDefaultChipTemperatureC = 25.0;
// Absolute zero, to far beyond any chip's working range.
inline constexpr double kLeastChipTemperatureC = -273.0;
inline constexpr double kMostChipTemperatureC = 1000.0;

// The array's chips as the codebook takes them: each file with the name the user gave it
// (UTF-8), for the windows to say which. The channels a map file gave live with the antennas
// (ModelAntenna::Channel); MapRows keeps the file's own rows, by the numbers it was read with.
struct ChipSetup {
  std::optional<ChipProfile> Profile;
  std::string ProfileName;
  ChannelMapKind Map = ChannelMapKind::None;
  std::vector<ChannelMapRow> MapRows;
  std::string MapName;
  std::optional<ChipCalibration> Calibration;
  std::string CalibrationName;
  double TemperatureC = kDefaultChipTemperatureC;

  bool operator==(const ChipSetup&) const = default;
};
