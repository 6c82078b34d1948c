// A table of text cells in report view, with row operations, array and matrix handles
// and in-place editing of a whole row.
#pragma once

#include <functional>
#include <memory>

#include "core/handles.h"
#include "ui/thiwin.h"

class QTableView;
class RowEditor;
class StringTableModel;

class THIStringTable : public THIWin {
 public:
  explicit THIStringTable(THIWin* parent);
  ~THIStringTable() override;

  // One column per line, "name=width".
  void SetColumns(const TString& column_text);
  void SetDelimiter(char delimiter);
  void SetGridLines(bool on);
  void SetRowSelect(bool on);
  void SetEditable(bool on);
  // Called before each change of the rows by the user (the method points and typing), with
  // the table still as it was.
  void SetBeforeUserChange(std::function<void()> hook);
  // True while a change by the user is being made (rows added or removed, cells typed): the
  // model's signals then come from the person, not from the network's handles.
  bool InUserChange() const { return user_changes_ > 0; }
  // Writes one cell as the user's typing into it would, for a window that edits the table in
  // other units; boxes open over that row are written back and closed first, so they cannot
  // put their older text back over it.
  void TypeCell(int row, int column, const TString& text);

  // Method points.
  void AddRow(TData& data, uint16_t index);
  void Clear(TData& data, uint16_t index);
  // Removes the row numbered by the incoming value (AsIndex); outside the table, nothing.
  void DeleteRow(TData& data, uint16_t index);
  // Value points.
  void RowCount(TData& data, uint16_t index);
  void Array(TData& data, uint16_t index);
  void Matrix(TData& data, uint16_t index);

  StringTableModel& Model() const { return *model_; }
  QTableView* View() const { return view_; }
  const RowEditor& Editor() const { return *editor_; }
  RowEditor& Editor() { return *editor_; }

 protected:
  void MouseDown(const TMouseRec& mouse) override;
  bool KeyDown(int key_code) override;

 private:
  void ReopenAfterKey();
  void BeforeUserChange() const;

  static bool ArrayGet(void* table, TData& index, TData& value);
  static uint64_t ArrayVersion(void* table);
  static bool ArrayFieldReadings(void* table, int32_t index, char delimiter, size_t fields,
                                 double* readings);
  static void ArraySet(void* table, TData& index, TData& value);
  static int32_t ArrayCount(void* table);
  static void ArrayAdd(void* table, TData& value);
  static void MatrixSet(void* table, int32_t column, int32_t row, TData& value);
  static void MatrixGet(void* table, int32_t column, int32_t row, TData& value);
  static int32_t MatrixRows(void* table);
  static int32_t MatrixColumns(void* table);

  QTableView* view_;
  StringTableModel* model_;  // a child of the view
  std::unique_ptr<RowEditor> editor_;
  std::unique_ptr<TArrayHandleRec> array_;
  std::unique_ptr<TMatrixHandleRec> matrix_;
  bool editable_ = false;
  TString cell_text_;  // the last text written through the matrix handle
  std::function<void()> before_user_change_;
  int user_changes_ = 0;
};
