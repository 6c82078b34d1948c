// One antenna of a layout file: the antenna table's three cells, as CP1251 texts.
#pragma once

#include <vector>

#include "core/data.h"

struct TLayoutRow {
  TString X;
  TString Y;
  TString Phase;

  bool operator==(const TLayoutRow&) const = default;
};

using TLayoutRows = std::vector<TLayoutRow>;

// The columns of a layout line in their order. The required ones come first; an optional
// column may be left empty or missing, and then holds its fallback.
struct TLayoutColumn {
  TString TLayoutRow::*Cell;
  const char* Name;      // the table's caption, UTF-8
  bool Required;
  bool Position;         // wavelengths, within kLayoutPositionLimit
  const char* Fallback;  // an optional column's value when empty
};

inline const TLayoutColumn kLayoutColumns[] = {
    {&TLayoutRow::X, "X", true, true, ""},
    {&TLayoutRow::Y, "Y", true, true, ""},
    {&TLayoutRow::Phase, "Фаза", false, false, "0"},
};
inline constexpr size_t kRequiredLayoutColumns = 2;
