// In-place editing of a string table: one edit box over each cell of the edited row.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QTableView;
class StringTableModel;

class RowEditor {
 public:
  RowEditor(QTableView* view, StringTableModel* model);
  ~RowEditor();
  RowEditor(const RowEditor&) = delete;
  RowEditor& operator=(const RowEditor&) = delete;

  bool IsOpen() const { return row_ >= 0; }
  int Row() const { return row_; }
  int FocusColumn() const { return focus_column_; }

  // Shows the boxes over the row with the row's texts; the box of the column gets the focus.
  void Open(int row, int focus_column);
  void WriteBack();
  // Called before typed texts change the model, so the change can be taken back later, and
  // after the last of them.
  void SetChangeHooks(std::function<void()> before, std::function<void()> after) {
    before_change_ = std::move(before);
    after_change_ = std::move(after);
  }
  // Hides the boxes; what was typed since the last write is dropped.
  void Close();

 private:
  friend class RowEditorKeys;
  // Answers true when the key was an editing command.
  bool BoxKey(QObject* box, const QKeyEvent& key);
  int ColumnOf(QObject* box) const;
  void MakeBoxes();
  // Tab and Shift+Tab: the next or previous box, across the row's end to the next row.
  void MoveAcross(int column, int step);

  QTableView* view_;
  StringTableModel* model_;
  std::unique_ptr<QObject> keys_;
  std::vector<QLineEdit*> boxes_;
  int row_ = -1;
  int focus_column_ = 0;
  std::function<void()> before_change_;
  std::function<void()> after_change_;
};
