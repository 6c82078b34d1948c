/*
 * Builds a three-column table and checks it from both sides: data goes in through TData calls and
 * handles, and comes back as joined row text, model cells or what the Qt view shows. The array
 * handle treats a row as one text and the matrix handle reaches single cells, both over the same
 * model. The editing tests first show the table in an active window, because keys and focus need
 * one. Line edits laid over a row hold the typed text until a key or click writes it to the model
 * or drops it.
 */
#include "ui/thistringtable.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "ui/qt_text.h"
#include "ui/row_editor.h"
#include "ui/string_table_model.h"

namespace {

// One column per line, as name and width.
const char* const kColumns = "X=50\r\nY=50\r\nФаза=50";

class THIStringTableTest : public ::testing::Test {
 protected:
  THIStringTableTest() : table(nullptr) {
    table.SetColumns(Cp1251FromUtf8(kColumns));
    table.SetGridLines(true);
    table.SetRowSelect(true);
    table.SetEditable(true);
  }
  void SetUp() override { EnableLinks(); }

  // AddRow takes a reference it may change, so the text is wrapped in a local value first.
  void Add(const TString& row) {
    TData data = MakeString(row);
    table.AddRow(data, 0);
  }
  TString RowText(int row) {
    TData index = MakeInteger(row), value;
    TData handle;
    table.Array(handle, 0);
    auto* array = static_cast<TArrayHandleRec*>(handle.Handle);
    return array->Get(array->Object, index, value) ? value.String : "<none>";
  }
  TArrayHandleRec& ArrayHandle() {
    TData handle;
    table.Array(handle, 0);
    EXPECT_EQ(handle.Kind, data_array);
    return *static_cast<TArrayHandleRec*>(handle.Handle);
  }
  TMatrixHandleRec& MatrixHandle() {
    TData handle;
    table.Matrix(handle, 0);
    EXPECT_EQ(handle.Kind, data_matrix);
    return *static_cast<TMatrixHandleRec*>(handle.Handle);
  }

  THIStringTable table;
};

TEST_F(THIStringTableTest, ColumnsComeFromTheColumnText) {
  const auto& columns = table.Model().Columns();
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[2].Name, Cp1251FromUtf8("Фаза"));
  for (const auto& column : columns) EXPECT_EQ(column.Width, 50);
  EXPECT_EQ(table.View()->columnWidth(1), 50);
  EXPECT_EQ(table.Model().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
            QString::fromUtf8("Фаза"));

  // A column without a width gets 80, and a width of 2 is raised to 5. The lines are parted by a
  // bare line feed here, which must work as well as the pair used above.
  table.SetColumns("Name\nTiny=2");
  EXPECT_EQ(table.Model().Columns()[0].Width, 80);
  EXPECT_EQ(table.Model().Columns()[1].Width, 5);
}

TEST_F(THIStringTableTest, AddRowCutsTheTextIntoCells) {
  // Short rows are filled up with empty cells and surplus ones are dropped, so each text read back
  // has exactly two delimiters: "1;2" becomes "1;2;" and "1;2;3;4" loses its 4.
  const struct {
    const char* Added;
    const char* ReadBack;
  } cases[] = {
      {"1;2;3", "1;2;3"}, {"1;2", "1;2;"}, {"1;;3", "1;;3"}, {"1;2;3;4", "1;2;3"},
      {"", ";;"},         {"abc", "abc;;"}, {";", ";;"},
  };
  for (const auto& c : cases) {
    TData none;
    // Emptied in each round so that row 0 is the row just added.
    table.Clear(none, 0);
    Add(c.Added);
    EXPECT_EQ(RowText(0), c.ReadBack) << c.Added;
  }
}

TEST_F(THIStringTableTest, RowCountAndClear) {
  Add("1;2;3");
  Add("4;5;6");
  TData count;
  table.RowCount(count, 0);
  EXPECT_EQ(count.Kind, data_int);
  EXPECT_EQ(count.Integer, 2);
  TData none;
  table.Clear(none, 0);
  table.RowCount(count, 0);
  EXPECT_EQ(count.Integer, 0);
  // Clear removes the rows but leaves the columns in place.
  EXPECT_EQ(table.Model().ColumnCount(), 3);
}

TEST_F(THIStringTableTest, ArrayHandleOverRows) {
  Add("1;2;3");
  Add("4;5;6");
  TArrayHandleRec& array = ArrayHandle();
  TData handle_again;
  table.Array(handle_again, 0);
  EXPECT_EQ(handle_again.Handle, &array);  // made once
  EXPECT_EQ(array.Count(array.Object), 2);

  // An index may come as text. One that is out of range or not a number must fail, not fall back
  // to row 0.
  const struct {
    TData Index;
    bool Found;
    const char* Text;
  } gets[] = {{MakeInteger(1), true, "4;5;6"}, {MakeString("0"), true, "1;2;3"},
              {MakeInteger(2), false, ""},     {MakeInteger(-1), false, ""},
              {MakeString("x"), false, ""}};
  // Taken by copy, because Get wants an index it may change and the table of cases is const.
  for (auto g : gets) {
    TData value;
    EXPECT_EQ(array.Get(array.Object, g.Index, value), g.Found) << AsString(g.Index);
    if (g.Found) {
      EXPECT_EQ(value.String, g.Text);
    }
  }

  TData index = MakeInteger(0), value = MakeString("9");
  array.Set(array.Object, index, value);  // later cells keep their texts
  EXPECT_EQ(RowText(0), "9;2;3");
  index = MakeInteger(5);
  // Row 5 does not exist; the write must neither add rows up to it nor append one, so the count
  // stays 2.
  array.Set(array.Object, index, value);
  EXPECT_EQ(array.Count(array.Object), 2);

  value = MakeReal(0.5);
  // A real number is stored as text with a decimal point, and the missing cells are filled in as
  // for AddRow.
  array.Add(array.Object, value);
  EXPECT_EQ(RowText(2), "0.5;;");
}

TEST_F(THIStringTableTest, MatrixHandleOverCells) {
  Add("1;2;3");
  Add("4;5;6");
  EXPECT_EQ(RowText(0), "1;2;3");  // fills the joined-text cache
  TMatrixHandleRec& matrix = MatrixHandle();
  EXPECT_EQ(matrix.Rows(matrix.Object), 2);
  EXPECT_EQ(matrix.Columns(matrix.Object), 3);

  TData value = MakeReal(-45.5);
  // The column comes before the row here, the reverse of the model's Cell and SetCell.
  matrix.Set(matrix.Object, 2, 0, value);
  EXPECT_EQ(RowText(0), "1;2;-45.5");
  EXPECT_EQ(RowText(1), "4;5;6");
  // Each pair is a column and a row just outside the table, whose columns run from 0 to 2 and rows
  // from 0 to 1.
  for (const auto& [column, row] : {std::pair{3, 0}, {0, 2}, {-1, 0}}) {
    matrix.Set(matrix.Object, column, row, value);
    // Filled beforehand so that the check tells a Get that sets null from one that leaves its
    // output untouched.
    TData out = MakeString("stale");
    matrix.Get(matrix.Object, column, row, out);
    EXPECT_TRUE(IsNull(out)) << column << "," << row;
  }
  TData out;
  matrix.Get(matrix.Object, 1, 1, out);
  EXPECT_EQ(out.Kind, data_str);
  EXPECT_EQ(out.String, "5");
}

// A sweep reads every row 361 times: each read must hand out the one row text, and cutting it
// must hand out the cells, until a cell changes.
TEST_F(THIStringTableTest, RowTextIsBuiltOnceAndCutsIntoItsCells) {
  Add("0.25;-1.5;12");
  const TString first = RowText(0);
  // Comparing addresses instead of texts is the point: equal text at another address would mean
  // that a copy was made.
  EXPECT_EQ(RowText(0).data(), first.data()) << "a second read copies no byte";
  TString x, rest, y, phase;
  // CutAt splits at the first delimiter only, so two cuts are needed for three cells and the last
  // remainder is the third cell.
  ASSERT_TRUE(first.CutAt(';', x, rest));
  ASSERT_TRUE(rest.CutAt(';', y, phase));
  const StringTableModel& model = table.Model();
  EXPECT_EQ(x.data(), model.Cell(0, 0).data());
  EXPECT_EQ(y.data(), model.Cell(0, 1).data());
  EXPECT_EQ(phase.data(), model.Cell(0, 2).data());

  TMatrixHandleRec& matrix = MatrixHandle();
  TData same = MakeString("12");
  matrix.Set(matrix.Object, 2, 0, same);
  EXPECT_EQ(RowText(0).data(), first.data()) << "writing the same text changes nothing";
  TData other = MakeReal(7.5);
  matrix.Set(matrix.Object, 2, 0, other);
  EXPECT_EQ(RowText(0), "0.25;-1.5;7.5");
  EXPECT_EQ(first, "0.25;-1.5;12") << "a row text handed out earlier keeps its bytes";
  RowText(0).CutAt(';', x, rest);
  EXPECT_EQ(x.data(), model.Cell(0, 0).data()) << "the unchanged cells are the same texts";

  // A cell holding the delimiter (typed in place) makes the row cut where the bytes say.
  table.Model().SetCell(0, 0, "1;2");
  // The first cell now holds a delimiter, so the row has four pieces for three columns, and the
  // first cut gives "1" instead of the cell's "1;2".
  EXPECT_EQ(RowText(0), "1;2;-1.5;7.5");
  RowText(0).CutAt(';', x, rest);
  EXPECT_EQ(x, "1");
  EXPECT_EQ(rest, "2;-1.5;7.5");
}

// In-place editing, with the table shown and active as the user sees it.
class RowEditingTest : public THIStringTableTest {
 protected:
  // The base version runs first because it enables links. If the window never becomes active, the
  // assertion here keeps the test body from running and failing on missing focus.
  void SetUp() override {
    THIStringTableTest::SetUp();
    for (const char* row : {"1;2;3", "4;5;6", "7;8;9"}) Add(row);
    // Wide enough for three columns of 50, so the centre of each cell used below can be clicked.
    table.SetBounds(0, 0, 175, 185);
    table.Widget()->show();
    table.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(table.Widget()));
  }
  // The point is in viewport coordinates, so events made from it must be sent to the viewport and
  // not to the view.
  QPoint CellCentre(int row, int column) {
    return table.View()->visualRect(table.Model().index(row, column)).center();
  }
  void DoubleClick(int row, int column) {
    QWidget* viewport = table.View()->viewport();
    // The plain click comes first, as with a real mouse, so the row is already selected when the
    // double click arrives.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, CellCentre(row, column));
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, CellCentre(row, column));
  }
  std::vector<QLineEdit*> Boxes() {
    std::vector<QLineEdit*> boxes;
    // Hidden boxes are left out, since only those on screen belong to the open row.
    for (QLineEdit* box : table.View()->viewport()->findChildren<QLineEdit*>())
      if (box->isVisible()) boxes.push_back(box);
    // findChildren promises no order from left to right; sorting by x makes the index in the list
    // equal the column.
    std::sort(boxes.begin(), boxes.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    return boxes;
  }
  // Null when the focus is on something other than a line edit, such as the table itself.
  QLineEdit* Focused() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
  void Type(const QString& text) {
    QLineEdit* box = Focused();
    ASSERT_NE(box, nullptr);
    // With everything selected, the first character typed replaces the old text.
    box->selectAll();
    for (const QChar character : text)  // also characters outside ASCII
      QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), Qt::NoModifier);
  }
  TString Cell(int row, int column) { return table.Model().Cell(row, column); }
};

TEST_F(RowEditingTest, DoubleClickOpensBoxesOverTheRow) {
  DoubleClick(1, 1);
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0]->text(), "4");
  EXPECT_EQ(boxes[2]->text(), "6");
  // Boxes open for the whole row, but the focus goes to the column that was clicked.
  EXPECT_EQ(Focused(), boxes[1]);
  EXPECT_EQ(table.Editor().Row(), 1);
}

TEST_F(RowEditingTest, BoxesShowTheStartOfTheirTextAndTheFocusedOneIsAllSelected) {
  // Far wider than a column of 50, so a box has to choose which end of the text to show.
  const TString long_text = "-0.00000000000000004286263797015736";
  table.Model().SetCell(1, 0, long_text);
  TString longer = long_text;
  longer += "1";
  table.Model().SetCell(1, 2, longer);
  for (int column : {0, 2}) {  // the box of the long text focused, and beside the focused one
    DoubleClick(1, column);
    for (QLineEdit* box : Boxes()) {
      // A plain selectAll would leave the caret at the end and scroll to the tail of the text. A
      // caret at 0 with everything selected means the selection was made backwards.
      EXPECT_EQ(box->cursorPosition(), 0) << column;
      EXPECT_EQ(box->selectedText(), box == Focused() ? box->text() : QString()) << column;
    }
    QTest::keyClick(Focused(), Qt::Key_Escape);
  }
}

TEST_F(RowEditingTest, KeysInABox) {
  // Return writes and keeps the row open, Escape drops the text and closes, and the arrows write
  // and move to the neighbouring row. Row is -1 while nothing is open.
  const struct {
    Qt::Key Key;
    const char* Cell1;  // the edited cell of row 1 afterwards
    bool Open;
    int Row;
  } cases[] = {
      {Qt::Key_Return, "x", true, 1},
      {Qt::Key_Escape, "5", false, -1},
      {Qt::Key_Down, "x", true, 2},
      {Qt::Key_Up, "x", true, 0},
  };
  for (const auto& c : cases) {
    // Earlier rounds may have written "x" here, so the starting text is put back before the row is
    // opened.
    table.Model().SetCell(1, 1, "5");
    DoubleClick(1, 1);
    Type("x");
    QTest::keyClick(Focused(), c.Key);
    EXPECT_EQ(Cell(1, 1), c.Cell1) << c.Key;
    EXPECT_EQ(table.Editor().IsOpen(), c.Open) << c.Key;
    EXPECT_EQ(table.Editor().Row(), c.Row) << c.Key;
    if (c.Open) {
      EXPECT_EQ(Focused(), Boxes()[1]);  // the column that had the focus
      // After Return this is the "x" just written; after Down it is the "8" of row 2, and after Up
      // the "2" of row 0.
      EXPECT_EQ(Boxes()[1]->text(), QString::fromUtf8(Cell(c.Row, 1).c_str()));
      QTest::keyClick(Focused(), Qt::Key_Escape);
    }
  }
}

// Tab and Shift+Tab walk the cells as a spreadsheet does: along the row, then over its end
// into the next or previous row, which takes what was typed; the table's ends stop them.
TEST_F(RowEditingTest, TabAndShiftTabWalkTheCells) {
  const struct {
    int Row, Column;
    Qt::Key Key;
    int ToRow, ToColumn;
    const char* Typed;  // the cell it left afterwards
  } cases[] = {
      {1, 0, Qt::Key_Tab, 1, 1, "4"},     // along the row: nothing written yet
      {1, 2, Qt::Key_Tab, 2, 0, "x"},     // over the row's end: written
      {1, 0, Qt::Key_Backtab, 0, 2, "x"},
      {1, 2, Qt::Key_Backtab, 1, 1, "6"},
      {2, 2, Qt::Key_Tab, 2, 2, "9"},     // the last cell: stays
      {0, 0, Qt::Key_Backtab, 0, 0, "1"},
  };
  for (const auto& c : cases) {
    // Restores the row that earlier rounds may have changed: three cells to a row, counted from 1,
    // so row 1, column 2 gets 1 * 3 + 2 + 1 = 6.
    for (int column = 0; column < 3; ++column)
      table.Model().SetCell(c.Row, column, std::to_string(c.Row * 3 + column + 1));
    DoubleClick(c.Row, c.Column);
    Type("x");
    QTest::keyClick(Focused(), c.Key);
    EXPECT_EQ(table.Editor().Row(), c.ToRow) << c.Row << "," << c.Column << " " << c.Key;
    EXPECT_EQ(Focused(), Boxes()[c.ToColumn]) << c.Row << "," << c.Column << " " << c.Key;
    // Checked before Escape closes the row: a move within the row leaves the typed "x" in its box,
    // and the model still has the old text.
    EXPECT_EQ(Cell(c.Row, c.Column), c.Typed) << c.Row << "," << c.Column << " " << c.Key;
    QTest::keyClick(Focused(), Qt::Key_Escape);
  }
}

TEST_F(RowEditingTest, ClickInTheTableWritesAndCloses) {
  DoubleClick(0, 0);
  Type("-0.5");
  // The click lands in another row, outside the open boxes, and so ends the editing without a key.
  QTest::mouseClick(table.View()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, 2));
  EXPECT_FALSE(table.Editor().IsOpen());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Cell(0, 0), "-0.5");
  // The joined text must follow as well, not only the cell.
  EXPECT_EQ(RowText(0), "-0.5;2;3");
}

TEST_F(RowEditingTest, EnterOnTheTableOpensTheSelectedRow) {
  // A single click selects the row and gives the table the focus, but opens no boxes.
  QTest::mouseClick(table.View()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, 0));
  ASSERT_TRUE(table.View()->hasFocus());
  QTest::keyClick(table.View(), Qt::Key_Return);
  EXPECT_EQ(table.Editor().Row(), 2);
  EXPECT_EQ(Focused(), Boxes()[0]);
}

TEST_F(RowEditingTest, TextWithoutACp1251FormBecomesQuestionMarks) {
  DoubleClick(0, 2);
  Type(QString::fromUtf8("♪Фаза"));
  // Return writes the text to the model, and that is where it is turned into CP1251; the note sign
  // has no place there, while the Cyrillic letters do.
  QTest::keyClick(Focused(), Qt::Key_Return);
  EXPECT_EQ(Cell(0, 2), Cp1251FromUtf8("?Фаза"));
}

// The table as a report view: what the user sees of cells, headers and columns.
using ReportViewTest = RowEditingTest;

TEST_F(ReportViewTest, LongCellsAreElidedOnOneLineWithTheirTextAsTooltip) {
  const TString long_text = "3.97868225097656";
  table.Model().SetCell(0, 0, long_text);
  TString sevens;
  for (int i = 0; i < 100000; ++i) sevens += "7";
  table.Model().SetCell(1, 0, sevens);
  EXPECT_FALSE(table.View()->wordWrap());
  EXPECT_EQ(table.View()->textElideMode(), Qt::ElideRight);
  // The cases without a tooltip come first: Qt hides a tooltip after a short delay, so one left
  // over from an earlier case could still count as visible.
  const struct {
    int row;
    int column;
    QString tip;  // empty: no tooltip
  } cases[] = {{0, 1, QString()},  // cells that show their text need no tooltip
               {2, 2, QString()},
               {0, 0, ToQString(long_text)},
               {1, 0, QString(100000, '7')}};
  for (const auto& c : cases) {
    const QPoint at = CellCentre(c.row, c.column);
    // Sent straight to the viewport, so the test need not wait for the hover delay. The event
    // needs the point both in viewport and in screen coordinates.
    QHelpEvent hover(QEvent::ToolTip, at, table.View()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(table.View()->viewport(), &hover);
    EXPECT_EQ(QToolTip::isVisible(), !c.tip.isEmpty()) << c.row << "," << c.column;
    if (!c.tip.isEmpty()) {
      EXPECT_EQ(QToolTip::text(), c.tip) << c.row << "," << c.column;
    }
  }
  QToolTip::hideText();
}

TEST_F(ReportViewTest, DraggingAHeaderDividerWidensItsColumn) {
  QHeaderView* header = table.View()->horizontalHeader();
  // The last pixel of column 0, at 50 - 1 = 49 from its left edge, is close enough to the divider
  // for the header to start resizing.
  const QPoint divider(header->sectionViewportPosition(0) + 50 - 1, header->height() / 2);
  // Dropped 40 to the right, so the column should grow from 50 to 90.
  const QPoint dropped = divider + QPoint(40, 0);
  QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, divider);
  // Built by hand so that it states the left button is held; the header ends a drag when a move
  // arrives with no button down.
  QMouseEvent drag(QEvent::MouseMove, dropped, header->viewport()->mapToGlobal(dropped),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(header->viewport(), &drag);
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, dropped);
  EXPECT_EQ(table.View()->columnWidth(0), 90);
  // The neighbour keeps its width: the space comes from shifting the later columns, not from
  // narrowing them.
  EXPECT_EQ(table.View()->columnWidth(1), 50);
}

TEST_F(ReportViewTest, HeadersLookTheSameWhetherARowIsSelectedOrNot) {
  QHeaderView* header = table.View()->horizontalHeader();
  table.View()->clearSelection();
  // Whole pictures are compared because Qt can highlight the headers of selected cells, which
  // would show up only in the painting.
  const QImage before = header->grab().toImage();
  QTest::mouseClick(table.View()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(1, 1));
  // If the click had selected nothing, the two pictures would match without proving anything.
  ASSERT_TRUE(table.View()->selectionModel()->isRowSelected(1, QModelIndex()));
  EXPECT_EQ(header->grab().toImage(), before);
}

}  // namespace
