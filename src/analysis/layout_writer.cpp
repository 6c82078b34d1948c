/*
 * Writes layout rows through one row routine, so a single row, a whole text and a file's bytes
 * agree on cell order.
 */
#include "analysis/layout_writer.h"

#include "core/cp1251.h"

namespace {

// Both separators are written even when Phase is empty: "1;2;".
void AppendRow(TString& out, const TLayoutRow& row, char separator) {
  out += row.X;
  out += separator;
  out += row.Y;
  out += separator;
  out += row.Phase;
}

}  // namespace

TString RowText(const TLayoutRow& row) {
  TString text;
  AppendRow(text, row, ';');
  return text;
}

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
