// One antenna of a layout file: the antenna table's three cells, then the antenna's own drive,
// which the table does not hold (see layout_excitation.h), as CP1251 texts, and the antenna's
// own pattern.
#pragma once

#include <memory>
#include <vector>

#include "analysis/array/element_source.h"
#include "analysis/layout_files/layout_number.h"
#include "core/data.h"

struct TLayoutRow {
  TString X;
  TString Y;
  TString Phase;
  TString Amplitude = {};    // empty: the default drive
  TString On = {};           // "1" or "0"; empty: on
  TString Calibration = {};  // degrees; empty: none
  // The antenna's own embedded pattern, which no text holds: it travels with the row through
  // the table's history and its copies, never into a file or the clipboard's text.
  std::shared_ptr<const ElementSource> Embedded = nullptr;

  bool operator==(const TLayoutRow&) const = default;
};

using TLayoutRows = std::vector<TLayoutRow>;

// The columns of a layout line in their order. The required ones come first; an optional
// column may be left empty or missing, and then holds its fallback.
struct TLayoutColumn {
  TString TLayoutRow::*Cell;
  const char* Name;      // the table's caption, UTF-8
  bool Required;
  TLayoutValue Value;    // what the cell holds, and so what it may hold
  const char* Fallback;  // an optional column's value when empty
};

inline const TLayoutColumn kLayoutColumns[] = {
    {&TLayoutRow::X, "X", true, TLayoutValue::Position, ""},
    {&TLayoutRow::Y, "Y", true, TLayoutValue::Position, ""},
    {&TLayoutRow::Phase, "Фаза", false, TLayoutValue::Phase, "0"},
    {&TLayoutRow::Amplitude, "Амплитуда", false, TLayoutValue::Amplitude, ""},
    {&TLayoutRow::On, "Вкл.", false, TLayoutValue::OnOff, ""},
    {&TLayoutRow::Calibration, "Калибровка, °", false, TLayoutValue::Calibration, ""},
};
inline constexpr size_t kRequiredLayoutColumns = 2;
