// A layout may say, in comment lines before its first antenna (blank lines, other comments and
// a column header may come between), which unit its X and Y are in and at which frequency:
//   # unit: mm              ("мм"; or "lambda", "wavelengths", "длины волн": the default)
//   # frequency: 10 GHz     (MHz or GHz, "МГц" or "ГГц"; a bare number is GHz)
// "units", "единицы" and "частота" name the same, ":" or "=" after the name, any case. Millimetres
// need the frequency, from 1 kHz to 10 THz (physical_units.h): the table holds wavelengths,
// lambda = 299.792458 mm / f in GHz. The layout reader (layout_reader.h) applies them: a header
// after the first antenna, or one given again with another value, is refused.
#pragma once

#include <optional>
#include <string_view>

#include "analysis/layout_files/layout_reader.h"
#include "core/data.h"

enum class LayoutHeaderKind { Unit, Frequency };

struct LayoutHeader {
  LayoutHeaderKind Kind = LayoutHeaderKind::Unit;
  bool Millimetres = false;  // a unit header's unit
  double FrequencyGhz = 0;   // a frequency header's frequency
  // UnknownUnit, BadFrequency or FrequencyOutOfRange when the value is not understood.
  TLayoutFault Fault = TLayoutFault::None;
};

// A comment line (CP1251, "#" first after any blanks) as a unit or frequency header; none when
// it is another comment.
std::optional<LayoutHeader> ReadLayoutHeader(std::string_view comment);

// A position typed in millimetres (a text the program reads whole) as wavelengths at the
// frequency, read and written with the program's own texts as a typed cell would be; none when
// the wavelengths are not finite.
std::optional<TString> WavelengthsTextFromMm(std::string_view mm, double frequency_ghz);
