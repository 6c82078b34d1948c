/*
 * Carries out the table's commands: open, save, copy, paste and delete. Cell texts are read
 * through the matrix link and rows are changed by firing links, while drives and embedded patterns
 * live in the array model and are matched to rows by index. Loading therefore adds the rows first
 * and writes their drives after, and saving or copying joins the two again. Input is checked
 * before the first change, and a refusal is shown as a message.
 */
#include "instrument/table/layout_actions.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "analysis/array/array_model.h"
#include "analysis/layout_files/element_file_messages.h"
#include "analysis/layout_files/layout_excitation.h"
#include "analysis/layout_files/layout_number.h"
#include "analysis/layout_files/layout_reader.h"
#include "analysis/layout_files/layout_writer.h"
#include "core/cp1251.h"
#include "core/file_rewrite.h"
#include "core/handles.h"
#include "core/platform.h"
#include "core/readers.h"
#include "instrument/frame/file_bytes.h"
#include "instrument/table/layout_messages.h"

namespace {

constexpr int kColumns = 3;

void Tell(const TString& text) { CurrentPlatform().ShowMessage(text, "Tornavex"); }

// Works on its own copy, so the caller's rows keep their patterns.
TLayoutRows WithoutPatterns(TLayoutRows rows) {
  for (TLayoutRow& row : rows) row.Embedded = nullptr;
  return rows;
}

int CountEmbedded(const TLayoutRows& rows) {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const TLayoutRow& r) { return r.Embedded != nullptr; }));
}

TString CellText(TMatrixHandleRec& matrix, int32_t column, int32_t row) {
  TData cell;
  matrix.Get(matrix.Object, column, row, cell);
  return AsString(cell);
}

}  // namespace

bool LayoutActions::Open(const std::string& path) {
  LayoutReader reader(LayoutReader::Input::Bytes);
  const std::error_code error = ReadFilePieces(path, [&](std::string_view piece) { return reader.Feed(piece); });
  const TLayoutReading reading = reader.Finish();
  // Tested before the reading itself, so a file cut short by a read error is reported as
  // unreadable and not as badly written.
  if (error) {
    Tell(UnreadableLayoutText(DisplayName(path), error));
    return false;
  }
  if (!reading.Ok()) {
    Tell(BadLayoutFileText(DisplayName(path), reading));
    return false;
  }
  ReplaceRows(reading.Rows);
  WriteDrives(0, reading.Rows);
  return true;
}

// Only what reads back as the same numbers is written; otherwise nothing is, and the old
// file stays.
bool LayoutActions::SaveAs(const std::string& path) {
  // An empty list stands for the whole table here.
  const TLayoutRows rows = RowsWithDrives({});
  if (rows.size() > kLayoutRowLimit) {
    Tell(TooManyRowsToSaveText(DisplayName(path), rows.size()));
    return false;
  }
  if (const std::optional<TUnsavableCell> cell = FindUnsavableCell(rows)) {
    Tell(UnsavableCellText(DisplayName(path), *cell));
    return false;
  }
  const TFileRewriteResult result = RewriteFile(path, LayoutFileBytes(rows));
  if (result.Ok) {
    // Saved may be unset; it is called only once the file has been rewritten.
    if (Saved) Saved(path, rows.size());
    return true;
  }
  Tell(LayoutSaveFailureText(DisplayName(path), result));
  return false;
}

bool LayoutActions::Paste(const std::string& text) {
  const TLayoutReading reading = ReadLayoutBytes(text);
  if (!reading.Ok()) {
    Tell(BadClipboardText(reading));
    return false;
  }
  // Taken before anything is added, because it is also the index of the first pasted row: with 10
  // rows in the table, the new drives start at 10.
  const size_t table_rows = TableRowCount();
  if (table_rows + reading.Rows.size() > kLayoutRowLimit) {
    Tell(TooManyPastedRowsText(table_rows, reading.Rows.size()));
    return false;
  }
  // Rows copied from the table come back with their own patterns; any other text brings
  // antennas with the array's element.
  TLayoutRows pasted = reading.Rows;
  // Text cannot carry patterns, so the pasted rows are compared with the last copy stripped of its
  // own. If the text was altered in between, they differ and the rows stay without patterns.
  if (WithoutPatterns(copied_) == pasted) pasted = copied_;
  if (Array != nullptr && Array->EmbeddedCount() + CountEmbedded(pasted) > kMostEmbeddedAntennas) {
    Tell(TooManyEmbeddedText());
    return false;
  }
  AddRows(pasted);
  WriteDrives(table_rows, pasted);
  return true;
}

// From the last row up, so that each number still names the row it named when chosen. Each
// drive goes with its row: the model follows the table's own removals.
void LayoutActions::DeleteRows(std::vector<int> rows) {
  // An empty choice deletes nothing, unlike in TableRows, where it means every row.
  if (rows.empty()) return;
  std::sort(rows.begin(), rows.end());
  // A row named twice would otherwise take a second row with it: 5, 2, 2 becomes 2, 5, and 5 is
  // removed first.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) FireInteger(DeleteRow, *row);
  FireNull(RowsChanged);
}

TString LayoutActions::CopyText(const std::vector<int>& rows) {
  // Kept with the patterns for a later Paste, as the text returned has no place for them.
  copied_ = RowsWithDrives(rows);
  return LayoutText(copied_, '\t');
}

size_t LayoutActions::TableRowCount() {
  TMatrixHandleRec* matrix = ReadMatrix(Matrix);
  // A negative row count is raised to 0 before the cast, which would turn it into a huge size. No
  // matrix counts as no rows.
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
    // Listed in the table's column order: 0 is X, 1 is Y, 2 is the phase.
    TString* fields[kColumns] = {&out.X, &out.Y, &out.Phase};
    for (int column = 0; column < kColumns; ++column)
      *fields[column] = CellText(*matrix, column, row);
  }
  return cells;
}

TLayoutRows LayoutActions::RowsWithDrives(const std::vector<int>& rows) {
  TLayoutRows cells = TableRows(rows);
  if (Array == nullptr) return cells;
  std::vector<AntennaExcitation> drives;
  drives.reserve(cells.size());
  const std::vector<ModelAntenna>& antennas = Array->Antennas();
  for (size_t k = 0; k < cells.size(); ++k) {
    // Finds the table row behind cell row k: for rows 4 and 7, k = 1 takes antenna 7.
    const size_t row = rows.empty() ? k : static_cast<size_t>(rows[k]);
    // A row the model has no antenna for gets a default drive, so drives and cells stay equal in
    // length.
    drives.push_back(row < antennas.size() ? antennas[row].Drive : AntennaExcitation{});
    if (row < antennas.size()) cells[k].Embedded = antennas[row].Embedded;
  }
  PutExcitationCells(cells, drives);
  return cells;
}

void LayoutActions::WriteDrives(size_t first_row, const TLayoutRows& rows) {
  // Without a model the rows still load, but their drives and patterns are dropped.
  if (Array == nullptr) return;
  ArrayModel::Batch batch(*Array);
  Array->SetDrives(static_cast<int>(first_row), ExcitationOfRows(rows));
  std::vector<std::shared_ptr<const ElementSource>> patterns;
  patterns.reserve(rows.size());
  // Null patterns are passed on too, so that each position still matches its row.
  for (const TLayoutRow& row : rows) patterns.push_back(row.Embedded);
  Array->SetEmbedded(static_cast<int>(first_row), patterns);
}

std::vector<std::optional<ChannelSlot>> LayoutActions::Channels() const {
  return Array != nullptr ? Array->Channels() : std::vector<std::optional<ChannelSlot>>{};
}

void LayoutActions::WriteChannels(const std::vector<std::optional<ChannelSlot>>& channels) {
  if (Array != nullptr) Array->SetChannels(channels);
}

void LayoutActions::AddRows(const TLayoutRows& rows) {
  constexpr size_t kRowsBetweenQuestions = 1024;  // a long load shows the busy cursor
  for (size_t at = 0; at < rows.size(); ++at) {
    // Asked at row 0 and then every 1024 rows, so 2500 rows ask three times.
    if (at % kRowsBetweenQuestions == 0) CurrentPlatform().KeepWorking();
    FireString(AddRow, RowText(rows[at]));
  }
  // Fired once after the last row, not for each, and also when there were no rows to add.
  FireNull(RowsChanged);
}

void LayoutActions::ReplaceRows(const TLayoutRows& rows) {
  // AddRows announces the change, so nothing more is fired here. Drives are not written: the
  // caller follows with WriteDrives from row 0.
  FireNull(ClearTable);
  AddRows(rows);
}
