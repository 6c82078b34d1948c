// The numbers of a layout: what a cell must hold to be written to a layout file or read from
// one. The program computes with a cell's text through its own number reading (TextToReal),
// which stops at the first character it does not expect; a layout therefore holds only texts
// that this reading takes whole, so that a file, the table and every phase agree.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "analysis/array/cell_number.h"
#include "analysis/array/excitation_settings.h"

// Wavelengths; the array generators stop there too, and beyond it the phases are noise.
inline constexpr double kLayoutPositionLimit = 1e6;
// The generators' limit; a layout is refused beyond it rather than cut.
inline constexpr size_t kLayoutRowLimit = 100000;

enum class TNumberFault {
  None,
  NotANumber,  // not a number as a whole: "0,25", " 1", "1-2", "" ...
  NotFinite,   // the program would compute with an infinity
  OutOfRange,  // a position beyond kLayoutPositionLimit
  Negative,    // an amplitude below 0
  NotOnOff,    // a state other than 1 (on) or 0 (off)
  AmplitudeAbove,      // an amplitude above kAmplitudeRange's
  CalibrationBeyond,   // a calibration beyond kCalibrationRange
};

// What a layout cell holds.
enum class TLayoutValue {
  Position,     // wavelengths, within kLayoutPositionLimit
  Phase,        // degrees
  Amplitude,    // linear, 0 to 1 000 000 (kAmplitudeRange)
  OnOff,        // 1 or 0
  Calibration,  // degrees, -360 to 360 (kCalibrationRange)
};

// The text as a number the program can compute with; a position must also lie within the
// limit.
TNumberFault CheckLayoutNumber(std::string_view text, bool position);
// The text as the given cell may hold it.
TNumberFault CheckLayoutCell(std::string_view text, TLayoutValue value);
// One number as a layout field holds it (blanks around it and a decimal comma allowed), read as
// the program reads the cell it becomes; none when it is no number or not finite.
std::optional<double> ReadLayoutNumber(std::string_view field);
