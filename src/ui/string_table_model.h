// The cells of a string table as CP1251 bytes; Qt sees them only through data().
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "core/data.h"

class StringTableModel final : public QAbstractTableModel {
 public:
  struct Column {
    TString Name;
    int Width;
  };

  // One column per line, "name=width"; a line without "=" is 80 wide.
  void SetColumns(const TString& column_text);
  const std::vector<Column>& Columns() const { return columns_; }
  void SetDelimiter(char delimiter) {
    delimiter_ = delimiter;
    ++version_;
  }

  int RowCount() const { return static_cast<int>(rows_.size()); }
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  bool Contains(int row, int column) const;

  void AddRow(const TString& text);
  // Writes the fields of the text from the first cell on; later cells keep their texts.
  void SetRowFields(int row, const TString& text);
  void Clear();
  void RemoveRow(int row);  // a row outside the table: nothing
  const TString& Cell(int row, int column) const { return rows_[row].Cells[column]; }
  void SetCell(int row, int column, const TString& text);
  // Cells set between these are announced as one change of the rectangle they span, when the
  // last End comes: a steering writes a whole column at once.
  void BeginCellWrites() { ++writes_open_; }
  void EndCellWrites();
  // The row's cells joined by the delimiter, built once and kept until a cell of the row
  // changes; it remembers its cut at the delimiter into the cells.
  const TString& RowText(int row) const;
  // A number that changes whenever a row's text may have changed.
  uint64_t Version() const { return version_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  struct Row {
    std::vector<TString> Cells;
    mutable TString Joined;
    mutable bool JoinedValid = false;
  };
  void FillFields(Row& row, TString text);
  TString JoinCells(const std::vector<TString>& cells) const;

  std::vector<Column> columns_;
  std::vector<Row> rows_;
  char delimiter_ = ';';
  uint64_t version_ = 0;
  int writes_open_ = 0;
  int written_top_ = 0, written_bottom_ = -1, written_left_ = 0, written_right_ = -1;
};
