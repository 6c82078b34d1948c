// Writing a layout: each row's cells as the table holds them, joined by a separator, one row a
// line ending in LF; empty optional cells at the end of a row are left out. A layout file uses
// ";" and UTF-8; the clipboard uses tabs, so that a spreadsheet pastes the rows into columns.
#pragma once

#include <optional>
#include <string>

#include "analysis/layout_files/layout_number.h"
#include "analysis/layout_files/layout_row.h"
#include "core/data.h"

// The antenna row text the table takes: "X;Y;phase".
TString RowText(const TLayoutRow& row);
// CP1251 text, one row a line.
TString LayoutText(const TLayoutRows& rows, char separator);
// The bytes of a layout file: UTF-8, ";" between the cells.
std::string LayoutFileBytes(const TLayoutRows& rows);

// A cell a layout file cannot hold as it stands: written, it would read back as another
// number or not at all.
struct TUnsavableCell {
  size_t Row = 0;     // 0-based
  size_t Column = 0;  // an index into kLayoutColumns
  TString Text;
  TNumberFault Fault = TNumberFault::None;
};
// The first such cell in table order, if any. An empty optional cell is fine: it is written as
// nothing and read as its fallback.
std::optional<TUnsavableCell> FindUnsavableCell(const TLayoutRows& rows);
