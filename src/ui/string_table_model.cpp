/*
 * Holds a table of CP1251 cells and serves it to Qt views as Unicode. A row comes in as one
 * delimited line that FillFields cuts into cells; single cells are then set as text or as numbers.
 * A number stays as its written bytes and its reading until Text has to make a string of it, and
 * RowText keeps a joined row until a cell write clears JoinedValid. Changes raise version_, and
 * Changed signals the views at once or, while a batch of writes is open, gathers the touched cells
 * for EndCellWrites to report together.
 */
#include "ui/string_table_model.h"

#include <algorithm>

#include "core/text.h"
#include "ui/qt_text.h"

namespace {
constexpr int kMinimumWidth = 5;
constexpr int kWidthWithoutSetting = 80;

// "Depth=120" gives the name "Depth" and width 120, "Depth=2" is raised to 5, and "Depth" alone
// gets 80. The first '=' divides the line.
StringTableModel::Column ParseColumn(const TString& line) {
  const size_t equals = line.find('=');
  if (equals == TString::npos) return {line, kWidthWithoutSetting};
  const TString width = line.substr(equals + 1);
  return {line.substr(0, equals),
          std::max(kMinimumWidth, TextToInteger(width.data(), width.size()))};
}
}  // namespace

void StringTableModel::SetColumns(const TString& column_text) {
  beginResetModel();
  columns_.clear();
  // The added line end closes the last line like the others. Empty lines make no column, so
  // "A\r\n\r\nB" gives two.
  TString rest = column_text + "\n";
  TString line;
  while (!rest.empty()) {
    TakeToken(rest, '\n', line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) columns_.push_back(ParseColumn(line));
  }
  for (Row& row : rows_) {
    // Waiting numbers become text first; Resize then cuts the surplus cells or adds empty ones.
    for (size_t column = 0; column < row.Cells.size(); ++column) Text(row, static_cast<int>(column));
    Resize(row);
  }
  ++version_;
  endResetModel();
}

// Cells, Numbers and Pending run parallel, one entry for each column, so that one column index
// serves all three.
void StringTableModel::Resize(Row& row) const {
  row.Cells.resize(columns_.size());
  row.Numbers.resize(columns_.size());
  row.Pending.resize(columns_.size(), 0);
}

// While Pending is set, the entry in Cells is out of date and the number's bytes are the cell's
// text. Code that reads Cells directly must settle it here first or check Pending itself.
const TString& StringTableModel::Text(const Row& row, int column) const {
  if (row.Pending[column] != 0) {
    const Number& number = row.Numbers[column];
    row.Cells[column].assign(number.Bytes, number.Length);
    row.Pending[column] = 0;
  }
  return row.Cells[column];
}

bool StringTableModel::Contains(int row, int column) const {
  return row >= 0 && row < RowCount() && column >= 0 && column < ColumnCount();
}

// Fields beyond the last column are dropped, and cells the line does not reach keep their text:
// with three columns and ';', "a;b" sets the first two only. An empty line still holds one empty
// field and clears the first cell.
void StringTableModel::FillFields(Row& row, TString text) {
  text += delimiter_;
  TString field;
  for (size_t column = 0; column < row.Cells.size() && !text.empty(); ++column) {
    TakeToken(text, delimiter_, field);
    row.Cells[column] = field;
    row.Pending[column] = 0;
  }
  row.JoinedValid = false;
  ++version_;
}

void StringTableModel::AddRow(const TString& text) {
  Row row;
  Resize(row);
  // The row is filled before the insertion is announced, so a view that reads it on endInsertRows
  // finds it complete.
  FillFields(row, text);
  beginInsertRows(QModelIndex(), RowCount(), RowCount());
  rows_.push_back(std::move(row));
  endInsertRows();
}

void StringTableModel::SetRowFields(int row, const TString& text) {
  if (row < 0 || row >= RowCount()) return;
  FillFields(rows_[row], text);
  emit dataChanged(index(row, 0), index(row, ColumnCount() - 1));
}

void StringTableModel::Clear() {
  beginResetModel();
  rows_.clear();
  ++version_;
  endResetModel();
}

void StringTableModel::RemoveRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  beginRemoveRows(QModelIndex(), row, row);
  rows_.erase(rows_.begin() + row);
  ++version_;
  endRemoveRows();
}

void StringTableModel::SetCell(int row, int column, const TString& text) {
  if (!Contains(row, column)) return;
  // The same bytes again change nothing: the cell keeps its text and what that remembers.
  if (Cell(row, column) == text) return;
  rows_[row].Cells[column] = text;
  // Called after the text is stored, since the signal it may send can make a view read the cell at
  // once.
  Changed(row, column);
}

void StringTableModel::SetCellNumber(int row, int column, double value) {
  if (!Contains(row, column)) return;
  char text[kRealTextMost];
  const size_t length = WriteRealText(value, text);
  Row& entry = rows_[row];
  // Text too long for the fixed buffer in Number is kept as an ordinary cell text.
  if (length > sizeof(Number::Bytes)) return SetCell(row, column, TString(text, length));
  const std::string_view bytes(text, length);
  const Number& held = entry.Numbers[column];
  // The same bytes again change nothing, as for a text.
  if (entry.Pending[column] != 0 ? bytes == std::string_view(held.Bytes, held.Length)
                                 : bytes == std::string_view(entry.Cells[column]))
    return;
  Number& number = entry.Numbers[column];
  // Read back from the written text, not copied from value: where writing rounds, the reading must
  // agree with the text the cell shows.
  number.Reading = TextToReal(text, length);
  number.Length = static_cast<uint8_t>(length);
  std::copy_n(text, length, number.Bytes);
  entry.Pending[column] = 1;
  Changed(row, column);
}

// Gives the numbers of a whole row without joining and cutting it. The row must exist and readings
// must have room for fields + 1 values: fields = 2 needs exactly three cells. A cell that contains
// the delimiter would be cut in two in the joined text, so it makes the answer false; by then
// earlier readings may already be written.
bool StringTableModel::FieldReadings(int row, char delimiter, size_t fields, double* readings) const {
  const Row& entry = rows_[row];
  if (delimiter != delimiter_ || entry.Cells.size() != fields + 1) return false;
  for (size_t column = 0; column <= fields; ++column) {
    if (entry.Pending[column] != 0) {
      const Number& number = entry.Numbers[column];
      if (std::string_view(number.Bytes, number.Length).find(delimiter) != std::string_view::npos)
        return false;
      readings[column] = number.Reading;
      continue;
    }
    const TString& text = entry.Cells[column];
    if (text.find(delimiter) != TString::npos) return false;
    readings[column] = text.RealReading();
  }
  return true;
}

void StringTableModel::Changed(int row, int column) {
  rows_[row].JoinedValid = false;
  ++version_;
  if (writes_open_ == 0) {
    emit dataChanged(index(row, column), index(row, column));
    return;
  }
  // A bottom above the top marks an empty rectangle, so the first write sets all four edges.
  // Writes to (2, 5) and (7, 1) then give rows 2 to 7 and columns 1 to 5, which also covers cells
  // that were not written.
  if (written_bottom_ < written_top_) {
    written_top_ = written_bottom_ = row;
    written_left_ = written_right_ = column;
    return;
  }
  written_top_ = std::min(written_top_, row);
  written_bottom_ = std::max(written_bottom_, row);
  written_left_ = std::min(written_left_, column);
  written_right_ = std::max(written_right_, column);
}

void StringTableModel::EndCellWrites() {
  // Batches nest: only the end of the outermost one reports, and an end without an open batch does
  // nothing.
  if (writes_open_ == 0 || --writes_open_ > 0) return;
  if (written_bottom_ < written_top_) return;
  const QModelIndex top_left = index(written_top_, written_left_);
  const QModelIndex bottom_right = index(written_bottom_, written_right_);
  // Emptied before the signal, so that writes made by a receiver start a rectangle of their own.
  written_bottom_ = -1;
  written_top_ = 0;
  emit dataChanged(top_left, bottom_right);
}

const TString& StringTableModel::RowText(int row) const {
  const Row& entry = rows_[row];
  if (!entry.JoinedValid) {
    // JoinCells reads Cells directly, so waiting numbers are turned into text first.
    for (int column = 0; column < ColumnCount(); ++column) Text(entry, column);
    entry.Joined = JoinCells(entry.Cells);
    entry.JoinedValid = true;
  }
  return entry.Joined;
}

// Joined from the last cell backwards, each join remembering that it is a cell, the delimiter
// and the join after it: cutting the row at the delimiter then hands out the cells themselves,
// with the number readings they remember, instead of new texts read again.
TString StringTableModel::JoinCells(const std::vector<TString>& cells) const {
  if (cells.empty()) return TString();
  TString tail = cells.back();
  // For cells a, b, c and ';' the tail grows from "c" to "b;c" to "a;b;c". The test comes before
  // the decrement, so the unsigned index ends after column 0.
  for (size_t column = cells.size() - 1; column-- > 0;) {
    TString joined;
    joined.reserve(cells[column].size() + 1 + tail.size());
    joined += cells[column];
    joined += delimiter_;
    joined += tail;
    joined.RememberCut(delimiter_, cells[column], tail);
    tail = std::move(joined);
  }
  return tail;
}

int StringTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent is a cell, and cells have no children.
  return parent.isValid() ? 0 : RowCount();
}

int StringTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount();
}

QVariant StringTableModel::data(const QModelIndex& index, int role) const {
  // The tooltip is the whole text; the view shows it only where the cell is elided.
  if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !Contains(index.row(), index.column()))
    return {};
  return ToQString(Cell(index.row(), index.column()));
}

QVariant StringTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
      section >= ColumnCount())
    return {};
  return ToQString(columns_[section].Name);
}
