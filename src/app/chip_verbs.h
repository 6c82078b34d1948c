// The driver's verbs on the beamformer chips (the excitation window's codebook part): the chip
// profile, the channel map or the table's order, the calibration and its temperature, the
// export of a codebook, and the realised drive of the current beam for "print codebook".
#pragma once

#include <optional>
#include <string>

#include "analysis/figures/model_codebook.h"
#include "app/script_arguments.h"

struct DrivenProgram;

struct ChannelMapChoice {
  std::string path;  // empty: the table's order
};
struct CalibrationChoice {
  std::string path;  // empty: none
};
struct ChipTemperature {
  double celsius = kDefaultChipTemperatureC;
};
struct CodebookExport {
  std::string folder;
  CodebookBeamRange range;
};

std::optional<ChannelMapChoice> ReadChannelMapChoice(ArgumentReader& words);
std::optional<CalibrationChoice> ReadCalibrationChoice(ArgumentReader& words);
std::optional<ChipTemperature> ReadChipTemperature(ArgumentReader& words);
std::optional<CodebookExport> ReadCodebookExport(ArgumentReader& words);

std::string LoadChipProfile(DrivenProgram& program, const FileArgument& file, std::string& out);
std::string ChooseChannelMap(DrivenProgram& program, const ChannelMapChoice& choice, std::string& out);
std::string ChooseCalibration(DrivenProgram& program, const CalibrationChoice& choice, std::string& out);
std::string SetChipTemperature(DrivenProgram& program, const ChipTemperature& temperature, std::string& out);
std::string ExportChipCodebook(DrivenProgram& program, const CodebookExport& codebook, std::string& out);

// "print codebook": "note: " lines of what the map and the calibration no longer describe, then
// a line per antenna antenna;chip;channel;phase_code;gain_code;realised_amplitude;realised_phase,
// or "refused: WHY".
std::string CodebookText(DrivenProgram& program);
