/*
 * Moves antenna rows and their drives between the program's table and layout files, the clipboard
 * and deletions. Cells are read through the Matrix handle, while changes go out as AddRow,
 * DeleteRow and ClearTable events, with one RowsChanged after the last row. Drives are not table
 * cells: they pass through the Excitation door by row number, so each change to the rows is paired
 * with a write of the drives. A layout that is refused shows a message before any event is fired,
 * which leaves the table as it was.
 */
#include "instrument/layout_actions.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "analysis/layout_files/layout_encoding.h"
#include "analysis/layout_files/layout_excitation.h"
#include "analysis/layout_files/layout_number.h"
#include "analysis/layout_files/layout_reader.h"
#include "analysis/layout_files/layout_writer.h"
#include "core/cp1251.h"
#include "core/file_rewrite.h"
#include "core/handles.h"
#include "core/platform.h"
#include "core/readers.h"
#include "instrument/file_bytes.h"
#include "instrument/layout_messages.h"
#include "instrument/layout_units_message.h"

namespace {

constexpr int kColumns = 3;

void Tell(const TString& text) { CurrentPlatform().ShowMessage(text, "Tornavex"); }

TString CellText(TMatrixHandleRec& matrix, int32_t column, int32_t row) {
  TData cell;
  matrix.Get(matrix.Object, column, row, cell);
  return AsString(cell);
}

// The given rows' drives in their cells (all rows when none are given).
void ReadExcitation(const AntennaExcitationDoor& door, std::vector<int> rows, TLayoutRows& cells) {
  if (!door.Read) return;
  // An empty list means the whole table here and in TableRows; the two must agree, or drives would
  // land in the cells of other rows.
  if (rows.empty()) {
    rows.resize(cells.size());
    std::iota(rows.begin(), rows.end(), 0);
  }
  PutExcitationCells(cells, door.Read(rows));
}

// `first_row` is the table row of cells[0]: 0 after a load, the old row count after a paste.
void WriteExcitation(const AntennaExcitationDoor& door, size_t first_row, const TLayoutRows& cells) {
  if (door.Write) door.Write(static_cast<int>(first_row), ExcitationOfRows(cells));
}

// The drives of the rows a deletion keeps, in order: kept by row, they must follow their
// antennas. `deleted` is sorted, without repeats.
std::vector<AntennaExcitation> KeptExcitation(const AntennaExcitationDoor& door, size_t table_rows,
                                              const std::vector<int>& deleted) {
  if (!door.Read) return {};
  std::vector<int> kept;
  for (size_t row = 0; row < table_rows; ++row)
    if (!std::binary_search(deleted.begin(), deleted.end(), static_cast<int>(row)))
      kept.push_back(static_cast<int>(row));
  return door.Read(kept);
}

}  // namespace

bool LayoutActions::Open(const std::string& path) {
  // The unit and frequency comments stand above the first antenna, so the file's start is
  // enough to find them while the rows are read in a stream.
  constexpr size_t kHeaderBytes = 64 * 1024;
  std::string head;
  LayoutReader reader(LayoutReader::Input::Bytes);
  const std::error_code error = ReadFilePieces(path, [&](std::string_view piece) {
    // The reader gets the whole piece while the head takes only what still fits: with 60 KB held,
    // a 16 KB piece adds 4 KB.
    if (head.size() < kHeaderBytes) head.append(piece.substr(0, kHeaderBytes - head.size()));
    return reader.Feed(piece);
  });
  const TLayoutReading reading = reader.Finish();
  // A read error is told before any layout error, since a file cut short by it could also fail to
  // parse for that reason alone.
  if (error) {
    Tell(UnreadableLayoutText(DisplayName(path), error));
    return false;
  }
  const TString text = LayoutTextFromBytes(head);
  if (!reading.Ok()) {
    Tell(BadLayoutFileText(DisplayName(path), reading));
    return false;
  }
  const LayoutUnits units = ReadLayoutUnits(text);
  if (!units.Ok()) {
    Tell(BadLayoutUnitsText(DisplayName(path), units));
    return false;
  }
  // Reached only after the file, its rows and its units have passed, because ReplaceRows clears
  // the table first. Rows in millimetres are converted with the file's own frequency; the drives
  // are then taken from the rows as they were read.
  ReplaceRows(units.Millimetres ? RowsInWavelengths(reading.Rows, *units.FrequencyGhz) : reading.Rows);
  WriteExcitation(Excitation, 0, reading.Rows);
  return true;
}

// Only what reads back as the same numbers is written; otherwise nothing is, and the old
// file stays.
bool LayoutActions::SaveAs(const std::string& path) {
  TLayoutRows rows = TableRows({});
  ReadExcitation(Excitation, {}, rows);
  // Exactly kLayoutRowLimit rows still pass, the same bound Paste holds the table to.
  if (rows.size() > kLayoutRowLimit) {
    Tell(TooManyRowsToSaveText(DisplayName(path), rows.size()));
    return false;
  }
  if (const std::optional<TUnsavableCell> cell = FindUnsavableCell(rows)) {
    Tell(UnsavableCellText(DisplayName(path), *cell));
    return false;
  }
  const TFileRewriteResult result = RewriteFile(path, LayoutFileBytes(rows));
  if (result.Ok) return true;
  Tell(LayoutSaveFailureText(DisplayName(path), result));
  return false;
}

bool LayoutActions::Paste(const std::string& text) {
  const TLayoutReading reading = ReadLayoutBytes(text);
  if (!reading.Ok()) {
    Tell(BadClipboardText(reading));
    return false;
  }
  // Counted before AddRows, as this is both the base for the limit and the row where the pasted
  // drives begin: three rows pasted into a table of ten get their drives at rows 10 to 12.
  const size_t table_rows = TableRowCount();
  if (table_rows + reading.Rows.size() > kLayoutRowLimit) {
    Tell(TooManyPastedRowsText(table_rows, reading.Rows.size()));
    return false;
  }
  AddRows(reading.Rows);
  WriteExcitation(Excitation, table_rows, reading.Rows);
  return true;
}

// From the last row up, so that each number still names the row it named when chosen.
void LayoutActions::DeleteRows(std::vector<int> rows) {
  if (rows.empty()) return;
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // The drives to keep are read while the old row numbers still hold. Deleting {4, 1, 4} from six
  // rows sorts to {1, 4}, reads the drives of 0, 2, 3 and 5, fires 4 and then 1, and writes those
  // drives back from row 0. The sort and the removal of repeats also serve the binary search in
  // KeptExcitation and keep a row from being deleted twice.
  std::vector<AntennaExcitation> kept = KeptExcitation(Excitation, TableRowCount(), rows);
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) FireInteger(DeleteRow, *row);
  if (Excitation.Write) Excitation.Write(0, std::move(kept));
  FireNull(RowsChanged);
}

// Rows come out in the order given, tab-separated; an empty list copies the whole table.
TString LayoutActions::CopyText(const std::vector<int>& rows) {
  TLayoutRows cells = TableRows(rows);
  ReadExcitation(Excitation, rows, cells);
  return LayoutText(cells, '\t');
}

size_t LayoutActions::TableRowCount() {
  TMatrixHandleRec* matrix = ReadMatrix(Matrix);
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // size.
  return matrix == nullptr ? 0 : static_cast<size_t>(std::max(0, matrix->Rows(matrix->Object)));
}

TLayoutRows LayoutActions::TableRows(const std::vector<int>& rows) {
  TMatrixHandleRec* matrix = ReadMatrix(Matrix);
  if (matrix == nullptr) return {};
  std::vector<int> wanted = rows;
  if (wanted.empty()) {
    wanted.resize(static_cast<size_t>(std::max(0, matrix->Rows(matrix->Object))));
    for (size_t row = 0; row < wanted.size(); ++row) wanted[row] = static_cast<int>(row);
  }
  TLayoutRows cells;
  cells.reserve(wanted.size());
  for (const int row : wanted) {
    TLayoutRow& out = cells.emplace_back();
    // The order of these fields is the table's column order: 0 is X, 1 is Y, 2 is the phase.
    TString* fields[kColumns] = {&out.X, &out.Y, &out.Phase};
    for (int column = 0; column < kColumns; ++column)
      *fields[column] = CellText(*matrix, column, row);
  }
  return cells;
}

void LayoutActions::AddRows(const TLayoutRows& rows) {
  constexpr size_t kRowsBetweenQuestions = 1024;  // a long load shows the busy cursor
  for (size_t at = 0; at < rows.size(); ++at) {
    // Asked at rows 0, 1024, 2048 and so on, so 2500 rows ask three times and even a short load
    // asks once.
    if (at % kRowsBetweenQuestions == 0) CurrentPlatform().KeepWorking();
    FireString(AddRow, RowText(rows[at]));
  }
  // Fired once after the last row, not per row, and also when there were no rows, so that a table
  // just cleared by ReplaceRows is announced too.
  FireNull(RowsChanged);
}

void LayoutActions::ReplaceRows(const TLayoutRows& rows) {
  FireNull(ClearTable);
  AddRows(rows);
}
