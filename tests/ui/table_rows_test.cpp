// Deleting rows of the string table and reading which rows are selected.
#include <gtest/gtest.h>

#include <QTableView>
#include <ostream>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "ui/string_table_model.h"
#include "ui/table_selection.h"
#include "ui/thistringtable.h"

namespace {

// One deletion: the row index as it is handed to DeleteRow, and the row texts expected to remain.
struct DeleteCase {
  const char* name;
  TData row;
  std::vector<std::string> left;
};

// Google Test finds this by argument type, so it must stay in the namespace of DeleteCase; without
// it a failure would print raw bytes instead of the name.
void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }

class TableRows : public ::testing::Test {
 protected:
  TableRows() : table(nullptr) {
    table.SetColumns(Cp1251FromUtf8("X=50\r\nY=50\r\nФаза=50"));
    table.SetRowSelect(true);
    for (const char* text : {"a;1;2", "b;3;4", "c;5;6"}) {
      TData row = MakeString(text);
      table.AddRow(row, 0);
    }
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int row = 0; row < table.Model().RowCount(); ++row)
      rows.push_back(table.Model().RowText(row));
    return rows;
  }
  THIStringTable table;
};

class DeleteRow : public TableRows, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteRow, RemovesOnlyARowInsideTheTable) {
  // The parameter is const and DeleteRow takes a reference it may change, so it gets a copy.
  TData row = GetParam().row;
  table.DeleteRow(row, 0);
  EXPECT_EQ(Rows(), GetParam().left);
}

// Rows count from 0, so 3 is the first index past the end. A number given as text is accepted,
// while "x" must delete nothing rather than pass for row 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeleteRow,
    ::testing::Values(DeleteCase{"first", MakeInteger(0), {"b;3;4", "c;5;6"}},
                      DeleteCase{"last_as_text", MakeString("2"), {"a;1;2", "b;3;4"}},
                      DeleteCase{"past_the_end", MakeInteger(3), {"a;1;2", "b;3;4", "c;5;6"}},
                      DeleteCase{"negative", MakeInteger(-1), {"a;1;2", "b;3;4", "c;5;6"}},
                      DeleteCase{"not_a_number", MakeString("x"), {"a;1;2", "b;3;4", "c;5;6"}}));

TEST_F(TableRows, SeveralRowsCanBeSelectedAndAreListedInTableOrder) {
  AllowSelectingManyRows(table);
  EXPECT_TRUE(SelectedRows(table).empty());
  SelectRows(table, 1, 2);
  EXPECT_EQ(SelectedRows(table), (std::vector<int>{1, 2}));
  EXPECT_EQ(table.View()->currentIndex().row(), 1);
  // The Select flag adds to the selection instead of replacing it. Row 0 is chosen last yet listed
  // first, so the list follows the table and not the order of selecting.
  table.View()->selectionModel()->select(table.Model().index(0, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_EQ(SelectedRows(table), (std::vector<int>{0, 1, 2}));
}

}  // namespace
