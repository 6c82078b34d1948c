/*
 * Puts a QTableView over a StringTableModel and opens its cells to the network through method
 * points, value points and the array and matrix handles. AddRow, Clear, DeleteRow and TypeCell run
 * the before-change hook, change the model while the user-change counter is raised, and then call
 * InputChanged. The static handle callbacks get the table back from a void pointer and write
 * straight to the model, without hook or counter. A RowEditor works on the same view and model, so
 * steps that remove or retype its row deal with its open boxes first.
 */
#include "ui/thistringtable.h"

#include <QHeaderView>
#include <QTableView>
#include <QTimer>

#include "core/platform.h"
#include "core/readers.h"
#include "ui/cell_tip_delegate.h"
#include "ui/key_codes.h"
#include "ui/row_editor.h"
#include "ui/string_table_model.h"

namespace {
constexpr int kRowPadding = 4;

// The pointer must be the THIStringTable that Array and Matrix put into their handles as `this`.
StringTableModel& ModelOf(void* table) { return static_cast<THIStringTable*>(table)->Model(); }
}  // namespace

// The initialisers follow the declaration order of the members: the editor is built from the view
// and the model, so it must stay declared after both.
THIStringTable::THIStringTable(THIWin* parent)
    : view_(new QTableView(ParentWidget(parent))),
      model_(new StringTableModel),
      editor_(std::make_unique<RowEditor>(view_, model_)) {
  model_->setParent(view_);
  // The editor's changes begin in one call and end in another, so a scoped UserChange cannot cover
  // them; the two hooks must come in pairs or InUserChange stays wrong.
  editor_->SetChangeHooks(
      [this] {
        BeforeUserChange();
        ++user_changes_;
      },
      [this] { --user_changes_; });
  view_->setModel(model_);
  view_->setItemDelegate(new CellTipDelegate(view_));
  // A report view: one line per cell, elided at the right; the user may drag columns wider.
  view_->setWordWrap(false);
  view_->setTextElideMode(Qt::ElideRight);
  view_->verticalHeader()->hide();
  // A font 16 pixels high gives rows of 20 pixels.
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + kRowPadding);
  QHeaderView* header = view_->horizontalHeader();
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(false);
  header->setHighlightSections(false);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setShowGrid(false);
  AttachWidget(view_);
  // A scroll area gets its mouse events on the viewport. This has to follow AttachWidget, which
  // creates the filter that is installed here.
  WatchPart(view_->viewport());
  // `editable_` is read at each double click, so SetEditable works at any time after construction.
  QObject::connect(view_, &QTableView::doubleClicked, view_, [this](const QModelIndex& index) {
    if (editable_) editor_->Open(index.row(), index.column());
  });
}

// The members go before the base part, so the editor is destroyed before the base destructor
// deletes the view and, with it, the model.
THIStringTable::~THIStringTable() = default;

// The model takes the columns first, because the loop reads both their number and their widths
// from it.
void THIStringTable::SetColumns(const TString& column_text) {
  model_->SetColumns(column_text);
  for (int column = 0; column < model_->ColumnCount(); ++column)
    view_->setColumnWidth(column, model_->Columns()[column].Width);
}

void THIStringTable::SetDelimiter(char delimiter) { model_->SetDelimiter(delimiter); }

void THIStringTable::SetGridLines(bool on) { view_->setShowGrid(on); }

void THIStringTable::SetRowSelect(bool on) {
  view_->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void THIStringTable::SetEditable(bool on) { editable_ = on; }

void THIStringTable::SetBeforeUserChange(std::function<void()> hook) { before_user_change_ = std::move(hook); }

void THIStringTable::BeforeUserChange() const {
  if (before_user_change_) before_user_change_();
}

namespace {

// Marks a change by the user for as long as it lasts.
class UserChange {
 public:
  // A count instead of a flag: when one change runs inside another, InUserChange stays true until
  // the outer one ends.
  explicit UserChange(int& count) : count_(count) { ++count_; }
  ~UserChange() { --count_; }
  UserChange(const UserChange&) = delete;
  UserChange& operator=(const UserChange&) = delete;

 private:
  int& count_;
};

}  // namespace

void THIStringTable::TypeCell(int row, int column, const TString& text) {
  // Contains comes first because Cell indexes the rows unchecked. An equal text ends here, so
  // neither the hook nor InputChanged runs for it.
  if (!model_->Contains(row, column) || model_->Cell(row, column) == text) return;
  if (editor_->IsOpen() && editor_->Row() == row) {
    editor_->WriteBack();
    editor_->Close();
  }
  BeforeUserChange();
  {
    // The inner block ends the mark before InputChanged is called.
    const UserChange change(user_changes_);
    model_->SetCell(row, column, text);
  }
  CurrentPlatform().InputChanged();
}

// Rows added or removed are the user's changes of the table (typed antennas, a ring, "Clear");
// the network's own writes go through the handles.
void THIStringTable::AddRow(TData& data, uint16_t) {
  BeforeUserChange();
  const UserChange change(user_changes_);
  model_->AddRow(ReadString(data, TLinkRec{}));
  CurrentPlatform().InputChanged();
}

void THIStringTable::Clear(TData&, uint16_t) {
  BeforeUserChange();
  const UserChange change(user_changes_);
  // Closed without a WriteBack, since the rows the boxes belong to are about to go.
  editor_->Close();
  model_->Clear();
  CurrentPlatform().InputChanged();
}

// Open edit boxes belong to a row number that is about to change: what was typed is kept.
void THIStringTable::DeleteRow(TData& data, uint16_t) {
  BeforeUserChange();
  const UserChange change(user_changes_);
  if (editor_->IsOpen()) {
    editor_->WriteBack();
    editor_->Close();
  }
  model_->RemoveRow(AsIndex(data));
  CurrentPlatform().InputChanged();
}

void THIStringTable::RowCount(TData& data, uint16_t) { SetInteger(data, model_->RowCount()); }

void THIStringTable::Array(TData& data, uint16_t) {
  // Made at the first request and kept, so later requests hand out the same record, which lives as
  // long as the table.
  if (!array_)
  {
    array_ = std::make_unique<TArrayHandleRec>(
        MakeArrayHandle(this, &ArraySet, &ArrayGet, &ArrayCount, &ArrayAdd));
    array_->Version = &ArrayVersion;
    array_->FieldReadings = &ArrayFieldReadings;
  }
  SetArray(data, array_.get());
}

void THIStringTable::Matrix(TData& data, uint16_t) {
  // The last two callbacks bracket a run of writes, which the model then announces as one changed
  // rectangle.
  if (!matrix_)
    matrix_ = std::make_unique<TMatrixHandleRec>(
        TMatrixHandleRec{this, &MatrixSet, &MatrixGet, &MatrixRows, &MatrixColumns,
                         [](void* table) { ModelOf(table).BeginCellWrites(); },
                         [](void* table) { ModelOf(table).EndCellWrites(); }});
  SetMatrix(data, matrix_.get());
}

void THIStringTable::MouseDown(const TMouseRec& mouse) {
  THIWin::MouseDown(mouse);
  // The event filter calls this before the view handles the click, so the typed text is written
  // back before the current row can move.
  if (!editor_->IsOpen()) return;
  editor_->WriteBack();
  editor_->Close();
}

bool THIStringTable::KeyDown(int key_code) {
  if (!editable_ || !view_->hasFocus()) return false;
  if (key_code == vk_return) {
    const QModelIndex current = view_->currentIndex();
    editor_->Open(current.row(), current.column());
    return true;
  }
  // Returning false lets the view handle the key itself, for example to move to another row; the
  // boxes follow afterwards.
  if (editor_->IsOpen()) ReopenAfterKey();
  return false;
}

// The text is written back and the column noted at once, while the boxes still stand on the old
// row. The zero timer fires after the view has handled the key, when currentIndex is the new row.
// The boxes may have been closed in between, hence the second IsOpen.
void THIStringTable::ReopenAfterKey() {
  editor_->WriteBack();
  const int column = editor_->FocusColumn();
  QTimer::singleShot(0, view_, [this, column] {
    if (editor_->IsOpen()) editor_->Open(view_->currentIndex().row(), column);
  });
}

bool THIStringTable::ArrayGet(void* table, TData& index, TData& value) {
  StringTableModel& model = ModelOf(table);
  const int row = AsIndex(index);
  if (row < 0 || row >= model.RowCount()) return false;
  SetString(value, model.RowText(row));  // shared, not copied
  return true;
}

void THIStringTable::ArraySet(void* table, TData& index, TData& value) {
  ModelOf(table).SetRowFields(AsIndex(index), AsString(value));
}

int32_t THIStringTable::ArrayCount(void* table) { return ModelOf(table).RowCount(); }

uint64_t THIStringTable::ArrayVersion(void* table) { return ModelOf(table).Version(); }

bool THIStringTable::ArrayFieldReadings(void* table, int32_t index, char delimiter, size_t fields,
                                        double* readings) {
  const StringTableModel& model = ModelOf(table);
  // The range test must stay in front: the model is asked only about rows it has.
  return index >= 0 && index < model.RowCount() &&
         model.FieldReadings(index, delimiter, fields, readings);
}

void THIStringTable::ArrayAdd(void* table, TData& value) { ModelOf(table).AddRow(AsString(value)); }

// A text is written into a buffer the table keeps, so writing the text a cell already holds
// allocates nothing.
void THIStringTable::MatrixSet(void* table, int32_t column, int32_t row, TData& value) {
  // A real's text is made when something reads the cell.
  if (value.Kind == data_real) return ModelOf(table).SetCellNumber(row, column, value.Real);
  TString& text = static_cast<THIStringTable*>(table)->cell_text_;
  AssignString(text, value);
  // Matrix callbacks get the column before the row, the model takes the row first; both are plain
  // integers, so a swap would compile.
  ModelOf(table).SetCell(row, column, text);
}

void THIStringTable::MatrixGet(void* table, int32_t column, int32_t row, TData& value) {
  const StringTableModel& model = ModelOf(table);
  // A cell outside the table reads as null, not as an empty text.
  if (model.Contains(row, column)) SetString(value, model.Cell(row, column));
  else SetNull(value);
}

int32_t THIStringTable::MatrixRows(void* table) { return ModelOf(table).RowCount(); }

int32_t THIStringTable::MatrixColumns(void* table) { return ModelOf(table).ColumnCount(); }
