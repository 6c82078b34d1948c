// Reading a layout: one antenna a line, X, Y and an optional phase separated by ";" or a tab.
// Blank lines and lines starting with "#" are skipped, and so is a first line without any
// number in it (a column header). Every other line must hold two or three finite numbers
// (optional sign, digits with "." or ",", optional exponent); a decimal comma becomes a point,
// as the entry fields do with typed numbers, and a missing phase is "0", as Enter writes it.
// One bad line rejects the whole text, so a caller never applies half of it.
#pragma once

#include <optional>
#include <string_view>

#include "analysis/layout_row.h"
#include "core/data.h"

enum class TLayoutFault {
  None,
  NoRows,      // nothing but blank lines, comments and a header
  FieldCount,  // not two or three fields
  NotANumber,  // a field is not a number
  NotFinite,   // a number too large for the program to compute with
};

struct TLayoutReading {
  TLayoutRows Rows;  // empty unless Fault is None
  TLayoutFault Fault = TLayoutFault::None;
  int Line = 0;        // 1-based number of the bad line
  TString LineText;    // the bad line as read, without its line break
  int FieldCount = 0;  // fields of the bad line
  int Field = 0;       // 1-based number of the bad field
  TString FieldText;   // the bad field, without surrounding spaces

  bool Ok() const { return Fault == TLayoutFault::None; }
};

// The text is CP1251, as LayoutTextFromBytes gives it or as the clipboard holds it.
TLayoutReading ReadLayout(const TString& text);

// One number as a layout field holds it (blanks around it allowed), read as the program reads
// the cell it becomes; none when it is no number or not finite.
std::optional<double> ReadLayoutNumber(std::string_view field);
