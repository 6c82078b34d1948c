/*
 * Edits one table row at a time through line edits laid over its cells. Open fills the boxes from
 * the model, WriteBack stores the texts that differ, and Close hides the boxes without storing.
 * Keys reach BoxKey through an event filter on each box, which turns Enter, the arrows, Escape and
 * Tab into these calls. row_ is -1 while no row is edited, and that is what IsOpen tests.
 */
#include "ui/row_editor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>
#include <limits>

#include "core/platform.h"
#include "ui/qt_text.h"
#include "ui/string_table_model.h"

class RowEditorKeys final : public QObject {
 public:
  explicit RowEditorKeys(RowEditor* editor) : editor_(editor) {}
  // True keeps the key from the box; a key BoxKey does not use goes on to the line edit as
  // ordinary typing.
  bool eventFilter(QObject* watched, QEvent* event) override {
    return event->type() == QEvent::KeyPress &&
           editor_->BoxKey(watched, static_cast<const QKeyEvent&>(*event));
  }

 private:
  RowEditor* editor_;
};

RowEditor::RowEditor(QTableView* view, StringTableModel* model)
    : view_(view), model_(model), keys_(std::make_unique<RowEditorKeys>(this)) {}

// The boxes are children of the view and go with it.
RowEditor::~RowEditor() = default;

// Boxes are made once and reused for later rows; more are added only when the model has gained
// columns.
void RowEditor::MakeBoxes() {
  while (static_cast<int>(boxes_.size()) < model_->ColumnCount()) {
    auto* box = new QLineEdit(view_->viewport());
    // A cell holds any text; the box must not cut a long one (Qt's default is 32767).
    box->setMaxLength(std::numeric_limits<int>::max());
    box->hide();
    box->installEventFilter(keys_.get());
    boxes_.push_back(box);
  }
}

void RowEditor::Open(int row, int focus_column) {
  if (!model_->Contains(row, 0)) return;
  MakeBoxes();
  row_ = row;
  // Contains(row, 0) has shown that there is at least one column, so the clamp's upper bound is
  // not below 0.
  focus_column_ = std::clamp(focus_column, 0, model_->ColumnCount() - 1);
  view_->setCurrentIndex(model_->index(row, focus_column_));
  view_->scrollTo(model_->index(row, focus_column_));
  for (int column = 0; column < model_->ColumnCount(); ++column) {
    QLineEdit* box = boxes_[column];
    box->setGeometry(view_->visualRect(model_->index(row, column)));
    box->setText(ToQString(model_->Cell(row, column)));
    // The caret, and so the view of a long text, at the start, where a number is read.
    box->setCursorPosition(0);
    box->show();
  }
  QLineEdit* focused = boxes_[focus_column_];
  // The whole text selected from its end back to the start, so that the caret stays there.
  focused->setSelection(static_cast<int>(focused->text().size()), -static_cast<int>(focused->text().size()));
  focused->setFocus(Qt::OtherFocusReason);
}

void RowEditor::WriteBack() {
  if (!IsOpen()) return;
  bool changed = false;
  for (int column = 0; column < model_->ColumnCount(); ++column) {
    const TString text = FromQString(boxes_[column]->text());
    // Compared as CP1251 bytes, so an untouched cell is neither written nor counted as a change,
    // and a row without changes calls no hook.
    if (text == model_->Cell(row_, column)) continue;
    if (!changed && before_change_) before_change_();
    model_->SetCell(row_, column, text);
    changed = true;
  }
  if (!changed) return;
  if (after_change_) after_change_();
  CurrentPlatform().InputChanged();
}

void RowEditor::Close() {
  if (!IsOpen()) return;
  row_ = -1;
  // Focus goes to the view before the boxes are hidden; hiding a focused box would make Qt pass
  // the focus on to another widget.
  view_->setFocus(Qt::OtherFocusReason);
  for (QLineEdit* box : boxes_) box->hide();
}

int RowEditor::ColumnOf(QObject* box) const {
  const auto at = std::find(boxes_.begin(), boxes_.end(), box);
  return at == boxes_.end() ? 0 : static_cast<int>(at - boxes_.begin());
}

bool RowEditor::BoxKey(QObject* box, const QKeyEvent& key) {
  const int column = ColumnOf(box);
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      WriteBack();
      // Opening the same row again shows the texts as the model now holds them, with '?' where
      // CP1251 has no character.
      Open(row_, column);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      WriteBack();
      const int step = key.key() == Qt::Key_Up ? -1 : 1;
      // At the table's edge the clamp gives the same row: Up in row 0 writes it and opens row 0
      // again.
      Open(std::clamp(row_ + step, 0, model_->RowCount() - 1), column);
      return true;
    }
    case Qt::Key_Escape:
      Close();
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      MoveAcross(column, key.key() == Qt::Key_Tab ? 1 : -1);
      return true;
    default:
      return false;
  }
}

void RowEditor::MoveAcross(int column, int step) {
  // Within the row nothing is written yet; the boxes keep their texts until the row is left or
  // Enter is pressed. With three columns, Tab in column 2 of row 4 gives next = 3, so row 4 is
  // written and row 5 opens at column 0; Shift+Tab in column 0 opens row 3 at column 2.
  const int next = column + step;
  if (next >= 0 && next < model_->ColumnCount()) {
    focus_column_ = next;
    view_->setCurrentIndex(model_->index(row_, next));
    boxes_[next]->selectAll();
    boxes_[next]->setFocus(Qt::TabFocusReason);
    return;
  }
  const int row = row_ + step;
  if (row < 0 || row >= model_->RowCount()) return;  // the table's first or last cell
  WriteBack();
  Open(row, step > 0 ? 0 : model_->ColumnCount() - 1);
}
