// Layout files both ways. The first byte chooses:
// - cells: rows of arbitrary cell texts; whatever the save check lets through is written as a
//   file and as clipboard text and must read back as the same numbers, cell by cell;
// - bytes: arbitrary bytes as a file, read whole and in pieces of arbitrary sizes; both
//   readings must agree, and every row read must hold only numbers the program reads whole
//   and can compute with.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

#include "analysis/layout_files/layout_number.h"
#include "analysis/layout_files/layout_reader.h"
#include "analysis/layout_files/layout_writer.h"

namespace {

constexpr size_t kMaxCell = 48;
constexpr int kMaxRows = 8;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "layout: %s\n", what);
  std::abort();
}

double Value(const TString& text) { return TextToReal(text.data(), text.size()); }

// A cell that is often a number: digits, signs, points, exponents and a few strangers.
TString ConsumeCell(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) return input.ConsumeRandomLengthString(kMaxCell);
  static constexpr char kAlphabet[] = "0123456789+-.eE,; \t#\"x";
  TString cell;
  const size_t length = input.ConsumeIntegralInRange<size_t>(0, kMaxCell);
  for (size_t i = 0; i < length; ++i)
    cell += kAlphabet[input.ConsumeIntegralInRange<size_t>(0, sizeof kAlphabet - 2)];
  return cell;
}

void CheckReadBack(const TLayoutRows& saved, const TLayoutReading& reading) {
  if (!reading.Ok()) Fail("saved rows do not open");
  if (reading.Rows.size() != saved.size()) Fail("row count changed");
  for (size_t row = 0; row < saved.size(); ++row) {
    for (const TLayoutColumn& column : kLayoutColumns) {
      const TString& was = saved[row].*column.Cell;
      const TString& is = reading.Rows[row].*column.Cell;
      if (Value(was) != Value(is)) Fail("a number changed");
      if (!was.empty() && was != is) Fail("a cell's text changed");
    }
  }
}

void Cells(FuzzedDataProvider& input) {
  TLayoutRows rows(static_cast<size_t>(input.ConsumeIntegralInRange<int>(1, kMaxRows)));
  for (TLayoutRow& row : rows)
    for (const TLayoutColumn& column : kLayoutColumns) row.*column.Cell = ConsumeCell(input);
  if (FindUnsavableCell(rows)) return;
  CheckReadBack(rows, ReadLayoutBytes(LayoutFileBytes(rows)));
  CheckReadBack(rows, ReadLayout(LayoutText(rows, '\t')));
}

void Bytes(FuzzedDataProvider& input) {
  const size_t piece = input.ConsumeIntegralInRange<size_t>(1, 4096);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const TLayoutReading whole = ReadLayoutBytes(bytes);
  LayoutReader reader(LayoutReader::Input::Bytes);
  for (size_t at = 0; at < bytes.size() && reader.Feed(std::string_view(bytes).substr(at, piece));)
    at += piece;
  const TLayoutReading pieces = reader.Finish();
  if (pieces.Fault != whole.Fault || pieces.Line != whole.Line || pieces.Rows != whole.Rows ||
      pieces.LineText != whole.LineText)
    Fail("pieces read differently");
  if (whole.Rows.size() > kLayoutRowLimit) Fail("too many rows");
  if (whole.LineText.size() > kLongestLayoutLine) Fail("a bad line kept whole");
  for (const TLayoutRow& row : whole.Rows)
    for (const TLayoutColumn& column : kLayoutColumns)
      if (CheckLayoutCell(row.*column.Cell, column.Value) != TNumberFault::None)
        Fail("a row the program cannot compute with");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  if (input.ConsumeBool())
    Cells(input);
  else
    Bytes(input);
  return 0;
}
