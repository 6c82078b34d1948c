// What each channel of each chip does on its own, measured: the phase it adds and the gain it
// makes on top of every state, perhaps at several frequencies and temperatures. The codebook
// commands the states that cancel it, so these are the channel's own offsets, not corrections
// (the antenna table's calibration column is the correction, the opposite sign of the phase).
//
// The file is a CSV (UTF-8, "," between fields, "." for decimals) whose first line is a header
// naming its columns in any order: chip,channel,phase_deg,gain_db and, optionally,
// frequency_ghz and temperature_c. Blank lines and lines starting with "#" are skipped. With a
// frequency or temperature column, the rows must form a full grid: every channel given at every
// frequency and temperature that any row gives, once. Ranges: chip 0 ... 4 095, channel 0 ...
// 63, phase -360 ... 360 degrees, gain -60 ... 60 dB, frequency 0.001 ... 1 000 GHz,
// temperature -273 ... 1 000 degrees C; at most 1 048 576 rows and 1 000 frequencies and
// temperatures each.
//
// Between measured frequencies and temperatures the offsets are linear in each (bilinear over
// the grid): the gain in dB, the phase along the shorter way round between the two measured
// phases. Outside the measured range they are held at its edge, and the lookup says so.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "analysis/array/chip_settings.h"
#include "analysis/excitation/channel_map.h"
#include "analysis/excitation/chip_file_problem.h"

inline constexpr double kMostCalibrationPhaseDeg = 360.0;
inline constexpr double kMostCalibrationGainDb = 60.0;
inline constexpr double kLeastCalibrationFrequencyGhz = 0.001;
inline constexpr double kMostCalibrationFrequencyGhz = 1000.0;
inline constexpr double kLeastCalibrationTemperatureC = kLeastChipTemperatureC;
inline constexpr double kMostCalibrationTemperatureC = kMostChipTemperatureC;
inline constexpr size_t kMostCalibrationRows = 1 << 20;
inline constexpr size_t kMostCalibrationValues = 1000;

struct ChipCalibrationReading {
  ChipCalibration Calibration;  // meaningful only when the problem is none
  ChipFileProblem Problem;
  bool Ok() const { return Problem.Ok(); }
};

ChipCalibrationReading ReadChipCalibration(std::string_view bytes);

struct CalibrationPoint {
  double FrequencyGhz = 0.0;
  double TemperatureC = 25.0;
  bool operator==(const CalibrationPoint&) const = default;
};

// The point the offsets are read at: the wanted one, held within the measured range.
struct HeldCalibrationPoint {
  CalibrationPoint Used;
  bool FrequencyHeld = false;    // the wanted frequency lay outside the measured ones
  bool TemperatureHeld = false;  // the wanted temperature lay outside the measured ones
};

HeldCalibrationPoint HoldWithinMeasured(const ChipCalibration& calibration, CalibrationPoint wanted);

// The channel's offsets at a point within the measured range; none for a channel the file does
// not give.
std::optional<ChannelOffset> OffsetAt(const ChipCalibration& calibration, ChannelSlot slot, CalibrationPoint at);

// Whether a read calibration keeps every range and the grid above (what the reader promises).
bool CalibrationWithinRanges(const ChipCalibration& calibration);
