// The words about the chips and their codebook (UTF-8) that the excitation pane, the menus and
// the driver share: why there is no codebook, what the channel map and the calibration still
// describe, the realised drive of a beam and its figures.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/excitation/codebook_summary.h"
#include "analysis/figures/model_codebook.h"

// Empty when the codebook was built.
std::string ModelCodebookRefusal(const ModelCodebook& codebook);
// That a map file no longer describes the table, and which antennas have no channel; empty
// while it does, and for the table's order.
std::string MapStandingNote(const ArrayModel& model);
// Where the calibration is read beyond what was measured, at the model's frequency and the
// chips' temperature; empty within it or without a calibration.
std::string HeldCalibrationNote(const ArrayModel& model);
// The profile, the channels, the calibration and the temperature, a line each.
std::string ChipSetupText(const ArrayModel& model);

// A line per antenna: antenna;chip;channel;phase_code;gain_code;realised_amplitude;realised_phase
// (amplitude at the full scale and phase in [0, 360), to a millionth).
std::string CodebookDriveLines(const Codebook& book, size_t beam);

struct CodebookFigureRow {
  const char* Name;  // the value label's object name
  std::string Caption;
  std::string Value;
};
// "нет" for every value without figures.
std::vector<CodebookFigureRow> CodebookFigureRows(const std::optional<BeamFigures>& figures);
