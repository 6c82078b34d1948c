// What the user is told about chips and codebooks: why a profile, a channel map or a calibration
// was refused (the line, what it held and why), and where a calibration was held at the edge
// of what was measured; why a codebook was not built or not written. Russian, in the program's CP1251; `name` is the file as the user named
// it, already in CP1251.
#pragma once

#include "analysis/excitation/chip_calibration.h"
#include "analysis/excitation/chip_file_problem.h"
#include "analysis/excitation/codebook.h"
#include "core/data.h"
#include "core/folder_rewrite.h"

TString ChipProfileRefusalText(const TString& name, const ChipFileProblem& problem);
// Reading the map, or fitting it to the table and the chip; `name` empty for "auto".
TString ChannelMapRefusalText(const TString& name, const ChipFileProblem& problem);
TString CalibrationRefusalText(const TString& name, const ChipFileProblem& problem);

// Empty unless the frequency or the temperature lay outside the measured range.
TString HeldCalibrationText(const ChipCalibration& calibration, const HeldCalibrationPoint& held,
                            CalibrationPoint wanted);

TString CodebookRefusalText(const CodebookBuild& build);
// `folder` as the user named it, in CP1251.
TString CodebookFolderFailureText(const TString& folder, const TFolderRewriteResult& result);
