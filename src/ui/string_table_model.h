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
  const TString& Cell(int row, int column) const { return Text(rows_[row], column); }
  void SetCell(int row, int column, const TString& text);
  // Writes a real as the text AsString makes of it, but makes that text only when something
  // reads the cell (the view, a row's text, a copy); until then the cell keeps the text's
  // bytes inline and the text's reading, which is what a walk reads. A text too long to keep
  // inline is written as a text.
  void SetCellNumber(int row, int column, double value);
  // The readings of the row's first `fields` cells and of the cell after them, as a splitter
  // cutting the row's text at `delimiter` reads them: false when the row does not cut so
  // (another delimiter, another number of cells, a cell holding the delimiter).
  bool FieldReadings(int row, char delimiter, size_t fields, double* readings) const;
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
  // A number written into a cell whose text is not made yet.
  struct Number {
    double Reading = 0.0;  // the text's reading
    uint8_t Length = 0;
    char Bytes[31] = {};
  };
  struct Row {
    mutable std::vector<TString> Cells;  // a pending cell's text is made when it is read
    std::vector<Number> Numbers;
    mutable std::vector<uint8_t> Pending;
    mutable TString Joined;
    mutable bool JoinedValid = false;
  };
  void Resize(Row& row) const;
  const TString& Text(const Row& row, int column) const;
  void Changed(int row, int column);
  void FillFields(Row& row, TString text);
  TString JoinCells(const std::vector<TString>& cells) const;

  std::vector<Column> columns_;
  std::vector<Row> rows_;
  char delimiter_ = ';';
  uint64_t version_ = 0;
  int writes_open_ = 0;
  int written_top_ = 0, written_bottom_ = -1, written_left_ = 0, written_right_ = -1;
};
