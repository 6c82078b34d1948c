// Writing a layout: each row's cells as the table holds them, joined by a separator, one row a
// line ending in LF. A layout file uses ";" and UTF-8; the clipboard uses tabs, so that a
// spreadsheet pastes the rows into three columns.
#pragma once

#include <string>

#include "analysis/layout_row.h"
#include "core/data.h"

// The antenna row text the table takes: "X;Y;phase".
TString RowText(const TLayoutRow& row);
// CP1251 text, one row a line.
TString LayoutText(const TLayoutRows& rows, char separator);
// The bytes of a layout file: UTF-8, ";" between the cells.
std::string LayoutFileBytes(const TLayoutRows& rows);
