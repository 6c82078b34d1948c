// A layout file may say, in comment lines before its first antenna, which unit its X and Y are
// in and at which frequency:
//   # unit: mm              ("мм"; or "lambda", "wavelengths", "длины волн": the default)
//   # frequency: 10 GHz     (MHz or GHz, "МГц" or "ГГц"; a bare number is GHz)
// "единицы" and "частота" name the same, ":" or "=" after the name, any case. Millimetres
// need the frequency: the table holds wavelengths, lambda = 299.792458 mm / f in GHz.
#pragma once

#include <optional>

#include "analysis/layout_files/layout_row.h"
#include "core/data.h"

enum class LayoutUnitsFault { None, UnknownUnit, BadFrequency, MillimetresWithoutFrequency };

struct LayoutUnits {
  bool Millimetres = false;
  std::optional<double> FrequencyGhz;
  LayoutUnitsFault Fault = LayoutUnitsFault::None;
  int Line = 0;  // 1-based line of the bad comment

  bool Ok() const { return Fault == LayoutUnitsFault::None; }
};

// The text is CP1251, as the layout reader takes it.
LayoutUnits ReadLayoutUnits(const TString& text);

// The rows with X and Y turned from millimetres into wavelengths at the frequency, written as
// the table writes numbers; the phases stay as they are.
TLayoutRows RowsInWavelengths(const TLayoutRows& rows, double frequency_ghz);
