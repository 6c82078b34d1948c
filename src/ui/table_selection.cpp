/*
 * Reads and sets a table's row selection through the view's selection model, which also holds the
 * current row.
 */
#include "ui/table_selection.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

#include "ui/string_table_model.h"
#include "ui/thistringtable.h"

void AllowSelectingManyRows(THIStringTable& table) {
  table.View()->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

std::vector<int> SelectedRows(const THIStringTable& table) {
  std::vector<int> rows;
  // Only rows selected across all their columns count, and Qt promises no order, hence the sort.
  for (const QModelIndex& index : table.View()->selectionModel()->selectedRows())
    rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void SelectRows(THIStringTable& table, int first, int last) {
  const StringTableModel& model = table.Model();
  QItemSelectionModel* selection = table.View()->selectionModel();
  const QItemSelection rows(model.index(first, 0), model.index(last, model.ColumnCount() - 1));
  // NoUpdate moves the current row without touching the selection; the next call then replaces the
  // selection as a whole.
  selection->setCurrentIndex(model.index(first, 0), QItemSelectionModel::NoUpdate);
  selection->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
