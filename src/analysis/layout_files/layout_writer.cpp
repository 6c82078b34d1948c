/*
 * Joins table rows into text and finds the first cell that would not survive being saved. Both
 * walk kLayoutColumns, so column order and which cells may be empty are decided there; RowText
 * alone names its three cells itself.
 */
#include "analysis/layout_files/layout_writer.h"

#include "core/cp1251.h"

namespace {

void AppendRow(TString& out, const TLayoutRow& row, char separator) {
  // Counts back over empty cells at the end but never into the required columns, so an empty cell
  // before a filled one keeps its separator and later cells stay in place.
  size_t last = std::size(kLayoutColumns);
  while (last > kRequiredLayoutColumns && (row.*kLayoutColumns[last - 1].Cell).empty()) --last;
  for (size_t i = 0; i < last; ++i) {
    if (i > 0) out += separator;
    out += row.*kLayoutColumns[i].Cell;
  }
}

}  // namespace

TString RowText(const TLayoutRow& row) { return row.X + ';' + row.Y + ';' + row.Phase; }

TString LayoutText(const TLayoutRows& rows, char separator) {
  TString text;
  for (const TLayoutRow& row : rows) {
    AppendRow(text, row, separator);
    text += '\n';
  }
  return text;
}

std::string LayoutFileBytes(const TLayoutRows& rows) {
  return Utf8FromCp1251(LayoutText(rows, ';'));
}

std::optional<TUnsavableCell> FindUnsavableCell(const TLayoutRows& rows) {
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t column = 0; column < std::size(kLayoutColumns); ++column) {
      const TLayoutColumn& kind = kLayoutColumns[column];
      const TString& text = rows[row].*kind.Cell;
      // An empty required cell goes on to the check.
      if (text.empty() && !kind.Required) continue;
      const TNumberFault fault = CheckLayoutCell(text, kind.Value);
      if (fault != TNumberFault::None) return TUnsavableCell{row, column, text, fault};
    }
  }
  return std::nullopt;
}
