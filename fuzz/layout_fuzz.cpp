// Layout files both ways, with all six columns: X, Y, the phase and each antenna's own drive
// (amplitude, state, calibration). The first byte chooses (its remainder by 3):
// - cells: rows of arbitrary cell texts; whatever the save check lets through is written as a
//   file and as clipboard text and must read back as the same numbers, cell by cell;
// - drives: antennas' own drives of any value their ranges hold, put into cells as a
//   copy or a save does; they must pass the save check and read back bit for bit;
// - bytes: arbitrary bytes as a file, read whole and in pieces of arbitrary sizes; both
//   readings must agree.
// Every row read must hold only numbers the program reads whole, finite and within the range
// of their column.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

#include "analysis/layout_files/layout_excitation.h"
#include "analysis/layout_files/layout_number.h"
#include "analysis/layout_files/layout_reader.h"
#include "analysis/layout_files/layout_writer.h"

namespace {

constexpr size_t kMaxCell = 48;
constexpr int kMaxRows = 8;

[[noreturn]] void Fail(const char* what, const TString& text = {}) {
  std::fprintf(stderr, "layout: %s '%s'\n", what, text.c_str());
  std::abort();
}

// How the program computes with a cell of the antenna table.
double Value(const TString& text) { return TextToReal(text.data(), text.size()); }

// The same double, told apart from its negative zero, as a text round trip keeps it.
bool Same(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

bool SameDrives(const std::vector<AntennaExcitation>& a, const std::vector<AntennaExcitation>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!Same(a[i].Amplitude, b[i].Amplitude) || a[i].On != b[i].On ||
        !Same(a[i].CalibrationDeg, b[i].CalibrationDeg))
      return false;
  return true;
}

// A row as read: X, Y and the phase always there, the drive's cells empty (the default) or
// numbers; each within the range README and layout_number.h give it.
void CheckRow(const TLayoutRow& row) {
  for (const TLayoutColumn& column : kLayoutColumns) {
    const TString& cell = row.*column.Cell;
    if (cell.empty() && (column.Required || column.Value == TLayoutValue::Phase))
      Fail("a table cell read empty");
    if (!cell.empty() && !IsWholeNumberText(cell)) Fail("a cell not read whole", cell);
  }
  for (const TString* cell : {&row.X, &row.Y})
    if (!std::isfinite(Value(*cell)) || std::fabs(Value(*cell)) > kLayoutPositionLimit)
      Fail("a position out of range", *cell);
  if (!std::isfinite(Value(row.Phase))) Fail("a phase not finite", row.Phase);
  // An unreadable drive cell would silently become the default.
  for (const TString* cell : {&row.Amplitude, &row.On, &row.Calibration})
    if (!cell->empty() && !ReadCellNumber(*cell)) Fail("a drive cell unreadable", *cell);
  const AntennaExcitation drive = ExcitationOfRows({row}).front();
  if (!kAmplitudeRange.Holds(drive.Amplitude)) Fail("an amplitude out of range", row.Amplitude);
  if (!row.On.empty() && *ReadCellNumber(row.On) != 0 && *ReadCellNumber(row.On) != 1)
    Fail("a state neither 0 nor 1", row.On);
  if (!kCalibrationRange.Holds(drive.CalibrationDeg)) Fail("a calibration out of range", row.Calibration);
}

void CheckReadBack(const TLayoutRows& saved, const TLayoutReading& reading) {
  if (!reading.Ok()) Fail("saved rows do not open", reading.LineText);
  if (reading.Rows.size() != saved.size()) Fail("row count changed");
  for (size_t row = 0; row < saved.size(); ++row) {
    CheckRow(reading.Rows[row]);
    for (const TLayoutColumn& column : kLayoutColumns) {
      const TString& was = saved[row].*column.Cell;
      const TString& is = reading.Rows[row].*column.Cell;
      if (!was.empty() && was != is) Fail("a cell's text changed", was);
      if (was.empty() && is != column.Fallback) Fail("an empty cell read as", is);
      if (!Same(Value(was), Value(is))) Fail("a number changed", was);
    }
  }
  if (!SameDrives(ExcitationOfRows(saved), ExcitationOfRows(reading.Rows)))
    Fail("a drive changed");
}

void CheckRoundTrips(const TLayoutRows& rows) {
  CheckReadBack(rows, ReadLayoutBytes(LayoutFileBytes(rows)));
  CheckReadBack(rows, ReadLayout(LayoutText(rows, '\t')));
}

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

void Cells(FuzzedDataProvider& input) {
  TLayoutRows rows(static_cast<size_t>(input.ConsumeIntegralInRange<int>(1, kMaxRows)));
  for (TLayoutRow& row : rows)
    for (const TLayoutColumn& column : kLayoutColumns) row.*column.Cell = ConsumeCell(input);
  if (FindUnsavableCell(rows)) return;
  CheckRoundTrips(rows);
}

// Any double within the range, often a plain one, often one of its ends.
double ConsumeWithin(FuzzedDataProvider& input, const NumberRange& range) {
  switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return range.Lowest;
    case 1: return range.Highest;
    case 2: return std::clamp(input.ConsumeIntegralInRange<int>(-1000, 1000) / 8.0, range.Lowest, range.Highest);
    default: break;
  }
  return input.ConsumeFloatingPointInRange<double>(range.Lowest, range.Highest);
}

void Drives(FuzzedDataProvider& input) {
  const size_t count = static_cast<size_t>(input.ConsumeIntegralInRange<int>(1, kMaxRows));
  TLayoutRows rows(count);
  std::vector<AntennaExcitation> drives(count);
  for (size_t i = 0; i < count; ++i) {
    rows[i].X = std::to_string(i);
    rows[i].Y = "0.5";
    rows[i].Phase = "90";
    if (input.ConsumeBool()) continue;  // the defaults
    drives[i].Amplitude = ConsumeWithin(input, kAmplitudeRange);
    drives[i].On = input.ConsumeBool();
    drives[i].CalibrationDeg = ConsumeWithin(input, kCalibrationRange);
  }
  PutExcitationCells(rows, drives);
  if (const auto cell = FindUnsavableCell(rows)) Fail("a drive the program put is refused", cell->Text);
  CheckRoundTrips(rows);
  if (!SameDrives(ExcitationOfRows(rows), drives)) Fail("a drive changed in its cells");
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
  for (const TLayoutRow& row : whole.Rows) CheckRow(row);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FuzzedDataProvider input(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: Bytes(input); break;
    case 1: Cells(input); break;
    default: Drives(input); break;
  }
  return 0;
}
